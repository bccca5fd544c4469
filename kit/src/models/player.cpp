#include "tovrin/models/player.hpp"

#include "json/kit_records.hpp"

TOVRIN_PLAYER_RECORDS(TOVRIN_JSON_RECORD)

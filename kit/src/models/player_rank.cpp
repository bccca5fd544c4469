#include "tovrin/models/player_rank.hpp"

#include "json/kit_records.hpp"

TOVRIN_PLAYER_RANK_RECORDS(TOVRIN_JSON_RECORD)

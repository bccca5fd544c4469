#include "tovrin/models/leaderboard.hpp"

#include "json/kit_records.hpp"

TOVRIN_LEADERBOARD_RECORDS(TOVRIN_JSON_RECORD)

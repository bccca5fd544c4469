#include "tovrin/models/match.hpp"

#include "json/kit_records.hpp"

TOVRIN_MATCH_RECORDS(TOVRIN_JSON_RECORD)

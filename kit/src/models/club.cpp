#include "tovrin/models/club.hpp"

#include "json/kit_records.hpp"

TOVRIN_CLUB_RECORDS(TOVRIN_JSON_RECORD)

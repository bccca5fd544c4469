#include "tovrin/models/staff.hpp"

#include "json/kit_records.hpp"

TOVRIN_STAFF_RECORDS(TOVRIN_JSON_RECORD)

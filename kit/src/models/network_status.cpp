#include "tovrin/models/network_status.hpp"

#include "json/kit_records.hpp"

TOVRIN_NETWORK_STATUS_RECORDS(TOVRIN_JSON_RECORD)

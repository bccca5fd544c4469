#include "tovrin/models/account.hpp"

#include "json/kit_records.hpp"

TOVRIN_ACCOUNT_RECORDS(TOVRIN_JSON_RECORD)

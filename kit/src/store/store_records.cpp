/*
 * Expands TOVRIN_STORE_RECORDS with TOVRIN_JSON_RECORD as its argument.
 */
#include "tovrin/store/store_records.hpp"

#include "json/kit_records.hpp"

TOVRIN_STORE_RECORDS(TOVRIN_JSON_RECORD)

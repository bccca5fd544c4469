#include "tovrin/store/store_records.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::StoreItem);
TOVRIN_JSON_RECORD(tovrin::StoreCategory);
TOVRIN_JSON_RECORD(tovrin::StorePurchase);

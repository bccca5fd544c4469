#include "tovrin/models/match.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::InventoryItem);
TOVRIN_JSON_RECORD(tovrin::MatchSide);
TOVRIN_JSON_RECORD(tovrin::MatchEntry);
TOVRIN_JSON_RECORD(tovrin::MatchDetail);

#include "tovrin/models/leaderboard.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::LadderEntry);
TOVRIN_JSON_RECORD(tovrin::Leaderboard);

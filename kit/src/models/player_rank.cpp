#include "tovrin/models/player_rank.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::PlayerRank);

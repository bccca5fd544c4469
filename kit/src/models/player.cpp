#include "tovrin/models/player.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::PlayerIdentity);
TOVRIN_JSON_RECORD(tovrin::PlayerSummary);
TOVRIN_JSON_RECORD(tovrin::DivisionProgress);
TOVRIN_JSON_RECORD(tovrin::CasualStats);
TOVRIN_JSON_RECORD(tovrin::LadderStats);
TOVRIN_JSON_RECORD(tovrin::PlayerPresence);
TOVRIN_JSON_RECORD(tovrin::PlayerClub);
TOVRIN_JSON_RECORD(tovrin::PlayerFriend);
TOVRIN_JSON_RECORD(tovrin::QueueSummary);
TOVRIN_JSON_RECORD(tovrin::CasualTitle);
TOVRIN_JSON_RECORD(tovrin::PlayerProfile);
TOVRIN_JSON_RECORD(tovrin::PlayerCard);
TOVRIN_JSON_RECORD(tovrin::EloPoint);

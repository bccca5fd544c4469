#include "tovrin/models/club.hpp"

#include "json/codec_impl.hpp"

TOVRIN_JSON_RECORD(tovrin::ClubCard);
TOVRIN_JSON_RECORD(tovrin::ClubMember);
TOVRIN_JSON_RECORD(tovrin::ClubWarSide);
TOVRIN_JSON_RECORD(tovrin::ClubWar);
TOVRIN_JSON_RECORD(tovrin::ClubTournament);
TOVRIN_JSON_RECORD(tovrin::ClubSeasonResult);
TOVRIN_JSON_RECORD(tovrin::ClubAchievement);
TOVRIN_JSON_RECORD(tovrin::ClubUpgrade);
TOVRIN_JSON_RECORD(tovrin::ClubProfile);
TOVRIN_JSON_RECORD(tovrin::ClubSeason);

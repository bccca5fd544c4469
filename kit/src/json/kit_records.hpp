#pragma once

// The codec with the kit's records, listed by the source that instantiates their codecs
// (TOVRIN_JSON_RECORD). Every other source that includes this header sees them as extern, so each
// record's decoder is compiled once, and the record catalogue (`tovrin decode`) lists them. A record
// missing here still decodes, but is compiled again wherever it is used and is not in the catalogue.

#include "tovrin/models/account.hpp"
#include "tovrin/models/club.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/network_status.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/models/player_rank.hpp"
#include "tovrin/models/staff.hpp"
#include "tovrin/models/tier.hpp"
#include "tovrin/store/store_records.hpp"

#include "json/codec_impl.hpp"

// clang-format off
#define TOVRIN_NETWORK_STATUS_RECORDS(X) \
    X(tovrin::NetworkStatus)
#define TOVRIN_PLAYER_RANK_RECORDS(X) \
    X(tovrin::PlayerRank)
#define TOVRIN_PLAYER_RECORDS(X) \
    X(tovrin::PlayerIdentity) \
    X(tovrin::PlayerSummary) \
    X(tovrin::DivisionProgress) \
    X(tovrin::CasualStats) \
    X(tovrin::LadderStats) \
    X(tovrin::PlayerPresence) \
    X(tovrin::PlayerClub) \
    X(tovrin::PlayerFriend) \
    X(tovrin::QueueSummary) \
    X(tovrin::CasualTitle) \
    X(tovrin::PlayerProfile) \
    X(tovrin::PlayerCard) \
    X(tovrin::EloPoint)
#define TOVRIN_LEADERBOARD_RECORDS(X) \
    X(tovrin::LadderEntry) \
    X(tovrin::Leaderboard)
#define TOVRIN_MATCH_RECORDS(X) \
    X(tovrin::InventoryItem) \
    X(tovrin::MatchSide) \
    X(tovrin::MatchEntry) \
    X(tovrin::MatchDetail)
#define TOVRIN_TIER_RECORDS(X) \
    X(tovrin::TierTest) \
    X(tovrin::TierPlacement) \
    X(tovrin::TierColumn) \
    X(tovrin::TierBoard) \
    X(tovrin::TierBadge) \
    X(tovrin::TierStanding) \
    X(tovrin::TierOverall) \
    X(tovrin::PlayerTiers)
#define TOVRIN_CLUB_RECORDS(X) \
    X(tovrin::ClubCard) \
    X(tovrin::ClubMember) \
    X(tovrin::ClubWarSide) \
    X(tovrin::ClubWar) \
    X(tovrin::ClubTournament) \
    X(tovrin::ClubSeasonResult) \
    X(tovrin::ClubAchievement) \
    X(tovrin::ClubUpgrade) \
    X(tovrin::ClubProfile) \
    X(tovrin::ClubSeason)
#define TOVRIN_ACCOUNT_RECORDS(X) \
    X(tovrin::AuthIdentity) \
    X(tovrin::AppSession) \
    X(tovrin::AuthLinkCode) \
    X(tovrin::AccountInsights::Lifetime) \
    X(tovrin::AccountInsights::Averages) \
    X(tovrin::AccountInsights::ActivityDay) \
    X(tovrin::AccountInsights::ModeShare) \
    X(tovrin::AccountInsights::Opponent) \
    X(tovrin::AccountInsights::UnlockedAchievement) \
    X(tovrin::AccountInsights)
#define TOVRIN_STAFF_RECORDS(X) \
    X(tovrin::StaffMember) \
    X(tovrin::StaffLogRow) \
    X(tovrin::StaffOverview) \
    X(tovrin::StaffPlayerRow) \
    X(tovrin::PunishmentRow) \
    X(tovrin::AltRow) \
    X(tovrin::StaffPlayerCard) \
    X(tovrin::StaffActionResult) \
    X(tovrin::TierQueueEntry) \
    X(tovrin::TesterStats) \
    X(tovrin::TeamMember)
#define TOVRIN_STORE_RECORDS(X) \
    X(tovrin::StoreItem) \
    X(tovrin::StoreCategory) \
    X(tovrin::StoreCatalogue) \
    X(tovrin::StorePurchase)
/// Every record of the kit.
#define TOVRIN_KIT_RECORDS(X) \
    TOVRIN_NETWORK_STATUS_RECORDS(X) \
    TOVRIN_PLAYER_RANK_RECORDS(X) \
    TOVRIN_PLAYER_RECORDS(X) \
    TOVRIN_LEADERBOARD_RECORDS(X) \
    TOVRIN_MATCH_RECORDS(X) \
    TOVRIN_TIER_RECORDS(X) \
    TOVRIN_CLUB_RECORDS(X) \
    TOVRIN_ACCOUNT_RECORDS(X) \
    TOVRIN_STAFF_RECORDS(X) \
    TOVRIN_STORE_RECORDS(X)
// clang-format on

TOVRIN_KIT_RECORDS(TOVRIN_JSON_EXTERN_RECORD)

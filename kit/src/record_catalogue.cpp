#include "tovrin/record_catalogue.hpp"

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

#include <algorithm>
#include <array>
#include <vector>

namespace tovrin {

namespace {

template <class T>
[[nodiscard]] std::expected<std::string, json::DecodeError> reencode(std::string_view json,
                                                                     bool array) {
    const auto encodeBack = [](const auto& value) -> std::expected<std::string, json::DecodeError> {
        if (auto text = json::encode(value)) {
            return std::move(*text);
        }
        return std::unexpected(
            json::DecodeError{"", "the decoded value cannot be written as JSON"});
    };
    if (array) {
        auto values = json::decode<std::vector<T>>(json);
        return values ? encodeBack(*values) : std::unexpected(values.error());
    }
    auto value = json::decode<T>(json);
    return value ? encodeBack(*value) : std::unexpected(value.error());
}

constexpr std::array types{
    RecordType{"AccountInsights", reencode<AccountInsights>},
    RecordType{"AccountInsights.ActivityDay", reencode<AccountInsights::ActivityDay>},
    RecordType{"AccountInsights.Averages", reencode<AccountInsights::Averages>},
    RecordType{"AccountInsights.Lifetime", reencode<AccountInsights::Lifetime>},
    RecordType{"AccountInsights.ModeShare", reencode<AccountInsights::ModeShare>},
    RecordType{"AccountInsights.Opponent", reencode<AccountInsights::Opponent>},
    RecordType{"AccountInsights.UnlockedAchievement",
               reencode<AccountInsights::UnlockedAchievement>},
    RecordType{"AltRow", reencode<AltRow>},
    RecordType{"AppSession", reencode<AppSession>},
    RecordType{"AuthIdentity", reencode<AuthIdentity>},
    RecordType{"AuthLinkCode", reencode<AuthLinkCode>},
    RecordType{"CasualStats", reencode<CasualStats>},
    RecordType{"CasualTitle", reencode<CasualTitle>},
    RecordType{"ClubAchievement", reencode<ClubAchievement>},
    RecordType{"ClubCard", reencode<ClubCard>},
    RecordType{"ClubMember", reencode<ClubMember>},
    RecordType{"ClubProfile", reencode<ClubProfile>},
    RecordType{"ClubSeason", reencode<ClubSeason>},
    RecordType{"ClubSeasonResult", reencode<ClubSeasonResult>},
    RecordType{"ClubTournament", reencode<ClubTournament>},
    RecordType{"ClubUpgrade", reencode<ClubUpgrade>},
    RecordType{"ClubWar", reencode<ClubWar>},
    RecordType{"ClubWarSide", reencode<ClubWarSide>},
    RecordType{"DivisionProgress", reencode<DivisionProgress>},
    RecordType{"EloPoint", reencode<EloPoint>},
    RecordType{"InventoryItem", reencode<InventoryItem>},
    RecordType{"LadderEntry", reencode<LadderEntry>},
    RecordType{"LadderStats", reencode<LadderStats>},
    RecordType{"Leaderboard", reencode<Leaderboard>},
    RecordType{"MatchDetail", reencode<MatchDetail>},
    RecordType{"MatchEntry", reencode<MatchEntry>},
    RecordType{"MatchSide", reencode<MatchSide>},
    RecordType{"NetworkStatus", reencode<NetworkStatus>},
    RecordType{"PlayerCard", reencode<PlayerCard>},
    RecordType{"PlayerClub", reencode<PlayerClub>},
    RecordType{"PlayerFriend", reencode<PlayerFriend>},
    RecordType{"PlayerIdentity", reencode<PlayerIdentity>},
    RecordType{"PlayerPresence", reencode<PlayerPresence>},
    RecordType{"PlayerProfile", reencode<PlayerProfile>},
    RecordType{"PlayerRank", reencode<PlayerRank>},
    RecordType{"PlayerSummary", reencode<PlayerSummary>},
    RecordType{"PlayerTiers", reencode<PlayerTiers>},
    RecordType{"PunishmentRow", reencode<PunishmentRow>},
    RecordType{"QueueSummary", reencode<QueueSummary>},
    RecordType{"StaffActionResult", reencode<StaffActionResult>},
    RecordType{"StaffLogRow", reencode<StaffLogRow>},
    RecordType{"StaffMember", reencode<StaffMember>},
    RecordType{"StaffOverview", reencode<StaffOverview>},
    RecordType{"StaffPlayerCard", reencode<StaffPlayerCard>},
    RecordType{"StaffPlayerRow", reencode<StaffPlayerRow>},
    RecordType{"StoreCategory", reencode<StoreCategory>},
    RecordType{"StoreItem", reencode<StoreItem>},
    RecordType{"StorePurchase", reencode<StorePurchase>},
    RecordType{"TeamMember", reencode<TeamMember>},
    RecordType{"TesterStats", reencode<TesterStats>},
    RecordType{"TierBadge", reencode<TierBadge>},
    RecordType{"TierBoard", reencode<TierBoard>},
    RecordType{"TierColumn", reencode<TierColumn>},
    RecordType{"TierOverall", reencode<TierOverall>},
    RecordType{"TierPlacement", reencode<TierPlacement>},
    RecordType{"TierQueueEntry", reencode<TierQueueEntry>},
    RecordType{"TierStanding", reencode<TierStanding>},
    RecordType{"TierTest", reencode<TierTest>},
};

static_assert(std::ranges::is_sorted(types, {}, &RecordType::name), "keep the names in order");

} // namespace

std::span<const RecordType> recordTypes() {
    return types;
}

const RecordType* findRecordType(std::string_view name) {
    const auto found = std::ranges::lower_bound(types, name, {}, &RecordType::name);
    return found != types.end() && found->name == name ? &*found : nullptr;
}

} // namespace tovrin

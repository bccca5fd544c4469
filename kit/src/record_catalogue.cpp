#include "tovrin/record_catalogue.hpp"

#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/network_status.hpp"
#include "tovrin/store/store_records.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/models/player_rank.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace tovrin {

namespace {

template <class T>
std::expected<std::string, json::DecodeError> reencode(std::string_view json, bool array) {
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
    RecordType{"CasualStats", reencode<CasualStats>},
    RecordType{"CasualTitle", reencode<CasualTitle>},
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
    RecordType{"QueueSummary", reencode<QueueSummary>},
    RecordType{"StoreCategory", reencode<StoreCategory>},
    RecordType{"StoreItem", reencode<StoreItem>},
    RecordType{"StorePurchase", reencode<StorePurchase>},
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

#pragma once

// What the staff tools answer with: the staff role and its levels, the overview, the team, player
// search and cards, actions, and the tier-test queue and testers. What a staff member may do is
// the service's to say (`sections`, `canPunish`, `canRank`); the client applies no rules of its
// own.

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/player_rank.hpp"
#include "tovrin/models/tier.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// A staff role: "tester", "moderator", "admin" or "owner". Roles compare by their level.
enum class StaffRole { tester, moderator, admin, owner };

/// 40, 50, 90 and 100, from tester to owner.
constexpr std::int64_t staffLevel(StaffRole role) {
    switch (role) {
    case StaffRole::tester:
        return 40;
    case StaffRole::moderator:
        return 50;
    case StaffRole::admin:
        return 90;
    case StaffRole::owner:
        return 100;
    }
    return 0;
}

constexpr bool operator<(StaffRole a, StaffRole b) {
    return staffLevel(a) < staffLevel(b);
}
constexpr bool operator<=(StaffRole a, StaffRole b) {
    return staffLevel(a) <= staffLevel(b);
}
constexpr bool operator>(StaffRole a, StaffRole b) {
    return staffLevel(a) > staffLevel(b);
}
constexpr bool operator>=(StaffRole a, StaffRole b) {
    return staffLevel(a) >= staffLevel(b);
}

} // namespace tovrin

template <>
struct tovrin::json::WireNames<tovrin::StaffRole> {
    static constexpr std::array table{
        std::pair{tovrin::StaffRole::tester, std::string_view{"tester"}},
        std::pair{tovrin::StaffRole::moderator, std::string_view{"moderator"}},
        std::pair{tovrin::StaffRole::admin, std::string_view{"admin"}},
        std::pair{tovrin::StaffRole::owner, std::string_view{"owner"}}};
};

namespace tovrin {

/// A staff member as the tools know them.
struct StaffMember {
    std::int64_t id = 0;
    std::string name;
    PlayerRank rank;
    StaffRole role = StaffRole::tester;
    /// The tool sections listed for the member, as text, in the order sent.
    std::vector<std::string> sections;

    static constexpr auto fields() {
        return std::tuple{
            json::field("id", &StaffMember::id), json::field("name", &StaffMember::name),
            json::field("rank", &StaffMember::rank), json::field("role", &StaffMember::role),
            json::field("sections", &StaffMember::sections)};
    }
};

/// One entry of the staff action log, every text as sent.
struct StaffLogRow {
    std::string staff;
    std::string action;
    std::string target;
    std::string details;
    Instant at{};

    static constexpr auto fields() {
        return std::tuple{
            json::field("staff", &StaffLogRow::staff), json::field("action", &StaffLogRow::action),
            json::field("target", &StaffLogRow::target),
            json::field("details", &StaffLogRow::details), json::field("at", &StaffLogRow::at)};
    }
};

/// The signed-in staff member's overview.
struct StaffOverview {
    StaffMember me;
    std::optional<std::int64_t> online;
    /// Queue counts keyed as the service groups them, every pair as sent.
    std::map<std::string, std::int64_t> queue;
    std::optional<std::int64_t> pendingReviews;
    std::optional<std::int64_t> myTestsWeek;
    std::optional<std::int64_t> myTests;
    std::optional<std::int64_t> activeBans;
    std::optional<std::int64_t> activeMutes;
    std::vector<StaffLogRow> recent;

    static constexpr auto fields() {
        return std::tuple{json::field("me", &StaffOverview::me),
                          json::field("online", &StaffOverview::online),
                          json::field("queue", &StaffOverview::queue),
                          json::field("pendingReviews", &StaffOverview::pendingReviews),
                          json::field("myTestsWeek", &StaffOverview::myTestsWeek),
                          json::field("myTests", &StaffOverview::myTests),
                          json::field("activeBans", &StaffOverview::activeBans),
                          json::field("activeMutes", &StaffOverview::activeMutes),
                          json::field("recent", &StaffOverview::recent)};
    }
};

/// One hit of a staff player search.
struct StaffPlayerRow {
    std::string name;
    PlayerRank rank;
    Instant lastSeen{};

    static constexpr auto fields() {
        return std::tuple{json::field("name", &StaffPlayerRow::name),
                          json::field("rank", &StaffPlayerRow::rank),
                          json::field("lastSeen", &StaffPlayerRow::lastSeen)};
    }
};

/// One punishment on a player's record; `id` tells punishments apart in lists.
struct PunishmentRow {
    std::int64_t id = 0;
    /// As the service names it.
    std::string type;
    std::string reason;
    std::string executor;
    Instant createdAt{};
    Instant expiresAt{};
    bool active = false;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &PunishmentRow::id),
                          json::field("type", &PunishmentRow::type),
                          json::field("reason", &PunishmentRow::reason),
                          json::field("executor", &PunishmentRow::executor),
                          json::field("createdAt", &PunishmentRow::createdAt),
                          json::field("expiresAt", &PunishmentRow::expiresAt),
                          json::field("active", &PunishmentRow::active)};
    }
};

/// An account linked to a player.
struct AltRow {
    std::string name;
    PlayerRank rank;
    /// What links the two accounts, as the service names it.
    std::string via;
    bool banned = false;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &AltRow::name), json::field("rank", &AltRow::rank),
                          json::field("via", &AltRow::via), json::field("banned", &AltRow::banned)};
    }
};

/// Everything the staff tools show about one player.
struct StaffPlayerCard {
    std::string name;
    PlayerRank rank;
    /// Absent when the service does not say; distinct from false.
    std::optional<bool> online;
    Instant firstSeen{};
    Instant lastSeen{};
    /// In the service's unit.
    std::int64_t playTime = 0;
    std::optional<std::string> device;
    std::vector<PunishmentRow> punishments;
    std::vector<AltRow> alts;
    std::vector<TierPlacement> tiers;
    std::vector<StaffLogRow> history;
    /// Whether the viewing staff member may punish this player.
    bool canPunish = false;
    /// Whether the viewing staff member may change this player's rank.
    bool canRank = false;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &StaffPlayerCard::name),
                          json::field("rank", &StaffPlayerCard::rank),
                          json::field("online", &StaffPlayerCard::online),
                          json::field("firstSeen", &StaffPlayerCard::firstSeen),
                          json::field("lastSeen", &StaffPlayerCard::lastSeen),
                          json::field("playTime", &StaffPlayerCard::playTime),
                          json::field("device", &StaffPlayerCard::device),
                          json::field("punishments", &StaffPlayerCard::punishments),
                          json::field("alts", &StaffPlayerCard::alts),
                          json::field("tiers", &StaffPlayerCard::tiers),
                          json::field("history", &StaffPlayerCard::history),
                          json::field("canPunish", &StaffPlayerCard::canPunish),
                          json::field("canRank", &StaffPlayerCard::canRank)};
    }
};

/// The answer to every staff action. `sent` false is still a successful answer.
struct StaffActionResult {
    bool sent = false;
    std::string output;

    static constexpr auto fields() {
        return std::tuple{json::field("sent", &StaffActionResult::sent),
                          json::field("output", &StaffActionResult::output)};
    }
};

/// One player waiting in the tier-test queue.
struct TierQueueEntry {
    std::int64_t position = 0;
    std::string name;
    PlayerRank rank;
    ModeKey board;
    TierPlatform platform = TierPlatform::pc;
    Instant joinedAt{};

    static constexpr auto fields() {
        return std::tuple{json::field("position", &TierQueueEntry::position),
                          json::field("name", &TierQueueEntry::name),
                          json::field("rank", &TierQueueEntry::rank),
                          json::field("board", &TierQueueEntry::board),
                          json::field("platform", &TierQueueEntry::platform),
                          json::field("joinedAt", &TierQueueEntry::joinedAt)};
    }
};

/// One tester's statistics.
struct TesterStats {
    std::string name;
    PlayerRank rank;
    std::int64_t tests = 0;
    std::int64_t recent = 0;
    std::int64_t pending = 0;
    std::int64_t rejected = 0;
    Instant lastAt{};
    /// Counts of what the tester gave, keyed as the service groups them, every pair as sent.
    std::map<std::string, std::int64_t> given;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &TesterStats::name),
                          json::field("rank", &TesterStats::rank),
                          json::field("tests", &TesterStats::tests),
                          json::field("recent", &TesterStats::recent),
                          json::field("pending", &TesterStats::pending),
                          json::field("rejected", &TesterStats::rejected),
                          json::field("lastAt", &TesterStats::lastAt),
                          json::field("given", &TesterStats::given)};
    }
};

/// One row of the staff team roster.
struct TeamMember {
    std::string name;
    PlayerRank rank;
    /// The staff role as text; not read as a StaffRole.
    std::string role;
    std::optional<bool> online;
    Instant lastSeen{};
    std::int64_t bans = 0;
    std::int64_t mutes = 0;
    std::int64_t kicks = 0;
    std::int64_t tests = 0;
    std::int64_t testsWeek = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &TeamMember::name),
                          json::field("rank", &TeamMember::rank),
                          json::field("role", &TeamMember::role),
                          json::field("online", &TeamMember::online),
                          json::field("lastSeen", &TeamMember::lastSeen),
                          json::field("bans", &TeamMember::bans),
                          json::field("mutes", &TeamMember::mutes),
                          json::field("kicks", &TeamMember::kicks),
                          json::field("tests", &TeamMember::tests),
                          json::field("testsWeek", &TeamMember::testsWeek)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop

#pragma once

// The signed-in account: who a request belongs to, the session that sign-in ends with, a code for
// linking the account, and the account's statistics digest.

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/mode.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// Who the current request belongs to. A caller builds one without an answer of the service as
/// AuthIdentity{configured, authenticated, playerName, staff}.
struct AuthIdentity {
    /// Whether the service has account sign-in configured.
    bool configured = false;
    bool authenticated = false;
    std::optional<std::string> playerName;
    /// The account's staff standing as the service names it; not read as a StaffRole.
    std::optional<std::string> staff;

    static constexpr auto fields() {
        return std::tuple{json::field("configured", &AuthIdentity::configured),
                          json::field("authenticated", &AuthIdentity::authenticated),
                          json::field("playerName", &AuthIdentity::playerName),
                          json::field("staff", &AuthIdentity::staff)};
    }
};

/// The session issued when sign-in completes; `token` is what the credentials store keeps.
struct AppSession {
    std::string token;
    Instant expiresAt{};

    static constexpr auto fields() {
        return std::tuple{json::field("token", &AppSession::token),
                          json::field("expiresAt", &AppSession::expiresAt)};
    }
};

/// A short-lived code for linking the account.
struct AuthLinkCode {
    std::string code;
    Instant expiresAt{};

    static constexpr auto fields() {
        return std::tuple{json::field("code", &AuthLinkCode::code),
                          json::field("expiresAt", &AuthLinkCode::expiresAt)};
    }
};

/// The account's statistics digest, every figure as the service sends it.
struct AccountInsights {
    /// All-time totals.
    struct Lifetime {
        /// In the service's unit.
        std::int64_t playTime = 0;
        std::int64_t kills = 0;
        std::int64_t deaths = 0;
        std::int64_t wins = 0;
        std::int64_t losses = 0;
        std::int64_t killStreak = 0;
        std::int64_t winStreak = 0;
        std::int64_t dailyStreak = 0;

        static constexpr auto fields() {
            return std::tuple{json::field("playTime", &Lifetime::playTime),
                              json::field("kills", &Lifetime::kills),
                              json::field("deaths", &Lifetime::deaths),
                              json::field("wins", &Lifetime::wins),
                              json::field("losses", &Lifetime::losses),
                              json::field("killStreak", &Lifetime::killStreak),
                              json::field("winStreak", &Lifetime::winStreak),
                              json::field("dailyStreak", &Lifetime::dailyStreak)};
        }
    };

    struct Averages {
        std::int64_t matches = 0;
        double hits = 0;
        double criticals = 0;
        double damage = 0;
        /// Absent when the service has none; distinct from 0.
        std::optional<double> potionAccuracy;
        /// In the service's unit.
        double duration = 0;
        std::int64_t bestCombo = 0;
        std::int64_t kills = 0;

        static constexpr auto fields() {
            return std::tuple{json::field("matches", &Averages::matches),
                              json::field("hits", &Averages::hits),
                              json::field("criticals", &Averages::criticals),
                              json::field("damage", &Averages::damage),
                              json::field("potionAccuracy", &Averages::potionAccuracy),
                              json::field("duration", &Averages::duration),
                              json::field("bestCombo", &Averages::bestCombo),
                              json::field("kills", &Averages::kills)};
        }
    };

    /// Games and wins on one day.
    struct ActivityDay {
        /// The day as the service labels it; never read as a timestamp.
        std::string day;
        std::int64_t games = 0;
        std::int64_t wins = 0;

        static constexpr auto fields() {
            return std::tuple{json::field("day", &ActivityDay::day),
                              json::field("games", &ActivityDay::games),
                              json::field("wins", &ActivityDay::wins)};
        }
    };

    /// Games and wins in one mode.
    struct ModeShare {
        ModeKey mode;
        std::int64_t games = 0;
        std::int64_t wins = 0;

        static constexpr auto fields() {
            return std::tuple{json::field("mode", &ModeShare::mode),
                              json::field("games", &ModeShare::games),
                              json::field("wins", &ModeShare::wins)};
        }
    };

    /// Games and wins against one player.
    struct Opponent {
        std::string name;
        std::int64_t games = 0;
        std::int64_t wins = 0;

        static constexpr auto fields() {
            return std::tuple{json::field("name", &Opponent::name),
                              json::field("games", &Opponent::games),
                              json::field("wins", &Opponent::wins)};
        }
    };

    struct UnlockedAchievement {
        std::string id;
        Instant unlockedAt{};

        static constexpr auto fields() {
            return std::tuple{json::field("id", &UnlockedAchievement::id),
                              json::field("unlockedAt", &UnlockedAchievement::unlockedAt)};
        }
    };

    std::string name;
    std::int64_t coins = 0;
    Lifetime lifetime;
    Averages averages;
    std::vector<ActivityDay> activity;
    std::vector<ModeShare> modes;
    std::vector<Opponent> opponents;
    std::vector<UnlockedAchievement> achievements;
    /// Further named counters, every pair as sent; none is interpreted.
    std::map<std::string, std::int64_t> metrics;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &AccountInsights::name),
                          json::field("coins", &AccountInsights::coins),
                          json::field("lifetime", &AccountInsights::lifetime),
                          json::field("averages", &AccountInsights::averages),
                          json::field("activity", &AccountInsights::activity),
                          json::field("modes", &AccountInsights::modes),
                          json::field("opponents", &AccountInsights::opponents),
                          json::field("achievements", &AccountInsights::achievements),
                          json::field("metrics", &AccountInsights::metrics)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop

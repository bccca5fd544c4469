#pragma once

#include "tovrin/json/record.hpp"

#include <cstdint>
#include <string>
#include <tuple>

#pragma GCC visibility push(default)

namespace tovrin {

/// A player's rank badge, carried by every record that names a player.
struct PlayerRank {
    std::int64_t id = 0;
    std::string name;
    /// The rank's name as shown to people.
    std::string displayName;
    /// Six hexadecimal digits of red, green and blue, with or without a leading "#", as the service
    /// sends it; the UI kit turns it into a colour that reads on either background.
    std::string color;
    std::int64_t priority = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &PlayerRank::id),
                          json::field("name", &PlayerRank::name),
                          json::field("displayName", &PlayerRank::displayName),
                          json::field("color", &PlayerRank::color),
                          json::field("priority", &PlayerRank::priority)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop

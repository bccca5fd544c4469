#pragma once

// The tovrinmc:// links the system makes and opens: the widgets' tap links to the companion's home
// screen and a player's screen, and the sign-in page's return link. Any other text is refused, so
// that a link from outside (a browser, a web page) can only ever ask for one of these three.

#include "tovrin/expected.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace tovrin::app {

/// tovrinmc://home
struct HomeLink {
    bool operator==(const HomeLink&) const = default;
};

/// tovrinmc://player/NAME: everything after "player/" is the name, percent-decoded ("/" may stand
/// unencoded).
struct PlayerLink {
    std::string name;
    bool operator==(const PlayerLink&) const = default;
};

/// tovrinmc://sign-in?ticket=TICKET: the ticket, percent-decoded. It is a secret until exchanged:
/// never shown.
struct SignInLink {
    std::string ticket;
    bool operator==(const SignInLink&) const = default;
};

using AppLink = std::variant<HomeLink, PlayerLink, SignInLink>;

/// The scheme of the system's links.
inline constexpr std::string_view appLinkScheme = "tovrinmc";

/// Whether `text` names a URL scheme at its start ("tovrinmc:", "https:"), i.e. is meant as a link.
bool hasScheme(std::string_view text);

/// Whether `text` may be a sign-in ticket: not empty, no space, and text a display shows as it is
/// (no control character, bidirectional override or isolate, nothing but well-formed UTF-8).
bool isTicketText(std::string_view text);

/// The link `text` stands for, or why it is none of the system's links. The reason quotes no more
/// of the text than the part at fault before any query, so it never repeats a ticket: a name with
/// a malformed escape, a control character, a bidirectional override or bytes that are not UTF-8,
/// an empty name, a query, fragment or extra part where the link has none, another scheme or an
/// unknown link are refused.
[[nodiscard]] std::expected<AppLink, std::string> parseAppLink(std::string_view text);

} // namespace tovrin::app

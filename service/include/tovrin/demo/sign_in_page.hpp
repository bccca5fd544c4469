#pragma once

// The demo service's sign-in page, GET auth/microsoft?app=CHALLENGE[&player=NAME], signs NAME in
// (Steve when absent) at once and links back to the app with "tovrinmc://sign-in?ticket=TICKET".
// The challenge is the unpadded base64url SHA-256 digest of the app's verifier; API::appToken
// exchanges the ticket and that verifier for a session within five minutes, once.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// The ticket in the link of a sign-in page, or nothing when the page carries none. Inline: the
/// programs read sign-in pages without linking the service.
inline std::optional<std::string> ticketOfSignInPage(std::string_view page) {
    constexpr std::string_view marker = "tovrinmc://sign-in?ticket=";
    const auto start = page.find(marker);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const auto from = start + marker.size();
    const auto end = page.find('"', from);
    if (end == std::string_view::npos || end == from) {
        return std::nullopt;
    }
    return std::string(page.substr(from, end - from));
}

} // namespace tovrin::demo

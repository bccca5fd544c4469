#pragma once

// The demo service's sign-in page, GET auth/microsoft?app=CHALLENGE[&player=NAME], signs NAME in
// (Steve when absent) at once and links back to the app with "tovrinmc://sign-in?ticket=TICKET".
// The challenge is the unpadded base64url SHA-256 digest of the app's verifier; API::appToken
// exchanges the ticket and that verifier for a session within five minutes, once.

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// The ticket in the link of a sign-in page, or nothing when the page carries none.
std::optional<std::string> ticketOfSignInPage(std::string_view page);

} // namespace tovrin::demo

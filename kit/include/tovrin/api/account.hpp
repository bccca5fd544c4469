#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/account.hpp"
#include "tovrin/url.hpp"

#include <optional>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "auth/me": who the request belongs to.
const Endpoint<AuthIdentity>& me();

/// POST "auth/link-code", no body: a short-lived code for linking the account.
const Endpoint<AuthLinkCode>& linkCode();

/// POST "auth/logout", no body: ends the session on the service (the stored token stays until the
/// caller clears it).
const Endpoint<AuthIdentity>& logout();

/// POST "auth/app/token" with the body {"ticket", "verifier"}: the session of a completed sign-in.
Endpoint<AppSession> appToken(std::string_view ticket, std::string_view verifier);

/// GET "account/insights": the account's statistics digest.
const Endpoint<AccountInsights>& accountInsights();

/// The page on which the user signs in (no request is made): "auth/microsoft" joined to `base`,
/// with the query item "app" = `challenge`. Nothing when `base` is not a URL.
std::optional<URL> signInURL(std::string_view challenge, std::string_view base);

} // namespace tovrin::API

#pragma GCC visibility pop

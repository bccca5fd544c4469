#pragma once

#include <string_view>

namespace tovrin {

/// Whether a request for the absolute URL `from` may follow a redirect to the absolute URL `to`:
/// never from https to another scheme, since what the request carries would then travel in the
/// clear. Schemes compare without regard to case.
bool mayRedirect(std::string_view from, std::string_view to);

} // namespace tovrin

#pragma once

// The demo service's answers about the signed-in account, as JSON bodies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// GET account/insights for the account of `player`: totals, averages, the last fortnight's
/// activity, modes, opponents, achievements and further counters.
std::optional<std::string> accountInsightsJSON(std::string_view player, std::int64_t nowSeconds);

} // namespace tovrin::demo

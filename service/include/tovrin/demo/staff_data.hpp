#pragma once

// The demo service's staff tools, as JSON bodies, seen by the signed-in staff member `viewer`.
// The staff team is fixed: "Tovrin" (owner), "NovaBlade" (admin), "Mira" (moderator) and
// "Kestrel" (tester). Actions are checked and answered but change nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// The staff level of a role ("tester" 40, "moderator" 50, "admin" 90, "owner" 100).
std::int64_t staffLevelOf(std::string_view role);

/// The staff role of the player called `name`, or nothing when the player is not staff.
std::optional<std::string_view> staffRoleOf(std::string_view name);

std::string staffMemberJSON(std::string_view viewer);
std::string staffOverviewJSON(std::string_view viewer, std::int64_t nowSeconds);
std::string staffTeamJSON(std::int64_t nowSeconds);
std::string staffRanksJSON();
/// GET staff/players?q=…: players whose names contain `query` (ASCII case ignored), at most 20.
std::string staffPlayerSearchJSON(std::string_view query, std::int64_t nowSeconds);
/// GET staff/players/{name}; nothing for an unknown player.
std::optional<std::string> staffPlayerCardJSON(std::string_view name, std::string_view viewer,
                                               std::int64_t nowSeconds);
std::string tierQueueJSON(std::int64_t nowSeconds);
/// GET staff/tiers/tests: the viewer's own tests when `mine`, else everyone's latest.
std::string tierTestsJSON(bool mine, std::string_view viewer);
std::string testerStatsJSON(std::int64_t nowSeconds);
/// GET staff/tiers/reviews: tests awaiting review.
std::string pendingReviewsJSON();

/// Whether a test with this id waits for review.
bool isPendingTest(std::int64_t id);
/// Whether a placement with this id exists.
bool isTierPlacement(std::int64_t id);
/// Whether the server has a rank called `name`.
bool isRankName(std::string_view name);

/// A StaffActionResult body.
std::string staffActionJSON(bool sent, std::string_view output);

} // namespace tovrin::demo

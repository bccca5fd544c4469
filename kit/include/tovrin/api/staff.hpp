#pragma once

// The staff tools. Permissions are the service's: every call is signed with the stored token and
// the service answers what the member may see and do.

#include "tovrin/endpoint.hpp"
#include "tovrin/models/player_rank.hpp"
#include "tovrin/models/staff.hpp"
#include "tovrin/models/tier.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::API::Staff {

/// GET "staff/me".
const Endpoint<StaffMember>& me();
/// GET "staff/overview".
const Endpoint<StaffOverview>& overview();
/// GET "staff/team".
const Endpoint<std::vector<TeamMember>>& team();
/// GET "staff/ranks": the ranks a player can be given.
const Endpoint<std::vector<PlayerRank>>& ranks();
/// GET "staff/players" with "q" = `text`, present even when empty.
Endpoint<std::vector<StaffPlayerRow>> players(std::string_view text);
/// GET "staff/players/" + name.
Endpoint<StaffPlayerCard> player(std::string_view name);
/// POST "staff/players/" + name + "/punish" with the body {"type", "duration", "reason"}, each as
/// given.
Endpoint<StaffActionResult> punish(std::string_view name, std::string_view type,
                                   std::string_view duration, std::string_view reason);
/// POST "staff/players/" + name + "/pardon" with the body {"type"}.
Endpoint<StaffActionResult> pardon(std::string_view name, std::string_view type);
/// POST "staff/players/" + name + "/rank" with the body {"rank"}.
Endpoint<StaffActionResult> setRank(std::string_view name, std::string_view rank);
/// GET "staff/tiers/queue".
const Endpoint<std::vector<TierQueueEntry>>& tierQueue();
/// GET "staff/tiers/tests" with "mine" = "true" or "false".
Endpoint<std::vector<TierTest>> tests(bool mine);
/// GET "staff/tiers/testers".
const Endpoint<std::vector<TesterStats>>& testers();
/// GET "staff/tiers/reviews": tests awaiting review.
const Endpoint<std::vector<TierTest>>& reviews();
/// POST "staff/tiers/reviews/" + the test id, with "approve" = "true" or "false" and no body.
Endpoint<StaffActionResult> review(std::int64_t testId, bool approve);
/// PUT "staff/tiers/placements" with the body {"name", "board", "platform", "tier"}.
Endpoint<StaffActionResult> place(std::string_view name, const ModeKey& board,
                                  TierPlatform platform, std::string_view tier);
/// DELETE "staff/tiers/placements/" + the placement id.
Endpoint<StaffActionResult> removePlacement(std::int64_t placementId);

} // namespace tovrin::API::Staff

#pragma GCC visibility pop

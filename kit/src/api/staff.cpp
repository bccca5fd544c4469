/*
 * Builds the staff calls: looking up staff, players and ranks, acting on a player, and running the
 * tier tests. None is marked as needing no sign-in, unlike the public player calls, so each keeps
 * the sign-in setting Endpoint starts with. Reads without arguments are shared statics, and calls
 * with arguments are built anew each time. Most changes send a JSON body, but a review's decision
 * goes in the query and a removal has only its path.
 */
#include "tovrin/api/staff.hpp"

#include "tovrin/url_encoding.hpp"

#include <string>

namespace tovrin::API::Staff {

namespace {

// Escaping keeps the name within one segment, so a "/" in it cannot turn the suffix that callers
// append, such as "/punish", into part of another path.
std::string playerPath(std::string_view name) {
    return "staff/players/" + encodePathSegment(name);
}

std::string flag(bool value) {
    return value ? "true" : "false";
}

} // namespace

const Endpoint<StaffMember>& me() {
    static const Endpoint<StaffMember> endpoint("staff/me", Method::get);
    return endpoint;
}

const Endpoint<StaffOverview>& overview() {
    static const Endpoint<StaffOverview> endpoint("staff/overview", Method::get);
    return endpoint;
}

const Endpoint<std::vector<TeamMember>>& team() {
    static const Endpoint<std::vector<TeamMember>> endpoint("staff/team", Method::get);
    return endpoint;
}

const Endpoint<std::vector<PlayerRank>>& ranks() {
    static const Endpoint<std::vector<PlayerRank>> endpoint("staff/ranks", Method::get);
    return endpoint;
}

// The braced return picks a constructor of Endpoint implicitly, so it compiles only while that
// constructor is not explicit.
Endpoint<std::vector<StaffPlayerRow>> players(std::string_view text) {
    return {"staff/players", Method::get, {{"q", std::string(text)}}};
}

Endpoint<StaffPlayerCard> player(std::string_view name) {
    return {playerPath(name), Method::get};
}

// Type, duration and reason are passed on as text without being checked here; an empty one is
// still sent as a member of the body.
Endpoint<StaffActionResult> punish(std::string_view name, std::string_view type,
                                   std::string_view duration, std::string_view reason) {
    return Endpoint<StaffActionResult>::withJSON(playerPath(name) + "/punish", Method::post,
                                                 {{"type", std::string(type)},
                                                  {"duration", std::string(duration)},
                                                  {"reason", std::string(reason)}});
}

Endpoint<StaffActionResult> pardon(std::string_view name, std::string_view type) {
    return Endpoint<StaffActionResult>::withJSON(playerPath(name) + "/pardon", Method::post,
                                                 {{"type", std::string(type)}});
}

Endpoint<StaffActionResult> setRank(std::string_view name, std::string_view rank) {
    return Endpoint<StaffActionResult>::withJSON(playerPath(name) + "/rank", Method::post,
                                                 {{"rank", std::string(rank)}});
}

const Endpoint<std::vector<TierQueueEntry>>& tierQueue() {
    static const Endpoint<std::vector<TierQueueEntry>> endpoint("staff/tiers/queue", Method::get);
    return endpoint;
}

// The flag is sent in both cases: false gives mine=false instead of leaving the item out.
Endpoint<std::vector<TierTest>> tests(bool mine) {
    return {"staff/tiers/tests", Method::get, {{"mine", flag(mine)}}};
}

const Endpoint<std::vector<TesterStats>>& testers() {
    static const Endpoint<std::vector<TesterStats>> endpoint("staff/tiers/testers", Method::get);
    return endpoint;
}

const Endpoint<std::vector<TierTest>>& reviews() {
    static const Endpoint<std::vector<TierTest>> endpoint("staff/tiers/reviews", Method::get);
    return endpoint;
}

// The decision is a query item although this is a POST: review(7, true) posts to
// staff/tiers/reviews/7 with approve=true.
Endpoint<StaffActionResult> review(std::int64_t testId, bool approve) {
    return {"staff/tiers/reviews/" + std::to_string(testId),
            Method::post,
            {{"approve", flag(approve)}}};
}

// The path is the same for every placement, so the body alone says which player, board and
// platform the tier is for.
Endpoint<StaffActionResult> place(std::string_view name, const ModeKey& board,
                                  TierPlatform platform, std::string_view tier) {
    return Endpoint<StaffActionResult>::withJSON("staff/tiers/placements", Method::put,
                                                 {{"name", std::string(name)},
                                                  {"board", board.rawValue},
                                                  {"platform", std::string(json::toWire(platform))},
                                                  {"tier", std::string(tier)}});
}

// Takes the placement's number, not the player, board and platform that `place` is given.
Endpoint<StaffActionResult> removePlacement(std::int64_t placementId) {
    return {"staff/tiers/placements/" + std::to_string(placementId), Method::delete_};
}

} // namespace tovrin::API::Staff

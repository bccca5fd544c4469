/*
 * Registers the three skin pictures, which share skinReply(): it checks the player, settles the
 * size and answers with a PNG.
 */
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "skin_art.hpp"
#include "tovrin/demo/player_data.hpp"
#include "tovrin/demo/png_encoder.hpp"

#include <charconv>

namespace tovrin::demo {

namespace {

constexpr int largestSkinSize = 1024;

/// The picture of `part` for the named player at the query's "size" (64 when absent).
Reply skinReply(const RouteRequest& call, SkinPart part) {
    const std::string& name = call.pathParameters.at("name");
    // Checked first, so an unknown player answers 404 even with a bad size, and no picture is
    // drawn for one.
    if (!playerExists(name)) {
        return notFound("No player is called \"" + name + "\"");
    }
    int size = 64;
    // For the texture a "size" item is not even read, so a malformed one does no harm there.
    if (part != SkinPart::texture) {
        if (const auto text = queryValue(call.request.query, "size")) {
            const auto [end, error] =
                std::from_chars(text->data(), text->data() + text->size(), size);
            // A number too large for int is refused through `error`, unlike a large limit in
            // limitOf, which is cut down. The bounds 8 and 1024 themselves are allowed.
            if (error != std::errc{} || end != text->data() + text->size() || size < 8 ||
                size > largestSkinSize) {
                return badRequest("size must be a whole number of pixels from 8 to " +
                                  std::to_string(largestSkinSize));
            }
        }
    }
    return Reply{.body = encodePNG(skinPicture(name, part, size)), .contentType = "image/png"};
}

} // namespace

void addSkinRoutes(RouteTable& routes) {
    routes.add("GET", "/api/v1/players/{name}/skin/head",
               [](const RouteRequest& call) { return skinReply(call, SkinPart::head); });
    routes.add("GET", "/api/v1/players/{name}/skin/body",
               [](const RouteRequest& call) { return skinReply(call, SkinPart::body); });
    routes.add("GET", "/api/v1/players/{name}/skin",
               [](const RouteRequest& call) { return skinReply(call, SkinPart::texture); });
}

} // namespace tovrin::demo

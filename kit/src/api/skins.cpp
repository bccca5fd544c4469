/*
 * Builds the address of a player's skin picture, for loading as a URL instead of through an
 * Endpoint.
 */
#include "tovrin/api/skins.hpp"

#include "http/url_join.hpp"
#include "tovrin/url_encoding.hpp"

#include <string>
#include <vector>

namespace tovrin::API {

std::optional<URL> skinURL(std::string_view name, SkinPart part, std::int64_t size,
                           std::string_view base) {
    std::string path = "players/" + encodePathSegment(name);
    std::vector<QueryItem> query;
    switch (part) {
    case SkinPart::head:
        path += "/skin/head";
        break;
    case SkinPart::body:
        path += "/skin/body";
        break;
    case SkinPart::texture:
        path += "/skin";
        break;
    }
    // The texture is asked for without a size, so `size` is ignored for it; a head with 64 ends in
    // /skin/head?size=64.
    if (part != SkinPart::texture) {
        query.push_back({"size", std::to_string(size)});
    }
    const auto joined = joinURL(base, path, query);
    return joined ? URL::parse(*joined) : std::nullopt;
}

} // namespace tovrin::API

/*
 * Checks the content type first, then parses the body and copies out each requested string,
 * stopping at the first problem it meets.
 */
#include "json_body.hpp"

#include "query_parameters.hpp"
#include "route_table.hpp"

#include <simdjson.h>

namespace tovrin::demo {

std::variant<std::map<std::string, std::string, std::less<>>, Reply>
stringMembers(const RecordedRequest& request, std::initializer_list<std::string_view> names) {
    const auto contentType = request.header("Content-Type");
    // The comparison is case-sensitive: "application/json; charset=utf-8" passes,
    // "application/jsonp" does not.
    if (!contentType ||
        !(*contentType == "application/json" || contentType->starts_with("application/json;"))) {
        return problemReply(415, "Unsupported Media Type", "Send the body as application/json");
    }
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(request.body).get(object)) {
        return badRequest("The body must be a JSON object");
    }
    std::map<std::string, std::string, std::less<>> members;
    for (const std::string_view name : names) {
        std::string_view value;
        if (object[name].get_string().get(value)) {
            return badRequest("The body needs the string member \"" + std::string(name) + "\"");
        }
        // The views point into memory of the parser, which ends with this call, so the strings are
        // copied.
        members.emplace(std::string(name), std::string(value));
    }
    return members;
}

} // namespace tovrin::demo

#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tovrin::demo {

/// The string members `names` of a request's JSON object body, or the problem to answer: 415
/// when the body is not sent as application/json, 400 when it is not an object or a member is
/// missing or not a string.
std::variant<std::map<std::string, std::string, std::less<>>, Reply>
stringMembers(const RecordedRequest& request, std::initializer_list<std::string_view> names);

} // namespace tovrin::demo

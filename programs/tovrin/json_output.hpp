#pragma once

#include "command.hpp"
#include "tovrin/json/codec.hpp"

#include <iostream>

namespace tovrin::tool {

/// Prints `value` on standard output as its record's JSON, dates as ISO-8601 text as the service
/// writes them; false (with the error printed) when it cannot be written as JSON.
template <class T>
bool printJSON(const T& value) {
    const auto text = json::encode(value, {.dates = json::DateForm::iso8601});
    if (!text) {
        printError("the answer cannot be written as JSON");
        return false;
    }
    std::cout << *text << '\n';
    return true;
}

} // namespace tovrin::tool

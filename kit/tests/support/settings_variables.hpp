#pragma once

#include <string>
#include <vector>

namespace tovrin::testing {

/// The settings' environment variables by name alone: in a ChildProgram's environment they are
/// removed, so that a program reads only the settings its test writes.
inline std::vector<std::string> withoutSettingsVariables() {
    return {"TOVRIN_SERVICE",   "TOVRIN_STORE",     "TOVRIN_CHECKOUT",
            "TOVRIN_GAME_HOST", "TOVRIN_GAME_PORT", "TOVRIN_PLAYER"};
}

} // namespace tovrin::testing

#pragma once

#include "tovrin/app/setting_table.hpp"

#include <string>
#include <vector>

namespace tovrin::testing {

/// The settings' environment variables by name alone: in a ChildProgram's environment they are
/// removed, so that a program reads only the settings its test writes.
inline std::vector<std::string> withoutSettingsVariables() {
    std::vector<std::string> variables;
    for (const app::SettingDescription* setting : app::setting::all) {
        variables.emplace_back(setting->variable);
    }
    return variables;
}

} // namespace tovrin::testing

#pragma once

#include "tovrin/app/setting_table.hpp"

#include <algorithm>
#include <string>
#include <string_view>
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

/// `key` as `settings` and its help list it: followed by spaces to the keys' column, which is two
/// past the longest key, so that a new key's length changes no test.
inline std::string settingsKeyCell(std::string_view key) {
    std::size_t longest = 0;
    for (const app::SettingDescription* setting : app::setting::all) {
        longest = std::max(longest, setting->name.size());
    }
    return std::string(key) + std::string(longest + 2 - key.size(), ' ');
}

} // namespace tovrin::testing

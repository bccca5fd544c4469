/*
 * Turns the text of a settings file into entries and problems, and a single value back into TOML.
 * `parse` lets toml++ read the whole text, then matches each top-level key to a setting, noting
 * where the key and its value stand so that a caller can report them or cut their lines. `read`
 * supplies the text and throws when it cannot, whereas `parse` throws nothing for bad TOML but
 * lists it among the problems.
 */
#include "settings_toml.hpp"

#include "tovrin/app/configuration_file.hpp"
#include "tovrin/app/readable.hpp"

#include <algorithm>
#include <sstream>
#include <toml++/toml.h>

namespace tovrin::app::toml_file {

std::string place(const std::filesystem::path& path, std::uint32_t line, std::uint32_t column) {
    return path.string() + ":" + std::to_string(line) + ":" + std::to_string(column);
}

namespace {

std::string typeName(toml::node_type type) {
    std::ostringstream name;
    name << type;
    return name.str();
}

std::string knownKeys() {
    std::string names;
    for (const SettingDescription* setting : settingDescriptions()) {
        names += names.empty() ? "" : ", ";
        names += setting->name;
    }
    return names;
}

/// A key of a file that names no setting, and where it starts.
struct UnknownKey {
    // A view into the parsed table's key, so the table must live until the problem's text is made;
    // in `parse` it does.
    std::string_view name;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
};

/// The problem of a file's unknown keys, at the first of them: that one alone, or the first few
/// by their lines and how many more, so that a file of any number of them makes one short line.
std::string unknownSettingsProblem(std::vector<UnknownKey> unknown,
                                   const std::filesystem::path& path) {
    // The table hands out its keys in the order of their names, not of the file, so they are
    // sorted by line and then column. `unknown` must not be empty, as its first element is read
    // next.
    std::ranges::sort(unknown, {},
                      [](const UnknownKey& key) { return std::pair(key.line, key.column); });
    std::string text = place(path, unknown.front().line, unknown.front().column) + ": ";
    if (unknown.size() == 1) {
        text += "unknown setting \"" + std::string(unknown.front().name) + "\"";
    } else {
        constexpr std::size_t named = 3;
        text += "unknown settings ";
        for (std::size_t i = 0; i < std::min(named, unknown.size()); ++i) {
            text += i == 0 ? "" : i + 1 == unknown.size() ? " and " : ", ";
            text += "\"" + std::string(unknown[i].name) + "\" (line " +
                    std::to_string(unknown[i].line) + ")";
        }
        if (unknown.size() > named) {
            text +=
                " and " + groupedCount(static_cast<std::int64_t>(unknown.size() - named)) + " more";
        }
    }
    return text + "; the settings are " + knownKeys();
}

} // namespace

Contents parse(std::string_view text, const std::filesystem::path& path) {
    Contents contents;
    toml::table table;
    try {
        table = toml::parse(text, path.string());
    } catch (const toml::parse_error& error) {
        contents.problems.push_back(
            place(path, error.source().begin.line, error.source().begin.column) + ": " +
            std::string(error.description()));
        return contents;
    }
    // Set before the keys are looked at: from here on, problems concern single settings and the
    // entries can be used.
    contents.parsed = true;
    std::vector<UnknownKey> unknown;
    for (const auto& [key, node] : table) {
        const toml::source_region& where = key.source();
        const SettingDescription* setting = settingNamed(key.str());
        if (setting == nullptr) {
            unknown.push_back({key.str(), where.begin.line, where.begin.column});
            continue;
        }
        Entry entry{.text = {},
                    .line = node.source().begin.line,
                    .column = node.source().begin.column,
                    .keyLine = where.begin.line,
                    .lastLine = std::max(where.begin.line, node.source().end.line),
                    .type = typeName(node.type())};
        if (const auto* string = node.as_string()) {
            entry.text = string->get();
        } else if (const auto* integer = node.as_integer()) {
            // The number is written out in decimal whatever its base in the file, so 0x10 becomes
            // "16". A value that is neither string nor integer leaves the text empty.
            entry.text = std::to_string(integer->get());
        }
        const bool wantsInteger = setting->kind.isInteger;
        entry.typeFits = wantsInteger ? node.is_integer() : node.is_string();
        // A value of the wrong type is a problem but still gets its entry below, so that its lines
        // can be found and replaced or removed.
        if (!entry.typeFits) {
            contents.problems.push_back(
                place(path, entry.line, entry.column) + ": " + std::string(setting->name) +
                " is written as " + (wantsInteger ? "an integer" : "a quoted string") +
                ", not as " +
                (std::string_view("aeiou").find(entry.type.front()) != std::string_view::npos
                     ? "an "
                     : "a ") +
                entry.type);
        }
        contents.entries.emplace(setting, std::move(entry));
    }
    if (!unknown.empty()) {
        contents.problems.push_back(unknownSettingsProblem(std::move(unknown), path));
    }
    return contents;
}

std::optional<std::string> read(const std::filesystem::path& path) {
    // Two layers come back: an error, which is thrown, and inside a success the text or nothing,
    // which is passed on.
    auto text = readConfigurationFile(path);
    if (!text) {
        throw SettingsError(std::move(text.error()));
    }
    return std::move(*text);
}

std::string written(const SettingDescription& setting, std::string_view value) {
    std::ostringstream text;
    if (setting.kind.isInteger) {
        text << value; // checked to be a decimal number before it is written
    } else {
        // toml++ adds the quotes and whatever escapes the text needs.
        text << toml::value<std::string>(std::string(value));
    }
    return text.str();
}

} // namespace tovrin::app::toml_file

#include "settings_toml.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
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
    for (const SettingDescription& setting : settingDescriptions()) {
        names += names.empty() ? "" : ", ";
        names += setting.name;
    }
    return names;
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
    contents.parsed = true;
    for (const auto& [key, node] : table) {
        const toml::source_region& where = key.source();
        const SettingDescription* setting = settingNamed(key.str());
        if (setting == nullptr) {
            contents.problems.push_back(place(path, where.begin.line, where.begin.column) +
                                        ": unknown setting \"" + std::string(key.str()) +
                                        "\"; the settings are " + knownKeys());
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
            entry.text = std::to_string(integer->get());
        }
        const bool wantsInteger = setting->key == SettingKey::gamePort;
        entry.typeFits = wantsInteger ? node.is_integer() : node.is_string();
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
        contents.entries.emplace(setting->key, std::move(entry));
    }
    return contents;
}

std::optional<std::string> read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw SettingsError(path.string() + ": cannot be read: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw SettingsError(path.string() + ": cannot be read: " + std::strerror(errno));
    }
    return text.str();
}

std::string written(SettingKey key, std::string_view value) {
    std::ostringstream text;
    if (key == SettingKey::gamePort) {
        text << value; // checked to be a decimal port before it is written
    } else {
        text << toml::value<std::string>(std::string(value));
    }
    return text.str();
}

} // namespace tovrin::app::toml_file

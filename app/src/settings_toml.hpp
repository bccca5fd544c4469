#pragma once

// Reading the settings files: TOML, one top-level key per setting.

#include "tovrin/app/settings.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

/// The settings the files give when the user's file holds `userText`, with no options and no
/// TOVRIN_* variables: what the user's file means on its own, before it is written.
Settings settingsWithUserText(const std::string& userText, const EnvironmentLookup& environment);

} // namespace tovrin::app

namespace tovrin::app::toml_file {

/// One setting as a file writes it.
struct Entry {
    std::string text; ///< the value as text (a port in decimal)
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::uint32_t keyLine = 0;  ///< the line the key starts on
    std::uint32_t lastLine = 0; ///< the last line the key and its value take
    std::string type;           ///< the TOML type it was written as ("string", "integer", …)
    bool typeFits = true;       ///< whether that is the setting's type (else it is a problem)
};

struct Contents {
    /// Whether the text is TOML at all: when it is not, entries is empty.
    bool parsed = false;
    std::map<const SettingDescription*, Entry> entries;
    /// What cannot be read, each as "PATH:LINE:COLUMN: what is wrong".
    std::vector<std::string> problems;
};

/// "PATH:LINE:COLUMN"
std::string place(const std::filesystem::path& path, std::uint32_t line, std::uint32_t column);

/// The settings written in `text`, the contents of the file at `path`. Values are not checked
/// here beyond their TOML type; unknown keys and syntax errors are problems.
Contents parse(std::string_view text, const std::filesystem::path& path);

/// The file's text, or nothing when there is no file there; throws SettingsError naming the path
/// when something else than a regular file of at most 1 MiB is there or it cannot be read
/// (readConfigurationFile).
std::optional<std::string> read(const std::filesystem::path& path);

/// `value` as the TOML value of `setting` in a file: an integer for a kind the file writes so, a
/// quoted string otherwise.
std::string written(const SettingDescription& setting, std::string_view value);

} // namespace tovrin::app::toml_file

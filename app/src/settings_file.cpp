/*
 * Changes one setting in the user's settings file by editing lines, so that the other lines keep
 * their text. Setting and unsetting both start from a UserFile, which locks, reads and parses the
 * file; they look up the setting's entry, cut the lines it takes and hand the edited lines to
 * UserFile::replace, which checks the new text before it writes it.
 */
#include "tovrin/app/settings_file.hpp"

#include "settings_toml.hpp"
#include "tovrin/app/replaced_file.hpp"
#include "tovrin/app/writer_lock.hpp"

namespace tovrin::app {

namespace {

// A last line without a line feed still counts, as `min` turns npos into the text's size: "a\nb"
// and "a\nb\n" both give "a" and "b". Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

/// Replaces the file whole, or throws what went wrong.
void replaceFile(const std::filesystem::path& path, const std::string& text) {
    if (const auto replaced = replaceFileWhole(path, text); !replaced) {
        throw SettingsError(replaced.error());
    }
}

WriterLock lockOf(const std::filesystem::path& path) {
    auto lock = WriterLock::take(path);
    if (!lock) {
        throw SettingsError(lock.error());
    }
    return std::move(*lock);
}

/// The user's file and what it holds, its writer's lock held from before it is read until it is
/// replaced, so that changes made at once all land; throws when the lock cannot be taken or the
/// file cannot be read or is not valid TOML.
struct UserFile {
    // Stands before `lock`, since members are initialised in the order they are declared and the
    // lock is taken on this path.
    std::filesystem::path path;
    WriterLock lock;
    std::string text;
    toml_file::Contents contents;

    explicit UserFile(const EnvironmentLookup& environment)
        : path(userSettingsFile(environment)), lock(lockOf(path)) {
        // A missing file counts as an empty one, which parses to no entries.
        text = toml_file::read(path).value_or("");
        contents = toml_file::parse(text, path);
        // Unknown keys and values of the wrong type leave `parsed` true and get past this check;
        // without a parse there would be no line numbers to edit by.
        if (!contents.parsed) {
            throw SettingsError(contents.problems.front() +
                                " (mend or remove the file before changing it with `settings`)");
        }
    }

    /// Checks the file as it would be and writes it.
    void replace(const std::vector<std::string>& lines,
                 const EnvironmentLookup& environment) const {
        const std::string changed = joined(lines);
        const Settings settings = settingsWithUserText(changed, environment);
        for (const std::string& problem : settings.problems()) {
            // Only a problem placed in this file stops the change; those that begin with something
            // else are passed over.
            if (problem.starts_with(path.string() + ":")) {
                throw SettingsError(problem);
            }
        }
        replaceFile(path, changed);
    }
};

} // namespace

void setUserSetting(const SettingDescription& setting, std::string_view value,
                    const EnvironmentLookup& environment) {
    // Checked before the lock is taken, and needed by toml_file::written, which puts an integer's
    // text in the file as it stands.
    if (auto problem = setting.problemWith(value)) {
        throw SettingsError(*problem);
    }
    const UserFile file(environment);
    std::vector<std::string> lines = linesOf(file.text);
    const std::string line = std::string(setting.name) + " = " + toml_file::written(setting, value);
    if (const auto found = file.contents.entries.find(&setting);
        found != file.contents.entries.end()) {
        // Lines count from 1 and `lastLine` is included, so keyLine 3 and lastLine 5 erase the
        // indexes 2, 3 and 4.
        const auto first = lines.begin() + (found->second.keyLine - 1);
        lines.erase(first, lines.begin() + found->second.lastLine);
        // The position is worked out afresh because `erase` has made `first` invalid.
        lines.insert(lines.begin() + (found->second.keyLine - 1), line);
    } else {
        lines.push_back(line);
    }
    file.replace(lines, environment);
}

bool unsetUserSetting(const SettingDescription& setting, const EnvironmentLookup& environment) {
    const UserFile file(environment);
    const auto found = file.contents.entries.find(&setting);
    // With nothing to remove, the file is not written at all.
    if (found == file.contents.entries.end()) {
        return false;
    }
    std::vector<std::string> lines = linesOf(file.text);
    lines.erase(lines.begin() + (found->second.keyLine - 1),
                lines.begin() + found->second.lastLine);
    file.replace(lines, environment);
    return true;
}

} // namespace tovrin::app

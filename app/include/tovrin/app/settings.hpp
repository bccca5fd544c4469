#pragma once

// The programs' settings at run time. Each setting is taken from the strongest source that gives
// it: a command-line option, then an environment variable, then the user's settings file, then
// the system's files, then the build's defaults.

#include "tovrin/app/setting_table.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

/// Every setting, in the order `settings` shows them.
std::span<const SettingDescription* const> settingDescriptions();
/// The setting whose file key is `name`, or nullptr.
const SettingDescription* settingNamed(std::string_view name);

/// Where an effective value came from, strongest first.
enum class SettingSource { option, environment, userFile, systemFile, service, build };

struct SettingValue {
    /// The value as text (a port in decimal); empty for a setting that is not set at all.
    std::string text;
    SettingSource source = SettingSource::build;
    /// The option's name, the variable's name, or the file's "PATH:LINE:COLUMN"; empty for the
    /// build's defaults and for a value that follows the service.
    std::string place;
};

/// Values given on the command line, by setting.
using SettingOptions = std::map<const SettingDescription*, std::string>;

/// Reads an environment variable: the process's own by default, a table in tests.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
std::optional<std::string> processEnvironment(std::string_view name);

/// The user's configuration folder: $XDG_CONFIG_HOME, ~/.config when that variable is unset or not
/// absolute.
std::filesystem::path userConfigHome(const EnvironmentLookup& environment = processEnvironment);
/// The user's data folder: $XDG_DATA_HOME, ~/.local/share when that variable is unset or not
/// absolute.
std::filesystem::path userDataHome(const EnvironmentLookup& environment = processEnvironment);
/// The user's folder of the programs' files: userConfigHome()/tovrin.
std::filesystem::path userConfigFolder(const EnvironmentLookup& environment = processEnvironment);
/// The user's settings file: $XDG_CONFIG_HOME/tovrin/config.toml, ~/.config/tovrin/config.toml
/// when that variable is unset or not absolute.
std::filesystem::path userSettingsFile(const EnvironmentLookup& environment = processEnvironment);
/// The system's settings files, strongest first: DIR/tovrin/config.toml for each absolute DIR of
/// $XDG_CONFIG_DIRS (/etc/xdg when unset).
std::vector<std::filesystem::path>
systemSettingsFiles(const EnvironmentLookup& environment = processEnvironment);

/// A setting that cannot be used, or a settings file that cannot be read.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What is wrong with `url`, named `name` ("service", "--store"), when it holds a user name or
/// password ("user:password@" before its host), which libcurl would send with every request;
/// nothing when it holds none. The message never repeats the URL.
std::optional<std::string> problemWithUserInformation(std::string_view name, std::string_view url);

/// The effective settings. Loading never fails: a source that cannot be used is left out and
/// named in problems(), so that a program can still show its help, its version and its settings;
/// everything else calls requireUsable() first.
class Settings {
public:
    static Settings load(const SettingOptions& options = {},
                         const EnvironmentLookup& environment = processEnvironment);

    const SettingValue& operator[](const SettingDescription& setting) const {
        return values_.at(&setting);
    }
    /// The setting's value, read as its kind reads it.
    template <class Kind>
    typename Kind::Value get(const Setting<Kind>& setting) const {
        return Kind::read((*this)[setting].text);
    }
    /// The setting's value, if it is set.
    template <class Kind>
    std::optional<typename Kind::Value> get(const OptionalSetting<Kind>& setting) const {
        const std::string& text = (*this)[setting].text;
        return text.empty() ? std::nullopt : std::optional(Kind::read(text));
    }

    /// Each problem met while loading, naming where it is ("PATH:3:11: …", "TOVRIN_STORE: …").
    const std::vector<std::string>& problems() const { return problems_; }
    /// Throws SettingsError with every problem when there is one.
    void requireUsable() const;

    /// Whether the community service is the build's, whose client the kit keeps.
    bool isBuildService() const { return (*this)[setting::service].source == SettingSource::build; }

private:
    friend Settings settingsWithUserText(const std::string&, const EnvironmentLookup&);
    static Settings resolve(const SettingOptions& options, const EnvironmentLookup& environment,
                            const std::optional<std::string>& userText);

    std::map<const SettingDescription*, SettingValue> values_;
    std::vector<std::string> problems_;
};

/// How `settings` names a value's source: "option --service", "file PATH:3:11", "build", ….
std::string describeSource(const SettingValue& value);

} // namespace tovrin::app

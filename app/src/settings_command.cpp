/*
 * Builds the `settings` command, which lists the settings with their sources and can set or unset
 * one in the user's file or print that file's path. Each `run` only picks what it needs from the
 * invocation and returns an action; files are read or written when that action runs. Listing loads
 * the settings without `requireUsable`, so that bad values are shown and not thrown. Key names,
 * help and completions all come from `settingDescriptions`, so a new setting appears in them
 * without a change here.
 */
#include "tovrin/app/settings_command.hpp"

#include "tovrin/app/json_text.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/settings_file.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/display_text.hpp"

#include <iostream>
#include <string>
#include <vector>

namespace tovrin::app {

namespace {

/// The width of the keys' column: the longest key and two spaces.
std::size_t keyColumn() {
    std::size_t width = 0;
    for (const SettingDescription* setting : settingDescriptions()) {
        width = std::max(width, setting->name.size());
    }
    // With two more than the longest name, the subtractions that pad a key cannot go below zero,
    // which would wrap round to a huge count.
    return width + 2;
}

std::string keysHelp() {
    std::string text = "Keys:\n";
    for (const SettingDescription* setting : settingDescriptions()) {
        const std::string key(setting->name);
        text += "  " + key + std::string(keyColumn() - key.size(), ' ') +
                std::string(setting->meaning) + " (" + std::string(setting->variable) + ")\n";
    }
    return text + "\nThe checkout follows the service unless it is set at least as strongly.";
}

/// The setting KEY names; a UsageError for a name that is none.
const SettingDescription& settingOf(std::string_view name) {
    // `set` and `unset` call this first, so an unknown key ends the operation before the user's
    // file is touched.
    if (const SettingDescription* setting = settingNamed(name)) {
        return *setting;
    }
    std::string keys;
    for (const SettingDescription* setting : settingDescriptions()) {
        keys += (keys.empty() ? "" : ", ") + std::string(setting->name);
    }
    throw UsageError("no setting is called \"" + std::string(name) + "\"; the settings: " + keys);
}

/// What the completions offer for `set` and `unset`: the keys, and for `set` the values the
/// settings offer.
std::vector<std::string> completedWords(bool withValues) {
    std::vector<std::string> words;
    for (const SettingDescription* setting : settingDescriptions()) {
        words.emplace_back(setting->name);
    }
    // The empty span makes the loop do nothing for `unset`, which takes no value. For `set` the
    // choices of all settings are offered together, whichever key was typed.
    for (const SettingDescription* setting :
         withValues ? settingDescriptions() : std::span<const SettingDescription* const>{}) {
        words.insert(words.end(), setting->choices.begin(), setting->choices.end());
    }
    return words;
}

std::string shown(const SettingValue& value) {
    // An empty text is how `Settings` marks a setting that nothing gives.
    return value.text.empty() ? "(not set)" : displayText(value.text);
}

int list(const Settings& settings, bool asJSON) {
    if (asJSON) {
        // The object is put together by hand, with `jsonString` quoting each text that varies, and
        // is printed only once it is complete.
        std::string text = "{";
        for (const SettingDescription* setting : settingDescriptions()) {
            const SettingValue& value = settings[*setting];
            // Each entry can end in a comma because "problems" always follows the last one. An
            // unset setting has the value null, so a script need not know the "(not set)" of the
            // plain listing.
            text += jsonString(setting->name) + ":{\"value\":" +
                    (value.text.empty() ? std::string("null") : jsonString(value.text)) +
                    ",\"source\":" + jsonString(describeSource(value)) + "},";
        }
        text += "\"problems\":[";
        for (std::size_t i = 0; i < settings.problems().size(); ++i) {
            text += (i == 0 ? "" : ",") + jsonString(settings.problems()[i]);
        }
        std::cout << text << "]}\n";
    } else {
        std::size_t width = 0;
        for (const SettingDescription* setting : settingDescriptions()) {
            // Measures the text as `shown` returns it, the same text that is printed below.
            // Measuring the raw value could make the padding `width + 2 - text.size()` wrap below
            // zero.
            width = std::max(width, shown(settings[*setting]).size());
        }
        for (const SettingDescription* setting : settingDescriptions()) {
            const SettingValue& value = settings[*setting];
            const std::string text = shown(value);
            std::cout << setting->name << std::string(keyColumn() - setting->name.size(), ' ')
                      << text << std::string(width + 2 - text.size(), ' ')
                      << displayText(describeSource(value)) << '\n';
        }
        // Problems come after the table, because one can concern a source whose value was not the
        // one chosen.
        for (const std::string& problem : settings.problems()) {
            std::cout << "cannot use: " << displayText(problem) << '\n';
        }
    }
    // The status is 1 in both forms of output when there is a problem, so a script can test the
    // settings without reading the listing.
    return settings.problems().empty() ? 0 : 1;
}

} // namespace

Command settingsCommand() {
    // A function and not a string, so the path is looked up when an operation prints it and not
    // when the command is built. The actions below each keep their own copy of it.
    const auto userFile = [] { return displayText(userSettingsFile().string()); };
    const Flag asJSON("--json", "show the settings as one JSON object");
    return Command{
        .name = "settings",
        .summary = "Show the settings and where they come from, or change one.",
        .description =
            "Shows and changes the settings the programs read when they start. Each comes from the "
            "strongest source that gives it: a command-line option, then an environment variable, "
            "then the user's file ($XDG_CONFIG_HOME/tovrin/config.toml), then the system's files "
            "(DIR/tovrin/config.toml for each DIR of $XDG_CONFIG_DIRS), then the build's "
            "defaults.\n\nWithout an operation it shows each setting's value and where it comes "
            "from, and any setting that cannot be used (with --json as one JSON object); the exit "
            "status is then 1.\n\n" +
            keysHelp(),
        .options = {asJSON},
        .programOptions = longNamesOf({networkOptions().service}),
        .subcommands =
            {
                Command{.name = "set",
                        .summary = "Write KEY into the user's file (made when missing), after "
                                   "checking VALUE.",
                        .words = "KEY VALUE",
                        .wordChoices = completedWords(true),
                        .minimumWords = 2,
                        .maximumWords = 2,
                        .takes = "a key and a value",
                        .run = [userFile](const Invocation& invocation) -> Action {
                            // The words are captured by the action itself, which does not refer to
                            // the invocation when it runs. Indexing them with 0 and 1 relies on
                            // the minimum of two words given above.
                            return [userFile, words = invocation.words()] {
                                const SettingDescription& setting = settingOf(words[0]);
                                // The message is printed only after this returns, so an exception
                                // from it leaves no claim that the value was set.
                                setUserSetting(setting, words[1]);
                                std::cout << "Set " << setting.name << " in " << userFile()
                                          << ".\n";
                                return 0;
                            };
                        }},
                Command{.name = "unset",
                        .summary = "Remove KEY from the user's file.",
                        .words = "KEY",
                        .wordChoices = completedWords(false),
                        .minimumWords = 1,
                        .maximumWords = 1,
                        .takes = "a key",
                        .run = [userFile](const Invocation& invocation) -> Action {
                            return [userFile, key = invocation.words()[0]] {
                                const SettingDescription& setting = settingOf(key);
                                // A key that was not in the file is no failure: the text differs,
                                // but the status is 0 either way.
                                if (unsetUserSetting(setting)) {
                                    std::cout << "Removed " << setting.name << " from "
                                              << userFile() << ".\n";
                                } else {
                                    std::cout << setting.name << " is not set in " << userFile()
                                              << ".\n";
                                }
                                return 0;
                            };
                        }},
                Command{.name = "path",
                        .summary = "Print the user's file's path.",
                        .run = [userFile](const Invocation&) -> Action {
                            return [userFile] {
                                std::cout << userFile() << '\n';
                                return 0;
                            };
                        }},
            },
        .subcommandNoun = "settings operation",
        .run = [asJSON](const Invocation& invocation) -> Action {
            SettingOptions options;
            // A service given on the command line enters as an option, the strongest source. The
            // listing then shows the settings as a program started with that option would get
            // them, with a checkout from any weaker source passed over.
            if (auto service = invocation.get(networkOptions().service)) {
                options.emplace(&setting::service, std::move(*service));
            }
            // Both values are captured by copy, and loading waits until the action runs.
            return [options, json = invocation.given(asJSON)] {
                return list(Settings::load(options), json);
            };
        },
    };
}

} // namespace tovrin::app

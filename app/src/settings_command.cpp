#include "tovrin/app/settings_command.hpp"

#include "tovrin/app/json_text.hpp"
#include "tovrin/app/settings_file.hpp"
#include "tovrin/display_text.hpp"

#include <iostream>
#include <string>
#include <vector>

namespace tovrin::app {

namespace {

std::string usage(std::string_view program) {
    const std::string name(program);
    std::string text = "Usage: " + name + " settings [--json]\n       " + name +
                       " settings set KEY VALUE\n       " + name + " settings unset KEY\n       " +
                       name + R"( settings path

Shows and changes the settings the programs read when they start. Each comes from the strongest
source that gives it: a command-line option, then an environment variable, then the user's file
($XDG_CONFIG_HOME/tovrin/config.toml), then the system's files (DIR/tovrin/config.toml for each DIR
of $XDG_CONFIG_DIRS), then the build's defaults.

  (nothing)        Show each setting's value and where it comes from, and any setting that
                   cannot be used; with --json as one JSON object. The exit status is 1 when a
                   setting cannot be used.
  set KEY VALUE    Write KEY into the user's file (made when missing), after checking VALUE.
  unset KEY        Remove KEY from the user's file.
  path             Print the user's file's path.

Keys:
)";
    for (const SettingDescription& setting : settingDescriptions()) {
        const std::string key(setting.name);
        text += "  " + key + std::string(11 - key.size(), ' ') + std::string(setting.meaning) +
                " (" + std::string(setting.variable) + ")\n";
    }
    return text + "\nThe checkout follows the service unless it is set at least as strongly.\n";
}

int printError(std::string_view program, std::string_view message) {
    std::cerr << program << ": " << displayText(message) << '\n';
    return 1;
}

int badUsage(std::string_view program, std::string_view message) {
    printError(program, message);
    std::cerr << '\n' << usage(program);
    return 2;
}

std::string shown(const SettingValue& value) {
    return value.text.empty() ? "(not set)" : displayText(value.text);
}

int list(const Settings& settings, bool asJSON) {
    if (asJSON) {
        std::string text = "{";
        for (const SettingDescription& setting : settingDescriptions()) {
            const SettingValue& value = settings[setting.key];
            text += jsonString(setting.name) + ":{\"value\":" +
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
        for (const SettingDescription& setting : settingDescriptions()) {
            width = std::max(width, shown(settings[setting.key]).size());
        }
        for (const SettingDescription& setting : settingDescriptions()) {
            const SettingValue& value = settings[setting.key];
            const std::string text = shown(value);
            std::cout << setting.name << std::string(11 - setting.name.size(), ' ') << text
                      << std::string(width + 2 - text.size(), ' ')
                      << displayText(describeSource(value)) << '\n';
        }
        for (const std::string& problem : settings.problems()) {
            std::cout << "cannot use: " << displayText(problem) << '\n';
        }
    }
    return settings.problems().empty() ? 0 : 1;
}

} // namespace

int runSettingsCommand(std::string_view program, std::span<const std::string_view> arguments,
                       const SettingOptions& options) {
    std::vector<std::string_view> words;
    bool asJSON = false;
    for (const std::string_view word : arguments) {
        if (word == "-h" || word == "--help") {
            std::cout << usage(program);
            return 0;
        }
        if (word == "--json") {
            asJSON = true;
        } else if (word.starts_with("-") && word.size() > 1 && words.size() < 2) {
            // A value may begin with "-"; an option before the key may not.
            return badUsage(program, "unknown option " + std::string(word));
        } else {
            words.push_back(word);
        }
    }
    const std::string_view operation = words.empty() ? "" : words[0];
    if (asJSON && !operation.empty()) {
        return badUsage(program, "--json goes with the listing only");
    }
    const auto expect = [&](std::size_t count, std::string_view what) {
        return words.size() == count ? "" : std::string(operation) + " takes " + std::string(what);
    };
    const auto keyOf = [&]() -> const SettingDescription* { return settingNamed(words[1]); };
    try {
        if (operation.empty()) {
            return list(Settings::load(options), asJSON);
        }
        if (operation == "path") {
            if (const auto wrong = expect(1, "no arguments"); !wrong.empty()) {
                return badUsage(program, wrong);
            }
            std::cout << displayText(userSettingsFile().string()) << '\n';
            return 0;
        }
        if (operation == "set" || operation == "unset") {
            const bool set = operation == "set";
            if (const auto wrong = expect(set ? 3 : 2, set ? "a key and a value" : "a key");
                !wrong.empty()) {
                return badUsage(program, wrong);
            }
            const SettingDescription* setting = keyOf();
            if (setting == nullptr) {
                return badUsage(program, "no setting is called \"" + std::string(words[1]) + "\"");
            }
            const std::string path = userSettingsFile().string();
            if (set) {
                setUserSetting(setting->key, words[2]);
                std::cout << "Set " << setting->name << " in " << displayText(path) << ".\n";
            } else if (unsetUserSetting(setting->key)) {
                std::cout << "Removed " << setting->name << " from " << displayText(path) << ".\n";
            } else {
                std::cout << setting->name << " is not set in " << displayText(path) << ".\n";
            }
            return 0;
        }
    } catch (const SettingsError& error) {
        return printError(program, error.what());
    }
    return badUsage(program, "unknown settings operation \"" + std::string(operation) + "\"");
}

} // namespace tovrin::app

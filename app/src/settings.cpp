/*
 * Works out the value of each setting from options, environment, the user's file, the system's
 * files and the build's defaults. `gatherOffers` lists what each source gives, strongest first,
 * and `Settings::resolve` takes the first good offer while it records each bad one it examines.
 * The checkout is settled last, since it depends on the service. Loading does not throw for a bad
 * value: problems collect in the `Settings`, and `requireUsable` turns them into an exception for
 * callers that need sound settings.
 */
#include "tovrin/app/settings.hpp"

#include "settings_toml.hpp"
#include "tovrin/web_origin.hpp"

#include <algorithm>
#include <cstdlib>

namespace tovrin::app {

namespace {

/// One value a source offers for a setting.
struct Offer {
    SettingValue value;
    /// Where a problem with it is reported: "PLACE: " or "" for the build's defaults.
    std::string prefix() const { return value.place.empty() ? "" : value.place + ": "; }
};

/// How strong a source is: a smaller rank beats a larger one.
int rank(SettingSource source) {
    // Relies on the enumerators of `SettingSource` being declared from strongest to weakest.
    return static_cast<int>(source);
}

/// The offers for every setting, strongest first, with the problems of the files read. The user's
/// file holds `userText` when given, whatever is on disk.
std::map<const SettingDescription*, std::vector<Offer>>
gatherOffers(const SettingOptions& options, const EnvironmentLookup& environment,
             const std::optional<std::string>& userText, std::vector<std::string>& problems) {
    // Nothing sorts these lists later: the order of the blocks below is the order of strength, and
    // must agree with `rank`.
    std::map<const SettingDescription*, std::vector<Offer>> offers;
    for (const auto& [setting, text] : options) {
        offers[setting].push_back({{text, SettingSource::option, std::string(setting->option)}});
    }
    for (const SettingDescription* setting : settingDescriptions()) {
        // A variable that is set but empty still counts as an offer, because only a missing one
        // gives no value.
        if (auto text = environment(setting->variable)) {
            offers[setting].push_back(
                {{std::move(*text), SettingSource::environment, std::string(setting->variable)}});
        }
    }
    std::vector<std::pair<std::filesystem::path, SettingSource>> files{
        {userSettingsFile(environment), SettingSource::userFile}};
    // The folders keep their order, so the first system file that gives a good value beats the
    // later ones.
    for (auto& path : systemSettingsFiles(environment)) {
        files.emplace_back(std::move(path), SettingSource::systemFile);
    }
    for (const auto& [path, source] : files) {
        std::optional<std::string> text;
        try {
            // A given `userText` stands in for the user's file alone, which is then not read;
            // system files still come from disk.
            text = source == SettingSource::userFile && userText ? userText : toml_file::read(path);
        } catch (const SettingsError& unreadable) {
            // One unreadable file is a problem to report, but the other sources still count.
            problems.emplace_back(unreadable.what());
            continue;
        }
        if (!text) {
            continue;
        }
        auto contents = toml_file::parse(*text, path);
        problems.insert(problems.end(), contents.problems.begin(), contents.problems.end());
        for (auto& [key, entry] : contents.entries) {
            // An entry of the wrong type offers nothing, so a weaker source can still supply the
            // value.
            if (!entry.typeFits) {
                continue;
            }
            offers[key].push_back({{std::move(entry.text), source,
                                    toml_file::place(path, entry.line, entry.column)}});
        }
    }
    for (const SettingDescription* setting : settingDescriptions()) {
        // The checkout follows the service instead.
        if (setting != &setting::checkout && setting->buildDefault != nullptr) {
            offers[setting].push_back(
                {{setting->buildDefault(*setting), SettingSource::build, ""}});
        }
    }
    return offers;
}

} // namespace

std::span<const SettingDescription* const> settingDescriptions() {
    return setting::all;
}

const SettingDescription* settingNamed(std::string_view name) {
    // The list holds pointers, and the projection compares the name of the setting each one points
    // to.
    const auto found = std::ranges::find(setting::all, name, &SettingDescription::name);
    return found == std::end(setting::all) ? nullptr : *found;
}

std::optional<std::string> processEnvironment(std::string_view name) {
    // The name is copied into a string because `getenv` needs a terminating null, which a view
    // need not have. The result is copied too, since a later change to the environment may
    // invalidate it.
    if (const char* value = std::getenv(std::string(name).c_str())) {
        return std::string(value);
    }
    return std::nullopt;
}

namespace {

/// The XDG base folder `variable` names, or HOME/`fallback` when it is unset or not absolute (such
/// values are to be ignored).
std::filesystem::path baseFolder(const EnvironmentLookup& environment, std::string_view variable,
                                 std::string_view fallback) {
    // An empty value is not an absolute path, so it is treated like an unset one.
    if (auto folder = environment(variable);
        folder && std::filesystem::path(*folder).is_absolute()) {
        return *folder;
    }
    return std::filesystem::path(environment("HOME").value_or("")) / fallback;
}

} // namespace

std::filesystem::path userConfigHome(const EnvironmentLookup& environment) {
    return baseFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path userDataHome(const EnvironmentLookup& environment) {
    return baseFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path userConfigFolder(const EnvironmentLookup& environment) {
    return userConfigHome(environment) / "tovrin";
}

std::filesystem::path userSettingsFile(const EnvironmentLookup& environment) {
    return userConfigFolder(environment) / "config.toml";
}

std::vector<std::filesystem::path> systemSettingsFiles(const EnvironmentLookup& environment) {
    std::string folders = environment("XDG_CONFIG_DIRS").value_or("");
    // Set but empty means the same as unset. A list that holds only relative folders does not fall
    // back and gives no files.
    if (folders.empty()) {
        folders = "/etc/xdg";
    }
    std::vector<std::filesystem::path> files;
    // For "/a:/b" the parts are [0, 2) and [3, 5), and then `at` is 6, past the size of 5, which
    // ends the loop. A missing colon makes `end` the size. Empty parts, as in "/a::/b", are not
    // absolute and drop out below.
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const std::filesystem::path folder = folders.substr(at, end - at);
        if (folder.is_absolute()) {
            files.push_back(folder / "tovrin" / "config.toml");
        }
        at = end + 1;
    }
    return files;
}

std::optional<std::string> problemWithUserInformation(std::string_view name, std::string_view url) {
    // The authority runs from after "scheme://" to the path, query or fragment; a user name and
    // password end at an "@" inside it.
    const std::size_t schemeEnd = url.find("://");
    const std::size_t start = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (authority.find('@') == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(name) +
           " must not hold a user name or password (\"user:password@\" before the host), which "
           "would go with every request; give the URL without them";
}

Settings Settings::load(const SettingOptions& options, const EnvironmentLookup& environment) {
    return resolve(options, environment, std::nullopt);
}

Settings settingsWithUserText(const std::string& userText, const EnvironmentLookup& environment) {
    // Hides the variables that set settings, so the result tells what the files and the build
    // give. Other variables pass through, since HOME and the XDG ones are needed to find the
    // files.
    const EnvironmentLookup filesOnly = [&](std::string_view name) -> std::optional<std::string> {
        if (std::ranges::find(setting::all, name, &SettingDescription::variable) !=
            std::end(setting::all)) {
            return std::nullopt;
        }
        return environment(name);
    };
    return Settings::resolve({}, filesOnly, userText);
}

Settings Settings::resolve(const SettingOptions& options, const EnvironmentLookup& environment,
                           const std::optional<std::string>& userText) {
    Settings settings;
    auto offers = gatherOffers(options, environment, userText, settings.problems_);
    // Each setting takes the strongest offer that is good; every bad one is a problem.
    const auto choose = [&](const SettingDescription& setting,
                            auto&& acceptable) -> std::optional<SettingValue> {
        std::optional<SettingValue> chosen;
        // The loop goes on after a value is chosen, so a bad value in a weaker source is reported
        // even when a stronger one wins.
        for (const Offer& offer : offers[&setting]) {
            if (!acceptable(offer.value)) {
                continue;
            }
            // The build's defaults were checked when the build was configured.
            const auto problem = offer.value.source == SettingSource::build
                                     ? std::nullopt
                                     : setting.problemWith(offer.value.text);
            if (problem) {
                settings.problems_.push_back(offer.prefix() + *problem);
            } else if (!chosen) {
                chosen = offer.value;
            }
        }
        return chosen;
    };
    const auto any = [](const SettingValue&) { return true; };
    // The checkout waits, because which of its offers count depends on where the service came
    // from.
    for (const SettingDescription* setting : settingDescriptions()) {
        if (setting != &setting::checkout) {
            // A setting without a build's default is unset when nothing gives it.
            settings.values_[setting] = choose(*setting, any).value_or(SettingValue{});
        }
    }

    // The checkout belongs to the community service: it is taken only from a source at least as
    // strong as the service's, and otherwise follows the service's origin.
    const SettingValue& service = settings.values_[&setting::service];
    // With the service from an option, a checkout from the environment is passed over, since it
    // was meant for another service. Offers passed over this way are not checked, so they cause no
    // problem either. With the service from the user's file, checkouts from options, the
    // environment and that file all count.
    auto checkout = choose(setting::checkout, [&](const SettingValue& offer) {
        return rank(offer.source) <= rank(service.source);
    });
    const auto serviceOrigin = WebOrigin::of(service.text);
    if (!checkout) {
        // The build's own service goes with the build's own checkout; a service from elsewhere
        // gets the fixed checkout path on its own origin.
        checkout =
            service.source == SettingSource::build
                ? SettingValue{setting::checkout.buildDefault(setting::checkout),
                               SettingSource::build, ""}
                : SettingValue{serviceOrigin->text() + std::string(value_kind::CheckoutURL::path),
                               SettingSource::service, ""};
    } else if (const auto origin = WebOrigin::of(checkout->text);
               origin->host != serviceOrigin->host) {
        // Only the hosts are compared, so scheme and port may differ. The value is still stored,
        // and `requireUsable` is what stops its use.
        settings.problems_.push_back(
            checkout->place + ": checkout must be on the community service's host, " +
            serviceOrigin->host + " (service from " + describeSource(service) + "), not " +
            origin->host + "; leave it unset to follow the service");
    }
    settings.values_[&setting::checkout] = std::move(*checkout);
    return settings;
}

void Settings::requireUsable() const {
    if (problems_.empty()) {
        return;
    }
    std::string message =
        problems_.size() == 1 ? "a setting cannot be used: " : "settings cannot be used: ";
    // All problems go into one message, so the user can mend them in one go.
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        message += (i == 0 ? "" : "; ") + problems_[i];
    }
    throw SettingsError(message + " (`settings` shows every value and where it comes from)");
}

std::string describeSource(const SettingValue& value) {
    switch (value.source) {
    case SettingSource::option:
        return "option " + value.place;
    case SettingSource::environment:
        return "environment " + value.place;
    case SettingSource::userFile:
        return "file " + value.place;
    case SettingSource::systemFile:
        return "system file " + value.place;
    case SettingSource::service:
        return "follows the service";
    case SettingSource::build:
        return "build";
    }
    // Reached only by a value that is none of the enumerators; the cases above all return.
    return "build";
}

} // namespace tovrin::app

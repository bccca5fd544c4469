#include "tovrin/app/settings.hpp"

#include "settings_toml.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/web_origin.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <regex>

namespace tovrin::app {

namespace {

constexpr SettingDescription descriptions[] = {
    {SettingKey::service, "service", "TOVRIN_SERVICE", "--service",
     "the community service's API base URL"},
    {SettingKey::store, "store", "TOVRIN_STORE", "--store", "the store platform's API base URL"},
    {SettingKey::checkout, "checkout", "TOVRIN_CHECKOUT", "--checkout",
     "the community's checkout endpoint, on the community service's host"},
    {SettingKey::gameHost, "game-host", "TOVRIN_GAME_HOST", "", "the game server's host name"},
    {SettingKey::gamePort, "game-port", "TOVRIN_GAME_PORT", "", "the game server's port"},
    {SettingKey::player, "player", "TOVRIN_PLAYER", "--name",
     "the player the player widget shows when no --name is given"},
};

constexpr std::string_view checkoutPath = "/api/store/checkout";

/// One value a source offers for a setting.
struct Offer {
    SettingValue value;
    /// Where a problem with it is reported: "PLACE: " or "" for the build's defaults.
    std::string prefix() const { return value.place.empty() ? "" : value.place + ": "; }
};

/// How strong a source is: a smaller rank beats a larger one.
int rank(SettingSource source) {
    return static_cast<int>(source);
}

std::string buildDefault(SettingKey key) {
    switch (key) {
    case SettingKey::service:
        return std::string(build_settings::apiBaseURL);
    case SettingKey::store:
        return std::string(build_settings::storeAPIBaseURL);
    case SettingKey::checkout:
        return std::string(build_settings::checkoutURL);
    case SettingKey::gameHost:
        return std::string(build_settings::gameServerHost);
    case SettingKey::gamePort:
        return std::to_string(build_settings::gameServerPort);
    case SettingKey::player:
        return "";
    }
    return "";
}

bool isHostName(std::string_view text) {
    // The build's rule: dot-separated labels of letters, digits and inner hyphens.
    static const std::regex hostName(
        "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*");
    return text.size() <= 253 && std::regex_match(text.begin(), text.end(), hostName);
}

std::optional<std::uint16_t> portNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0 ||
        value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// The offers for every setting, strongest first, with the problems of the files read. The user's
/// file holds `userText` when given, whatever is on disk.
std::map<SettingKey, std::vector<Offer>> gatherOffers(const SettingOptions& options,
                                                      const EnvironmentLookup& environment,
                                                      const std::optional<std::string>& userText,
                                                      std::vector<std::string>& problems) {
    std::map<SettingKey, std::vector<Offer>> offers;
    for (const auto& [key, text] : options) {
        offers[key].push_back({{text, SettingSource::option, std::string(describe(key).option)}});
    }
    for (const SettingDescription& setting : settingDescriptions()) {
        if (auto text = environment(setting.variable)) {
            offers[setting.key].push_back(
                {{std::move(*text), SettingSource::environment, std::string(setting.variable)}});
        }
    }
    std::vector<std::pair<std::filesystem::path, SettingSource>> files{
        {userSettingsFile(environment), SettingSource::userFile}};
    for (auto& path : systemSettingsFiles(environment)) {
        files.emplace_back(std::move(path), SettingSource::systemFile);
    }
    for (const auto& [path, source] : files) {
        std::optional<std::string> text;
        try {
            text = source == SettingSource::userFile && userText ? userText : toml_file::read(path);
        } catch (const SettingsError& unreadable) {
            problems.emplace_back(unreadable.what());
            continue;
        }
        if (!text) {
            continue;
        }
        auto contents = toml_file::parse(*text, path);
        problems.insert(problems.end(), contents.problems.begin(), contents.problems.end());
        for (auto& [key, entry] : contents.entries) {
            if (!entry.typeFits) {
                continue;
            }
            offers[key].push_back({{std::move(entry.text), source,
                                    toml_file::place(path, entry.line, entry.column)}});
        }
    }
    for (const SettingDescription& setting : settingDescriptions()) {
        if (setting.key != SettingKey::checkout) { // the checkout follows the service instead
            offers[setting.key].push_back({{buildDefault(setting.key), SettingSource::build, ""}});
        }
    }
    return offers;
}

} // namespace

std::span<const SettingDescription> settingDescriptions() {
    return descriptions;
}

const SettingDescription* settingNamed(std::string_view name) {
    const auto* found = std::ranges::find(descriptions, name, &SettingDescription::name);
    return found == std::end(descriptions) ? nullptr : found;
}

const SettingDescription& describe(SettingKey key) {
    return *std::ranges::find(descriptions, key, &SettingDescription::key);
}

std::optional<std::string> processEnvironment(std::string_view name) {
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
    if (folders.empty()) {
        folders = "/etc/xdg";
    }
    std::vector<std::filesystem::path> files;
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

std::optional<std::string> problemWithValue(SettingKey key, std::string_view text) {
    const std::string name(describe(key).name);
    if (key == SettingKey::service || key == SettingKey::store || key == SettingKey::checkout) {
        if (auto problem = problemWithUserInformation(name, text)) {
            return problem;
        }
    }
    const auto origin = WebOrigin::of(text);
    switch (key) {
    case SettingKey::service:
        if (!origin) {
            return name +
                   " must be an http:// or https:// URL with a host, the service's API base "
                   "(for example https://api.example.org/api/v1/), not " +
                   quoted(text);
        }
        return std::nullopt;
    case SettingKey::store:
        if (!origin) {
            return name +
                   " must be an http:// or https:// URL with a host (for example "
                   "https://store.example.org), not " +
                   quoted(text);
        }
        return std::nullopt;
    case SettingKey::checkout:
        if (!origin || origin->path != checkoutPath ||
            (origin->scheme != "https" && !origin->isLoopback())) {
            return name + " must be an HTTPS URL whose path is " + std::string(checkoutPath) +
                   " (http only on this machine: 127.0.0.1, ::1 or localhost), for example "
                   "https://api.example.org/api/store/checkout, not " +
                   quoted(text);
        }
        return std::nullopt;
    case SettingKey::gameHost:
        if (!isHostName(text)) {
            return name + " must be a host name such as play.example.org, not " + quoted(text);
        }
        return std::nullopt;
    case SettingKey::gamePort:
        if (!portNumber(text)) {
            return name + " must be a port, a whole number from 1 to 65535, not " + quoted(text);
        }
        return std::nullopt;
    case SettingKey::player:
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            return name + " must be a player's name, not " + quoted(text);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

Settings Settings::load(const SettingOptions& options, const EnvironmentLookup& environment) {
    return resolve(options, environment, std::nullopt);
}

Settings settingsWithUserText(const std::string& userText, const EnvironmentLookup& environment) {
    const EnvironmentLookup filesOnly = [&](std::string_view name) -> std::optional<std::string> {
        if (std::ranges::find(descriptions, name, &SettingDescription::variable) !=
            std::end(descriptions)) {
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
    const auto choose = [&](SettingKey key, auto&& acceptable) -> std::optional<SettingValue> {
        std::optional<SettingValue> chosen;
        for (const Offer& offer : offers[key]) {
            if (!acceptable(offer.value)) {
                continue;
            }
            // The build's defaults were checked when the build was configured.
            const auto problem = offer.value.source == SettingSource::build
                                     ? std::nullopt
                                     : problemWithValue(key, offer.value.text);
            if (problem) {
                settings.problems_.push_back(offer.prefix() + *problem);
            } else if (!chosen) {
                chosen = offer.value;
            }
        }
        return chosen;
    };
    const auto any = [](const SettingValue&) { return true; };
    for (const SettingDescription& setting : settingDescriptions()) {
        if (setting.key != SettingKey::checkout) {
            settings.values_[setting.key] = *choose(setting.key, any);
        }
    }

    // The checkout belongs to the community service: it is taken only from a source at least as
    // strong as the service's, and otherwise follows the service's origin.
    const SettingValue& service = settings.values_[SettingKey::service];
    auto checkout = choose(SettingKey::checkout, [&](const SettingValue& offer) {
        return rank(offer.source) <= rank(service.source);
    });
    const auto serviceOrigin = WebOrigin::of(service.text);
    if (!checkout) {
        checkout =
            service.source == SettingSource::build
                ? SettingValue{std::string(build_settings::checkoutURL), SettingSource::build, ""}
                : SettingValue{serviceOrigin->text() + std::string(checkoutPath),
                               SettingSource::service, ""};
    } else if (const auto origin = WebOrigin::of(checkout->text);
               origin->host != serviceOrigin->host) {
        settings.problems_.push_back(
            checkout->place + ": checkout must be on the community service's host, " +
            serviceOrigin->host + " (service from " + describeSource(service) + "), not " +
            origin->host + "; leave it unset to follow the service");
    }
    settings.values_[SettingKey::checkout] = std::move(*checkout);
    return settings;
}

void Settings::requireUsable() const {
    if (problems_.empty()) {
        return;
    }
    std::string message =
        problems_.size() == 1 ? "a setting cannot be used: " : "settings cannot be used: ";
    for (std::size_t i = 0; i < problems_.size(); ++i) {
        message += (i == 0 ? "" : "; ") + problems_[i];
    }
    throw SettingsError(message + " (`settings` shows every value and where it comes from)");
}

std::uint16_t Settings::gamePort() const {
    return *portNumber((*this)[SettingKey::gamePort].text);
}

std::optional<std::string> Settings::player() const {
    const std::string& name = (*this)[SettingKey::player].text;
    return name.empty() ? std::nullopt : std::optional(name);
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
    return "build";
}

} // namespace tovrin::app

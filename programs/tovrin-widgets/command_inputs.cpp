/*
 * Turns a parsed command line into the network choice, the settings and the WidgetOptions a widget
 * command runs with. The option readers use the invocation alone; completeFromSettings then fills
 * in the player and the game link once the settings are loaded. That step needs the kind already
 * set, because the kind decides whether the player setting applies.
 */
#include "command_inputs.hpp"

#include "tovrin/app/standard_options.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "widget_kinds.hpp"

namespace tovrin::host {

const app::Flag& jsonFlag() {
    static const app::Flag option =
        app::jsonOption().withHelp("print it as JSON (docs/json-output.md)");
    return option;
}

NetworkChoice NetworkChoice::of(const app::Invocation& invocation) {
    return NetworkChoice{.demo = invocation.given(app::networkOptions().demo),
                         .service = invocation.get(app::networkOptions().service)};
}

app::Settings settingsOf(const std::optional<std::string>& service) {
    app::SettingOptions options;
    if (service) {
        // Set only when given; an absent --service leaves the service to whatever else the
        // settings are loaded from.
        options.emplace(&app::setting::service, *service);
    }
    auto settings = app::Settings::load(options);
    settings.requireUsable();
    return settings;
}

ServiceChoice chooseService(const NetworkChoice& network, const app::Settings& settings) {
    // Tested first, so --demo wins when --service is given too.
    if (network.demo) {
        return ServiceChoice::demo();
    }
    return ServiceChoice::fromSettings(settings);
}

std::optional<std::string> playerName(const std::string& kind,
                                      const std::optional<std::string>& name,
                                      const app::Settings& settings) {
    // A given name is returned for any kind, even one without a configuration; this function does
    // not reject it.
    if (name) {
        return name;
    }
    if (kindConfiguration(kind)) {
        return settings.get(app::setting::player);
    }
    return std::nullopt;
}

std::string gameLink(const app::Settings& settings) {
    // The same action the play control performs supplies the link, so the two cannot differ for
    // one host and port.
    return widgets::OpenTovrin::perform(settings.get(app::setting::gameHost),
                                        settings.get(app::setting::gamePort))
        .url;
}

void completeFromSettings(WidgetOptions& options, const app::Settings& settings) {
    options.name = playerName(options.kind, options.name, settings);
    options.gameLink = gameLink(settings);
}

WidgetOptions drawingOptions(const app::Invocation& invocation) {
    // at(0) throws when there is no word, so the command has to require a kind. The family stays
    // empty when it is not given.
    WidgetOptions options{.kind = invocation.words().at(0),
                          .name = invocation.get(nameOption()),
                          .family = invocation.get(familyOption())};
    // Each value_or falls back to the member's own initial value, which keeps the defaults in
    // WidgetOptions alone.
    options.scheme = invocation.get(schemeOption()).value_or(options.scheme);
    options.textSize = invocation.get(textSizeOption()).value_or(options.textSize);
    options.scale = invocation.get(scaleOption()).value_or(options.scale);
    options.output = invocation.get(drawingFileOption());
    options.color = invocation.get(app::colourOption()).value_or(options.color);
    return options;
}

WidgetOptions watchingOptions(const app::Invocation& invocation) {
    WidgetOptions options = drawingOptions(invocation);
    options.retryAfter = invocation.get(retryAfterOption());
    return options;
}

WidgetOptions barOptions(const app::Invocation& invocation) {
    // Family, scheme, scale and the other drawing options are not read here and keep their
    // defaults.
    WidgetOptions options{.kind = invocation.words().at(0), .name = invocation.get(nameOption())};
    options.format = invocation.get(barFormatOption()).value_or(options.format);
    options.follow = invocation.given(followOption());
    options.retryAfter = invocation.get(retryAfterOption());
    return options;
}

} // namespace tovrin::host

#pragma once

// Every setting, one row each: everything else derives from these rows (the settings files and
// the environment, the options that give a setting, `settings` and its help, the man pages and
// the completions). A program reads a value as settings.get(setting::gamePort).

#include "tovrin/app/setting_kinds.hpp"
#include "tovrin/build_settings.hpp"

namespace tovrin::app::setting {

inline constexpr Setting<value_kind::WebURL>
    service({.name = "service",
             .variable = "TOVRIN_SERVICE",
             .option = "--service",
             .meaning = "the community service's API base URL",
             .form = "an http:// or https:// URL with a host, the service's API base (for example "
                     "https://api.example.org/api/v1/)"},
            build_settings::apiBaseURL);

inline constexpr Setting<value_kind::WebURL> store(
    {.name = "store",
     .variable = "TOVRIN_STORE",
     .option = "--store",
     .meaning = "the store platform's API base URL",
     .form = "an http:// or https:// URL with a host (for example https://store.example.org)"},
    build_settings::storeAPIBaseURL);

/// Its default follows the service: the build's checkout only with the build's service.
inline constexpr Setting<value_kind::CheckoutURL>
    checkout({.name = "checkout",
              .variable = "TOVRIN_CHECKOUT",
              .option = "--checkout",
              .meaning = "the community's checkout endpoint, on the community service's host"},
             build_settings::checkoutURL);

inline constexpr Setting<value_kind::HostName> gameHost({.name = "game-host",
                                                         .variable = "TOVRIN_GAME_HOST",
                                                         .option = "",
                                                         .meaning = "the game server's host name"},
                                                        build_settings::gameServerHost);

inline constexpr Setting<value_kind::Port> gamePort({.name = "game-port",
                                                     .variable = "TOVRIN_GAME_PORT",
                                                     .option = "",
                                                     .meaning = "the game server's port"},
                                                    build_settings::gameServerPort);

/// A widget's --name is its own configuration, stronger than this setting but not a source of it.
inline constexpr OptionalSetting<value_kind::Name>
    player({.name = "player",
            .variable = "TOVRIN_PLAYER",
            .option = "",
            .meaning = "the player the player widget shows when no --name is given"});

/// Every setting, in the order `settings` shows them.
inline constexpr const SettingDescription* all[] = {&service,  &store,    &checkout,
                                                    &gameHost, &gamePort, &player};

} // namespace tovrin::app::setting

/*
 * Prints the game link taken from the settings and, when asked, passes it to the desktop's opener.
 * The link is printed first, so it remains visible if opening fails.
 */
#include "play_command.hpp"

#include "command_inputs.hpp"
#include "error_output.hpp"
#include "tovrin/app/url_opener.hpp"
#include "tovrin/widgets/play_control.hpp"

#include <iostream>
#include <string>
#include <string_view>

namespace tovrin::host {

namespace {

int play(const std::string& link, bool open) {
    const widgets::OpenURLResult result{link};
    std::cout << result.url << '\n';
    if (!open) {
        return 0;
    }
    // The opener is given this one scheme as the list it may open.
    constexpr std::string_view schemes[] = {"minecraft"};
    if (const auto opened = app::openURL(result.url, schemes); !opened) {
        printError(opened.error());
        return 1;
    }
    return 0;
}

} // namespace

const app::Flag& openFlag() {
    static const app::Flag option("--open", "hand the link to the desktop's opener (xdg-open)");
    return option;
}

app::Action playCommand(const app::Invocation& invocation) {
    return [open = invocation.given(openFlag())] {
        // The settings are read when the action runs, with no service named on the command line.
        return play(gameLink(settingsOf(std::nullopt)), open);
    };
}

} // namespace tovrin::host

/*
 * Declares the widget commands' options, each with its spelling and help text, and those with a
 * value also with the conversion from text to a type. Each accessor keeps its option in a
 * function-local static, built on the first call and returned by reference, so the order in which
 * files are initialised does not matter. A parser written here answers with the value or with the
 * message that refuses it. The defaults in the help texts are words alone: WidgetOptions holds
 * those for scheme, text size, scale and format, so change both together.
 */
#include "widget_options.hpp"

#include <charconv>
#include <cmath>

namespace tovrin::host {

const app::Valued<std::string>& nameOption() {
    static const app::Valued<std::string> option = app::textOption(
        app::Option{"--name", "NAME",
                    "the player the player widget follows, as its widget editor configures it "
                    "(without it, the `player` setting)"});
    return option;
}

const app::Valued<widgets::WidgetFamily>& familyOption() {
    // The choices come from the wire names, but the help spells the families out, so a new family
    // also needs its name in this text.
    static const app::Valued<widgets::WidgetFamily> option = app::choiceOption(
        "--family", app::Choices<widgets::WidgetFamily>::ofWireNames(),
        "the family to draw: systemSmall, systemMedium, accessoryCircular, accessoryRectangular, "
        "accessoryInline or control (the play control's)",
        "F");
    return option;
}

// One list serves schemeOption and other callers that need the styles by name.
const app::Choices<ui::InterfaceStyle>& schemes() {
    static const app::Choices<ui::InterfaceStyle> styles(
        {{"light", ui::InterfaceStyle::light}, {"dark", ui::InterfaceStyle::dark}});
    return styles;
}

const app::Valued<ui::InterfaceStyle>& schemeOption() {
    static const app::Valued<ui::InterfaceStyle> option =
        app::choiceOption("--scheme", schemes(), "the interface style (light unless given)");
    return option;
}

const app::Valued<ui::TextSizeCategory>& textSizeOption() {
    using enum ui::TextSizeCategory;
    // Static because the parser below uses the list without capturing it, after this function has
    // returned. AX1 to AX5 are second names for the same values: "AX3" and "accessibility3" both
    // give accessibility3.
    static const app::Choices<ui::TextSizeCategory> categories({
        {"xSmall", xSmall},
        {"small", small},
        {"medium", medium},
        {"large", large},
        {"xLarge", xLarge},
        {"xxLarge", xxLarge},
        {"xxxLarge", xxxLarge},
        {"accessibility1", accessibility1},
        {"accessibility2", accessibility2},
        {"accessibility3", accessibility3},
        {"accessibility4", accessibility4},
        {"accessibility5", accessibility5},
        {"AX1", accessibility1},
        {"AX2", accessibility2},
        {"AX3", accessibility3},
        {"AX4", accessibility4},
        {"AX5", accessibility5},
    });
    // A lambda builds the option, so that the entry's choices can be filled in before the constant
    // is made from it.
    static const app::Valued<ui::TextSizeCategory> option = [] {
        app::Option entry{"--text-size", "CATEGORY",
                          "the text-size setting: xSmall, small, medium, large (the default), "
                          "xLarge, xxLarge, xxxLarge, AX1 … AX5"};
        entry.choices = categories.names();
        return app::Valued<ui::TextSizeCategory>(
            std::move(entry),
            [](std::string_view text) -> std::expected<ui::TextSizeCategory, std::string> {
                if (const auto category = categories.find(text)) {
                    return *category;
                }
                return std::unexpected("--text-size takes a category: xSmall, small, medium, "
                                       "large, xLarge, xxLarge, xxxLarge, AX1 … AX5; not \"" +
                                       std::string(text) + "\"");
            });
    }();
    return option;
}

const app::Valued<ui::DisplayScale>& scaleOption() {
    static const app::Valued<ui::DisplayScale> option =
        app::choiceOption("--scale",
                          app::Choices<ui::DisplayScale>({{"1", ui::DisplayScale::x1},
                                                          {"2", ui::DisplayScale::x2},
                                                          {"3", ui::DisplayScale::x3}}),
                          "pixels per point of a PNG or SVG: 1, 2 or 3 (3 unless given)", "S",
                          "1, 2 or 3 (pixels per point)");
    return option;
}

const app::Valued<std::filesystem::path>& drawingFileOption() {
    static const app::Valued<std::filesystem::path> option(
        app::Option{"-o,--output", "FILE",
                    "write a .png or .svg file (replaced whole); without it, draw in the "
                    "terminal"},
        [](std::string_view text) -> std::expected<std::filesystem::path, std::string> {
            const std::filesystem::path output(text);
            // The comparison is exact: "card.svg" passes and "card.PNG" is refused. So is a bare
            // ".png", which std::filesystem takes as a name without an extension. Whether the file
            // can be written is not looked at here.
            if (output.extension() != ".png" && output.extension() != ".svg") {
                return std::unexpected("-o takes a file ending in .png or .svg, not \"" +
                                       std::string(text) + "\"");
            }
            return output;
        });
    return option;
}

const app::Valued<BarFormat>& barFormatOption() {
    // The parsed value is a whole BarFormat, writers included, so whoever uses it needs no second
    // lookup by name.
    static const app::Valued<BarFormat> option =
        app::choiceOption("--format", barFormats(), "the status bar's format (text unless given)");
    return option;
}

const app::Flag& followOption() {
    static const app::Flag option(
        "--follow", "print a new line for every timeline, at its reload dates, and sooner while "
                    "the service does not answer (see --retry-after); SIGUSR1 asks again at once. "
                    "It ends on SIGINT, SIGTERM or SIGHUP, when its reader closes the pipe, and "
                    "when the program that started it ends");
    return option;
}

const app::Valued<Seconds>& retryAfterOption() {
    // The 15 in this help is written out; without the option, `firstRetry` takes the delay from
    // RefreshSchedule::defaultFirstRetry, so the two have to agree.
    static const app::Valued<Seconds> option(
        app::Option{"--retry-after", "SECONDS",
                    "how long to wait before asking again after a timeline without a fresh "
                    "answer (15 unless given); it doubles each time, up to the reload date"},
        [](std::string_view text) -> std::expected<Seconds, std::string> {
            double seconds = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), seconds);
            // The whole text has to be the number: "2.5" passes, "10s" is refused because reading
            // stops before the s, and an empty text or "+5" gives no number at all. from_chars
            // also reads "inf" and "nan", which isfinite turns away. A delay of zero would stay
            // zero however often it doubled.
            if (error != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(seconds) || seconds <= 0) {
                return std::unexpected("--retry-after takes a number of seconds above 0, not \"" +
                                       std::string(text) + "\"");
            }
            return Seconds{seconds};
        });
    return option;
}

const app::Valued<std::string>& galleryFolderOption() {
    // Spelled like drawingFileOption, so a command can offer just one of the two; this one yields
    // the folder as text and asks for no extension. Falling back to ./gallery is left to the
    // caller.
    static const app::Valued<std::string> option = app::textOption(
        app::Option{"-o,--output", "DIR", "the folder to write (./gallery unless given)"});
    return option;
}

} // namespace tovrin::host

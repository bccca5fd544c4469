// The gallery's page of the UI kit: every component and surface in its states.
#include "gallery.hpp"
#include "tovrin/ui/components/button_styles.hpp"
#include "tovrin/ui/components/mode_icon.hpp"
#include "tovrin/ui/components/pill_picker.hpp"
#include "tovrin/ui/components/player_head.hpp"
#include "tovrin/ui/components/ranked_name.hpp"
#include "tovrin/ui/components/section_header.hpp"
#include "tovrin/ui/components/stat_tile.hpp"
#include "tovrin/ui/copy.hpp"
#include "tovrin/ui/load_state.hpp"
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/palette.hpp"

namespace tovrin::host {
namespace {

using namespace tovrin::ui;

// The picker reads and writes its selection through a Binding, so the string has to outlive this
// function. Each call makes its own, which keeps samples from changing one another's selection.
View picker(std::string selected) {
    // Both closures hold this pointer: what the setter stores is what the getter returns next, and
    // the string lives as long as either closure does.
    auto selection = std::make_shared<std::string>(std::move(selected));
    // `selected` is not checked against the three options, and the sample without a thumb depends
    // on that by passing "Parkour".
    return PillPicker<std::string>(
        Binding<std::string>{[selection] { return *selection; },
                             [selection](std::string next) { *selection = std::move(next); }},
        {"Ranked", "Casual", "Tiers"},
        [](const std::string& option) { return Text::verbatim(option); });
}

// The phase is the only thing that differs between the load-state samples. The retry action does
// nothing, because a still picture needs the button but not its effect. The last closure turns a
// loaded number into a tile, so `Phase<int>::loaded(1287)` shows "1287".
View loadState(Phase<int> phase) {
    return LoadState<int>(
        std::move(phase), [] {},
        [](int elo) { return StatTile("Global Elo", std::to_string(elo), Palette::accent); });
}

/// Colourful stripes for glass to blur.
View stripes() {
    std::vector<View> bands;
    for (const Color& colour : {Palette::accent, Palette::casual, Palette::loss, Palette::gold,
                                Palette::win, Palette::bronze}) {
        // A plain rectangle has no content to give it a width, so the bands share the space the
        // row offers.
        bands.push_back(Shape::rectangle().fill(colour));
    }
    // No spacing, so the bands touch and the glass above them has colour edges behind it without
    // gaps.
    return HStack({.spacing = 0}, std::move(bands));
}

// The order matters twice. The stripes come first in the stack, so they lie beneath the text, and
// the padding is applied before the glass, so the glass covers the padded area and not just the
// letters. An empty tint gives untinted glass. Whether the platform's glass or the fallback is
// shown is not decided here but by the SystemVersion of the sample that holds the card.
View glassCard(std::optional<Color> tint) {
    return ZStack({stripes(), Text::verbatim("Queue for NoDebuff")
                                  .font(Font::tovrinHeadline)
                                  .foregroundColor(Palette::text)
                                  .padding(Space::s4)
                                  .tovrinGlass(Radius::lg, tint, true)});
}

} // namespace

// Only describes the samples; drawing them is left to writeGallery. The names must agree with what
// runGallery prepared: "Steve" and "Alex" have faces on the demo service, "Nobody" is answered
// with 404, and "Modes/no_debuff" is the one mode picture saved in the image folder. Renaming one
// side alone would turn a loaded sample into a placeholder.
GalleryPage kitGalleryPage(const GalleryResources& resources) {
    const std::string& base = resources.serviceBase;
    // Each entry gives a name, a caption, the view and the canvas size, then optionally the point
    // of a pressed finger and the system version to imitate. The fields are positional, so the
    // glass samples pass std::nullopt for the finger to reach the version. A finger point is in
    // canvas coordinates and has to move with the size: {120, 36} is the middle of 240 × 72, and
    // {160, 42} the middle of 320 × 84. Captions quote values from the code, such as the rank
    // colours, and need the same edits.
    std::vector<GallerySample> samples{
        {"ranked-name",
         "RankedName: rank colours #55FF55, #FF5555 and #3050FF, and one that is not a colour "
         "(grey)",
         HStack({.spacing = Space::s4},
                {RankedName("Steve", "#55FF55"), RankedName("Alex", "#FF5555"),
                 RankedName("Notch", "#3050FF"), RankedName("Herobrine", "red")})
             .font(Font::tovrinHeadline),
         {420, 64}},
        {"player-head",
         "PlayerHead at 20 and 64 points (radius 6 and 11.52), loaded from the service",
         HStack({.spacing = Space::s4},
                {PlayerHead("Steve", 20, base), PlayerHead("Steve", 64, base),
                 PlayerHead("Alex", 64, base)}),
         {240, 100}},
        {"player-head-missing",
         "PlayerHead whose picture cannot be loaded: the placeholder stays",
         HStack({.spacing = Space::s4},
                {PlayerHead("Nobody", 20, base), PlayerHead("Nobody", 64, base)}),
         {200, 100}},
        {"mode-icon",
         "ModeIcon at 32 and 48 points, and a mode without an image (placeholder)",
         HStack({.spacing = Space::s4},
                {ModeIcon("Modes/no_debuff", 32), ModeIcon("Modes/no_debuff", 48),
                 ModeIcon("Modes/unknown_mode", 48)}),
         {240, 84}},
        {"stat-tile",
         "StatTile: label upper-cased; a long value shrinks to 60 % before it is cut",
         HStack({.spacing = Space::s3}, {StatTile("Wins", "1287", Palette::win),
                                         StatTile("Global Elo", "12,345,678", Palette::accent),
                                         StatTile("Losses", "1,234,567,890,123", Palette::loss)}),
         {480, 100}},
        {"pill-picker",
         "PillPicker with Casual selected: one accent thumb",
         picker("Casual"),
         {360, 76}},
        {"pill-picker-pressed",
         "PillPicker with a finger down on Tiers (plain cells: no highlight)",
         picker("Ranked"),
         {360, 76},
         Point{250, 38}},
        {"pill-picker-outside",
         "PillPicker whose selection is not among its options: no thumb",
         picker("Parkour"),
         {360, 76}},
        {"section-header",
         "SectionHeader with an accessory on the title's first baseline",
         SectionHeader("Recent matches",
                       [] {
                           // The accessory is passed as a function that returns a view, and it
                           // sets its own font and colour.
                           return Text::verbatim("See all")
                               .font(Font::tovrinFootnote)
                               .foregroundColor(Palette::accentText);
                       }),
         {360, 72}},
        {"pressable-style",
         "PressableStyle, released",
         Button(
             Text::verbatim("Open profile").font(Font::tovrinBody).foregroundColor(Palette::text),
             [] {})
             .buttonStyle(PressableStyle()),
         {240, 72}},
        {"pressable-style-pressed",
         "PressableStyle, pressed: scaled to 0.97",
         Button(
             Text::verbatim("Open profile").font(Font::tovrinBody).foregroundColor(Palette::text),
             [] {})
             .buttonStyle(PressableStyle()),
         {240, 72},
         Point{120, 36}},
        {"primary-button",
         "PrimaryButtonStyle, released",
         Button(Text::verbatim("Play now"), [] {}).buttonStyle(PrimaryButtonStyle()),
         {320, 84}},
        {"primary-button-pressed",
         "PrimaryButtonStyle, pressed: scaled to 0.97",
         Button(Text::verbatim("Play now"), [] {}).buttonStyle(PrimaryButtonStyle()),
         {320, 84},
         Point{160, 42}},
        {"load-state-loading",
         "LoadState while loading: the large spinner",
         loadState(Phase<int>::loading()),
         {360, 280}},
        {"load-state-not-found",
         "LoadState after a 404: \"Not found\", no retry",
         loadState(Phase<int>::failed(APIError::status(404))),
         {360, 300}},
        {"load-state-failed",
         "LoadState after a transport failure: \"Couldn't load\" and \"Try again\"",
         loadState(Phase<int>::failed(APIError::transport("Could not connect to the server"))),
         {360, 340}},
        {"load-state-failed-pressed",
         "LoadState with a finger down on \"Try again\"",
         loadState(Phase<int>::failed(APIError::status(500))),
         {360, 340},
         Point{180, 252}},
        {"load-state-loaded",
         "LoadState with its content",
         loadState(Phase<int>::loaded(1287)),
         {360, 110}},
        {"panel",
         "panel(padding: 12) around a text, and Copy.text from the \"Web\" table",
         Text::verbatim(
             Copy::text("web.playersOnline", {{"count", 1287}, {"server", "play.tovrin"}}))
             .font(Font::tovrinBody)
             .foregroundColor(Palette::text)
             .panel(Space::s3),
         {360, 84}},
        {"readable-width",
         "readableWidth(360) on a 600-point screen: a centred column",
         VStack({.spacing = Space::s2},
                {StatTile("Wins", "1287", Palette::win), StatTile("Losses", "402", Palette::loss)})
             .readableWidth(360),
         {600, 200}},
        {"glass",
         "tovrinGlass on system 26: the platform's glass, tinted accent",
         glassCard(Palette::accent),
         {360, 120},
         std::nullopt,
         SystemVersion{26, 0}},
        {"glass-fallback",
         "tovrinGlass before system 26: ultra-thin material and a hairline",
         glassCard(std::nullopt),
         {360, 120},
         std::nullopt,
         SystemVersion{18, 4}},
        {"glass-fallback-tinted",
         "tovrinGlass before system 26, tinted: the tint at 18 %",
         glassCard(Palette::casual),
         {360, 120},
         std::nullopt,
         SystemVersion{18, 4}},
    };
    // The explicit move matters: inside a braced return a named local would be copied, along with
    // the views it holds.
    return {"kit", "UI kit: components and surfaces", std::move(samples)};
}

} // namespace tovrin::host

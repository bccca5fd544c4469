/*
 * Loads the kit's faces beside the system's fonts and answers which face a font gets, how large a
 * text is and what a font's line metrics are. load() prepares a fontconfig configuration, a Pango
 * font map over it and a context, all held in Impl. The queries then lay out text in that shared
 * context through pango_text::newLayout, so measured text and reported faces follow the same font
 * selection. metrics() also keeps its results in Impl.
 */
#include "tovrin/ui/font_library.hpp"

#include "text/face_table.hpp"
#include "text/pango_text.hpp"
#include "tovrin/installation.hpp"

#include <algorithm>
#include <hb-ot.h>
#include <iostream>
#include <pango/pangofc-fontmap.h>
#include <set>
#include <system_error>

namespace tovrin::ui {
namespace {

using FontDescription =
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

double points(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

/// The font Pango draws the first letters of `font` with.
GObjectPtr<PangoFont> loadFont(const FontLibrary::Impl& impl, const ResolvedFont& font) {
    // Goes through a layout to get the very description that measured text uses, rather than
    // building a second one that could differ.
    const auto layout =
        pango_text::newLayout(impl.context.get(), TextRun{"A", font, std::nullopt, 0, false});
    const PangoFontDescription* description = pango_layout_get_font_description(layout.get());
    return GObjectPtr<PangoFont>{
        pango_font_map_load_font(impl.fontMap.get(), impl.context.get(), description)};
}

/// The kit's families that none of the faces registered for the application declares.
std::vector<std::string_view> missingKitFamilies(FcConfig* config) {
    std::set<std::string, std::less<>> registered;
    // The application set holds just the files that load() added, so a copy of a kit family
    // installed on the system does not count as registered.
    if (const FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication); fonts != nullptr) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            // A face may declare several family names; n runs through them until fontconfig has no
            // more.
            for (int n = 0;
                 FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
                registered.emplace(reinterpret_cast<const char*>(family));
            }
        }
    }
    std::vector<std::string_view> missing;
    for (const std::string_view family : kitFamilies()) {
        if (!registered.contains(family)) {
            missing.push_back(family);
        }
    }
    return missing;
}

} // namespace

FontLibrary::FontLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defined here because destroying an Impl needs its complete
// type. A library that was moved from has no Impl, so nothing may be asked of it.
FontLibrary::FontLibrary(FontLibrary&&) noexcept = default;
FontLibrary& FontLibrary::operator=(FontLibrary&&) noexcept = default;
FontLibrary::~FontLibrary() = default;

std::filesystem::path FontLibrary::defaultFaceFolder() {
    if (auto found = installation::dataFolder("faces")) {
        return *std::move(found);
    }
    // None is there: the first place they belong, which load() then reports as missing.
    auto candidates = installation::dataFolderCandidates("faces");
    return candidates.empty() ? std::filesystem::path("/usr/share/tovrin/faces")
                              : std::move(candidates.front());
}

std::expected<FontLibrary, std::string> FontLibrary::load(const std::filesystem::path& folder) {
    auto impl = std::make_unique<Impl>();
    // The system's configuration and fonts (Inter among them), plus our faces for this process.
    impl->config = FcInitLoadConfigAndFonts();
    // Only a missing configuration or font map makes load() fail; missing faces give a warning,
    // and the library works without them.
    if (impl->config == nullptr) {
        return std::unexpected("fontconfig could not load its configuration");
    }
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the check below then reports the families. The extension is compared exactly,
    // so a file ending in ".TTF" is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".ttf") {
            FcConfigAppFontAddFile(impl->config,
                                   reinterpret_cast<const FcChar8*>(entry.path().c_str()));
        }
    }
    if (const auto missing = missingKitFamilies(impl->config); !missing.empty()) {
        std::cerr << "warning: the UI kit's faces are missing from " << folder << " (";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            std::cerr << (i == 0 ? "" : ", ") << missing[i];
        }
        std::cerr << "): their texts are drawn in the system face instead. Install the faces there "
                     "(they come with the libraries' package, or build the project again).\n";
    }
    // The FreeType kind is asked for because the fontconfig calls on the map, and the cast below,
    // need a map built on fontconfig.
    impl->fontMap.reset(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!impl->fontMap) {
        return std::unexpected("Pango could not make a font map for FreeType faces");
    }
    // The map must have this configuration before it loads any font, or it would search the
    // default one, which lacks the faces added above.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(impl->fontMap.get()), impl->config);
    // At 72 dots per inch a point is one unit of the drawing, so points() needs no further factor.
    // At 96, a 12-point font would come out 16 units large.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(impl->fontMap.get()), 72);
    impl->context.reset(pango_font_map_create_context(impl->fontMap.get()));
    pango_text::configure(impl->context.get());
    return FontLibrary{std::move(impl)};
}

FontLibrary::Face FontLibrary::faceFor(const ResolvedFont& font) const {
    const auto loaded = loadFont(*impl_, font);
    if (!loaded) {
        Face none;
        none.isFallback = true;
        return none;
    }
    // pango_font_describe hands over a new description, which is freed on return. The family is
    // therefore copied out of it below.
    const FontDescription description{pango_font_describe(loaded.get()),
                                      &pango_font_description_free};
    Face face;
    face.family = pango_font_description_get_family(description.get());
    face.weight = static_cast<int>(pango_font_description_get_weight(description.get()));
    hb_face_t* file = hb_font_get_face(pango_font_get_hb_font(loaded.get()));
    char name[256];
    // Goes in as the buffer's size and comes back as the name's length. HarfBuzz ends the text
    // with a NUL, cuts a longer name to fit and leaves an empty one when the face has none.
    unsigned int length = sizeof name;
    hb_ot_name_get_utf8(file, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    face.postScriptName = name;
    // Only the family tells a fallback: another weight of the family that was asked for does not
    // count as one.
    face.isFallback = face.family != selectFace(font.font).family;
    return face;
}

TextMeasurement FontLibrary::measure(const TextRun& run) const {
    const auto layout = pango_text::newLayout(impl_->context.get(), run);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    TextMeasurement measurement;
    // The right edge of the text rather than its bare width, so an offset from the layout's left
    // side is included.
    measurement.size = {points(logical.x + logical.width), points(logical.height)};
    if (run.width) {
        const double width = std::max(*run.width, 0.0);
        // Pango's lengths are in 1/1024 points: allow that much.
        measurement.wordTooWide = measurement.size.width > width + 1.0 / PANGO_SCALE;
        // Must follow the comparison above, which needs the full width. A text 62 wide in a run of
        // 50 is marked as too wide and reported as 50.
        measurement.size.width = std::min(measurement.size.width, width);
    }
    measurement.lines = pango_text::shownLines(layout.get());
    measurement.truncated = pango_layout_is_ellipsized(layout.get()) != FALSE;
    return measurement;
}

FontMetrics FontLibrary::metrics(const ResolvedFont& font) const {
    const FaceSelection face = selectFace(font.font);
    // The key uses the selected family and weight, so different names that resolve to the same
    // face share one entry. The family views a constant of the face table or its header and stays
    // valid after this call.
    const auto key = std::tuple{face.family, face.weight, font.font.design, font.size};
    if (const auto known = impl_->metrics.find(key); known != impl_->metrics.end()) {
        return known->second;
    }
    const auto layout =
        pango_text::newLayout(impl_->context.get(), TextRun{"Ag", font, std::nullopt, 0, false});
    const PangoFontDescription* description = pango_layout_get_font_description(layout.get());
    PangoFontMetrics* measured =
        pango_context_get_metrics(impl_->context.get(), description, nullptr);
    FontMetrics metrics;
    metrics.ascent = points(pango_font_metrics_get_ascent(measured));
    metrics.descent = points(pango_font_metrics_get_descent(measured));
    // What the line height leaves beyond ascent and descent: 20 - 14 - 4 gives 2. A height below
    // their sum gives 0 rather than a negative gap.
    metrics.leading = std::max(0.0, points(pango_font_metrics_get_height(measured)) -
                                        metrics.ascent - metrics.descent);
    pango_font_metrics_unref(measured);

    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    metrics.lineHeight = points(logical.height);

    if (const auto loaded = loadFont(*impl_, font)) {
        hb_font_t* shaped = pango_font_get_hb_font(loaded.get());
        hb_position_t capHeight = 0;
        int xScale = 0;
        int yScale = 0;
        hb_font_get_scale(shaped, &xScale, &yScale);
        // HarfBuzz answers in its own scale, where yScale is one em, so the quotient is a share of
        // the font size. At size 20, 14336 of 20480 gives 14. The zero test comes first because
        // yScale is the divisor.
        if (yScale != 0 &&
            hb_ot_metrics_get_position(shaped, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)) {
            metrics.capHeight = font.size * capHeight / yScale;
        }
    }
    if (metrics.capHeight == 0) { // a face without the OS/2 value: a typical proportion
        metrics.capHeight = metrics.ascent * 0.7;
    }
    impl_->metrics.emplace(key, metrics);
    return metrics;
}

} // namespace tovrin::ui

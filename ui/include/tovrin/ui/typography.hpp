#pragma once

#include "tovrin/ui/dynamic_type.hpp"

#include <optional>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// Stroke weights of a face, with their numeric weights (CSS / OpenType scale).
enum class FontWeight {
    ultraLight = 200,
    thin = 250,
    light = 300,
    regular = 400,
    medium = 500,
    semibold = 600,
    bold = 700,
    heavy = 800,
    black = 900,
};

enum class FontDesign { standard, monospaced };

/// A font of the kit: a face, a base size in points and the text style it scales like. The face is
/// a kit face by PostScript name ("Onest-SemiBold") or, when `face` is empty, the system face in
/// `weight` and `design`. Without `relativeTo` the size is fixed. `weightOverride` replaces the
/// face's own weight; `monospacedDigits` asks for equal-width digits.
struct Font {
    std::string_view face;
    double size = 17;
    std::optional<TextStyle> relativeTo;
    FontWeight weight = FontWeight::regular;
    FontDesign design = FontDesign::standard;
    std::optional<FontWeight> weightOverride;
    bool monospacedDigits = false;

    /// A kit face by PostScript name at `size`, scaling like `relativeTo`.
    static constexpr Font custom(std::string_view postScriptName, double size,
                                 TextStyle relativeTo) {
        Font font;
        font.face = postScriptName;
        font.size = size;
        font.relativeTo = relativeTo;
        return font;
    }
    /// The platform's text style in the system face, at its default weight (headline is semibold).
    static constexpr Font system(TextStyle style, FontDesign design = FontDesign::standard) {
        Font font;
        font.size = textStyleSize(style, TextSizeCategory::large);
        font.relativeTo = style;
        font.weight = style == TextStyle::headline ? FontWeight::semibold : FontWeight::regular;
        font.design = design;
        return font;
    }
    /// The system face at a fixed size.
    static constexpr Font system(double size, FontWeight weight,
                                 FontDesign design = FontDesign::standard) {
        Font font;
        font.size = size;
        font.weight = weight;
        font.design = design;
        return font;
    }

    constexpr Font withWeight(FontWeight w) const {
        Font copy = *this;
        copy.weightOverride = w;
        return copy;
    }
    constexpr Font monospacedDigit() const {
        Font copy = *this;
        copy.monospacedDigits = true;
        return copy;
    }
    constexpr Font monospaced() const {
        Font copy = *this;
        copy.design = FontDesign::monospaced;
        return copy;
    }

    /// The size this font is drawn at for `category`: the base size grown or shrunk in the same
    /// proportion as its text style; a fixed size stays.
    double pointSize(TextSizeCategory category) const;

    bool operator==(const Font&) const = default;

    static const Font tovrinHero, tovrinTitle, tovrinTitle2, tovrinTitle3, tovrinHeadline,
        tovrinBody, tovrinCallout, tovrinFootnote, tovrinCaption, tovrinStat, tovrinNumber,
        tovrinSmallNumber;
};

/// The kit's three families, each choosing a face by weight: a display face for titles, a body
/// face for running text and a monospaced face for numbers.
struct Typeface {
    /// Only selects a face.
    enum class Weight { regular, medium, semibold, bold };

    /// The PostScript names of the faces, per family and weight. Display has no regular face and
    /// mono no semibold one: those weights give the medium face.
    static constexpr std::string_view displayFace(Weight weight) {
        switch (weight) {
        case Weight::regular:
        case Weight::medium:
            return "Geologica-Medium";
        case Weight::semibold:
            return "Geologica-SemiBold";
        case Weight::bold:
            return "Geologica-Bold";
        }
        return "Geologica-Medium";
    }
    static constexpr std::string_view bodyFace(Weight weight) {
        switch (weight) {
        case Weight::regular:
            return "Onest-Regular";
        case Weight::medium:
            return "Onest-Medium";
        case Weight::semibold:
            return "Onest-SemiBold";
        case Weight::bold:
            return "Onest-Bold";
        }
        return "Onest-Regular";
    }
    static constexpr std::string_view monoFace(Weight weight) {
        switch (weight) {
        case Weight::regular:
            return "JetBrainsMonoRoman-Regular";
        case Weight::medium:
        case Weight::semibold:
            return "JetBrainsMonoRoman-Medium";
        case Weight::bold:
            return "JetBrainsMonoRoman-Bold";
        }
        return "JetBrainsMonoRoman-Regular";
    }

    static constexpr Font display(double size, Weight weight, TextStyle relativeTo) {
        return Font::custom(displayFace(weight), size, relativeTo);
    }
    static constexpr Font body(double size, Weight weight, TextStyle relativeTo) {
        return Font::custom(bodyFace(weight), size, relativeTo);
    }
    static constexpr Font mono(double size, Weight weight, TextStyle relativeTo) {
        return Font::custom(monoFace(weight), size, relativeTo);
    }
};

inline constexpr Font Font::tovrinHero =
    Typeface::display(34, Typeface::Weight::bold, TextStyle::largeTitle);
inline constexpr Font Font::tovrinTitle =
    Typeface::display(28, Typeface::Weight::bold, TextStyle::title);
inline constexpr Font Font::tovrinTitle2 =
    Typeface::display(22, Typeface::Weight::semibold, TextStyle::title2);
inline constexpr Font Font::tovrinTitle3 =
    Typeface::display(19, Typeface::Weight::semibold, TextStyle::title3);
inline constexpr Font Font::tovrinHeadline =
    Typeface::body(16, Typeface::Weight::semibold, TextStyle::headline);
inline constexpr Font Font::tovrinBody =
    Typeface::body(16, Typeface::Weight::regular, TextStyle::body);
inline constexpr Font Font::tovrinCallout =
    Typeface::body(15, Typeface::Weight::regular, TextStyle::callout);
inline constexpr Font Font::tovrinFootnote =
    Typeface::body(13, Typeface::Weight::regular, TextStyle::footnote);
inline constexpr Font Font::tovrinCaption =
    Typeface::body(11, Typeface::Weight::medium, TextStyle::caption);
inline constexpr Font Font::tovrinStat =
    Typeface::mono(22, Typeface::Weight::bold, TextStyle::title2);
inline constexpr Font Font::tovrinNumber =
    Typeface::mono(15, Typeface::Weight::medium, TextStyle::body);
inline constexpr Font Font::tovrinSmallNumber =
    Typeface::mono(12, Typeface::Weight::medium, TextStyle::footnote);

} // namespace tovrin::ui

#pragma GCC visibility pop

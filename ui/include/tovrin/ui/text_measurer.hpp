#pragma once

#include "tovrin/ui/geometry.hpp"
#include "tovrin/ui/typography.hpp"

#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A font as it is drawn: the font with the weight and digit forms its surroundings asked for, at
/// a size in points already scaled for the text-size category and any shrinking.
struct ResolvedFont {
    Font font;
    double size = 17;
    bool operator==(const ResolvedFont&) const = default;
};

/// One text to lay out: wrapped at `width` when given, at most `maxLines` lines (0: no limit), the
/// last shown line cut at its tail with "…" when the text does not fit. A word wider than the line
/// is broken between characters unless `keepsWords`.
struct TextRun {
    std::string text;
    ResolvedFont font;
    std::optional<double> width;
    int maxLines = 0;
    bool keepsWords = false;
    bool operator==(const TextRun&) const = default;
};

/// A shown line: its text (with "…" where it was cut), where it starts and its baseline, from the
/// top leading corner of the text's box.
struct TextLine {
    std::string text;
    double x = 0;
    double baseline = 0;
    double width = 0;
    bool operator==(const TextLine&) const = default;
};

struct TextMeasurement {
    Size size;
    std::vector<TextLine> lines;
    bool truncated = false;   ///< lines were left out or a line was cut
    bool wordTooWide = false; ///< a word kept whole is wider than the line
};

/// Vertical metrics of a font, in points.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;    ///< the gap the font asks for between lines
    double lineHeight = 0; ///< the distance from one line's top to the next line's
    double capHeight = 0;
};

/// Measures text for the layout engine. `FontLibrary` measures with Pango and the kit's faces.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual TextMeasurement measure(const TextRun& run) const = 0;
    virtual FontMetrics metrics(const ResolvedFont& font) const = 0;
};

} // namespace tovrin::ui

#pragma GCC visibility pop

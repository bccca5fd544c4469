#pragma once

#include "tovrin/ui/font_library.hpp"

#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <pango/pangocairo.h>
#include <string_view>
#include <tuple>
#include <vector>

namespace tovrin::ui {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
/// Owns one reference of a GObject.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct FontLibrary::Impl {
    FcConfig* config = nullptr;
    GObjectPtr<PangoFontMap> fontMap;
    GObjectPtr<PangoContext> context;
    /// Metrics asked for before: finding them loads fonts and shapes a sample text.
    std::map<std::tuple<std::string_view, int, FontDesign, double>, FontMetrics> metrics;

    ~Impl() { FcConfigDestroy(config); }
};

namespace pango_text {

/// Sets what every measurement and render shares: unhinted metrics and unrounded glyph positions,
/// so that a text measures the same in points at every display scale.
void configure(PangoContext* context);

/// A layout of `run` in `context`: wrapped by words (by characters inside a word too long for a
/// line, unless the run keeps words, and without an added hyphen), its last allowed line cut at
/// the tail, monospaced digits through the "tnum" feature.
GObjectPtr<PangoLayout> newLayout(PangoContext* context, const TextRun& run);

/// The lines `layout` shows, with "…" where it cut them.
std::vector<TextLine> shownLines(PangoLayout* layout);

} // namespace pango_text
} // namespace tovrin::ui

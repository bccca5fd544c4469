/*
 * Turns a text run into a configured Pango layout and reads the lines Pango settled on back as
 * strings with positions in points. A context goes through configure before layouts are made from
 * it, since hinting and glyph rounding would alter the widths they report. newLayout then sets
 * font, attributes, text and limits on a layout the caller owns, and shownLines walks that
 * layout's lines and runs.
 */
#include "text/pango_text.hpp"

#include "text/face_table.hpp"

#include <cairo.h>
#include <string>

namespace tovrin::ui::pango_text {
namespace {

using FontDescription =
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;
using AttributeList = std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)>;

double points(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}
// Adding 0.5 before the cast rounds lengths of zero or more to the nearest unit: with a
// PANGO_SCALE of 1024, 10.3 points is 10547.2 units and comes out as 10547.
int pangoUnits(double points) {
    return static_cast<int>(points * PANGO_SCALE + 0.5);
}

} // namespace

void configure(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

GObjectPtr<PangoLayout> newLayout(PangoContext* context, const TextRun& run) {
    GObjectPtr<PangoLayout> layout{pango_layout_new(context)};
    const FaceSelection face = selectFace(run.font.font);
    std::string families(face.family);
    // The comma makes a family list, so characters the kit face lacks can be drawn in the system
    // family.
    if (face.isKitFace) {
        families += ",";
        families += systemFamily;
    }
    const FontDescription description{pango_font_description_new(), &pango_font_description_free};
    pango_font_description_set_family(description.get(), families.c_str());
    pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(face.weight));
    // An absolute size is in device units, so the context's resolution does not scale it.
    pango_font_description_set_absolute_size(description.get(), run.font.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), description.get());

    // Inserting hands an attribute over to the list, and the layout takes its own reference to the
    // list, so releasing ours on return is enough.
    const AttributeList attributes{pango_attr_list_new(), &pango_attr_list_unref};
    // Pango draws a hyphen where it breaks a line inside a word; a name broken over two lines
    // must show only its own characters.
    pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(FALSE));
    if (run.font.font.monospacedDigits) {
        pango_attr_list_insert(attributes.get(), pango_attr_font_features_new("tnum 1"));
    }
    pango_layout_set_attributes(layout.get(), attributes.get());
    pango_layout_set_text(layout.get(), run.text.data(), static_cast<int>(run.text.size()));
    // Without a width the layout keeps Pango's default of not wrapping, and maxLines has no
    // effect.
    if (run.width) {
        pango_layout_set_width(layout.get(), pangoUnits(*run.width));
        pango_layout_set_wrap(layout.get(),
                              run.keepsWords ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
        if (run.maxLines > 0) {
            // A negative height is a number of lines; the last one kept is cut with "…".
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            pango_layout_set_height(layout.get(), -run.maxLines);
        }
    }
    return layout;
}

std::vector<TextLine> shownLines(PangoLayout* layout) {
    const char* text = pango_layout_get_text(layout);
    std::vector<TextLine> lines;
    // Even an empty text has one line, so the loop may read a line before it first advances.
    PangoLayoutIter* iterator = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iterator);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iterator, nullptr, &logical);
        TextLine shown{{},
                       points(logical.x),
                       points(pango_layout_iter_get_baseline(iterator)),
                       points(logical.width)};
        // Runs come in visual order, left to right, and their items count offsets and lengths in
        // bytes of the layout's text.
        for (GSList* run = line->runs; run != nullptr; run = run->next) {
            const PangoItem* item = static_cast<PangoGlyphItem*>(run->data)->item;
            // The ellipsis item covers the text it hides, so appending its range would bring the
            // cut characters back.
            if ((item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0) {
                shown.text += "…";
            } else {
                shown.text.append(text + item->offset, static_cast<std::size_t>(item->length));
            }
        }
        lines.push_back(std::move(shown));
    } while (pango_layout_iter_next_line(iterator));
    pango_layout_iter_free(iterator);
    return lines;
}

} // namespace tovrin::ui::pango_text

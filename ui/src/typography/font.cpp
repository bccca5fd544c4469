/*
 * Scales a style-relative font size by the style's ratio to its large-category size; other sizes
 * stay fixed.
 */
#include "tovrin/ui/typography.hpp"

namespace tovrin::ui {

double Font::pointSize(TextSizeCategory category) const {
    if (!relativeTo) {
        return size;
    }
    return size * textStyleSize(*relativeTo, category) /
           textStyleSize(*relativeTo, TextSizeCategory::large);
}

} // namespace tovrin::ui

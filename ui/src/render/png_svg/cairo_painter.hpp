#pragma once

#include "tovrin/ui/draw_list.hpp"
#include "tovrin/ui/font_library.hpp"

#include <cairo.h>

namespace tovrin::ui::render {

/// Draws `commands` on `cairo`, whose user space is in points. Texts are set with `fonts`, and
/// left out when it is null.
void paint(cairo_t* cairo, const DrawList& commands, const FontLibrary* fonts);

/// Adds `outline` to the current path: continuous corners follow the platform's curve.
void addOutline(cairo_t* cairo, const draw::Outline& outline);

} // namespace tovrin::ui::render

#pragma once

// A placed widget's menu: refresh it, edit its player's name, change its size, remove it.

#include <gtk/gtk.h>

namespace tovrin::host {

struct PlacedWidget;

/// Shows the menu of `placed` at the pointer of `event`.
void showWidgetMenu(PlacedWidget& placed, GdkEventButton* event);

} // namespace tovrin::host

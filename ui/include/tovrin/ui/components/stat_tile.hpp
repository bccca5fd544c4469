#pragma once

#include "tovrin/ui/view.hpp"

#include <string>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A statistic on a panel: its label (a localisation key) upper-cased in `tovrinCaption` and
/// `Palette.text3` over its value, verbatim, in `tovrinStat` and `tint`, on one line, shrinking to
/// 60 % before it is cut, its digits rolling up when it changes. The tile fills the offered width
/// and reads as one accessibility element.
class StatTile {
public:
    StatTile(std::string label, std::string value, Color tint);

    View body() const;
    operator View() const { return body(); } // NOLINT: a component is a view

private:
    std::string label_;
    std::string value_;
    Color tint_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop

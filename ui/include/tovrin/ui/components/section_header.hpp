#pragma once

#include "tovrin/ui/view.hpp"

#include <functional>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A section's title (a localisation key) in `tovrinTitle3` and `Palette.text`, and an accessory
/// at the trailing end, their first baselines aligned, 8 points below what comes before.
class SectionHeader {
public:
    /// `accessory` is called once, here.
    SectionHeader(std::string title, const std::function<View()>& accessory);

    View body() const;
    operator View() const { return body(); } // NOLINT: a component is a view

private:
    std::string title_;
    View accessory_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop

#pragma once

#include "tovrin/ui/view.hpp"

#include <string>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A player's head: the skin picture of the head at 64 pixels (`API::skinURL`) under a service's
/// API base, `size` × `size` points, every skin pixel a sharp square, clipped to a rounded
/// rectangle of radius max(size × 0.18, 6) and hidden from accessibility. The picture is loaded by
/// the environment's image loader, with no token and without the response cache; until it has
/// arrived, and when it cannot be loaded, a `Palette.surfaceActive` square shows.
class PlayerHead {
public:
    /// On the production community service.
    PlayerHead(std::string name, double size);
    /// On the community service whose API base is `base`.
    PlayerHead(std::string name, double size, std::string base);

    View body() const;
    operator View() const { return body(); } // NOLINT: a component is a view

    /// The picture's URL (always of size 64); empty when the base is not a URL.
    const std::string& imageURL() const { return imageURL_; }
    /// The corner radius of the clip at `size`.
    static double cornerRadius(double size);

private:
    std::string name_;
    double size_;
    std::string imageURL_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop

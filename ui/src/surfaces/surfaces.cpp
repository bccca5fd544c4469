// The kit's surfaces: modifiers that put any view on a card, in a readable column or on glass.
#include "tovrin/ui/metrics.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/view.hpp"

namespace tovrin::ui {
namespace {

/// The system version from which the platform has its glass.
constexpr SystemVersion glassSystem{26, 0};

/// The fallback of `tovrinGlass`: an ultra-thin material, the tint at 18 % over it, and a hairline.
View materialBackground(const View& view, double cornerRadius, std::optional<Color> tint) {
    const Shape shape = Shape::roundedRectangle(cornerRadius);
    const View tinted = tint ? shape.fill(tint->opacity(0.18)) : View{};
    return view.background(shape.fill(Material::ultraThin)
                               .overlay(tinted)
                               .overlay(shape.strokeBorder(Palette::line, 1)));
}

} // namespace

View View::panel(double padding) const {
    const Shape card = Shape::roundedRectangle(Radius::md);
    return this->padding(padding)
        .background(Palette::surface, card)
        .overlay(card.strokeBorder(Palette::line, 1));
}

View View::readableWidth(double width) const {
    return frame({.maxWidth = width}).frame({.maxWidth = infinity});
}

View View::tovrinGlass(double cornerRadius, std::optional<Color> tint, bool interactive) const {
    return ifAvailable(glassSystem,
                       glassEffect(Glass{tint, interactive}, Shape::roundedRectangle(cornerRadius)),
                       materialBackground(*this, cornerRadius, tint));
}

} // namespace tovrin::ui

// Shapes and images. A shape takes what it is offered (10 points on an axis offered nothing); a
// circle takes the largest square that fits. An image keeps its own size in points unless it is
// resizable, when it takes the offer (its own size on an axis offered nothing) and is stretched.
#include "layout/engine.hpp"
#include "symbols/symbol_set.hpp"
#include "tovrin/ui/image_loader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tovrin::ui::engine {
namespace {

// Sizes and draws shapes, pictures and system symbols for the layout engine. The sizing functions
// turn a proposal into a size without drawing; the drawing functions take final bounds and hand
// strokes, fills, backdrops and pictures to the engine. Measuring and placing a remote image both
// go through loadedImage, so an image that is not there yet is measured and placed as its
// placeholder. Colours are resolved against the environment's interface style at the moment of
// drawing.
constexpr double idealShapeLength = 10;
/// A missing or unreadable image has this size in points unless it is resizable.
constexpr double placeholderLength = 16;
/// A system symbol is a square this many times the size of the inherited font.
constexpr double symbolScale = 1.2;

/// Pixels that can be drawn: a size within the decoder's cap and exactly that many pixels.
bool isWhole(const ImageBuffer* pixels) {
    // The null test must come first, since the size test reads through the pointer.
    if (pixels == nullptr || !isDrawableImageSize(pixels->width, pixels->height)) {
        return false;
    }
    // Widening one side to 64 bits first keeps the product from overflowing an int. Each pixel
    // takes four entries, so a 10 by 5 image needs exactly 200.
    const std::int64_t count = static_cast<std::int64_t>(pixels->width) * pixels->height;
    return pixels->rgba.size() == static_cast<std::size_t>(count) * 4;
}

constexpr Color placeholderFill = Color::adaptive({0x3A3A3C}, {0xE5E5EA});

Size intrinsicSize(Engine& engine, const nodes::ImageElement& image, const Surroundings& around) {
    return std::visit(
        [&](const auto& source) -> Size {
            using T = std::decay_t<decltype(source)>;
            // A named image carries no scale, so one pixel counts as one point.
            if constexpr (std::is_same_v<T, Image::Named>) {
                if (const auto pixels = engine.namedImage(source.name)) {
                    return {static_cast<double>(pixels->width),
                            static_cast<double>(pixels->height)};
                }
                return {placeholderLength, placeholderLength};
            } else if constexpr (std::is_same_v<T, Image::Pixels>) {
                // Testing the scale here also guards the division below: 60 pixels at scale 3
                // measure 20 points, while a scale of 0 gives the placeholder size.
                if (!isWhole(source.buffer.get()) || source.scale <= 0) {
                    return {placeholderLength, placeholderLength};
                }
                return {source.buffer->width / source.scale, source.buffer->height / source.scale};
            } else if constexpr (std::is_same_v<T, Image::System>) {
                // The text size setting reaches symbols through the font: a font resolved to 20
                // points gives a square of side 24.
                const double side =
                    around.effectiveFont().pointSize(engine.environment().textSize) * symbolScale;
                return {side, side};
            } else {
                // Remote sources end here with an empty size; imageSize deals with them before it
                // calls this function.
                return {};
            }
        },
        image.image.source());
}

void drawSymbol(Engine& engine, const std::string& name, Rect bounds, const Surroundings& around) {
    const RGBA color = around.foreground.resolve(engine.environment().interfaceStyle);
    const double side = std::min(bounds.width, bounds.height);
    // The symbol keeps its proportions by using the largest centred square: bounds 30 wide and 20
    // high give side 20, shifted 5 to the right.
    const Rect square{bounds.x + (bounds.width - side) / 2, bounds.y + (bounds.height - side) / 2,
                      side, side};
    if (auto paths = symbols::symbolPaths(name, square, color)) {
        for (draw::Path& path : *paths) {
            engine.draw(std::move(path));
        }
        return;
    }
    // A symbol outside the kit's set: an empty circle of its size.
    engine.draw(draw::Stroke{outline(Shape::circle(), square), color, std::max(side / 14, 1.0)});
}

/// The veil over a material's blur and how far it blurs, per material.
struct MaterialLook {
    Color veil;
    double blurRadius;
};
// Each step from ultraThin to ultraThick adds 2 to the blur radius, from 16 up to 24, along with a
// different veil.
MaterialLook materialLook(Material material) {
    switch (material) {
    case Material::ultraThin:
        return {Color::adaptive({0x1C1C1E, 0.38}, {0xFFFFFF, 0.36}), 16};
    case Material::thin:
        return {Color::adaptive({0x1C1C1E, 0.52}, {0xFFFFFF, 0.5}), 18};
    case Material::regular:
        return {Color::adaptive({0x1C1C1E, 0.68}, {0xFFFFFF, 0.64}), 20};
    case Material::thick:
        return {Color::adaptive({0x1C1C1E, 0.8}, {0xFFFFFF, 0.76}), 22};
    case Material::ultraThick:
        return {Color::adaptive({0x1C1C1E, 0.9}, {0xFFFFFF, 0.86}), 24};
    }
    // Reached when the value matches no enumerator; it then looks like ultraThin. A new material
    // needs its own case above, or it silently gets this look.
    return {Color::adaptive({0x1C1C1E, 0.38}, {0xFFFFFF, 0.36}), 16};
}

// Returns null when there is no loader, the address is empty, the loader has nothing, or the
// pixels fail isWhole. Callers need just one null test to choose the placeholder.
std::shared_ptr<const ImageBuffer> loadedImage(Engine& engine, const Image::Remote& remote) {
    const auto& loader = engine.environment().imageLoader;
    if (loader == nullptr || remote.url.empty()) {
        return nullptr;
    }
    auto pixels = loader->image(remote.url);
    return isWhole(pixels.get()) ? pixels : nullptr;
}

void drawPlaceholder(Engine& engine, Rect bounds) {
    engine.draw(draw::Fill{outline(Shape::rectangle(), bounds),
                           placeholderFill.resolve(engine.environment().interfaceStyle)});
}

} // namespace

draw::Outline outline(const Shape& shape, Rect bounds) {
    if (shape.kind() == ShapeKind::circle) {
        const double side = std::min(bounds.width, bounds.height);
        // The corner fields are left at their defaults, as a circle has no use for them. The
        // square is centred, so a circle in 100 by 40 starts 30 from the left.
        return {ShapeKind::circle,
                {bounds.x + (bounds.width - side) / 2, bounds.y + (bounds.height - side) / 2, side,
                 side}};
    }
    return {shape.kind(), bounds, shape.cornerRadius(), shape.cornerStyle()};
}

Size shapeSize(const nodes::ShapeFill& shape, ProposedSize proposal) {
    // Missing axes are filled in before the circle is squared, so a circle offered a width of 50
    // and no height becomes 10 by 10.
    const Size offered{proposal.width.value_or(idealShapeLength),
                       proposal.height.value_or(idealShapeLength)};
    if (shape.shape.kind() == ShapeKind::circle) {
        const double side = std::min(offered.width, offered.height);
        return {side, side};
    }
    return offered;
}

void drawShape(Engine& engine, const nodes::ShapeFill& shape, Rect bounds,
               const Surroundings& around) {
    const InterfaceStyle style = engine.environment().interfaceStyle;
    // The three looks exclude each other, in this order: border, material, fill. A shape with a
    // border is stroked and its material and fill are ignored.
    if (shape.border) {
        // A border lies inside the edge: its centre line is inset by half its width.
        const double half = shape.border->width / 2;
        // Clamped so that a border wider than the shape gives a length of 0 instead of a negative
        // one: width 3 with a border of 4 would otherwise be -1.
        const Rect inner{bounds.x + half, bounds.y + half, std::max(bounds.width - 2 * half, 0.0),
                         std::max(bounds.height - 2 * half, 0.0)};
        draw::Outline path = outline(shape.shape, inner);
        // The centre line runs half a border inside the edge, so its radius shrinks by the same
        // amount to stay concentric: radius 12 with a border of 4 is stroked at 10.
        path.cornerRadius = std::max(path.cornerRadius - half, 0.0);
        engine.draw(draw::Stroke{path, shape.border->color.resolve(style), shape.border->width});
        return;
    }
    if (shape.material) {
        const MaterialLook look = materialLook(*shape.material);
        // The blur goes first, because the veil has to lie on top of it.
        engine.draw(draw::Backdrop{outline(shape.shape, bounds), look.blurRadius});
        engine.draw(draw::Fill{outline(shape.shape, bounds), look.veil.resolve(style)});
        return;
    }
    engine.draw(draw::Fill{outline(shape.shape, bounds),
                           shape.fill.value_or(around.foreground).resolve(style)});
}

Size imageSize(Engine& engine, const nodes::ImageElement& image, ProposedSize proposal,
               const Surroundings& around) {
    Size own;
    if (const auto* remote = std::get_if<Image::Remote>(&image.image.source())) {
        const auto pixels = loadedImage(engine, *remote);
        if (pixels == nullptr) {
            // The placeholder answers the proposal by its own rules, whether or not the image is
            // resizable.
            return engine.size(remote->placeholder, proposal, around);
        }
        // A scale of zero or less counts as 1, which keeps the division valid.
        const double scale = remote->scale > 0 ? remote->scale : 1;
        own = {pixels->width / scale, pixels->height / scale};
    } else {
        own = intrinsicSize(engine, image, around);
    }
    if (!image.image.isResizable()) {
        return own;
    }
    // The axes are independent and the aspect ratio is not kept: an image of 40 by 30 offered a
    // width of 100 and no height becomes 100 by 30.
    return {proposal.width.value_or(own.width), proposal.height.value_or(own.height)};
}

void placeImage(Engine& engine, const nodes::ImageElement& image, Rect bounds,
                ProposedSize proposal, const Surroundings& around) {
    const Image& described = image.image;
    std::visit(
        [&](const auto& source) {
            using T = std::decay_t<decltype(source)>;
            if constexpr (std::is_same_v<T, Image::Remote>) {
                // Until the loader has the image, and when it failed, the placeholder shows.
                auto pixels = loadedImage(engine, source);
                if (pixels == nullptr) {
                    // The placeholder gets the proposal along with the bounds, as its own layout
                    // may depend on it.
                    engine.place(source.placeholder, bounds, proposal, around);
                    return;
                }
                engine.draw(
                    draw::Image{std::move(pixels), bounds, described.interpolationQuality()});
            } else if constexpr (std::is_same_v<T, Image::System>) {
                drawSymbol(engine, source.name, bounds, around);
            } else {
                // Sharing ownership lets the draw command keep the pixels after this function
                // returns.
                std::shared_ptr<const ImageBuffer> pixels;
                if constexpr (std::is_same_v<T, Image::Named>) {
                    pixels = engine.namedImage(source.name);
                } else {
                    pixels = source.buffer;
                }
                if (!isWhole(pixels.get())) {
                    drawPlaceholder(engine, bounds);
                    return;
                }
                engine.draw(
                    draw::Image{std::move(pixels), bounds, described.interpolationQuality()});
            }
        },
        described.source());
}

} // namespace tovrin::ui::engine

#pragma once

#include "tovrin/display_text.hpp"
#include "tovrin/ui/color.hpp"
#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/geometry.hpp"
#include "tovrin/ui/image_buffer.hpp"
#include "tovrin/ui/motion.hpp"
#include "tovrin/ui/typography.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

struct Node;
class Shape;
class ButtonStyle;
struct Glass;

enum class TextCase { uppercase, lowercase };

/// Accessibility traits a view adds, combinable with `|`.
enum class AccessibilityTraits : unsigned {
    none = 0,
    isButton = 1,
    isHeader = 2,
    isSelected = 4,
    isImage = 8,
};
constexpr AccessibilityTraits operator|(AccessibilityTraits a, AccessibilityTraits b) {
    return static_cast<AccessibilityTraits>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Limits of a flexible frame, per axis; `infinity` as a maximum fills what is offered.
struct FrameLimits {
    std::optional<double> minWidth = std::nullopt;
    std::optional<double> idealWidth = std::nullopt;
    std::optional<double> maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt;
    std::optional<double> idealHeight = std::nullopt;
    std::optional<double> maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;
};

/// An immutable view description: a node of a value tree, shared between copies. Building one is
/// cheap and has no side effects; every modifier returns a new view around this one.
class View {
public:
    /// The empty view: no size, nothing drawn.
    View();
    explicit View(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    const Node& node() const { return *node_; }
    /// The same node (copies of a view are the same view).
    bool isSame(const View& other) const { return node_ == other.node_; }

    // Layout.
    /// The same padding on all edges; without a length, the platform's default of 16.
    View padding(double length = 16) const;
    View padding(Edges edges, double length) const;
    View padding(EdgeInsets insets) const;
    /// A fixed frame: each given dimension is fixed and proposed to the view; a missing one takes
    /// the view's own.
    View frame(std::optional<double> width, std::optional<double> height,
               Alignment alignment = Alignment::center) const;
    View frame(FrameLimits limits) const;
    View background(View content, Alignment alignment = Alignment::center) const;
    /// A background of `shape` filled with `color`.
    View background(Color color, const Shape& shape) const;
    View overlay(View content, Alignment alignment = Alignment::center) const;
    View layoutPriority(double priority) const;

    // Inherited by every text and shape inside.
    View foregroundColor(Color color) const;
    View font(Font font) const;
    View fontWeight(FontWeight weight) const;
    View monospacedDigit() const;
    /// At most `lines` lines of text; without it, as many as fit.
    View lineLimit(std::optional<int> lines) const;
    /// How far text may shrink (a fraction in (0, 1]) before it is truncated.
    View minimumScaleFactor(double factor) const;
    View textCase(TextCase textCase) const;
    View buttonStyle(ButtonStyle style) const;

    // Drawing.
    View clipShape(const Shape& shape) const;
    /// Scaled about `anchor` when drawn; the layout is unchanged.
    View scaleEffect(double scale, UnitPoint anchor = UnitPoint::center) const;

    // Described for the host; the layout is unchanged.
    View accessibilityHidden(bool hidden = true) const;
    /// One accessibility element that reads its children together.
    View accessibilityCombined() const;
    View accessibilityAddTraits(AccessibilityTraits traits) const;
    /// Digits roll when the number changes, counting up unless `countsDown`.
    View numericTextTransition(bool countsDown = false) const;
    /// Changes caused by a change of `value` animate with `motion`.
    View animation(Motion motion, std::string value) const;
    /// Takes part in shared geometry under `id` in `space`; the frame is shared about `anchor`.
    View matchedGeometry(std::string id, std::string space, bool isSource = true,
                         UnitPoint anchor = UnitPoint::center) const;
    /// The platform's selection feedback, played whenever `trigger` changes.
    View selectionFeedback(std::string trigger) const;
    /// The area that receives taps.
    View contentShape(const Shape& shape) const;
    /// The widget's container background, filled by the host behind its content margins.
    View containerBackground(Color color) const;
    /// The link the host opens when the widget is touched.
    View widgetURL(std::string url) const;
    /// The platform's glass effect behind the view, in `shape`.
    View glassEffect(Glass glass, const Shape& shape) const;

    // The kit's surfaces.
    /// A padded card: padding `padding` on all edges, on `Palette.surface` in a rounded rectangle
    /// of `Radius.md`, with a 1-point `Palette.line` border on the same shape.
    View panel(double padding) const;
    /// At most `width` wide, centred in whatever width is offered.
    View readableWidth(double width) const;
    /// A translucent glass card of corner radius `cornerRadius`: the platform's glass, tinted and
    /// interactive as asked, on systems from version 26; elsewhere an ultra-thin material with the
    /// tint at 18 % over it and a `Palette.line` border (where `interactive` has no effect).
    View tovrinGlass(double cornerRadius, std::optional<Color> tint, bool interactive) const;

private:
    std::shared_ptr<const Node> node_;
};

enum class ShapeKind { rectangle, roundedRectangle, capsule, circle };

/// The platform's translucent materials: a blur of what lies behind, under a veil that grows
/// thicker from ultra-thin to ultra-thick.
enum class Material { ultraThin, thin, regular, thick, ultraThick };

/// The platform's glass: the regular variant, optionally tinted, reacting to touches when
/// interactive.
struct Glass {
    std::optional<Color> tint = std::nullopt;
    bool interactive = false;
    bool operator==(const Glass&) const = default;
};
enum class CornerStyle { continuous, circular };

/// A shape's outline in any frame: rectangle, rounded rectangle (continuous corners unless asked),
/// capsule (fully rounded, continuous) or circle (the largest centred in its frame).
class Shape {
public:
    static constexpr Shape rectangle() { return Shape{ShapeKind::rectangle}; }
    static constexpr Shape roundedRectangle(double radius,
                                            CornerStyle style = CornerStyle::continuous) {
        return Shape{ShapeKind::roundedRectangle, radius, style};
    }
    static constexpr Shape capsule() { return Shape{ShapeKind::capsule}; }
    static constexpr Shape circle() { return Shape{ShapeKind::circle}; }

    /// The shape filled with the inherited foreground colour.
    View view() const;
    View fill(Color color) const;
    View fill(Material material) const;
    /// A border of `width` drawn inside the edge.
    View strokeBorder(Color color, double width = 1) const;

    constexpr ShapeKind kind() const { return kind_; }
    constexpr double cornerRadius() const { return cornerRadius_; }
    constexpr CornerStyle cornerStyle() const { return cornerStyle_; }
    bool operator==(const Shape&) const = default;

private:
    explicit constexpr Shape(ShapeKind kind, double radius = 0,
                             CornerStyle style = CornerStyle::continuous)
        : kind_(kind), cornerRadius_(radius), cornerStyle_(style) {}
    ShapeKind kind_;
    double cornerRadius_;
    CornerStyle cornerStyle_;
};

enum class Interpolation {
    none, ///< nearest neighbour: every source pixel stays a sharp block
    standard,
};

/// An image: by resource name, from decoded pixels, a system symbol, or loaded from a URL (shown as
/// its placeholder until an image is there). Not resizable, it keeps its size in points.
class Image {
public:
    /// "Modes/nodebuff" is the file Modes/nodebuff.png in the environment's image folder.
    struct Named {
        std::string name;
    };
    /// `scale` pixels per point.
    struct Pixels {
        std::shared_ptr<const ImageBuffer> buffer;
        double scale = 1;
    };
    struct System {
        std::string name;
    };
    struct Remote {
        std::string url;
        double scale = 1;
        View placeholder;
    };
    using Source = std::variant<Named, Pixels, System, Remote>;

    static Image named(std::string name) { return Image{Named{std::move(name)}}; }
    static Image pixels(std::shared_ptr<const ImageBuffer> buffer, double scale = 1) {
        return Image{Pixels{std::move(buffer), scale}};
    }
    static Image system(std::string name) { return Image{System{std::move(name)}}; }
    static Image remote(std::string url, double scale, View placeholder) {
        return Image{Remote{std::move(url), scale, std::move(placeholder)}};
    }

    /// Stretched to whatever frame it is given.
    Image resizable() const {
        Image copy = *this;
        copy.resizable_ = true;
        return copy;
    }
    Image interpolation(Interpolation quality) const {
        Image copy = *this;
        copy.interpolation_ = quality;
        return copy;
    }
    operator View() const; // NOLINT: an image is a view

    const Source& source() const { return source_; }
    bool isResizable() const { return resizable_; }
    Interpolation interpolationQuality() const { return interpolation_; }

private:
    explicit Image(Source source) : source_(std::move(source)) {}
    Source source_;
    bool resizable_ = false;
    Interpolation interpolation_ = Interpolation::standard;
};

/// Texts: verbatim (shown as given) or by localisation key, looked up when laid out in the
/// application's string table `table` (the default table when empty; `strings.hpp`), showing the
/// key itself when the table has no entry.
struct Text {
    /// The most characters (grapheme clusters) a verbatim text keeps, as every other output of a
    /// text from outside (tovrin/display_text.hpp): a longer one is cut to its first 199 and "…"
    /// (truncatedToCharacters) when the view is made, so that whatever a service sends lays out
    /// and draws in bounded time and memory.
    static constexpr std::size_t maximumCharacters = tovrin::shownCharacterLimit;

    static View verbatim(std::string text);
    static View localized(std::string key, std::string table = {});
};

/// A missing spacing gives the default gaps between neighbours.
struct VStackOptions {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing = std::nullopt;
};
struct HStackOptions {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<double> spacing = std::nullopt;
};

View VStack(VStackOptions options, std::vector<View> children);
View VStack(std::vector<View> children);
View HStack(HStackOptions options, std::vector<View> children);
View HStack(std::vector<View> children);
/// Children drawn on top of one another, first at the back.
View ZStack(Alignment alignment, std::vector<View> children);
View ZStack(std::vector<View> children);
/// Flexible space along its stack's axis, at least `minLength` (the system spacing, 8, when
/// missing).
View Spacer(std::optional<double> minLength = std::nullopt);

/// `available` on systems of version `minimum` or later, `otherwise` on older ones: chosen when
/// the view is laid out, from the environment's system version.
View ifAvailable(SystemVersion minimum, View available, View otherwise);

/// The host's circular accessory gauge: an open ring filled from `minimum` to `value`, the current
/// value's label in its centre and `label` in the gap at the bottom.
View Gauge(double value, double minimum, double maximum, View label, View currentValueLabel);

enum class ControlSize { regular, large };
/// The platform's indeterminate activity indicator, drawn as one still frame.
View ProgressView(ControlSize size = ControlSize::regular);

/// The platform's unavailable-content layout: a large symbol over a title (a localisation key),
/// then a description, then actions.
View ContentUnavailableView(std::string titleKey, std::string systemImage, View description,
                            View actions = View{});

/// What a button style is given: the button's label and whether a finger is down on it now.
struct ButtonConfiguration {
    View label;
    bool isPressed = false;
};

/// How a button draws its label: plain (the label alone), bordered (a tinted rounded fill), or a
/// function from the configuration to a view.
class ButtonStyle {
public:
    using Body = std::function<View(const ButtonConfiguration&)>;
    static ButtonStyle plain();
    static ButtonStyle bordered();
    static ButtonStyle custom(Body body);

    View body(const ButtonConfiguration& configuration) const { return body_(configuration); }

private:
    explicit ButtonStyle(Body body) : body_(std::move(body)) {}
    Body body_;
};

/// A button: its label drawn in the inherited button style (plain when none is set), and the
/// action run when it is tapped.
View Button(View label, std::function<void()> action);

} // namespace tovrin::ui

#pragma GCC visibility pop

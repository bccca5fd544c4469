#pragma once

#include "tovrin/ui/view.hpp"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#pragma GCC visibility push(default)

/// The node kinds of a view tree, as the layout engine and tree queries read them. Elements draw
/// something; modifiers wrap one `child` (and sometimes a secondary view).
namespace tovrin::ui::nodes {

struct Empty {};

enum class StackAxis { vertical, horizontal, depth };
struct Stack {
    StackAxis axis = StackAxis::vertical;
    Alignment alignment; ///< vertical stacks read the horizontal part, horizontal ones the vertical
    std::optional<double> spacing;
    std::vector<View> children;
};

struct Spacer {
    std::optional<double> minLength;
};

struct Text {
    std::string content;
    bool localizable = false; ///< `content` is a localisation key
    std::string table;        ///< the string table of a key; empty for the default table
};

struct Border {
    Color color;
    double width = 1;
    bool operator==(const Border&) const = default;
};
struct ShapeFill {
    Shape shape;
    std::optional<Color> fill;    ///< the inherited foreground colour when none is set
    std::optional<Border> border; ///< drawn inside the edge
    std::optional<Material> material;
};

struct ImageElement {
    Image image;
};

struct Gauge {
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    View label;
    View currentValueLabel;
};

struct Progress {
    ControlSize size = ControlSize::regular;
};

struct ContentUnavailable {
    std::string titleKey;
    std::string systemImage;
    View description;
    View actions;
};

struct Button {
    View label;
    std::function<void()> action;
};

// Modifiers.

struct Padding {
    View child;
    EdgeInsets insets;
};
struct FixedFrame {
    View child;
    std::optional<double> width;
    std::optional<double> height;
    Alignment alignment;
};
struct FlexibleFrame {
    View child;
    FrameLimits limits;
};
struct Background {
    View child;
    View content;
    Alignment alignment;
};
struct Overlay {
    View child;
    View content;
    Alignment alignment;
};
struct LayoutPriority {
    View child;
    double priority = 0;
};

/// Values that every text, shape and button inside inherit; each set member replaces the
/// surroundings' value.
struct Inherited {
    std::optional<Font> font;
    std::optional<FontWeight> fontWeight;
    std::optional<Color> foreground;
    std::optional<std::optional<int>> lineLimit;
    std::optional<double> minimumScaleFactor;
    std::optional<TextCase> textCase;
    bool monospacedDigit = false;
    std::optional<ButtonStyle> buttonStyle;
};
struct InheritedValues {
    View child;
    Inherited values;
};

struct ClipShape {
    View child;
    Shape shape;
};
struct ScaleEffect {
    View child;
    double scale = 1;
    UnitPoint anchor;
};
struct Accessibility {
    View child;
    bool hidden = false;
    bool combineChildren = false;
    AccessibilityTraits addedTraits = AccessibilityTraits::none;
};
struct NumericTextTransition {
    View child;
    bool countsDown = false;
};
struct Animation {
    View child;
    Motion motion;
    std::string value;
};
struct MatchedGeometry {
    View child;
    std::string id;
    std::string space;
    bool isSource = true;
    UnitPoint anchor;
};
struct SelectionFeedback {
    View child;
    std::string trigger;
};
struct ContentShape {
    View child;
    Shape shape;
};
struct ContainerBackground {
    View child;
    Color color;
};
struct WidgetURL {
    View child;
    std::string url;
};
struct GlassEffect {
    View child;
    Glass glass;
    Shape shape;
};
/// One of two views, chosen by the system version when laid out.
struct Availability {
    SystemVersion minimum;
    View available;
    View otherwise;
};

using Kind =
    std::variant<Empty, Stack, Spacer, Text, ShapeFill, ImageElement, Gauge, Progress,
                 ContentUnavailable, Button, Padding, FixedFrame, FlexibleFrame, Background,
                 Overlay, LayoutPriority, InheritedValues, ClipShape, ScaleEffect, Accessibility,
                 NumericTextTransition, Animation, MatchedGeometry, SelectionFeedback, ContentShape,
                 ContainerBackground, WidgetURL, GlassEffect, Availability>;

/// The wrapped view of a modifier, or nothing for an element.
const View* childOf(const Kind& kind);

} // namespace tovrin::ui::nodes

namespace tovrin::ui {

struct Node {
    nodes::Kind kind;
};

} // namespace tovrin::ui

#pragma GCC visibility pop

/*
 * Builds view trees out of immutable nodes: a modifier wraps the view it is called on in a new
 * node and returns that, so the original can still be used elsewhere. Nothing is measured or drawn
 * here. Inherited settings such as fonts and colours share one route, a wrapper node holding a
 * single set value, so in a chain of modifiers the last one called ends up outermost.
 */
#include "tovrin/ui/view.hpp"

#include "tovrin/ui/view_node.hpp"

#include <cmath>
#include <utility>

namespace tovrin::ui {
namespace {

// The node is const and shared, so copies of a View can refer to the same node without one of them
// changing it for the others.
template <class Kind>
View make(Kind kind) {
    return View{std::make_shared<const Node>(Node{nodes::Kind{std::move(kind)}})};
}

// Sets one member through its pointer and leaves the others at their defaults, so merging these
// values touches that setting alone, except that a font also drops an outer weight.
nodes::Inherited only(auto member, auto value) {
    nodes::Inherited values;
    values.*member = std::move(value);
    return values;
}

View inherit(const View& child, nodes::Inherited values) {
    return make(nodes::InheritedValues{child, std::move(values)});
}

// A negative or non-finite dimension counts as missing.
std::optional<double> dimension(std::optional<double> length) {
    if (length && (*length < 0 || !std::isfinite(*length))) {
        return std::nullopt;
    }
    return length;
}

} // namespace

View::View() {
    // Default-made views share one node, created once even when several threads get here together,
    // so they cannot be told apart by node.
    static const auto empty = std::make_shared<const Node>(Node{nodes::Empty{}});
    node_ = empty;
}

View View::padding(double length) const {
    return padding(EdgeInsets::all(length));
}
View View::padding(Edges edges, double length) const {
    // The insets go in the order top, leading, bottom, trailing, with 0 for an edge that was not
    // asked for.
    return padding(EdgeInsets{contains(edges, Edges::top) ? length : 0,
                              contains(edges, Edges::leading) ? length : 0,
                              contains(edges, Edges::bottom) ? length : 0,
                              contains(edges, Edges::trailing) ? length : 0});
}
View View::padding(EdgeInsets insets) const {
    return make(nodes::Padding{*this, insets});
}
View View::frame(std::optional<double> width, std::optional<double> height,
                 Alignment alignment) const {
    return make(nodes::FixedFrame{*this, dimension(width), dimension(height), alignment});
}
// Unlike the fixed frame's dimensions, the limits are stored unchecked, so an infinite maximum
// gets through.
View View::frame(FrameLimits limits) const {
    return make(nodes::FlexibleFrame{*this, limits});
}
View View::background(View content, Alignment alignment) const {
    return make(nodes::Background{*this, std::move(content), alignment});
}
View View::background(Color color, const Shape& shape) const {
    return background(shape.fill(color));
}
View View::overlay(View content, Alignment alignment) const {
    return make(nodes::Overlay{*this, std::move(content), alignment});
}
View View::layoutPriority(double priority) const {
    return make(nodes::LayoutPriority{*this, priority});
}

View View::foregroundColor(Color color) const {
    return inherit(*this, only(&nodes::Inherited::foreground, color));
}
View View::font(Font font) const {
    return inherit(*this, only(&nodes::Inherited::font, font));
}
// The place in a chain matters. In text.font(f).fontWeight(w) the weight sits outside the font,
// which drops it on the way down; text.fontWeight(w).font(f) keeps it.
View View::fontWeight(FontWeight weight) const {
    return inherit(*this, only(&nodes::Inherited::fontWeight, weight));
}
View View::monospacedDigit() const {
    return inherit(*this, only(&nodes::Inherited::monospacedDigit, true));
}
View View::lineLimit(std::optional<int> lines) const {
    return inherit(*this, only(&nodes::Inherited::lineLimit, lines));
}
View View::minimumScaleFactor(double factor) const {
    return inherit(*this, only(&nodes::Inherited::minimumScaleFactor, factor));
}
View View::textCase(TextCase textCase) const {
    return inherit(*this, only(&nodes::Inherited::textCase, textCase));
}
View View::buttonStyle(ButtonStyle style) const {
    return inherit(*this, only(&nodes::Inherited::buttonStyle, std::move(style)));
}

View View::clipShape(const Shape& shape) const {
    return make(nodes::ClipShape{*this, shape});
}
View View::scaleEffect(double scale, UnitPoint anchor) const {
    return make(nodes::ScaleEffect{*this, scale, anchor});
}

// This and the next two modifiers each record one request and leave the other fields neutral, so
// chaining them stacks nodes instead of editing one.
View View::accessibilityHidden(bool hidden) const {
    return make(nodes::Accessibility{*this, hidden, false, AccessibilityTraits::none});
}
View View::accessibilityCombined() const {
    return make(nodes::Accessibility{*this, false, true, AccessibilityTraits::none});
}
View View::accessibilityAddTraits(AccessibilityTraits traits) const {
    return make(nodes::Accessibility{*this, false, false, traits});
}
View View::numericTextTransition(bool countsDown) const {
    return make(nodes::NumericTextTransition{*this, countsDown});
}
View View::animation(Motion motion, std::string value) const {
    return make(nodes::Animation{*this, motion, std::move(value)});
}
View View::matchedGeometry(std::string id, std::string space, bool isSource,
                           UnitPoint anchor) const {
    return make(nodes::MatchedGeometry{*this, std::move(id), std::move(space), isSource, anchor});
}
View View::selectionFeedback(std::string trigger) const {
    return make(nodes::SelectionFeedback{*this, std::move(trigger)});
}
View View::contentShape(const Shape& shape) const {
    return make(nodes::ContentShape{*this, shape});
}
View View::containerBackground(Color color) const {
    return make(nodes::ContainerBackground{*this, color});
}
View View::widgetURL(std::string url) const {
    return make(nodes::WidgetURL{*this, std::move(url)});
}
View View::glassEffect(Glass glass, const Shape& shape) const {
    return make(nodes::GlassEffect{*this, glass, shape});
}

// Colour, border and material share one node type. The fill and stroke methods set one of the
// three each, and this one sets none.
View Shape::view() const {
    return make(nodes::ShapeFill{*this, std::nullopt, std::nullopt, std::nullopt});
}
View Shape::fill(Color color) const {
    return make(nodes::ShapeFill{*this, color, std::nullopt, std::nullopt});
}
View Shape::fill(Material material) const {
    return make(nodes::ShapeFill{*this, std::nullopt, std::nullopt, material});
}
View Shape::strokeBorder(Color color, double width) const {
    return make(nodes::ShapeFill{*this, std::nullopt, nodes::Border{color, width}, std::nullopt});
}

Image::operator View() const {
    return make(nodes::ImageElement{*this});
}

View Text::verbatim(std::string text) {
    // More bytes than the limit need not mean too many characters: against a limit of 10, eight
    // two-byte letters take 16 bytes. The byte test merely spares short texts the character count.
    if (text.size() > maximumCharacters) { // fewer bytes are fewer characters
        text = tovrin::truncatedToCharacters(text, maximumCharacters);
    }
    return make(nodes::Text{std::move(text), false, {}});
}
// Stores the key and table without looking anything up, and without the length limit of verbatim
// text.
View Text::localized(std::string key, std::string table) {
    return make(nodes::Text{std::move(key), true, std::move(table)});
}

View VStack(VStackOptions options, std::vector<View> children) {
    return make(nodes::Stack{nodes::StackAxis::vertical, Alignment{options.alignment},
                             options.spacing, std::move(children)});
}
View VStack(std::vector<View> children) {
    return VStack(VStackOptions{}, std::move(children));
}
// A row's options carry just a vertical alignment, so the horizontal half is filled with center.
View HStack(HStackOptions options, std::vector<View> children) {
    return make(nodes::Stack{nodes::StackAxis::horizontal,
                             Alignment{HorizontalAlignment::center, options.alignment},
                             options.spacing, std::move(children)});
}
View HStack(std::vector<View> children) {
    return HStack(HStackOptions{}, std::move(children));
}
View ZStack(Alignment alignment, std::vector<View> children) {
    return make(
        nodes::Stack{nodes::StackAxis::depth, alignment, std::nullopt, std::move(children)});
}
View ZStack(std::vector<View> children) {
    return ZStack(Alignment::center, std::move(children));
}
View Spacer(std::optional<double> minLength) {
    return make(nodes::Spacer{minLength});
}

// Both views are built and kept; a walk with an environment picks one later by its system version.
View ifAvailable(SystemVersion minimum, View available, View otherwise) {
    return make(nodes::Availability{minimum, std::move(available), std::move(otherwise)});
}

View Gauge(double value, double minimum, double maximum, View label, View currentValueLabel) {
    return make(
        nodes::Gauge{value, minimum, maximum, std::move(label), std::move(currentValueLabel)});
}
View ProgressView(ControlSize size) {
    return make(nodes::Progress{size});
}
View ContentUnavailableView(std::string titleKey, std::string systemImage, View description,
                            View actions) {
    return make(nodes::ContentUnavailable{std::move(titleKey), std::move(systemImage),
                                          std::move(description), std::move(actions)});
}

// The label comes back as it is, so a press changes nothing in this style's tree.
ButtonStyle ButtonStyle::plain() {
    return ButtonStyle{
        [](const ButtonConfiguration& configuration) { return configuration.label; }};
}
ButtonStyle ButtonStyle::bordered() {
    // While pressed, the label and its fill fade as the platform's do.
    return ButtonStyle{[](const ButtonConfiguration& configuration) {
        const bool pressed = configuration.isPressed;
        // The padding comes before the background, so the rounded fill also covers the 7 points
        // above and below the label and the 12 at each side.
        return configuration.label.foregroundColor(system_color::tint.opacity(pressed ? 0.5 : 1))
            .padding(EdgeInsets{7, 12, 7, 12})
            .background(system_color::tint.opacity(pressed ? 0.24 : 0.15),
                        Shape::roundedRectangle(8));
    }};
}
ButtonStyle ButtonStyle::custom(Body body) {
    return ButtonStyle{std::move(body)};
}
// The style is not part of the button but is inherited, so a buttonStyle set further out reaches
// it.
View Button(View label, std::function<void()> action) {
    return make(nodes::Button{std::move(label), std::move(action)});
}

namespace nodes {

// Finds the wrapped view by whether a node type has a member named child, so a new wrapper type
// works here if it keeps that name. A stack, button or gauge gives null; a background or overlay
// gives the wrapped view, not its content. The pointer leads into the passed kind and must not
// outlive it.
const View* childOf(const Kind& kind) {
    return std::visit(
        [](const auto& node) -> const View* {
            if constexpr (requires { node.child; }) {
                return &node.child;
            } else {
                return nullptr;
            }
        },
        kind);
}

} // namespace nodes

} // namespace tovrin::ui

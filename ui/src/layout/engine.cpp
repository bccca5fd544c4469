/*
 * Turns a view tree into frames, button areas and draw commands in two walks: `size` asks down the
 * tree what each view chooses for a proposal, then `place` hands out bounds and appends commands
 * in paint order. Both walks dispatch on the node's kind and must agree on the child proposals and
 * surroundings they pass down. Answers are remembered by the addresses of node and surroundings,
 * so both have to stay alive and in place for the whole pass. `layout` and `layoutWidget` run one
 * engine per call, sizing the root before placing it.
 */
#include "layout/engine.hpp"

#include "tovrin/ui/view_query.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <type_traits>

namespace tovrin::ui::engine {
namespace {

// The match is on the exact type, so callers strip references and const with `std::decay_t` first.
template <class T, class... Kinds>
constexpr bool isAny = (std::is_same_v<T, Kinds> || ...);

// An image name is a relative path of plain segments: nothing may climb out of the image folder.
bool isSafeImageName(const std::string& name) {
    // A leading slash has to go because joining an absolute path to the image folder would replace
    // the folder altogether.
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        // The last segment has no slash after it, so the end falls back to the name's length. For
        // "icons/star" the segments are 0 to 5 and 6 to 10; the next start, 11, ends the loop.
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment(name.data() + start, end - start);
        // An empty segment comes from a doubled slash, as in "a//b".
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (const char c : segment) {
            // A backslash separates folders on some platforms, and a zero byte would end the path
            // early where it is passed on as a C string.
            if (c == '\0' || c == '\\') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

} // namespace

// Node and surroundings count by address, not by content: equal surroundings at another address
// miss the remembered answers. The lengths may be infinite, but a NaN would break the map's
// ordering.
Engine::Key Engine::key(const View& view, ProposedSize proposal, const Surroundings& around) {
    // A missing length is kept as -1: proposals are never negative.
    return {&view.node(), &around, proposal.width.value_or(-1), proposal.height.value_or(-1)};
}

double Engine::ceilToPixel(double length) const {
    // The small slack absorbs rounding errors: at a scale of 3, a product of 30.0000000001 still
    // gives 10 points rather than a pixel more.
    const double scale = pixelsPerPoint(environment_.displayScale);
    return std::ceil(length * scale - 1e-9) / scale;
}

// Sizing, placing and baselines each come through here for the same node, and must get the same
// address back to share their answers.
const Surroundings& Engine::inside(const Surroundings& around, const nodes::InheritedValues& node) {
    const auto key = std::tuple{&around, static_cast<const void*>(&node)};
    const auto found = insides_.find(key);
    if (found != insides_.end()) {
        return *found->second;
    }
    // The deque keeps its elements where they are when it grows at the end, so references and keys
    // made earlier stay valid.
    const Surroundings& made = surroundings_.emplace_back(around.with(node.values));
    insides_.emplace(key, &made);
    return made;
}

// The tree is built on the first request and then reused, so that its nodes keep their addresses
// from sizing through placing. The surroundings are part of the key because a button's look
// depends on the inherited style.
const View& Engine::expansion(const View& view, const Surroundings& around) {
    const auto key = std::tuple{&view.node(), &around};
    const auto found = expansions_.find(key);
    if (found != expansions_.end()) {
        return found->second;
    }
    View tree = std::visit(
        [&](const auto& node) -> View {
            if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ContentUnavailable>) {
                return contentUnavailableTree(node);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Button>) {
                // A button is pressed when its node is the very one the environment points at; an
                // equal button elsewhere in the tree stays unpressed.
                return buttonTree(node, around, &view.node() == environment_.pressedButton);
            } else {
                return view;
            }
        },
        view.node().kind);
    // Frames and buttons in the result point at nodes and outlive this engine, so the result is
    // given the derived tree as well. This has to come before the move below, which empties
    // `tree`.
    result_.derivedViews.push_back(tree);
    return expansions_.emplace(key, std::move(tree)).first->second;
}

// `make` runs on the first request alone, and what it captures is not part of the key: later calls
// for the same node and surroundings get the first view back, whatever their own `make` would
// build.
const View& Engine::decorated(const View& view, const Surroundings& around,
                              const std::function<View()>& make) {
    const auto key = std::tuple{&view.node(), &around};
    const auto found = decorations_.find(key);
    if (found != decorations_.end()) {
        return found->second;
    }
    View made = make();
    result_.derivedViews.push_back(made);
    return decorations_.emplace(key, std::move(made)).first->second;
}

// Placing a text with the proposal it was sized for finds the finished layout here, with no second
// wrapping. The view must hold a text node, or `std::get` throws.
TextLayout& Engine::text(const View& view, ProposedSize proposal, const Surroundings& around) {
    const Key k = key(view, proposal, around);
    const auto found = texts_.find(k);
    if (found != texts_.end()) {
        return found->second;
    }
    return texts_
        .emplace(k, layoutText(*this, std::get<nodes::Text>(view.node().kind), proposal, around))
        .first->second;
}

// Different proposals can lead to the same run, so this second store, keyed by content, spares the
// measurer repeated work. Whatever in a run changes its measurement has to be in the key. The face
// is held as a view, so its characters must outlive the pass.
const TextMeasurement& Engine::measure(const TextRun& run) {
    const Font& font = run.font.font;
    RunKey key{run.text,
               font.face,
               static_cast<int>(font.weightOverride.value_or(font.weight)),
               static_cast<int>(font.design),
               font.monospacedDigits,
               run.font.size,
               run.width.value_or(-1),
               run.maxLines,
               run.keepsWords};
    const auto found = measurements_.find(key);
    if (found != measurements_.end()) {
        return found->second;
    }
    return measurements_.emplace(std::move(key), measurer_.measure(run)).first->second;
}

// Failures are remembered too: a refused name, a file that does not open and a picture that does
// not decode each leave a null pointer, and the file is not tried again in this pass.
std::shared_ptr<const ImageBuffer> Engine::namedImage(const std::string& name) {
    const auto found = images_.find(name);
    if (found != images_.end()) {
        return found->second;
    }
    std::shared_ptr<const ImageBuffer> image;
    if (!environment_.imageFolder.empty() && isSafeImageName(name)) {
        // The extension is added here, so "icons/star" reads icons/star.png below the folder.
        std::ifstream file(environment_.imageFolder / (name + ".png"), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        // Reading through the buffer iterators leaves the stream's state alone, so `file` tells
        // whether it opened; a file with no content is caught by the second test.
        if (file && !bytes.empty()) {
            if (auto decoded = decodePNG(std::as_bytes(std::span(bytes)))) {
                image = std::make_shared<const ImageBuffer>(std::move(*decoded));
            }
        }
    }
    return images_.emplace(name, std::move(image)).first->second;
}

// Recursion goes through this function for each child, so repeated questions from a parent stop at
// the first remembered answer. A new kind of node that has no `child` fails to compile in the last
// branch until it gets its own.
Size Engine::size(const View& view, ProposedSize proposal, const Surroundings& around) {
    const Key k = key(view, proposal, around);
    if (const auto found = sizes_.find(k); found != sizes_.end()) {
        return found->second;
    }
    const Size chosen = std::visit(
        [&](const auto& node) -> Size {
            if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Empty>) {
                return {};
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Stack>) {
                return stackSize(*this, node, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Spacer>) {
                // The axis is empty here because this branch does not know of any stack around the
                // spacer.
                return spacerSize(node, proposal, std::nullopt);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Text>) {
                return text(view, proposal, around).measurement.size;
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ShapeFill>) {
                return shapeSize(node, proposal);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ImageElement>) {
                return imageSize(*this, node, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Gauge>) {
                return gaugeSize(proposal);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Progress>) {
                return progressSize(node);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ContentUnavailable,
                                       nodes::Button>) {
                return size(expansion(view, around), proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Padding>) {
                // The child is offered the padded proposal and the insets are added to its answer:
                // a child of 50 by 20 with insets of 16 all round gives 82 by 52.
                const Size child = size(node.child, paddedProposal(node, proposal), around);
                return {child.width + node.insets.leading + node.insets.trailing,
                        child.height + node.insets.top + node.insets.bottom};
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::FixedFrame>) {
                return fixedFrameSize(*this, node, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::FlexibleFrame>) {
                return flexibleFrameSize(*this, node, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::InheritedValues>) {
                return size(node.child, proposal, inside(around, node));
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Availability>) {
                // `this->` is needed because the local `chosen` being initialised hides the method
                // of that name.
                return size(this->chosen(node), proposal, around);
            } else {
                // Every other modifier takes its child's size.
                return size(node.child, proposal, around);
            }
        },
        view.node().kind);
    sizes_.emplace(k, chosen);
    return chosen;
}

// `proposal` must be the one that produced the size of `bounds`: children are sized again from it,
// and another value would give them sizes that do not fit these bounds.
void Engine::place(const View& view, Rect bounds, ProposedSize proposal,
                   const Surroundings& around) {
    // Recorded before the children are visited, so a parent's frame precedes those of its
    // descendants.
    result_.frames.push_back({&view.node(), bounds});
    const auto placeAligned = [&](const View& child, ProposedSize childProposal,
                                  Alignment alignment, const Surroundings& childAround) {
        // The child keeps its own chosen size even when that is larger than the bounds, and then
        // sticks out of them.
        const Size childSize = size(child, childProposal, childAround);
        place(child, Rect::at(aligned(childSize, bounds, alignment), childSize), childProposal,
              childAround);
    };
    std::visit(
        [&](const auto& node) {
            if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Empty, nodes::Spacer,
                                nodes::ContainerBackground>) {
                // Of these three kinds, those with a child pass their bounds on. A container
                // background draws nothing here; `layoutWidget` paints its colour.
                if constexpr (requires { node.child; }) {
                    place(node.child, bounds, proposal, around);
                }
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Stack>) {
                placeStack(*this, node, bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Text>) {
                const TextLayout& laidOut = text(view, proposal, around);
                draw(draw::Text{laidOut.run,
                                {bounds.x, bounds.y},
                                around.foreground.resolve(environment_.interfaceStyle),
                                laidOut.measurement.lines});
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ShapeFill>) {
                drawShape(*this, node, bounds, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ImageElement>) {
                placeImage(*this, node, bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Gauge>) {
                placeGauge(*this, node, bounds, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Progress>) {
                drawProgress(*this, node, bounds, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ContentUnavailable>) {
                place(expansion(view, around), bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Button>) {
                // The index is taken before the button is added, so it is the new entry's own. An
                // index stays good when a nested button makes the vector grow, where a pointer
                // might not.
                openButtons_.push_back(result_.buttons.size());
                result_.buttons.push_back({&view.node(), bounds, std::nullopt});
                place(expansion(view, around), bounds, proposal, around);
                openButtons_.pop_back();
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ContentShape>) {
                // The shape goes to the innermost open button, and a content shape outside any
                // button has no effect. Parents are placed before children, so the outermost shape
                // within a button is the one kept.
                if (!openButtons_.empty()) {
                    auto& button = result_.buttons[openButtons_.back()];
                    if (!button.contentShape) {
                        button.contentShape = outline(node.shape, bounds);
                    }
                }
                place(node.child, bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::GlassEffect>) {
                // The glass is drawn before the child, which therefore appears on top of it.
                drawGlass(*this, node, bounds);
                place(node.child, bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Availability>) {
                place(this->chosen(node), bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Padding>) {
                const ProposedSize childProposal = paddedProposal(node, proposal);
                // The size is asked for again instead of being derived from `bounds`, with the
                // same proposal as in `size`, so it is normally a remembered answer.
                const Size childSize = size(node.child, childProposal, around);
                place(node.child,
                      Rect{bounds.x + node.insets.leading, bounds.y + node.insets.top,
                           childSize.width, childSize.height},
                      childProposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::FixedFrame>) {
                placeAligned(node.child, fixedFrameProposal(node, proposal), node.alignment,
                             around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::FlexibleFrame>) {
                placeAligned(node.child, flexibleFrameProposal(node, proposal),
                             node.limits.alignment, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Background>) {
                // A background and an overlay differ in paint order alone: content first here,
                // child first below. Both offer the content the final bounds, and neither lets it
                // affect the size.
                placeAligned(node.content, ProposedSize::of(bounds.size()), node.alignment, around);
                place(node.child, bounds, proposal, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Overlay>) {
                place(node.child, bounds, proposal, around);
                placeAligned(node.content, ProposedSize::of(bounds.size()), node.alignment, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ClipShape>) {
                // Push and pop must enclose exactly the child's commands, or the clip would reach
                // the views drawn afterwards.
                draw(draw::PushClip{outline(node.shape, bounds)});
                place(node.child, bounds, proposal, around);
                draw(draw::PopClip{});
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ScaleEffect>) {
                // The anchor is a fraction of the bounds: 0.5 in a width of 100 starting at 10
                // gives 60. The scale affects drawing alone, so recorded frames and button bounds
                // stay unscaled.
                draw(draw::PushScale{node.scale,
                                     {bounds.x + node.anchor.x * bounds.width,
                                      bounds.y + node.anchor.y * bounds.height}});
                place(node.child, bounds, proposal, around);
                draw(draw::PopScale{});
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::InheritedValues>) {
                place(node.child, bounds, proposal, inside(around, node));
            } else {
                place(node.child, bounds, proposal, around);
            }
        },
        view.node().kind);
}

// `chosen` must be the size the view chose for `proposal`, since it fixes where an aligned child
// sits and serves as the answer when there is no text.
double Engine::baseline(const View& view, ProposedSize proposal, Size chosen,
                        const Surroundings& around, bool last) {
    const auto childBaseline = [&](const View& child, ProposedSize childProposal,
                                   Alignment alignment, const Surroundings& childAround) {
        const Size childSize = size(child, childProposal, childAround);
        // The box starts at 0, so the child's offset plus its own baseline is measured from the
        // top of this view.
        const Point origin = aligned(childSize, Rect{0, 0, chosen.width, chosen.height}, alignment);
        return origin.y + baseline(child, childProposal, childSize, childAround, last);
    };
    return std::visit(
        [&](const auto& node) -> double {
            if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Text>) {
                const auto& lines = text(view, proposal, around).measurement.lines;
                // A text without lines has no baseline to offer, so its bottom edge stands in.
                if (lines.empty()) {
                    return chosen.height;
                }
                return last ? lines.back().baseline : lines.front().baseline;
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Stack>) {
                return stackBaseline(*this, node, proposal, chosen, around, last);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::ContentUnavailable,
                                       nodes::Button>) {
                return baseline(expansion(view, around), proposal, chosen, around, last);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Padding>) {
                const ProposedSize childProposal = paddedProposal(node, proposal);
                // The child's baseline counts from the child's own top, which lies below this
                // view's top by the inset.
                return node.insets.top + baseline(node.child, childProposal,
                                                  size(node.child, childProposal, around), around,
                                                  last);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::FixedFrame>) {
                return childBaseline(node.child, fixedFrameProposal(node, proposal), node.alignment,
                                     around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::FlexibleFrame>) {
                return childBaseline(node.child, flexibleFrameProposal(node, proposal),
                                     node.limits.alignment, around);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::InheritedValues>) {
                return baseline(node.child, proposal, chosen, inside(around, node), last);
            } else if constexpr (isAny<std::decay_t<decltype(node)>, nodes::Availability>) {
                return baseline(this->chosen(node), proposal, chosen, around, last);
            } else if constexpr (requires { node.child; }) {
                // The remaining modifiers have the same size as their child, so its baseline needs
                // no shift. Backgrounds and overlays come through here too, and their content has
                // no say.
                return baseline(node.child, proposal, chosen, around, last);
            } else {
                return chosen.height;
            }
        },
        view.node().kind);
}

Point aligned(Size size, Rect bounds, Alignment alignment) {
    Point origin{bounds.x, bounds.y};
    switch (alignment.horizontal) {
    case HorizontalAlignment::leading:
        break;
    case HorizontalAlignment::center:
        // The difference may be negative: a width of 120 centred in 100 starts 10 before the
        // bounds and ends 10 after them.
        origin.x += (bounds.width - size.width) / 2;
        break;
    case HorizontalAlignment::trailing:
        origin.x += bounds.width - size.width;
        break;
    }
    switch (alignment.vertical) {
    case VerticalAlignment::top:
    case VerticalAlignment::firstTextBaseline:
    case VerticalAlignment::lastTextBaseline:
        break;
    case VerticalAlignment::center:
        origin.y += (bounds.height - size.height) / 2;
        break;
    case VerticalAlignment::bottom:
        origin.y += bounds.height - size.height;
        break;
    }
    return origin;
}

} // namespace tovrin::ui::engine

namespace tovrin::ui {

// The lookup goes by node address, so it needs the view that was laid out, not an equal one. A
// node placed several times answers with its first placement.
std::optional<Rect> LayoutResult::frameOf(const View& view) const {
    for (const PlacedFrame& placed : frames) {
        if (placed.node == &view.node()) {
            return placed.frame;
        }
    }
    return std::nullopt;
}

LayoutResult layout(const View& view, Size canvas, const Environment& environment,
                    const TextMeasurer& measurer) {
    LayoutResult result{canvas, {}, {}, {}, {}};
    engine::Engine pass(environment, measurer, result);
    // Both calls below must be given this same object, because its address is part of the keys
    // under which sizes are remembered.
    const Surroundings root;
    const ProposedSize proposal = ProposedSize::of(canvas);
    const Size chosen = pass.size(view, proposal, root);
    pass.place(view,
               Rect::at(engine::aligned(chosen, {0, 0, canvas.width, canvas.height}, {}), chosen),
               proposal, root);
    return result;
}

LayoutResult layoutWidget(const View& view, const WidgetMetrics& metrics,
                          const Environment& environment, const TextMeasurer& measurer) {
    LayoutResult result{metrics.size, {}, {}, {}, {}};
    // The background is found before layout starts and painted first, under all else. It covers
    // the whole widget, margins included, and the first one found wins.
    const auto backgrounds = nodesOf<nodes::ContainerBackground>(view);
    if (!backgrounds.empty()) {
        result.commands.push_back(
            draw::Fill{{ShapeKind::rectangle, {0, 0, metrics.size.width, metrics.size.height}},
                       backgrounds.front()->color.resolve(environment.interfaceStyle)});
    }
    engine::Engine pass(environment, measurer, result);
    const Surroundings root;
    const EdgeInsets& margins = metrics.contentMargins;
    // The margins cut down the space offered to the content: 170 by 170 with margins of 16 leaves
    // 138 by 138 at (16, 16). Frames keep that offset, so they are in the widget's coordinates.
    const Rect content{margins.leading, margins.top,
                       metrics.size.width - margins.leading - margins.trailing,
                       metrics.size.height - margins.top - margins.bottom};
    const ProposedSize proposal = ProposedSize::of(content.size());
    const Size chosen = pass.size(view, proposal, root);
    pass.place(view, Rect::at(engine::aligned(chosen, content, {}), chosen), proposal, root);
    return result;
}

} // namespace tovrin::ui

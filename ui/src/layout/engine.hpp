#pragma once

#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/view_node.hpp"
#include "view/surroundings.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

/// The layout engine. Terms: a parent *proposes* a size to a child (a length per axis, 0 for the
/// minimum, infinity for the maximum, nothing for the ideal); the child *chooses* its size; the
/// parent then *places* it in bounds of that size. Sizing may ask a child many times (a stack asks
/// for each child's minimum and maximum), so answers are remembered for the whole pass.
namespace tovrin::ui::engine {

/// A text laid out for one proposal: what was measured, at the size it settled on.
struct TextLayout {
    TextRun run;
    TextMeasurement measurement;
};

class Engine {
public:
    Engine(const Environment& environment, const TextMeasurer& measurer, LayoutResult& result)
        : environment_(environment), measurer_(measurer), result_(result) {}

    /// The size `view` chooses for `proposal`.
    Size size(const View& view, ProposedSize proposal, const Surroundings& around);
    /// Places `view`, which chose `bounds`' size for `proposal`: records its frame and draws it.
    void place(const View& view, Rect bounds, ProposedSize proposal, const Surroundings& around);
    /// The distance from the top of `view`'s bounds to its first (or last) text baseline; the
    /// bottom edge when it shows no text.
    double baseline(const View& view, ProposedSize proposal, Size chosen,
                    const Surroundings& around, bool last);

    /// The surroundings inside an inherited-values node, made once per pass so that their
    /// addresses identify them.
    const Surroundings& inside(const Surroundings& around, const nodes::InheritedValues& node);
    /// The primitive tree a control (button, unavailable content) stands for here.
    const View& expansion(const View& view, const Surroundings& around);
    /// `make()`'s view, made once per pass for `view` here (the gauge's styled labels).
    const View& decorated(const View& view, const Surroundings& around,
                          const std::function<View()>& make);
    TextLayout& text(const View& view, ProposedSize proposal, const Surroundings& around);
    /// The measurer's answer for `run`, asked once per pass.
    const TextMeasurement& measure(const TextRun& run);
    /// The decoded image named `name` in the image folder, or nothing.
    std::shared_ptr<const ImageBuffer> namedImage(const std::string& name);

    const Environment& environment() const { return environment_; }
    const TextMeasurer& measurer() const { return measurer_; }
    /// `length` rounded up to a whole pixel of the display scale.
    double ceilToPixel(double length) const;
    void draw(draw::Command command) { result_.commands.push_back(std::move(command)); }
    /// The branch of an availability node that this environment's system shows.
    const View& chosen(const nodes::Availability& node) const {
        return environment_.systemVersion >= node.minimum ? node.available : node.otherwise;
    }

private:
    using Key = std::tuple<const Node*, const Surroundings*, double, double>;
    static Key key(const View& view, ProposedSize proposal, const Surroundings& around);

    const Environment& environment_;
    const TextMeasurer& measurer_;
    LayoutResult& result_;
    std::map<Key, Size> sizes_;
    std::map<Key, TextLayout> texts_;
    using RunKey =
        std::tuple<std::string, std::string_view, int, int, bool, double, double, int, bool>;
    std::map<RunKey, TextMeasurement> measurements_;
    std::map<std::tuple<const Surroundings*, const void*>, const Surroundings*> insides_;
    std::deque<Surroundings> surroundings_;
    std::map<std::tuple<const Node*, const Surroundings*>, View> expansions_;
    std::map<std::tuple<const Node*, const Surroundings*>, View> decorations_;
    std::map<std::string, std::shared_ptr<const ImageBuffer>> images_;
    /// The buttons being placed now, innermost last (indices into the result's buttons).
    std::vector<std::size_t> openButtons_;
};

// One file per concept; each sizes and places its kind of node.

Size stackSize(Engine& engine, const nodes::Stack& stack, ProposedSize proposal,
               const Surroundings& around);
void placeStack(Engine& engine, const nodes::Stack& stack, Rect bounds, ProposedSize proposal,
                const Surroundings& around);
double stackBaseline(Engine& engine, const nodes::Stack& stack, ProposedSize proposal, Size chosen,
                     const Surroundings& around, bool last);

/// The gap a stack leaves between neighbours when it sets no spacing.
double defaultGap(Engine& engine, const View& before, const View& after, bool vertical,
                  const Surroundings& around);

Size spacerSize(const nodes::Spacer& spacer, ProposedSize proposal,
                std::optional<nodes::StackAxis> axis);

ProposedSize paddedProposal(const nodes::Padding& padding, ProposedSize proposal);
ProposedSize fixedFrameProposal(const nodes::FixedFrame& frame, ProposedSize proposal);
Size fixedFrameSize(Engine& engine, const nodes::FixedFrame& frame, ProposedSize proposal,
                    const Surroundings& around);
ProposedSize flexibleFrameProposal(const nodes::FlexibleFrame& frame, ProposedSize proposal);
Size flexibleFrameSize(Engine& engine, const nodes::FlexibleFrame& frame, ProposedSize proposal,
                       const Surroundings& around);

/// Lays out a text: wrapped to the offered width, as many lines as the limit and the offered
/// height allow, shrunk towards its minimum scale factor before its tail is cut.
TextLayout layoutText(Engine& engine, const nodes::Text& text, ProposedSize proposal,
                      const Surroundings& around);

Size shapeSize(const nodes::ShapeFill& shape, ProposedSize proposal);
void drawShape(Engine& engine, const nodes::ShapeFill& shape, Rect bounds,
               const Surroundings& around);
draw::Outline outline(const Shape& shape, Rect bounds);

Size imageSize(Engine& engine, const nodes::ImageElement& image, ProposedSize proposal,
               const Surroundings& around);
void placeImage(Engine& engine, const nodes::ImageElement& image, Rect bounds,
                ProposedSize proposal, const Surroundings& around);

Size gaugeSize(ProposedSize proposal);
void placeGauge(Engine& engine, const nodes::Gauge& gauge, Rect bounds, const Surroundings& around);
Size progressSize(const nodes::Progress& progress);
void drawProgress(Engine& engine, const nodes::Progress& progress, Rect bounds,
                  const Surroundings& around);
/// The stacks, texts and symbol an unavailable-content layout is made of.
View contentUnavailableTree(const nodes::ContentUnavailable& content);
/// A button's label in the inherited button style, pressed or not.
View buttonTree(const nodes::Button& button, const Surroundings& around, bool pressed);
/// Draws the platform's glass in `bounds`.
void drawGlass(Engine& engine, const nodes::GlassEffect& glass, Rect bounds);

/// Where a child of `size` sits in `bounds` under `alignment` (baselines align as tops).
Point aligned(Size size, Rect bounds, Alignment alignment);

} // namespace tovrin::ui::engine

// The gaps a stack without a spacing leaves between neighbours. Side by side, any two views are 8
// apart. One above another, a text's edge counts by its font: L is the line height and t a tenth
// of it rounded up to a whole pixel.
//   text above text   the lower font's leading, rounded up to a pixel
//   view above text   the text's descent + t
//   text above view   max(L + t - cap height, t + descent)
//   view above view   8
// Next to a spacer there is no gap. A padded or framed edge counts as a plain view.
#include "layout/engine.hpp"

#include <algorithm>

namespace tovrin::ui::engine {
namespace {

constexpr double viewGap = 8;

/// What one edge of a stack's child is: a spacer, a text in some font, or any other view.
struct Edge {
    enum class Kind { spacer, text, view } kind = Kind::view;
    ResolvedFont font;
};

Edge edgeOf(Engine& engine, const View& view, const Surroundings& around) {
    return std::visit(
        [&](const auto& node) -> Edge {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, nodes::Spacer>) {
                return {Edge::Kind::spacer, {}};
            } else if constexpr (std::is_same_v<T, nodes::Text>) {
                const Font font = around.effectiveFont();
                return {Edge::Kind::text, {font, font.pointSize(engine.environment().textSize)}};
            } else if constexpr (std::is_same_v<T, nodes::InheritedValues>) {
                return edgeOf(engine, node.child, engine.inside(around, node));
            } else if constexpr (std::is_same_v<T, nodes::Padding> ||
                                 std::is_same_v<T, nodes::FixedFrame> ||
                                 std::is_same_v<T, nodes::FlexibleFrame>) {
                return {};
            } else if constexpr (requires { node.child; }) {
                return edgeOf(engine, node.child, around);
            } else {
                return {};
            }
        },
        view.node().kind);
}

} // namespace

double defaultGap(Engine& engine, const View& before, const View& after, bool vertical,
                  const Surroundings& around) {
    const Edge upper = edgeOf(engine, before, around);
    const Edge lower = edgeOf(engine, after, around);
    if (upper.kind == Edge::Kind::spacer || lower.kind == Edge::Kind::spacer) {
        return 0;
    }
    if (!vertical) {
        return viewGap;
    }
    const auto tenth = [&](const FontMetrics& metrics) {
        return engine.ceilToPixel(0.1 * metrics.lineHeight);
    };
    if (lower.kind == Edge::Kind::text) {
        const FontMetrics metrics = engine.measurer().metrics(lower.font);
        if (upper.kind == Edge::Kind::text) {
            return engine.ceilToPixel(metrics.leading);
        }
        return metrics.descent + tenth(metrics);
    }
    if (upper.kind == Edge::Kind::text) {
        const FontMetrics metrics = engine.measurer().metrics(upper.font);
        const double t = tenth(metrics);
        return std::max(metrics.lineHeight + t - metrics.capHeight, t + metrics.descent);
    }
    return viewGap;
}

} // namespace tovrin::ui::engine

/*
 * Walks a view tree without laying it out and reports its nodes, or its texts with inherited
 * settings already applied. Both walks get their children from one function, which fixes the
 * reading order and chooses between availability branches by the environment. The text walk also
 * carries the surroundings and the numeric transition down, so a text is recorded with what its
 * ancestors set.
 */
#include "tovrin/ui/view_query.hpp"

#include "view/surroundings.hpp"

namespace tovrin::ui {
namespace {

/// The views a node holds, in reading order.
template <class Visit>
void forEachChild(const nodes::Kind& kind, const Environment& environment, Visit&& visit) {
    // Special cases stand before the general one: a background has a child member too, and the
    // last branch would visit that and miss its content. Types matching no branch, such as texts
    // and spacers, have no children.
    std::visit(
        [&](const auto& node) {
            using T = std::decay_t<decltype(node)>;
            if constexpr (std::is_same_v<T, nodes::Stack>) {
                for (const View& child : node.children) {
                    visit(child);
                }
            } else if constexpr (std::is_same_v<T, nodes::Gauge>) {
                visit(node.currentValueLabel);
                visit(node.label);
            } else if constexpr (std::is_same_v<T, nodes::ContentUnavailable>) {
                // The title is a key in the node and not a view, so textsOf does not list it.
                visit(node.description);
                visit(node.actions);
            } else if constexpr (std::is_same_v<T, nodes::Button>) {
                // The bare label is visited; the button style is not applied, so views it would
                // add do not appear.
                visit(node.label);
            } else if constexpr (std::is_same_v<T, nodes::ImageElement>) {
                if (const auto* remote = std::get_if<Image::Remote>(&node.image.source())) {
                    // No loader is asked here, so the placeholder is visited whether or not the
                    // picture has arrived.
                    visit(remote->placeholder);
                }
            } else if constexpr (std::is_same_v<T, nodes::Availability>) {
                visit(environment.systemVersion >= node.minimum ? node.available : node.otherwise);
            } else if constexpr (std::is_same_v<T, nodes::Background> ||
                                 std::is_same_v<T, nodes::Overlay>) {
                visit(node.child);
                visit(node.content);
            } else if constexpr (requires { node.child; }) {
                visit(node.child);
            }
        },
        kind);
}

void walk(const View& view, const std::function<void(const Node&)>& visit,
          const Environment& environment) {
    // Parents come before their children, so of two nested paddings the outer one is reported
    // first.
    visit(view.node());
    forEachChild(view.node().kind, environment,
                 [&](const View& child) { walk(child, visit, environment); });
}

void collectTexts(const View& view, const Surroundings& around, std::optional<bool> countsDown,
                  const Environment& environment, std::vector<TextFacts>& texts) {
    const auto& kind = view.node().kind;
    if (const auto* text = std::get_if<nodes::Text>(&kind)) {
        // A localizable text is recorded by its key, and the case change applies to that key:
        // "wins" under an upper-case setting is listed as "WINS".
        texts.push_back(TextFacts{around.shownText(text->content), text->localizable, text->table,
                                  around.effectiveFont(), around.foreground, around.lineLimit,
                                  around.minimumScaleFactor, countsDown});
        return;
    }
    if (const auto* inherited = std::get_if<nodes::InheritedValues>(&kind)) {
        collectTexts(inherited->child, around.with(inherited->values), countsDown, environment,
                     texts);
        return;
    }
    if (const auto* transition = std::get_if<nodes::NumericTextTransition>(&kind)) {
        // The transition nearest to a text replaces one set further out.
        collectTexts(transition->child, around, transition->countsDown, environment, texts);
        return;
    }
    forEachChild(kind, environment, [&](const View& child) {
        collectTexts(child, around, countsDown, environment, texts);
    });
}

} // namespace

void forEachNode(const View& view, const std::function<void(const Node&)>& visit,
                 const Environment& environment) {
    walk(view, visit, environment);
}

std::vector<TextFacts> textsOf(const View& view, const Environment& environment) {
    std::vector<TextFacts> texts;
    collectTexts(view, Surroundings{}, std::nullopt, environment, texts);
    return texts;
}

} // namespace tovrin::ui

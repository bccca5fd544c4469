/*
 * Finds the button a point hits in a laid-out view tree, taps or presses it, runs changes under an
 * animation, and works out which feedback a new tree sets off. Tapping and pressing share one hit
 * test; a tap runs the button's action, while a press lays the tree out again with that button
 * marked. The current animation sits in a per-thread slot that is set while a change runs.
 */
#include "tovrin/ui/interaction.hpp"

#include "tovrin/ui/view_query.hpp"

#include <cmath>

namespace tovrin::ui {
namespace {

thread_local std::optional<Motion> animationInProgress;

// Half-open on both axes: a rect from 0 to 10 holds 0 but not 10, so two frames that touch do not
// both claim the shared edge.
bool contains(const Rect& rect, Point point) {
    return point.x >= rect.x && point.x < rect.maxX() && point.y >= rect.y && point.y < rect.maxY();
}

/// Whether `point` lies inside `outline` (rounded corners taken as circular).
bool inside(const draw::Outline& outline, Point point) {
    const Rect& r = outline.rect;
    if (!contains(r, point)) {
        return false;
    }
    double radius = 0;
    switch (outline.kind) {
    case ShapeKind::rectangle:
        return true;
    case ShapeKind::circle: {
        const double half = std::min(r.width, r.height) / 2;
        return std::hypot(point.x - r.center().x, point.y - r.center().y) <= half;
    }
    case ShapeKind::capsule:
        radius = std::min(r.width, r.height) / 2;
        break;
    case ShapeKind::roundedRectangle:
        radius = std::min(outline.cornerRadius, std::min(r.width, r.height) / 2);
        break;
    }
    // The nearest point of the rect left after taking the radius off each side. In a 100 by 40
    // capsule the radius is 20, so (1, 1) is measured from (20, 20), is about 26.9 away and
    // misses. The radius is capped at half the shorter side because clamp needs its lower bound
    // not to exceed the upper.
    const double x = std::clamp(point.x, r.x + radius, r.maxX() - radius);
    const double y = std::clamp(point.y, r.y + radius, r.maxY() - radius);
    return std::hypot(point.x - x, point.y - y) <= radius;
}

} // namespace

void withAnimation(Motion motion, const std::function<void()>& change) {
    const std::optional<Motion> outer = animationInProgress;
    animationInProgress = motion;
    // A destructor puts the outer motion back even when the change throws, so nested calls unwind
    // correctly.
    struct Restore {
        std::optional<Motion> outer;
        ~Restore() { animationInProgress = outer; }
    } restore{outer};
    change();
}

std::optional<Motion> currentAnimation() {
    return animationInProgress;
}

const PlacedButton* buttonAt(const LayoutResult& laidOut, Point point) {
    // Searching from the back lets the button placed last win where several overlap.
    for (auto button = laidOut.buttons.rbegin(); button != laidOut.buttons.rend(); ++button) {
        const bool hit = button->contentShape ? inside(*button->contentShape, point)
                                              : contains(button->frame, point);
        if (hit) {
            return &*button;
        }
    }
    return nullptr;
}

// The result tells whether a button was hit, not whether anything ran: a button with an empty
// action still gives true.
bool tap(const LayoutResult& laidOut, Point point) {
    const PlacedButton* button = buttonAt(laidOut, point);
    if (button == nullptr) {
        return false;
    }
    const auto& action = std::get<nodes::Button>(button->node->kind).action;
    if (action) {
        action();
    }
    return true;
}

LayoutResult layoutPressed(const View& view, Size canvas, const Environment& environment,
                           const TextMeasurer& measurer, Point point) {
    const LayoutResult released = layout(view, canvas, environment, measurer);
    Environment pressed = environment;
    const PlacedButton* button = buttonAt(released, point);
    // A miss clears any pressed button the caller's environment already had.
    pressed.pressedButton = button != nullptr ? button->node : nullptr;
    return layout(view, canvas, pressed, measurer);
}

std::vector<FeedbackObserver::Event> FeedbackObserver::observe(const View& tree) {
    std::vector<std::string> triggers;
    for (const nodes::SelectionFeedback* feedback : nodesOf<nodes::SelectionFeedback>(tree)) {
        triggers.push_back(feedback->trigger);
    }
    std::vector<Event> played;
    // Triggers are matched by position, and the first call merely records them. Going from [a, b]
    // to [a, c, d] plays b to c; d has no predecessor and plays nothing.
    if (triggers_) {
        for (std::size_t i = 0; i < triggers.size() && i < triggers_->size(); ++i) {
            if (triggers[i] != (*triggers_)[i]) {
                played.push_back({(*triggers_)[i], triggers[i]});
            }
        }
    }
    triggers_ = std::move(triggers);
    events_.insert(events_.end(), played.begin(), played.end());
    return played;
}

} // namespace tovrin::ui

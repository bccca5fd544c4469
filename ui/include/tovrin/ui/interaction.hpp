#pragma once

#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/motion.hpp"
#include "tovrin/ui/view.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

/// How views are used, as the host and tests drive them: bindings that views write, taps on
/// buttons, the pressed state, the animation a change is made in, and the feedback a change plays.
namespace tovrin::ui {

/// A two-way binding: reads and writes a value that lives with its owner.
template <class Value>
struct Binding {
    std::function<Value()> get;
    std::function<void(Value)> set;

    /// A binding to `value`, which must outlive it.
    static Binding to(Value& value) {
        return {[&value] { return value; }, [&value](Value next) { value = std::move(next); }};
    }
};

/// Runs `change` so that everything it changes animates with `motion`; `currentAnimation()` tells
/// it apart while it runs. Nested calls restore the outer animation afterwards.
void withAnimation(Motion motion, const std::function<void()>& change);
/// The animation of the change being made now on this thread, or nothing outside `withAnimation`.
std::optional<Motion> currentAnimation();

/// The button a tap at `point` reaches: the last placed (innermost, frontmost) button whose frame
/// holds the point, inside its content shape when it has one; nothing when none does.
const PlacedButton* buttonAt(const LayoutResult& laidOut, Point point);
/// Taps at `point`: runs the action of the button there. False when no button is there.
bool tap(const LayoutResult& laidOut, Point point);
/// Lays `view` out again with a finger down at `point`: the button there is drawn pressed.
LayoutResult layoutPressed(const View& view, Size canvas, const Environment& environment,
                           const TextMeasurer& measurer, Point point);

/// The selection feedback a tree plays, seen from one version of a tree to the next: feedback nodes
/// are matched by their order in the tree, and one whose trigger changed plays once.
class FeedbackObserver {
public:
    struct Event {
        std::string previousTrigger;
        std::string trigger;
    };
    /// The feedback that showing `tree` after the previously observed one plays (none for the
    /// first tree).
    std::vector<Event> observe(const View& tree);
    /// Every event observed so far.
    const std::vector<Event>& events() const { return events_; }

private:
    std::optional<std::vector<std::string>> triggers_;
    std::vector<Event> events_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop

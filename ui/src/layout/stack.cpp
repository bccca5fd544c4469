// Stacks: one algorithm for both axes, and the depth stack.
//
// Along its major axis a stack offers each child an equal share of what is left, in order of
// layout priority (highest first) and, within one priority, least flexible first (flexibility is a
// child's length at an infinite offer less its length at zero). The minimums of lower priorities
// are held back until their turn. Spacers have the lowest priority, so they get what is left over.
#include "layout/engine.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tovrin::ui::engine {
namespace {

// Measures and places horizontal, vertical and depth stacks. The work is done in arrange, which
// drops empty children and settles proposals, sizes, gaps and the total; childFrames then turns
// that into rectangles. Measuring, placing and asking for a baseline each run arrange afresh and
// keep nothing between calls, so a stack is placed as it was measured only if it gets the same
// proposal and surroundings.
constexpr double spacerPriority = -infinity;

// The result of arrange. Children, proposals and sizes run parallel, one entry per child. The
// child pointers refer into the stack's own list, so the stack must outlive this and stay
// unchanged meanwhile.
struct Arrangement {
    std::vector<const View*> children;
    // The proposal behind each entry in sizes. Placement and baselines must use this one, or a
    // child could lay itself out differently from how it was measured.
    std::vector<ProposedSize> proposals;
    std::vector<Size> sizes;
    std::vector<double> gaps; ///< gaps[i] is before children[i + 1]
    Size size;
    // Distance from the stack's top to the shared baseline; it stays 0 for other stacks.
    double aboveBaseline = 0; ///< horizontal stacks aligned on baselines
};

bool isVertical(const nodes::Stack& stack) {
    return stack.axis == nodes::StackAxis::vertical;
}
double major(Size size, bool vertical) {
    return vertical ? size.height : size.width;
}
double minor(Size size, bool vertical) {
    return vertical ? size.width : size.height;
}

/// A child's layout priority: the outermost one set on it, through the modifiers around it
/// (padding, frames, backgrounds, ...), but not from inside a stack or any other element.
double priorityOf(const Engine& engine, const View& child) {
    // Only a bare spacer is caught here. One wrapped in modifiers goes through the loop below and
    // gets the priority set on it, or 0.
    if (std::holds_alternative<nodes::Spacer>(child.node().kind)) {
        return spacerPriority;
    }
    const View* view = &child;
    while (view != nullptr) {
        const nodes::Kind& kind = view->node().kind;
        if (const auto* priority = std::get_if<nodes::LayoutPriority>(&kind)) {
            return priority->priority;
        }
        // A conditional node counts as the branch the engine picks, so the search goes on inside
        // that branch.
        if (const auto* availability = std::get_if<nodes::Availability>(&kind)) {
            view = &engine.chosen(*availability);
        } else {
            view = nodes::childOf(kind);
        }
    }
    return 0;
}

Size childSize(Engine& engine, const View& child, ProposedSize proposal, const Surroundings& around,
               nodes::StackAxis axis) {
    // A spacer has to know the stack's axis, which engine.size is not given, so it is measured
    // directly.
    if (const auto* spacer = std::get_if<nodes::Spacer>(&child.node().kind)) {
        return spacerSize(*spacer, proposal, axis);
    }
    return engine.size(child, proposal, around);
}

bool alignsBaselines(const nodes::Stack& stack) {
    return stack.axis == nodes::StackAxis::horizontal &&
           (stack.alignment.vertical == VerticalAlignment::firstTextBaseline ||
            stack.alignment.vertical == VerticalAlignment::lastTextBaseline);
}

Arrangement arrange(Engine& engine, const nodes::Stack& stack, ProposedSize proposal,
                    const Surroundings& around) {
    Arrangement arrangement;
    for (const View& child : stack.children) {
        // Dropping empty children before the gaps are computed means they add no spacing: a,
        // empty, b has one gap, not two.
        if (!std::holds_alternative<nodes::Empty>(child.node().kind)) {
            arrangement.children.push_back(&child);
        }
    }
    const std::size_t count = arrangement.children.size();
    // A depth stack keeps these proposals as they are; the other axes overwrite them through
    // sizeAt.
    arrangement.proposals.assign(count, proposal);
    arrangement.sizes.resize(count);

    if (stack.axis == nodes::StackAxis::depth) {
        double topPriority = -infinity;
        for (const View* child : arrangement.children) {
            topPriority = std::max(topPriority, priorityOf(engine, *child));
        }
        for (std::size_t i = 0; i < count; ++i) {
            arrangement.sizes[i] =
                childSize(engine, *arrangement.children[i], proposal, around, stack.axis);
            // Only children of the highest priority shape the stack; the others are measured but
            // may stick out. With 50 by 20 at priority 1 and 80 by 80 at priority 0, the stack is
            // 50 by 20.
            if (priorityOf(engine, *arrangement.children[i]) == topPriority) {
                arrangement.size.width =
                    std::max(arrangement.size.width, arrangement.sizes[i].width);
                arrangement.size.height =
                    std::max(arrangement.size.height, arrangement.sizes[i].height);
            }
        }
        return arrangement;
    }

    const bool vertical = isVertical(stack);
    for (std::size_t i = 1; i < count; ++i) {
        // A given spacing applies next to spacers too, where defaultGap would give 0. The argument
        // of value_or is evaluated either way, so defaultGap runs even when its result is dropped.
        arrangement.gaps.push_back(stack.spacing.value_or(defaultGap(
            engine, *arrangement.children[i - 1], *arrangement.children[i], vertical, around)));
    }
    const double internal = std::accumulate(arrangement.gaps.begin(), arrangement.gaps.end(), 0.0);
    const std::optional<double> offered = vertical ? proposal.height : proposal.width;
    const auto offer = [&](std::optional<double> length) {
        return vertical ? ProposedSize{proposal.width, length}
                        : ProposedSize{length, proposal.height};
    };
    // Stores the proposal and size of child i together and returns its major length. A later call
    // replaces both, so the last one for a child is what counts.
    const auto sizeAt = [&](std::size_t i, std::optional<double> length) {
        arrangement.proposals[i] = offer(length);
        arrangement.sizes[i] = childSize(engine, *arrangement.children[i], arrangement.proposals[i],
                                         around, stack.axis);
        return major(arrangement.sizes[i], vertical);
    };

    // With no offer there is nothing to share out, so each child picks its own length.
    if (!offered) {
        for (std::size_t i = 0; i < count; ++i) {
            sizeAt(i, std::nullopt);
        }
    } else {
        struct Entry {
            std::size_t index;
            double priority;
            double minimum;
            double flexibility;
        };
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < count; ++i) {
            // These two probes also overwrite the stored proposal and size; the sharing loop below
            // must therefore size every entry again.
            const double minimum = sizeAt(i, 0.0);
            const double maximum = sizeAt(i, infinity);
            // An infinite maximum is handled apart because infinity less an infinite minimum is
            // NaN, which would break the ordering of the sort.
            entries.push_back({i, priorityOf(engine, *arrangement.children[i]), minimum,
                               std::isinf(maximum) ? infinity : maximum - minimum});
        }
        // Highest priority first; within one, least flexible first, and between two infinitely
        // flexible children the one with the larger minimum.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.priority != b.priority) {
                return a.priority > b.priority;
            }
            // Offered 100, children with minimums 80 and 10 fit if the larger goes first: it is
            // offered 50, takes 80 and leaves 20. The other way round, the smaller could take 50
            // and the total reach 130.
            if (std::isinf(a.flexibility) && std::isinf(b.flexibility)) {
                return a.minimum > b.minimum;
            }
            return a.flexibility < b.flexibility;
        });
        double available = *offered - internal;
        // The front entry has the highest priority after the sort. With 100 offered, no gaps and a
        // lower child of minimum 30, the first group shares 70.
        for (const Entry& entry : entries) {
            if (entry.priority < entries.front().priority) {
                available -= entry.minimum;
            }
        }
        for (std::size_t first = 0; first < entries.size();) {
            std::size_t end = first;
            while (end < entries.size() && entries[end].priority == entries[first].priority) {
                ++end;
            }
            // The first group's minimums were never held back, so only later groups get theirs
            // returned. If the first group took 60 of those 70, the next has 10 + 30 = 40.
            if (first > 0) {
                for (std::size_t i = first; i < end; ++i) {
                    available += entries[i].minimum;
                }
            }
            for (std::size_t i = first; i < end; ++i) {
                // The share is recomputed after each child, so what one leaves goes to the rest:
                // of 90 for three, a child taking 10 leaves 40 each for the other two. Overdrawn
                // space gives a share of 0.
                const double share = std::max(available / static_cast<double>(end - i), 0.0);
                const double length = sizeAt(entries[i].index, share);
                // Once the space is infinite it stays so; subtracting an infinite length from it
                // would give NaN.
                if (std::isfinite(available)) {
                    available -= length;
                }
            }
            first = end;
        }
    }

    double total = internal;
    double minorLength = 0;
    double below = 0;
    const bool baselines = alignsBaselines(stack);
    const bool last = stack.alignment.vertical == VerticalAlignment::lastTextBaseline;
    for (std::size_t i = 0; i < count; ++i) {
        total += major(arrangement.sizes[i], vertical);
        if (baselines) {
            const double baseline =
                engine.baseline(*arrangement.children[i], arrangement.proposals[i],
                                arrangement.sizes[i], around, last);
            arrangement.aboveBaseline = std::max(arrangement.aboveBaseline, baseline);
            // The deepest part below the baseline may belong to another child than the highest
            // part above it. Two children 20 high with baselines at 15 and 5 need 15 + 15 = 30.
            below = std::max(below, arrangement.sizes[i].height - baseline);
        } else {
            minorLength = std::max(minorLength, minor(arrangement.sizes[i], vertical));
        }
    }
    if (baselines) {
        minorLength = arrangement.aboveBaseline + below;
    }
    arrangement.size = vertical ? Size{minorLength, total} : Size{total, minorLength};
    return arrangement;
}

/// Where each child goes when the stack is placed in `bounds`.
std::vector<Rect> childFrames(Engine& engine, const nodes::Stack& stack,
                              const Arrangement& arrangement, Rect bounds,
                              const Surroundings& around) {
    std::vector<Rect> frames;
    if (stack.axis == nodes::StackAxis::depth) {
        for (const Size& size : arrangement.sizes) {
            frames.push_back(Rect::at(aligned(size, bounds, stack.alignment), size));
        }
        return frames;
    }
    const bool vertical = isVertical(stack);
    const bool baselines = alignsBaselines(stack);
    const bool last = stack.alignment.vertical == VerticalAlignment::lastTextBaseline;
    // Children are packed from the leading or top edge, so bounds longer than the total leave
    // their surplus at the end.
    double position = vertical ? bounds.y : bounds.x;
    for (std::size_t i = 0; i < arrangement.sizes.size(); ++i) {
        const Size size = arrangement.sizes[i];
        Rect frame{0, 0, size.width, size.height};
        if (vertical) {
            frame.y = position;
            frame.x = aligned(size, bounds, Alignment{stack.alignment.horizontal}).x;
        } else {
            frame.x = position;
            // Each child is lowered until its baseline meets the shared one: with the shared
            // baseline at 15, a child whose own is at 5 starts 10 down.
            frame.y =
                baselines
                    ? bounds.y + arrangement.aboveBaseline -
                          engine.baseline(*arrangement.children[i], arrangement.proposals[i], size,
                                          around, last)
                    : aligned(size, bounds,
                              Alignment{HorizontalAlignment::center, stack.alignment.vertical})
                          .y;
        }
        // There is one gap fewer than there are children, so nothing is added after the last.
        position +=
            major(size, vertical) + (i < arrangement.gaps.size() ? arrangement.gaps[i] : 0.0);
        frames.push_back(frame);
    }
    return frames;
}

} // namespace

Size spacerSize(const nodes::Spacer& spacer, ProposedSize proposal,
                std::optional<nodes::StackAxis> axis) {
    const double minimum = spacer.minLength.value_or(8);
    const auto grow = [&](std::optional<double> offered) {
        // An offer below the minimum is raised to it, so a spacer offered 3 with no minimum of its
        // own still takes 8.
        return std::max(offered.value_or(minimum), minimum);
    };
    if (axis == nodes::StackAxis::vertical) {
        // Zero across the axis keeps a spacer from widening the stack.
        return {0, grow(proposal.height)};
    }
    if (axis == nodes::StackAxis::horizontal) {
        return {grow(proposal.width), 0};
    }
    // Outside a stack a spacer grows along both axes.
    return {grow(proposal.width), grow(proposal.height)};
}

Size stackSize(Engine& engine, const nodes::Stack& stack, ProposedSize proposal,
               const Surroundings& around) {
    return arrange(engine, stack, proposal, around).size;
}

void placeStack(Engine& engine, const nodes::Stack& stack, Rect bounds, ProposedSize proposal,
                const Surroundings& around) {
    // Arranged from the proposal and not from the bounds, so the children get the lengths the
    // stack was measured with; the bounds only position them.
    const Arrangement arrangement = arrange(engine, stack, proposal, around);
    const std::vector<Rect> frames = childFrames(engine, stack, arrangement, bounds, around);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine.place(*arrangement.children[i], frames[i], arrangement.proposals[i], around);
    }
}

double stackBaseline(Engine& engine, const nodes::Stack& stack, ProposedSize proposal, Size chosen,
                     const Surroundings& around, bool last) {
    const Arrangement arrangement = arrange(engine, stack, proposal, around);
    if (arrangement.children.empty()) {
        // With no children there is no text to align to, so the bottom edge serves as the
        // baseline.
        return chosen.height;
    }
    // Placing at the origin makes each frame's y a distance from the stack's own top.
    const std::vector<Rect> frames =
        childFrames(engine, stack, arrangement, Rect{0, 0, chosen.width, chosen.height}, around);
    // The first or last child decides by its position in the list, whatever the axis. The empty
    // case has returned already, so the index is valid.
    const std::size_t i = last ? frames.size() - 1 : 0;
    return frames[i].y + engine.baseline(*arrangement.children[i], arrangement.proposals[i],
                                         arrangement.sizes[i], around, last);
}

} // namespace tovrin::ui::engine

// Padding and frames.
//
// Padding offers its child what is offered less the insets and is the child's size plus them.
// A fixed frame fixes each dimension it gives (and offers it to the child); a missing one passes
// the offer through and takes the child's length. A flexible frame works per axis: with an offer
// and both bounds it is the offer clamped, without asking the child; without an offer but with an
// ideal it is the ideal; otherwise it offers the child the offer (or ideal) clamped and bounds the
// child's answer: both bounds clamp it, a minimum alone gives max(min(offer, child), minimum) and
// a maximum alone min(max(offer, child), maximum).
#include "layout/engine.hpp"

#include <algorithm>

namespace tovrin::ui::engine {
namespace {

std::optional<double> inset(std::optional<double> length, double insets) {
    if (!length) {
        return std::nullopt;
    }
    return std::max(*length - insets, 0.0);
}

struct AxisLimits {
    std::optional<double> minimum;
    std::optional<double> ideal;
    std::optional<double> maximum;
};

double clamp(double length, const AxisLimits& limits) {
    if (limits.maximum) {
        length = std::min(length, *limits.maximum);
    }
    if (limits.minimum) {
        length = std::max(length, *limits.minimum);
    }
    return length;
}

std::optional<double> childOffer(std::optional<double> offered, const AxisLimits& limits) {
    const std::optional<double> length = offered ? offered : limits.ideal;
    if (!length) {
        return std::nullopt;
    }
    return clamp(*length, limits);
}

/// Whether the frame's length on this axis is settled without asking the child.
bool settledAlone(std::optional<double> offered, const AxisLimits& limits) {
    return (offered && limits.minimum && limits.maximum) || (!offered && limits.ideal);
}

double axisLength(std::optional<double> offered, const AxisLimits& limits, double child) {
    if (offered && limits.minimum && limits.maximum) {
        return clamp(*offered, limits);
    }
    if (!offered && limits.ideal) {
        return *limits.ideal;
    }
    const std::optional<double> c = childOffer(offered, limits);
    if (limits.minimum && limits.maximum) {
        return clamp(child, limits);
    }
    if (limits.minimum) {
        return std::max(std::min(c.value_or(infinity), child), *limits.minimum);
    }
    if (limits.maximum) {
        return std::min(std::max(c.value_or(-infinity), child), *limits.maximum);
    }
    return child;
}

AxisLimits horizontal(const FrameLimits& limits) {
    return {limits.minWidth, limits.idealWidth, limits.maxWidth};
}
AxisLimits vertical(const FrameLimits& limits) {
    return {limits.minHeight, limits.idealHeight, limits.maxHeight};
}

} // namespace

ProposedSize paddedProposal(const nodes::Padding& padding, ProposedSize proposal) {
    return {inset(proposal.width, padding.insets.leading + padding.insets.trailing),
            inset(proposal.height, padding.insets.top + padding.insets.bottom)};
}

ProposedSize fixedFrameProposal(const nodes::FixedFrame& frame, ProposedSize proposal) {
    return {frame.width ? frame.width : proposal.width,
            frame.height ? frame.height : proposal.height};
}

Size fixedFrameSize(Engine& engine, const nodes::FixedFrame& frame, ProposedSize proposal,
                    const Surroundings& around) {
    if (frame.width && frame.height) {
        return {*frame.width, *frame.height};
    }
    const Size child = engine.size(frame.child, fixedFrameProposal(frame, proposal), around);
    return {frame.width.value_or(child.width), frame.height.value_or(child.height)};
}

ProposedSize flexibleFrameProposal(const nodes::FlexibleFrame& frame, ProposedSize proposal) {
    return {childOffer(proposal.width, horizontal(frame.limits)),
            childOffer(proposal.height, vertical(frame.limits))};
}

Size flexibleFrameSize(Engine& engine, const nodes::FlexibleFrame& frame, ProposedSize proposal,
                       const Surroundings& around) {
    const AxisLimits across = horizontal(frame.limits);
    const AxisLimits down = vertical(frame.limits);
    Size child;
    if (!settledAlone(proposal.width, across) || !settledAlone(proposal.height, down)) {
        child = engine.size(frame.child, flexibleFrameProposal(frame, proposal), around);
    }
    return {axisLength(proposal.width, across, child.width),
            axisLength(proposal.height, down, child.height)};
}

} // namespace tovrin::ui::engine

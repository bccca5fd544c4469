// Text: wrapped to the offered width, as many lines as its limit and the offered height allow.
// A text that may shrink (minimum scale factor below 1) and does not fit — lines would be left
// out or cut, or a word would have to be broken — takes the largest size between its factor and
// full size at which it fits; when even the smallest does not fit, it is laid out at the smallest
// and its tail is cut.
#include "layout/engine.hpp"
#include "tovrin/ui/strings.hpp"

#include <algorithm>
#include <cmath>

namespace tovrin::ui::engine {
namespace {

// The halvings of the search for the size that fits: the result is within 1/512 of the range.
constexpr int searchSteps = 9;

bool fitsWidth(const TextMeasurement& measurement) {
    return !measurement.truncated && !measurement.wordTooWide;
}

} // namespace

TextLayout layoutText(Engine& engine, const nodes::Text& text, ProposedSize proposal,
                      const Surroundings& around) {
    const Font font = around.effectiveFont();
    const double fullSize = font.pointSize(engine.environment().textSize);
    const std::string shown = around.shownText(
        text.localizable ? StringTable::lookup(text.content, text.table) : text.content);
    std::optional<double> width;
    if (proposal.width && std::isfinite(*proposal.width)) {
        width = std::max(*proposal.width, 0.0);
    }
    const auto attempt = [&](double scale, bool keepsWords) {
        TextRun run{shown, ResolvedFont{font, fullSize * scale}, width,
                    around.lineLimit.value_or(0), keepsWords};
        if (width && proposal.height && std::isfinite(*proposal.height)) {
            const double lineHeight = engine.measurer().metrics(run.font).lineHeight;
            const int fitting =
                std::max(1, static_cast<int>(std::floor(*proposal.height / lineHeight + 1e-6)));
            run.maxLines = run.maxLines > 0 ? std::min(run.maxLines, fitting) : fitting;
        }
        TextMeasurement measurement = engine.measure(run);
        return TextLayout{std::move(run), std::move(measurement)};
    };

    const double smallest = std::clamp(around.minimumScaleFactor, 0.01, 1.0);
    if (smallest >= 1 || !width) {
        return attempt(1, false);
    }
    // A text that may shrink also shrinks to the offered height: one line taller than the offer
    // does not fit.
    const auto fits = [&](const TextMeasurement& measurement) {
        return fitsWidth(measurement) && (!proposal.height || !std::isfinite(*proposal.height) ||
                                          measurement.size.height <= *proposal.height + 1e-6);
    };
    TextLayout full = attempt(1, true);
    if (fits(full.measurement)) {
        return full;
    }
    TextLayout best = attempt(smallest, true);
    if (!fits(best.measurement)) {
        return attempt(smallest, false);
    }
    double low = smallest;
    double high = 1;
    // A text's width grows in proportion to its size, so the scale at which its widest unbroken
    // line meets the width is the first guess; the search below only refines it.
    const double natural =
        engine.measure(TextRun{shown, ResolvedFont{font, fullSize}, std::nullopt, 0, true})
            .size.width;
    if (natural > *width) {
        const double guess = std::max(*width / natural * (1 - 1e-9), smallest);
        TextLayout candidate = attempt(guess, true);
        if (fits(candidate.measurement)) {
            low = guess;
            best = std::move(candidate);
            // A larger size would make the unbroken line wider than the width.
            if (full.measurement.lines.size() <= 1) {
                return best;
            }
        } else {
            high = guess;
        }
    }
    for (int step = 0; step < searchSteps; ++step) {
        const double middle = (low + high) / 2;
        TextLayout candidate = attempt(middle, true);
        if (fits(candidate.measurement)) {
            low = middle;
            best = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return best;
}

} // namespace tovrin::ui::engine

// The UI kit's speed on a widget: laying out the small server card, and laying it out and drawing
// it to a PNG at 3×, the scale of the reference phone. After the benchmarks it prints each figure.

#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace tovrin::ui;

/// The small home-screen widget's canvas, as the widget host gives it.
constexpr WidgetMetrics smallWidget{{158, 158}, EdgeInsets::all(16)};

// The faces are loaded on the first call and kept until the process ends, so later calls only
// return the same library by reference.
const FontLibrary& fonts() {
    static const FontLibrary library = *FontLibrary::load(FontLibrary::defaultFaceFolder());
    return library;
}

/// A widget-sized tree: the small card of the server widget, with a count that has to shrink.
View serverCard(const std::string& count) {
    // The canvas is 158 points with 16 taken off each side, which leaves 126 for this stack. The
    // count starts at 44 points and may shrink to 0.6 of that, 26.4, before it no longer fits.
    return VStack(
               {.alignment = HorizontalAlignment::leading, .spacing = 6},
               {
                   HStack(
                       {.spacing = 6},
                       {
                           Shape::circle().fill(Palette::win).frame(7, 7),
                           Text::verbatim("TOVRIN")
                               .font(Font::system(TextStyle::caption).withWeight(FontWeight::heavy))
                               .foregroundColor(Palette::accent),
                           Spacer(),
                       }),
                   Spacer(),
                   Text::verbatim(count)
                       .font(Font::system(44, FontWeight::bold, FontDesign::monospaced))
                       .foregroundColor(Palette::text)
                       .minimumScaleFactor(0.6)
                       .numericTextTransition(),
                   Text::localized("online now")
                       .font(Font::system(TextStyle::caption))
                       .foregroundColor(Palette::text2),
               })
        .containerBackground(Palette::background);
}

// Only the display scale is set; the rest of the environment keeps its defaults.
Environment phone() {
    Environment environment;
    environment.displayScale = DisplayScale::x3;
    return environment;
}

void layoutWidgetCard(benchmark::State& state) {
    // The tree is built once, before the loop, so its construction is not timed. The call to
    // phone() inside the loop is.
    const View card = serverCard("12873");
    for (auto _ : state) {
        LayoutResult laidOut = layoutWidget(card, smallWidget, phone(), fonts());
        // Nothing reads the result, so without this the compiler could drop the work being
        // measured.
        benchmark::DoNotOptimize(laidOut);
    }
}
BENCHMARK(layoutWidgetCard)->Unit(benchmark::kMicrosecond);

void renderWidgetCardPNG3x(benchmark::State& state) {
    const View card = serverCard("12873");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Layout is repeated in each iteration, so this time covers layout and drawing together.
        // That is why printFigures can divide it by the time of layout alone.
        const LayoutResult laidOut = layoutWidget(card, smallWidget, phone(), fonts());
        auto png = renderPNG(laidOut, DisplayScale::x3, fonts());
        if (!png) {
            // The error marks the run, and FigureReporter then keeps no figure for it.
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(png.error().c_str());
            break;
        }
        bytes = png->size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(renderWidgetCardPNG3x)->Unit(benchmark::kMillisecond);

/// Keeps each benchmark's time per iteration, so that the figures can be printed after the table.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                // The adjusted time comes in the run's own unit, so it is brought to nanoseconds
                // here: 2.5 ms becomes 2.5 × 1e6 = 2,500,000. A later run of the same name
                // replaces the earlier one.
                nanoseconds_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond   ? 1e6
                                                 : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                                            : 1);
            }
        }
    }
    void printFigures() const {
        // A benchmark that was filtered out or failed has no entry, and its line is left out. A
        // layout of 167,000 ns prints as 167.0 us and 0.0100x of a frame.
        if (const auto found = nanoseconds_.find("layoutWidgetCard"); found != nanoseconds_.end()) {
            std::printf("ui layout of a small widget: %.1f us (%.4fx a 60 Hz frame of 16.7 ms; "
                        "goal: at most 1x)\n",
                        found->second / 1e3, found->second / 16.7e6);
        }
        if (const auto found = nanoseconds_.find("renderWidgetCardPNG3x");
            found != nanoseconds_.end()) {
            // The ratio needs both benchmarks: 5,000,000 ns against 200,000 ns gives 25.0x. When
            // the layout was not measured it prints 0.0x.
            const auto layout = nanoseconds_.find("layoutWidgetCard");
            std::printf("ui layout and PNG of a small widget at 3x: %.2f ms (%.1fx the layout "
                        "alone; no goal of its own)\n",
                        found->second / 1e6,
                        layout != nanoseconds_.end() ? found->second / layout->second : 0.0);
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    // The BENCHMARK macros registered both functions before main began. The reporter fills during
    // this call, so the figures can only be printed after it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printFigures();
    benchmark::Shutdown();
}

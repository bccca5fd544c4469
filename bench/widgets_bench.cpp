// The cost of drawing each widget in each of its families as the host does: the descriptor's
// content laid out for the family and drawn to a PNG at 3×, the scale of the reference phone.
// After the benchmarks it prints each figure.

#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace tovrin;
using namespace tovrin::widgets;

// Loaded once, on the first call, and shared by every benchmark here.
const ui::FontLibrary& fonts() {
    static const ui::FontLibrary library =
        *ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    return library;
}

// Apart from the time of the entry the values are constants, so each run draws the same status.
ServerEntry serverEntry() {
    NetworkStatus status;
    status.online = 12873;
    status.maxPlayers = 20000;
    status.version = "1.21.50";
    status.address = "play.tovrin.example";
    return {now(), status};
}

PlayerEntry playerEntry() {
    PlayerProfile profile;
    profile.player.name = "Steve";
    profile.player.rank.color = "#55FF55";
    profile.ranked.elo = 1480;
    profile.ranked.place = 12;
    profile.ranked.wins = 30;
    profile.ranked.losses = 9;
    auto head = std::make_shared<ui::ImageBuffer>();
    head->width = head->height = 64;
    // Four bytes for each of the 64 × 64 pixels make 16,384, all of them 180, so the head is one
    // even colour. The size must agree with the width and height set above.
    head->rgba.assign(64 * 64 * 4, 180);
    return {now(), "Steve", profile, head};
}

// Times layout and drawing together for content the caller has already built. The scale is passed
// twice, in the environment for layout and to renderPNG for drawing, and the two must stay equal.
void renderPNG3x(benchmark::State& state, const ui::View& content, WidgetFamily family) {
    ui::Environment environment;
    environment.displayScale = ui::DisplayScale::x3;
    for (auto _ : state) {
        const auto laidOut = layoutContent(content, family, environment, fonts());
        auto png = ui::renderPNG(laidOut, ui::DisplayScale::x3, fonts());
        if (!png) {
            state.SkipWithError(png.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(png);
    }
}

void registerAll() {
    // The families come from the widget's descriptor, so one added there gets its benchmark
    // without a change here.
    for (const WidgetFamily family : ServerWidget::descriptor().families) {
        benchmark::RegisterBenchmark(
            ("server/" + std::string(familyName(family))).c_str(),
            [family](benchmark::State& state) {
                // The entry and the content are made before renderPNG3x starts its timed loop, so
                // they are not in the figure. The family is captured by value because the lambda
                // runs after this loop has ended.
                renderPNG3x(state, ServerWidget::content(serverEntry(), family), family);
            })
            ->Unit(benchmark::kMillisecond);
    }
    for (const WidgetFamily family : PlayerWidget::descriptor().families) {
        benchmark::RegisterBenchmark(
            ("player/" + std::string(familyName(family))).c_str(),
            [family](benchmark::State& state) {
                renderPNG3x(state, PlayerWidget::content(playerEntry(), family), family);
            })
            ->Unit(benchmark::kMillisecond);
    }
    // The control is drawn in a single family, named here directly, and its content takes no
    // entry.
    benchmark::RegisterBenchmark("play/control", [](benchmark::State& state) {
        renderPNG3x(state, PlayControl::content(), WidgetFamily::control);
    })->Unit(benchmark::kMillisecond);
}

/// Keeps each benchmark's time per iteration, so that the figures can be printed after the table.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                // A vector keeps the figures in the order they were reported, and repeated names
                // each keep their own line. The benchmarks above are all registered in
                // milliseconds, so their times are multiplied by 1.
                milliseconds_.emplace_back(
                    run.benchmark_name(),
                    run.GetAdjustedRealTime() *
                        (run.time_unit == benchmark::kMillisecond ? 1 : 1e-3));
            }
        }
    }
    void printFigures() const {
        for (const auto& [name, milliseconds] : milliseconds_) {
            std::printf("widgets %s drawn to a PNG at 3x: %.2f ms (no goal of its own)\n",
                        name.c_str(), milliseconds);
        }
    }

private:
    std::vector<std::pair<std::string, double>> milliseconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // These benchmarks are registered by hand rather than by macro, so this must come before
    // RunSpecifiedBenchmarks, which would otherwise find none to run.
    registerAll();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printFigures();
    benchmark::Shutdown();
}

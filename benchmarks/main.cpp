#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "benchmarks.h"

namespace {

struct Row {
  const char* name;
  bench::Figures (*measure)();
};

/// ./bench switches the rasteriser off for the names that end in "-cpu".
constexpr Row kRows[] = {
    {"sprites", bench::Sprites},
    {"sprites-cpu", bench::Sprites},
    {"particles", bench::Particles},
    {"particles-cpu", bench::Particles},
    {"text", bench::Text},
    {"scene", bench::Scene},
    {"scene-load", bench::SceneLoad},
    {"scene-check", bench::SceneCheck},
    {"start", bench::Start},
    {"start-packed", bench::StartPacked},
    {"start-players", bench::StartOfManyPlayers},
    {"sprites-x10", bench::TenTimesTheSprites},
    {"jigsaw", bench::Jigsaw},
    {"memory", bench::PeakMemory},
    {"memory-packed", bench::PeakMemoryPacked},
    {"memory-growth", bench::MemoryGrowth},
    {"menu-rest", bench::MenuAtRest},
    {"jpeg2000", bench::Jpeg2000},
    {"jpeg", bench::Jpeg},
};

/// Prints "name engine floor ratio".
class LineReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double engine = run.counters.at("engine");
      const double floor = run.counters.at("floor");
      std::printf("%-14s %9.2f %9.2f %6.2f", run.run_name.function_name.c_str(), engine, floor, engine / floor);
      std::printf(run.report_label.empty() ? "\n" : "   %s\n", run.report_label.c_str());
    }
  }
};

void Measure(benchmark::State& state, const Row& row) {
  for (auto _ : state) {
    const bench::Figures figures = row.measure();
    state.counters["engine"] = figures.engine;
    state.counters["floor"] = figures.floor;
    state.SetLabel(figures.more);
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A row counts its own rounds, since its two sides have to take turns.
  for (const Row& row : kRows) benchmark::RegisterBenchmark(row.name, Measure, row)->Iterations(1);
  benchmark::Initialize(&argc, argv);
  LineReporter reporter;
  return benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

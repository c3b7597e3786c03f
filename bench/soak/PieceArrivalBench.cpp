// The frame a new track piece arrives in, against the median frame of the same headless drive:
// a piece that built its collision tree on the main thread showed as a hitch many times the
// median. One iteration drives one run on the world (at most 60 s) and times every frame. The
// frame the run ends in is no steady frame (the game saves the high score and the settings to disk,
// synced): it is reported on its own, as runEndMs, and left out of the other figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SessionTally.h"
#include "game/GameManager.h"

namespace {

constexpr const char* Worlds[] = {"Meadow", "Dunes", "Glacier"};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_PieceArrival(benchmark::State& state) {
    const char* world = Worlds[state.range(0)];
    state.SetLabel(world);
    Kestrane::App::AppOptions options;
    options.headless = true;
    options.seed = 4;
    options.world = world;
    options.autopilot = "drive";
    options.battery = false;  // one long drive: the autopilot does not go for batteries
    options.dataDir = (std::filesystem::temp_directory_path() / "kestrane-piece-bench").string();
    std::vector<double> arrivals;
    std::vector<double> others;
    double runEnd = 0;
    for (auto _ : state) {
        Kestrane::App::GameSession session(options);
        Kestrane::App::HeadlessDriver driver(session, options.autopilot);
        Engine::Runtime& runtime = session.Runtime();
        // Through the screens to the run; only the pieces of the drive count.
        if (!driver.PlayUntil(Kestrane::GameManager::GameStates::Running, 60 * 60)) {
            state.SkipWithError("the run never started");
            return;
        }
        const double end = runtime.Time().time() + 60.0;
        auto running = [] {
            Kestrane::GameManager* manager = Kestrane::GameManager::Instance();
            return manager && manager->GameState() == Kestrane::GameManager::GameStates::Running;
        };
        // Until the run ends (its end screen and a new scene are other frames) or a minute passes.
        while (runtime.Time().time() < end && running()) {
            const int piecesBefore = driver.Tally()->PiecesCreated();
            auto start = std::chrono::steady_clock::now();
            driver.Frame();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!running()) {
                runEnd = std::max(runEnd, ms);
                break;
            }
            (driver.Tally()->PiecesCreated() > piecesBefore ? arrivals : others).push_back(ms);
        }
    }
    const double median = Median(others);
    const double worstArrival = arrivals.empty() ? 0 : *std::max_element(arrivals.begin(), arrivals.end());
    state.counters["pieces"] = static_cast<double>(arrivals.size());
    state.counters["medianFrameMs"] = median;
    state.counters["medianArrivalMs"] = Median(arrivals);
    state.counters["worstArrivalMs"] = worstArrival;
    state.counters["worstArrivalOverMedian"] = median > 0 ? worstArrival / median : 0;
    const double worstOther = others.empty() ? 0 : *std::max_element(others.begin(), others.end());
    state.counters["worstFrameOverMedian"] = median > 0 ? std::max(worstArrival, worstOther) / median : 0;
    state.counters["runEndMs"] = runEnd;
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_PieceArrival)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

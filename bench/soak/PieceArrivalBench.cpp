// The frame a new track piece arrives in, against the median frame of the same headless drive:
// a piece that built its collision tree on the main thread showed as a hitch many times the
// median. One iteration drives one run on the world (at most 60 s) and times every frame. The
// frame the run ends in is no steady frame (the game saves the high score and the settings to disk,
// synced): it is reported on its own, as runEndMs, and left out of the other figures.
// A gate reached and the piece it brings may fall in different frames (the route takes the piece in
// the frame after the gate's): worstGateOverMedian is the worst frame a gate was reached in,
// worstArrivalOverMedian the worst a piece came in. worstFrameAfterGate says where the worst frame
// of all lies: frames after the last gate (0: the gate's own; -1: before the first).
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
    // Seed 7 drives past seven to ten gates on every world; seed 4, once the big air came into the
    // pools, stalled before the first gate in the Dunes and on the Glacier.
    options.seed = 7;
    options.world = world;
    options.autopilot = "drive";
    options.battery = false;  // one long drive: the autopilot does not go for batteries
    options.dataDir = (std::filesystem::temp_directory_path() / "kestrane-piece-bench").string();
    std::vector<double> arrivals;
    std::vector<double> gates;
    std::vector<double> others;
    double runEnd = 0;
    double worst = 0;
    int worstAfterGate = -1;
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
        int frame = 0;
        int lastGate = -1;
        // Until the run ends (its end screen and a new scene are other frames) or a minute passes.
        while (runtime.Time().time() < end && running()) {
            const int piecesBefore = driver.Tally()->PiecesCreated();
            const int gatesBefore = driver.Tally()->Waypoints();
            auto start = std::chrono::steady_clock::now();
            driver.Frame();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!running()) {
                runEnd = std::max(runEnd, ms);
                break;
            }
            const bool gate = driver.Tally()->Waypoints() > gatesBefore;
            if (gate) lastGate = frame;
            if (ms > worst) {
                worst = ms;
                worstAfterGate = lastGate < 0 ? -1 : frame - lastGate;
            }
            if (driver.Tally()->PiecesCreated() > piecesBefore) {
                arrivals.push_back(ms);
            } else if (gate) {
                gates.push_back(ms);
            } else {
                others.push_back(ms);
            }
            ++frame;
        }
    }
    auto worstOf = [](const std::vector<double>& frames) {
        return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    };
    const double median = Median(others);
    auto overMedian = [median](double ms) { return median > 0 ? ms / median : 0; };
    state.counters["pieces"] = static_cast<double>(arrivals.size());
    state.counters["medianFrameMs"] = median;
    state.counters["medianArrivalMs"] = Median(arrivals);
    state.counters["worstArrivalMs"] = worstOf(arrivals);
    state.counters["worstArrivalOverMedian"] = overMedian(worstOf(arrivals));
    state.counters["worstGateOverMedian"] = overMedian(worstOf(gates));
    state.counters["worstFrameOverMedian"] = overMedian(worst);
    state.counters["worstFrameAfterGate"] = worstAfterGate;
    state.counters["runEndMs"] = runEnd;
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_PieceArrival)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// A long headless run on each world, driven by the autopilot as the binary drives it: the resident
// memory (from /proc/self/statm) after 60 s and after 300 s of game time, and its growth between.
// One iteration per world; the time is the wall clock of the whole five minutes of game time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/SessionTally.h"
#include "game/GameManager.h"

namespace {

constexpr const char* Worlds[] = {"Meadow", "Dunes", "Glacier"};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long residentPages = 0;
    statm >> pages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void RunUntil(Kestrane::App::HeadlessDriver& driver, Engine::Runtime& runtime, double seconds) {
    while (runtime.Time().time() < seconds) driver.Frame();
}

void BM_SoakDrive(benchmark::State& state) {
    const char* world = Worlds[state.range(0)];
    state.SetLabel(world);
    Kestrane::App::AppOptions options;
    options.headless = true;
    options.seed = 4;
    options.world = world;
    options.autopilot = "drive";
    options.battery = false;  // one long drive: the autopilot does not go for batteries
    options.dataDir = (std::filesystem::temp_directory_path() / "kestrane-soak-bench").string();
    for (auto _ : state) {
        Kestrane::App::GameSession session(options);
        Kestrane::App::HeadlessDriver driver(session, options.autopilot);
        Engine::Runtime& runtime = session.Runtime();
        RunUntil(driver, runtime, 60);
        const double after60 = ResidentMegabytes();
        RunUntil(driver, runtime, 300);
        const double after300 = ResidentMegabytes();
        state.counters["rssMB_60s"] = after60;
        state.counters["rssMB_300s"] = after300;
        state.counters["rssGrowthMB"] = after300 - after60;
        state.counters["waypoints"] = driver.Tally()->Waypoints();
        state.counters["objects"] = static_cast<double>(runtime.ObjectCount());
        state.counters["dead"] =
            Kestrane::GameManager::Instance()->GameState() == Kestrane::GameManager::GameStates::Dead ? 1 : 0;
    }
    std::filesystem::remove_all(options.dataDir);
}
BENCHMARK(BM_SoakDrive)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

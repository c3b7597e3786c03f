#include "app/ReplayStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/WorkerLaunch.h"
#include "engine/platform/FileStore.h"

namespace Kestrane::App {

ReplayStore::~ReplayStore() {
    Wait();
}

void ReplayStore::Wait() {
    if (_last.valid()) _last.wait();
}

void ReplayStore::Hand(std::function<void()> work) {
    // Without threads (a browser build) a deferred write would wait for the exit a page never has;
    // there the files are in memory until the page's storage is flushed, so they are written now.
    if constexpr (Engine::WorkerLaunch == std::launch::deferred) {
        work();
        return;
    }
    // Each write waits for the one before, so the folder's files come and go in order.
    _last = std::async(Engine::WorkerLaunch, [before = _last, work = std::move(work)] {
                if (before.valid()) before.wait();
                work();
            }).share();
}

void ReplayStore::Write(const std::filesystem::path& file, const std::string& bytes) {
    Engine::FileStore::WriteResult written = Engine::FileStore::WriteTextAtomic(file, bytes);
    if (!written.Ok()) std::fprintf(stderr, "kestrane: the replay was not kept: %s\n", written.Error.c_str());
}

void ReplayStore::Save(const std::filesystem::path& file, std::string bytes) {
    Hand([file, bytes = std::move(bytes)] { Write(file, bytes); });
}

void ReplayStore::Keep(const std::filesystem::path& folder, std::string bytes, bool best) {
    const std::string name = RunFileName(++_runs);
    Hand([folder, name, best, bytes = std::move(bytes)] {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        Write(folder / name, bytes);
        if (best) Write(folder / BestName, bytes);
        for (const std::filesystem::path& old : Surplus(folder, MaxKept)) std::filesystem::remove(old, error);
    });
}

std::string ReplayStore::RunFileName(int run) {
    // The time first, so the names sort oldest first; the run's number tells apart runs of a second.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char name[64];
    std::snprintf(name, sizeof name, "run-%s-%03d.kreplay", stamp, run % 1000);
    return name;
}

std::vector<std::filesystem::path> ReplayStore::Surplus(const std::filesystem::path& folder, int keep) {
    std::vector<std::filesystem::path> runs;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind("run-", 0) == 0 && entry->path().extension() == ".kreplay" &&
            entry->is_regular_file(error))
            runs.push_back(entry->path());
    }
    std::sort(runs.begin(), runs.end());
    if (runs.size() <= static_cast<size_t>(keep)) return {};
    runs.resize(runs.size() - static_cast<size_t>(keep));
    return runs;
}

}  // namespace Kestrane::App

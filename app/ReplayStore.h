#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace Kestrane::App {

/// Writes replay files off the main thread: each Save hands the finished bytes to a worker, which
/// writes them atomically (a temporary file renamed over the name, as the saves are) after the
/// writes handed to it before. The player's replays in the data folder's replays/ keep the newest
/// MaxKept runs; the best run's stays as best.kreplay until a better one takes its place.
class ReplayStore {
public:
    static constexpr int MaxKept = 20;
    static constexpr const char* BestName = "best.kreplay";

    /// Waits for the writes still going.
    ~ReplayStore();

    /// Writes `bytes` into `file`; a failure is reported on the standard error.
    void Save(const std::filesystem::path& file, std::string bytes);
    /// Keeps a run's replay in `folder` as run-<time>-<n>.kreplay, removes the oldest beyond MaxKept
    /// and, for the best run so far, writes it as best.kreplay too.
    void Keep(const std::filesystem::path& folder, std::string bytes, bool best);
    /// Waits until every write handed over so far is done.
    void Wait();

    /// The run files of a replays folder beyond the newest `keep`, oldest first.
    static std::vector<std::filesystem::path> Surplus(const std::filesystem::path& folder, int keep);

private:
    static void Write(const std::filesystem::path& file, const std::string& bytes);
    static std::string RunFileName(int run);
    void Hand(std::function<void()> work);

    std::shared_future<void> _last;
    int _runs = 0;
};

}  // namespace Kestrane::App

/*
 * Runs the replay store against real temporary folders and reads the files back to see what its
 * queued writes left. One test fills a folder past the limit and checks which runs survive; the
 * other follows a failing write with a good one. Files are read only once the store has been
 * destroyed or waited for, since a write may still be pending before that.
 */
#include "app/ReplayStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

using Kestrane::App::ReplayStore;

// A file that cannot be opened reads as an empty string, so a missing replay fails the comparison
// instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

TEST(ReplayStoreTest, KeepsTheNewestRunsAndTheBestForGood) {
    Engine::Testing::TempFolder folder{"kestrane-replays"};
    const std::filesystem::path replays = folder.Path() / "replays";
    std::filesystem::create_directories(replays);
    // Older sessions' runs, named as the store names them; and something of the player's own.
    for (int run = 0; run < 25; ++run) {
        char name[64];
        // Zero padding makes name order match age order.
        std::snprintf(name, sizeof name, "run-20200101-0000%02d-001.kreplay", run);
        std::ofstream(replays / name) << "old";
    }
    std::ofstream(replays / "my-favourite.kreplay") << "mine";
    {
        ReplayStore store;
        store.Keep(replays, "best run", true);
        store.Keep(replays, "a later, worse run", false);
    }  // the store waits for its writes as it goes

    EXPECT_EQ(ReadFile(replays / ReplayStore::BestName), "best run");
    EXPECT_EQ(ReadFile(replays / "my-favourite.kreplay"), "mine") << "only the store's run files are removed";
    EXPECT_TRUE(ReplayStore::Surplus(replays, ReplayStore::MaxKept).empty());
    // A limit of 0 makes every remaining run file surplus, which lists them oldest first.
    std::vector<std::filesystem::path> kept = ReplayStore::Surplus(replays, 0);
    ASSERT_EQ(kept.size(), static_cast<size_t>(ReplayStore::MaxKept));
    EXPECT_EQ(ReadFile(kept.back()), "a later, worse run") << "the newest sorts last";
    EXPECT_EQ(ReadFile(kept[kept.size() - 2]), "best run");
    // 25 old runs and 2 new make 27; keeping 20 drops 000000 to 000006.
    EXPECT_EQ(kept.front().filename(), "run-20200101-000007-001.kreplay") << "the oldest seven went";
}

TEST(ReplayStoreTest, AWriteThatFailsDoesNotStopTheNext) {
    Engine::Testing::TempFolder folder{"kestrane-replays"};
    const std::filesystem::path file = folder.Path() / "kept.kreplay";
    std::ofstream(file) << "before";
    ReplayStore store;
    store.Save(folder.Path() / "no-such-folder" / "run.kreplay", "lost");
    store.Save(file, "after");
    store.Wait();
    EXPECT_EQ(ReadFile(file), "after");
}

}  // namespace

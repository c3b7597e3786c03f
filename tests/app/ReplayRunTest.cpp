// Replays through the game binary: headless runs recorded and played back print the very session
// lines they printed, and a file the build cannot play is refused with one line.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/ReplayReader.h"
#include "replay/ReplayWriter.h"
#include "tests/support/TempFolder.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Runs the game binary; a run that hangs is killed after two minutes.
RunResult RunGame(const std::string& arguments, const std::filesystem::path& scratch) {
    const std::filesystem::path errors = scratch / "stderr.txt";
    std::string command = "timeout -s KILL 120 " + std::string(KESTRANE_GAME_BINARY) + " " + arguments +
                          " 2>" + errors.string();
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(errors);
    return result;
}

class ReplayRoundTripTest : public ::testing::TestWithParam<const char*> {
protected:
    Engine::Testing::TempFolder folder{"kestrane-replay"};
};

// Twenty seeds on the world, on a desktop (the arrow keys, Enter on the screens) and on a phone
// (fingers on the steering buttons and the screens' buttons): short runs from an empty data folder,
// through the terms, the menu and the countdown, some to their end.
TEST_P(ReplayRoundTripTest, RecordedDriveReplaysToTheSameSessionLine) {
    const std::string world = GetParam();
    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::filesystem::path data = folder.Path() / ("data-" + std::to_string(seed));
        const std::filesystem::path file = folder.Path() / ("run-" + std::to_string(seed) + ".kreplay");
        const std::string platform = seed % 2 ? "desktop" : "android";
        RunResult recorded = RunGame("--headless --autopilot drive --max-seconds 25 --world " + world +
                                         " --seed " + std::to_string(seed) + " --platform " + platform +
                                         " --data-dir " + data.string() + " --record " + file.string(),
                                     folder.Path());
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
        ASSERT_FALSE(recorded.out.empty());
        RunResult replayed = RunGame("--headless --verify --replay " + file.string(), folder.Path());
        EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(replayed.out, recorded.out);
        EXPECT_LT(std::filesystem::file_size(file), 8u * 1024) << "25 s of a headless drive";
    }
}

// Two whole runs on a phone, left to end by themselves: the end screens closed, the advertisement
// after them, the scene loaded anew.
TEST_P(ReplayRoundTripTest, WholeRunsReplayToTheirEnds) {
    const std::filesystem::path file = folder.Path() / "runs.kreplay";
    RunResult recorded = RunGame("--headless --autopilot idle --runs 2 --platform android --seed 2 --world " +
                                     std::string(GetParam()) + " --data-dir " +
                                     (folder.Path() / "data").string() + " --record " + file.string(),
                                 folder.Path());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_EQ(std::count(recorded.out.begin(), recorded.out.end(), '\n'), 2) << recorded.out;
    EXPECT_EQ(recorded.out.find("\"reason\":\"cut\""), std::string::npos) << "both runs ended by themselves";
    RunResult replayed = RunGame("--headless --verify --replay " + file.string(), folder.Path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
}

// The battery off and a forced vehicle are settings of the run: the replay plays with them too
// (with the battery on, it would end this drive after 25 s; with the saved choice, the buggy drives).
TEST_P(ReplayRoundTripTest, RunWithItsSettingsReplaysWithThem) {
    const std::filesystem::path file = folder.Path() / "settings.kreplay";
    RunResult recorded = RunGame(
        "--headless --autopilot drive --battery off --vehicle Truck --max-seconds 45 "
        "--seed 3 --world " +
            std::string(GetParam()) + " --data-dir " + (folder.Path() / "data").string() + " --record " +
            file.string(),
        folder.Path());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    RunResult replayed = RunGame("--headless --verify --replay " + file.string(), folder.Path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, ReplayRoundTripTest, ::testing::Values("Meadow", "Dunes", "Glacier"),
                         [](const auto& info) { return std::string(info.param); });

class ReplayRefusalTest : public ::testing::Test {
protected:
    Engine::Testing::TempFolder folder{"kestrane-replay-refusal"};
};

TEST_F(ReplayRefusalTest, FileThisBuildCannotPlayIsRefusedWithOneLineAndAnExitCode) {
    const std::filesystem::path good = folder.Path() / "good.kreplay";
    ASSERT_EQ(RunGame("--headless --autopilot drive --frames 400 --seed 4 --data-dir " +
                          (folder.Path() / "data").string() + " --record " + good.string(),
                      folder.Path())
                  .exitCode,
              0);
    const std::string bytes = ReadFile(good);
    ASSERT_GT(bytes.size(), 40u);
    std::string future = bytes;
    future[8] = 9;
    std::string flipped = bytes;
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x01);
    // The same assets with one file changed: recorded with other game data.
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(KESTRANE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "project.json", std::ios::app) << "\n";

    struct Case {
        const char* name;
        std::string bytes;  // written as the file; empty: the good file itself
        std::string extra;
        std::string error;  // the line's start, after "kestrane: FILE "
    };
    const std::vector<Case> cases = {
        {"foreign", "{\"TOSAccepted\": true}\n", "", "is not a Kestrane replay"},
        {"truncated", bytes.substr(0, bytes.size() - 7), "", "is truncated ("},
        {"future", future, "", "is a replay of format 9, made by a newer build"},
        {"damaged", flipped, "", "is damaged (its checksum does not match its contents)"},
        {"other data", "", "--assets " + assets.string(), "was recorded with other game data than"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::path file = good;
        if (!test.bytes.empty()) {
            file = folder.Path() / (std::string(test.name) + ".kreplay");
            WriteFile(file, test.bytes);
        }
        RunResult result =
            RunGame("--headless --verify --replay " + file.string() + " " + test.extra, folder.Path());
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "") << "nothing is played";
        EXPECT_EQ(result.err.rfind("kestrane: " + file.string() + " " + test.error, 0), 0u) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST_F(ReplayRefusalTest, ForgedScoreFailsTheVerification) {
    const std::filesystem::path file = folder.Path() / "run.kreplay";
    ASSERT_EQ(RunGame("--headless --autopilot drive --frames 900 --seed 5 --record " + file.string() +
                          " --data-dir " + (folder.Path() / "data").string(),
                      folder.Path())
                  .exitCode,
              0);
    // A player claims more points than the run made: the lines are rewritten, the inputs kept.
    Kestrane::Replay::ReplayReader::Result read = Kestrane::Replay::ReplayReader::ReadFile(file);
    ASSERT_TRUE(read.Ok()) << read.error;
    Kestrane::Replay::Recording forged = *read.recording;
    ASSERT_EQ(forged.sessionLines.size(), 1u);
    std::string& line = forged.sessionLines[0];
    const size_t score = line.find("\"score\":");
    ASSERT_NE(score, std::string::npos);
    line.insert(score + 8, "9");
    const std::filesystem::path forgedFile = folder.Path() / "forged.kreplay";
    WriteFile(forgedFile, Kestrane::Replay::ReplayWriter::Encode(forged));

    RunResult verified = RunGame("--headless --verify --replay " + forgedFile.string(), folder.Path());
    EXPECT_EQ(verified.exitCode, 3);
    EXPECT_EQ(verified.out, read.recording->sessionLines[0] + "\n") << "the line the inputs really give";
    EXPECT_NE(verified.err.find("does not repeat its recording: line 1 differs"), std::string::npos)
        << verified.err;
    RunResult watched = RunGame("--headless --replay " + forgedFile.string(), folder.Path());
    EXPECT_EQ(watched.exitCode, 0) << "without --verify a difference is said, not failed";
    EXPECT_NE(watched.err.find("does not repeat its recording"), std::string::npos);
}

}  // namespace

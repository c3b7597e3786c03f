/*
 * Starts the built game as a separate process and judges it from outside: by its exit code, its
 * standard output and the files it leaves in a data folder. RunGame goes through a shell pipe, and
 * the fixture's Run builds on it to return the JSON line a headless session prints last. Runs that
 * share a data folder also share the saved records, so tests that need a first start again pass
 * another folder. The test that kills the game spawns it directly, because it needs the process
 * id.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

struct RunResult {
    // Stays -1 when the pipe cannot be opened or the command does not exit normally, so it cannot
    // be mistaken for a real exit code.
    int exitCode = -1;
    std::string out;
};

/// Runs the game binary with the given arguments and collects its output, with its warnings and
/// errors when asked, else without. A run that hangs is killed after a minute (exit code 137).
RunResult RunGame(const std::string& arguments, bool withErrors = false) {
    // The string is read by a shell, so a caller whose path holds a space has to put quotes around
    // it, as the tests with damaged files do.
    std::string command = "timeout -s KILL 60 " + std::string(KESTRANE_GAME_BINARY) + " " + arguments +
                          (withErrors ? " 2>&1" : " 2>/dev/null");
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    // The output is drained to its end before pclose waits; a game with more to say than the pipe
    // holds would otherwise block. fread returns 0 at the end, which stops the loop.
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), read);
    // pclose returns a wait status, not the exit code itself, so it has to be unpacked first.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A file that cannot be opened reads as an empty string, which a throwing JSON parse then rejects.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

class HeadlessRunTest : public ::testing::Test {
protected:
    // The extra arguments come after the defaults, and the tests count on the later of two equal
    // options winning: "--frames 1" replaces the 600 and a second --data-dir replaces the
    // fixture's. A bad exit code is recorded without stopping, and a last line that is not JSON
    // throws and fails the test.
    nlohmann::json Run(const std::string& extra = "") {
        RunResult result = RunGame("--headless --frames 600 --data-dir " + dataDir.string() + " " + extra);
        EXPECT_EQ(result.exitCode, 0);
        // Trailing newlines go first, then everything up to the last one left: "a\n{}\n" becomes
        // "a\n{}" and then "{}". With a single line find_last_of gives npos, and npos + 1 wraps to
        // 0, which keeps the whole line.
        std::string lastLine = result.out.substr(0, result.out.find_last_not_of('\n') + 1);
        lastLine = lastLine.substr(lastLine.find_last_of('\n') + 1);
        return nlohmann::json::parse(lastLine);
    }
    // Declared before dataDir, which is initialised from it. GoogleTest builds a new fixture for
    // every test, so no saves pass from one test to the next.
    Engine::Testing::TempFolder folder{"kestrane-headless"};
    const std::filesystem::path dataDir = folder.Path();
};

TEST_F(HeadlessRunTest, ASessionLineDescribesTheRun) {
    nlohmann::json line = Run("--seed 7");
    // Presence is checked with contains, because indexing a missing key of a mutable JSON object
    // would quietly add it as null.
    for (const char* key : {"state", "world", "score", "highScore", "level", "reason", "distance", "runCount",
                            "driveTime", "adShown", "reviewRequested"}) {
        EXPECT_TRUE(line.contains(key)) << key << " in " << line.dump();
    }
    EXPECT_EQ(line["state"], "Running") << "the terms accepted, the run started from the menu, counted down";
    EXPECT_EQ(line["reason"], "cut") << "--frames ended the run";
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["frames"], 600);
    EXPECT_NEAR(line["gameSeconds"].get<double>(), 10.0, 1e-3) << "1/60 s a frame, whatever the wall clock";
    EXPECT_GT(line["driveTime"].get<double>(), 1.0);
    EXPECT_LT(line["driveTime"].get<double>(), 6.0) << "only the seconds after the countdown";
    // The second run needs a folder of its own: in the first one the saved last world would be
    // excluded from the choice, and the same seed could not give the same world.
    EXPECT_EQ(Run("--seed 7 --data-dir " + (dataDir / "twin").string())["world"], line["world"])
        << "the same seed picks the same world";
}

TEST_F(HeadlessRunTest, ARunEndsAfterItsGameSecondsAndReportsTheTrack) {
    // 100000 frames are over 1600 game seconds, so the eight-second limit is what ends the run. It
    // also comes before the stall timer, which ends an idle run after about 8.25 seconds of
    // driving; the reason is therefore "cut" and not "stall".
    nlohmann::json line = Run("--seed 11 --frames 100000 --max-seconds 8 --autopilot idle");
    EXPECT_NEAR(line["gameSeconds"].get<double>(), 8.0, 1.0 / 60.0);
    EXPECT_EQ(line["reason"], "cut");
    EXPECT_EQ(line["piecesCreated"], 3) << "the worlds build three pieces ahead";
    EXPECT_EQ(line["piecesRemoved"], 0);
    EXPECT_EQ(line["waypoints"], 0) << "an idle car reaches nothing";
    EXPECT_TRUE(line["powerUps"].is_object());
    EXPECT_TRUE(line["scoreByType"].is_object());
}

TEST_F(HeadlessRunTest, TheDriveAutopilotTakesTheCarThroughWaypointsAndTheTrackMovesOn) {
    // Seed 7: a minute on the Meadow that meets no stunt the drive cannot take (on seed 1, since the
    // big air joined the pieces, the battery runs out after four gates).
    nlohmann::json line = Run("--seed 7 --frames 100000 --max-seconds 60 --autopilot drive");
    // The lower bound keeps the equations below from holding trivially at zero. With 5 waypoints
    // they ask for 8 pieces created, 5 removed and 60 waypoint points.
    ASSERT_GE(line["waypoints"].get<int>(), 5) << line.dump();
    EXPECT_EQ(line["piecesCreated"], 3 + line["waypoints"].get<int>()) << "one new piece per waypoint";
    EXPECT_EQ(line["piecesRemoved"], line["waypoints"]) << "and one old piece gone";
    EXPECT_EQ(line["scoreByType"]["Waypoint"], 12 * line["waypoints"].get<int>()) << "6 + 6 points each";
    // The whole line is compared, so any field that depended on the wall clock or on the data
    // folder would break this. The fresh folder gives both runs the same saved state to start
    // from.
    EXPECT_EQ(Run("--seed 7 --frames 100000 --max-seconds 60 --autopilot drive --data-dir " +
                  (dataDir / "twin").string()),
              line)
        << "the same seed drives the same run";
}

TEST_F(HeadlessRunTest, OnAPhoneTheAutopilotSteersWithTheCanvasButtonsAsWellAsWithTheKeys) {
    const std::string drive = "--seed 4 --frames 100000 --max-seconds 60 --autopilot drive --log-steering";
    nlohmann::json desktop = Run(drive);
    // RunGame is called directly because the steering lines stand before the session line, and Run
    // would throw them away.
    RunResult phone =
        RunGame("--headless --platform android --data-dir " + (dataDir / "phone").string() + " " + drive);
    ASSERT_EQ(phone.exitCode, 0);
    // The newline belongs to each pattern: without it "steering: Left" would also be found in
    // "steering: LeftRelease" and prove nothing about the press.
    for (const char* line : {"steering: ready\n", "steering: Left\n", "steering: LeftRelease\n",
                             "steering: Right\n", "steering: RightRelease\n"}) {
        EXPECT_NE(phone.out.find(line), std::string::npos) << "the vehicle took " << line << phone.out;
    }
    // Finds the last line that opens with a brace and skips the newline in front of it, so the
    // steering log is not parsed.
    nlohmann::json line = nlohmann::json::parse(phone.out.substr(phone.out.rfind("\n{") + 1));
    // Multiplied before the integer division, which rounds down: 7 waypoints on the desktop ask
    // for at least 5 on the phone.
    EXPECT_GE(line["waypoints"].get<int>(), desktop["waypoints"].get<int>() * 3 / 4)
        << "fingers on the buttons drive about as far as the arrow keys: " << line.dump() << " / "
        << desktop.dump();
}

TEST_F(HeadlessRunTest, TheSaveFilesAreWrittenInFieldOrderAndIndented) {
    Run();  // the terms accepted (with the shipped policy version), two arrivals at the menu counted
    // The text is compared byte for byte, which fixes the key order, the four-space indent and the
    // closing newline. RunCount is still 0 because the run was cut by --frames and did not reach
    // its end.
    std::string settings = ReadFile(dataDir / "gamesettings.json");
    EXPECT_EQ(settings,
              "{\n"
              "    \"Name\": \"\",\n"
              "    \"PolicyVersion\": 1,\n"
              "    \"AudioEnable\": true,\n"
              "    \"RunCount\": 0,\n"
              "    \"TOSAccepted\": true,\n"
              "    \"ReviewComplete\": false,\n"
              "    \"ReviewRunCount\": 2,\n"
              "    \"ReviewRunCountNext\": 3\n"
              "}\n");
    // ordered_json keeps the keys as they stand in the file; the plain json type sorts them by
    // name and would hide a changed order.
    nlohmann::ordered_json stats = nlohmann::ordered_json::parse(ReadFile(dataDir / "savegame.json"));
    std::vector<std::string> keys;
    for (auto& [key, value] : stats.items()) keys.push_back(key);
    const std::vector<std::string> expected = {
        "Score",        "LoopRollCount", "LoopAroundCount", "Reason",         "HighScore",
        "AirtimeScore", "RollScore",     "LoopScore",       "TwoWheelsScore", "LoopTheLoopScore",
        "UnderScore",   "DriftScore",    "PartRemoveScore", "TimeScore",      "TerrainPropScore",
        "Level",        "BestLevel",     "SelectedVehicle", "LastWorld",      "Distance",
        "DriveTime",    "AirTime"};
    EXPECT_EQ(keys, expected);
}

TEST_F(HeadlessRunTest, EachRunTakesADifferentWorldFromTheLast) {
    std::string previous = Run()["world"];
    // Without a seed one differing world could be luck, so the check is repeated. All five runs
    // share the data folder, and LastWorld in the save is what carries the choice from one process
    // to the next.
    for (int run = 0; run < 4; ++run) {
        nlohmann::json line = Run();
        EXPECT_NE(line["world"], previous);
        std::string lastWorld = nlohmann::json::parse(ReadFile(dataDir / "savegame.json"))["LastWorld"];
        EXPECT_EQ(lastWorld, line["world"]);
        previous = line["world"];
    }
}

TEST_F(HeadlessRunTest, ThreeIdleRunsFromAFirstStartEachEndAtTheStallTimerAndPrintALine) {
    // No --frames or --max-seconds is given, so each run has to end by itself; the minute in
    // RunGame is the only limit from outside.
    RunResult result =
        RunGame("--headless --seed 5 --runs 3 --autopilot idle --data-dir " + dataDir.string());
    ASSERT_EQ(result.exitCode, 0);
    std::vector<nlohmann::json> lines;
    std::istringstream out(result.out);
    for (std::string text; std::getline(out, text);)
        if (text.starts_with("{")) lines.push_back(nlohmann::json::parse(text));
    // Asserted, not just expected, because the loop below indexes the vector by run number.
    ASSERT_EQ(lines.size(), 3u) << result.out;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        EXPECT_EQ(lines[run]["state"], "Dead");
        EXPECT_EQ(lines[run]["reason"], "stall");
        EXPECT_EQ(lines[run]["runCount"], run + 1) << "no ads on a desktop: the count grows";
        EXPECT_NEAR(lines[run]["driveTime"].get<double>(), 8.25, 0.1) << "standing still: the stall timer";
        EXPECT_EQ(lines[run]["adShown"], false);
        EXPECT_EQ(lines[run]["reviewRequested"], false);
    }
    const nlohmann::json settings = nlohmann::json::parse(ReadFile(dataDir / "gamesettings.json"));
    EXPECT_EQ(settings["TOSAccepted"], true) << "through the terms panel's button on the first load";
    EXPECT_EQ(settings["RunCount"], 3);
    EXPECT_EQ(settings["ReviewRunCount"], 4) << "the terms' load and three menus";
}

TEST_F(HeadlessRunTest, SixRunsOnAPhoneBringAnInterstitialAfterTheThirdAndSixthAndTheReviewOnce) {
    // A phone's car drives itself; left alone it leaves the road soon, so the runs are short.
    RunResult result = RunGame(
        "--headless --seed 5 --runs 6 --autopilot idle --platform android --data-dir " + dataDir.string());
    ASSERT_EQ(result.exitCode, 0);
    std::vector<nlohmann::json> lines;
    std::istringstream out(result.out);
    for (std::string text; std::getline(out, text);)
        if (text.starts_with("{")) lines.push_back(nlohmann::json::parse(text));
    ASSERT_EQ(lines.size(), 6u) << result.out;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        // Runs count from 0, so this holds for 2 and 5. The expected run counts are 1, 2, 0, 1, 2,
        // 0: the run that brings the ad also sets the count back.
        const bool third = run % 3 == 2;
        EXPECT_EQ(lines[run]["state"], "Dead");
        EXPECT_NE(lines[run]["reason"], "cut");
        EXPECT_EQ(lines[run]["runCount"], third ? 0 : run % 3 + 1);
        EXPECT_EQ(lines[run]["adShown"], third);
        EXPECT_EQ(lines[run]["reviewRequested"], third) << "the 4th and the 7th load of the scene";
    }
    // Indexing the map with an event that was not logged yields 0, so a missing event shows up as
    // a plain count mismatch. Log lines without an "event" key are passed over.
    std::map<std::string, int> events;
    std::istringstream log(ReadFile(dataDir / "analytics.jsonl"));
    for (std::string text; std::getline(log, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line.contains("event")) ++events[line["event"]];
    }
    EXPECT_EQ(events["GameOver"], 6);
    EXPECT_EQ(events["ShowAdmobInterstitial"], 2);
    EXPECT_EQ(events["HandleInterstitialOpened"], 2);
    EXPECT_EQ(events["HandleInterstitialClosed"], 2) << "the player closed both";
    EXPECT_EQ(events["GameReview"], 1) << "the review flow once a process";
    EXPECT_EQ(events["app_open"], 7)
        << "the terms' load and six runs; the session ends as the seventh load begins";
}

TEST_F(HeadlessRunTest, VersionHelpAndBadOptions) {
    RunResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test.
    EXPECT_EQ(version.out.rfind("kestrane ", 0), 0u) << version.out;
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    // The two spaces before and the one after tie the match to an option's own entry in the list,
    // not to a longer option or a mention inside a sentence.
    for (const char* option :
         {"--headless", "--runs", "--frames", "--max-seconds", "--autopilot", "--log-steering", "--world",
          "--seed", "--platform", "--data-dir", "--assets", "--version", "--help"})
        EXPECT_NE(help.out.find(std::string("  ") + option + " "), std::string::npos) << option;
    // Exit code 2 stands for a command line that is refused; 1 stands for one that is well formed
    // but names a platform or world the game does not have.
    EXPECT_EQ(RunGame("--runs 0").exitCode, 2);
    EXPECT_EQ(RunGame("--bogus").exitCode, 2);
    EXPECT_EQ(RunGame("--headless --platform toaster --frames 1").exitCode, 1);
    EXPECT_EQ(RunGame("--headless --world Moon --frames 1").exitCode, 1);
}

/// The record in a save file, or in its last good copy when the file itself does not hold one.
nlohmann::json StoredRecord(const std::filesystem::path& path) {
    for (std::filesystem::path candidate : {path, std::filesystem::path(path.string() + ".bak")}) {
        // With exceptions turned off a broken text gives a discarded value, which is not an
        // object, so the loop goes on to the copy. If neither file holds a record the caller gets
        // null, and its comparisons fail without a throw.
        nlohmann::json record = nlohmann::json::parse(ReadFile(candidate), nullptr, false);
        if (record.is_object()) return record;
    }
    return nlohmann::json();
}

TEST_F(HeadlessRunTest, DamagedSaveFilesNeverStopTheGameNorCostTheRecords) {
    struct Damage {
        const char* name;
        std::string text;  // empty: special puts something else in the file's place
        std::function<void(const std::filesystem::path&)> special = nullptr;
    };
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // 1e400 is past the largest double, about 1.8e308. The pipe and the device are not regular
    // files: a pipe without a writer blocks its reader, and /dev/zero has no end.
    const std::vector<Damage> damages{
        {"numbers beyond their fields",
         R"({"HighScore": 1e400, "ReviewRunCountNext": -1e400, "Distance": 1e400})"},
        {"a negative record", R"({"HighScore": -20, "BestLevel": -1, "RunCount": -1e400})"},
        {"deep nesting", "{\"HighScore\": " + deep + ", \"RunCount\": " + deep + "}"},
        {"not JSON", "Kestrane"},
        {"a named pipe", "",
         [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a device", "",
         [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const char* file : {"savegame.json", "gamesettings.json"}) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(file) + " holds " + damage.name);
            std::filesystem::path data = dataDir / (std::string(file) + " " + damage.name);
            const std::string start = "--frames 1 --data-dir \"" + data.string() + "\"";
            Run(start);  // a first start writes both files
            // AudioEnable is false here while a first start writes true, so finding false
            // afterwards shows that the record was recovered and not replaced by defaults.
            const std::string settings =
                R"({"PolicyVersion": 1, "AudioEnable": false, "TOSAccepted": true, "ReviewRunCountNext": 5})";
            const std::string stats = R"({"HighScore": 4200, "BestLevel": 6})";
            // Both files and both copies get known values, so after one main file is damaged its
            // record can come only from the copy beside it.
            for (const char* suffix : {"", ".bak"}) {
                std::ofstream(data / (std::string("gamesettings.json") + suffix)) << settings;
                std::ofstream(data / (std::string("savegame.json") + suffix)) << stats;
            }
            // The name has to be free first, since mkfifo and create_symlink fail on a path that
            // exists.
            std::filesystem::remove(data / file);
            if (damage.special) {
                damage.special(data / file);
            } else {
                std::ofstream(data / file) << damage.text;
            }

            // The second start shows that the first one, saving after its recovery, did not put
            // something worse in place of the good copy.
            for (int again = 0; again < 2; ++again) {
                EXPECT_EQ(Run(start)["highScore"], 4200) << "start " << again;
            }
            EXPECT_EQ(StoredRecord(data / "savegame.json")["HighScore"], 4200);
            EXPECT_EQ(StoredRecord(data / "savegame.json")["BestLevel"], 6);
            EXPECT_EQ(StoredRecord(data / "gamesettings.json")["TOSAccepted"], true);
            EXPECT_EQ(StoredRecord(data / "gamesettings.json")["AudioEnable"], false);
        }
    }
}

TEST_F(HeadlessRunTest, AGameThatCannotPlaySaysSoInOneLineAndSavesNothing) {
    struct Case {
        const char* name;
        const char* file;  // below the assets folder: removed, or replaced by a broken text
        bool remove;
        std::string named;  // the file the last line names
    };
    // A broken vehicle or world template is expected to be reported under the scene's name, not
    // under its own.
    const std::vector<Case> cases{
        {"no data folder", "", true, "missing-assets"},
        {"no scene", "scenes/GameScene.json", true, "scenes/GameScene.json"},
        {"a broken scene", "scenes/GameScene.json", false, "scenes/GameScene.json"},
        {"a broken vehicle", "templates/vehicles/Buggy.json", false, "scenes/GameScene.json"},
        {"a broken world", "templates/worlds/Glacier.json", false, "scenes/GameScene.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path data = dataDir / (std::string(c.name) + " data");
        // A normal start creates the data folder; without it the streams below could not open
        // their files.
        Run("--frames 1 --data-dir \"" + data.string() + "\"");
        const std::string stats = R"({"HighScore": 4200})", settings = R"({"TOSAccepted": true})";
        std::ofstream(data / "savegame.json") << stats;
        std::ofstream(data / "gamesettings.json") << settings;

        std::filesystem::path assets = dataDir / (std::string(c.name) + " assets");
        if (std::string(c.file).empty()) {
            assets = dataDir / "missing-assets";
        } else {
            // The damage is done to a private copy, so the assets that other tests read stay
            // whole.
            std::filesystem::copy(KESTRANE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
            std::filesystem::remove(assets / c.file);
            // The text stops inside an open array, so the file exists but cannot be parsed.
            if (!c.remove) std::ofstream(assets / c.file) << "{\"name\": \"Broken\", \"children\": [";
        }
        RunResult run = RunGame("--headless --frames 60 --assets \"" + assets.string() + "\" --data-dir \"" +
                                    data.string() + "\"",
                                /*withErrors=*/true);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        std::string lastLine = run.out.substr(0, run.out.find_last_not_of('\n') + 1);
        lastLine = lastLine.substr(lastLine.find_last_of('\n') + 1);
        EXPECT_EQ(lastLine.rfind("kestrane: cannot start: ", 0), 0u) << run.out;
        EXPECT_NE(lastLine.find(c.named), std::string::npos) << lastLine;
        // Compared as text: the game writes its full list of fields with indentation, so even a
        // save with unchanged values would be noticed.
        EXPECT_EQ(ReadFile(data / "savegame.json"), stats);
        EXPECT_EQ(ReadFile(data / "gamesettings.json"), settings);
    }
}

TEST_F(HeadlessRunTest, AKilledRunKeepsTheHighScoreItEndedWith) {
    // Seed 12's run ends (however it ends) well within the five minutes, with points scored, all
    // of them paid before it ends (points paid out later, for a prop hit just before the end, reach
    // the disk as they come: GameManagerTest).
    const std::vector<std::string> run{
        "--headless", "--seed", "12", "--autopilot", "drive", "--frames", "100000", "--max-seconds", "300"};
    std::string joined;
    for (const std::string& argument : run) joined += argument + " ";
    nlohmann::json finished = Run(joined + "--data-dir " + (dataDir / "finished").string());
    // The reference run has to end by itself, because the second run waits for that same end. A
    // score above 0 matters too: an empty save would otherwise match.
    ASSERT_NE(finished["reason"], "cut") << finished.dump();
    const int highScore = finished["highScore"];
    ASSERT_GT(highScore, 0);

    // The same run again, killed the moment it says it is Dead: on a phone, the end screen that
    // follows is where the game gets killed, before anything closes it.
    std::filesystem::path killed = dataDir / "killed";
    std::vector<std::string> arguments{KESTRANE_GAME_BINARY};
    arguments.insert(arguments.end(), run.begin(), run.end());
    arguments.insert(arguments.end(), {"--log-steering", "--data-dir", killed.string()});
    // The pointers lead into the strings of arguments, which must not change or grow from here
    // until the spawn. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end, the unused read end is closed
    // and errors are dropped.
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t game = 0;
    ASSERT_EQ(posix_spawn(&game, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held its own write end, fgets would wait forever on a game that ended
    // without printing the awaited line.
    close(output[1]);

    FILE* lines = fdopen(output[0], "r");
    bool dead = false;
    for (char line[4096]; !dead && fgets(line, sizeof line, lines);)
        dead = std::string(line) == "state: Dead\n";
    int status = 0;
    // The kill comes before the wait, or the game would get time to shut down and save. If it has
    // already exited, its id stays reserved until waitpid collects it, so no other process can be
    // hit.
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
    // The read end stays open until the game is gone, so a late print cannot end it with SIGPIPE
    // in place of SIGKILL.
    fclose(lines);
    ASSERT_TRUE(dead) << "the run never reached Dead";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";

    // A one-frame start in the killed run's folder reports what had reached the disk by then.
    EXPECT_EQ(Run("--frames 1 --data-dir " + killed.string())["highScore"], highScore);
}

}  // namespace

/*
 * Exercises GameFilesStore against real files: first start, policy reset, last good copies,
 * damaged files, failing writes and left-over temporaries. Each test owns a GameFiles, whose
 * Store() builds a new store over the same folders; calling it again plays a restart, while the
 * files and crash reports carry over. StoredSettings and StoredStats supply the player's data that
 * is saved first and compared with later loads. The damage tests cross two tables, UserFiles with
 * the load and save calls of each file and BrokenFiles with the ways to spoil one, so a new row in
 * either is tried against the whole other table.
 */
#include "game/settings/GameFilesStore.h"

#include "game/settings/SettingsJson.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using Engine::Testing::RecordingCrashReporter;
using Engine::Testing::TempFolder;

using Kestrane::Settings::GameFilesStore;
using Kestrane::Settings::SettingsJson;

namespace {

/// The game's folders in a temporary folder, with a factory settings file of policy version 0 and
/// a crash reporter that remembers the reports. Store() is what each start of the game builds.
class GameFiles {
public:
    // Creates just the assets folder. The persistent folder stays missing, as on a new device, so
    // whoever writes there first has to create it.
    GameFiles() {
        std::filesystem::create_directories(_assets);
        SetFactoryPolicyVersion(0);
    }

    // The store reports into the crashes member of this object, so the GameFiles must outlive the
    // stores it hands out.
    GameFilesStore Store() { return GameFilesStore(_folders, crashes); }

    // Replaces the whole factory file. Called between two starts, it acts like a game update that
    // brings a new policy.
    void SetFactoryPolicyVersion(int version) {
        TempFolder::WriteFile(_assets / "settings.json",
                              "{\"Name\": \"\", \"PolicyVersion\": " + std::to_string(version) + "}");
    }
    void RemoveFactorySettings() { std::filesystem::remove(_assets / "settings.json"); }

    std::filesystem::path SettingsPath() const { return _persistent / "gamesettings.json"; }
    std::filesystem::path StatsPath() const { return _persistent / "savegame.json"; }
    // Path += appends text without a separator, unlike /=, so "savegame.json" with ".bak" gives
    // "savegame.json.bak" in the same folder. The path is taken by value, which leaves the
    // caller's copy unchanged.
    static std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
        path += suffix;
        return path;
    }
    // A directory iterator gives no fixed order, so the names are sorted to be comparable with a
    // written list. The folder must exist, otherwise the iterator throws.
    std::vector<std::string> PersistentEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_persistent)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    /// Makes the persistent folder unwritable: a plain file takes its place.
    void BlockPersistentFolder() {
        // The folder has to go first, since a file cannot be written where a folder stands. Paths
        // below a plain file cannot be created, so later saves must fail.
        std::filesystem::remove_all(_persistent);
        TempFolder::WriteFile(_persistent, "");
    }

    // Collects the reports of all stores built here, so a count of 1 after several starts means
    // that the later ones were quiet.
    RecordingCrashReporter crashes;

private:
    // Members are initialised in this order: both paths are built from _temp, and _folders copies
    // its strings from both paths. Reordering them would read members that are not yet
    // constructed.
    TempFolder _temp;
    std::filesystem::path _assets = _temp / "assets";
    std::filesystem::path _persistent = _temp / "save";
    Engine::DataFolders _folders{_assets.string(), _persistent.string()};
};

// The values differ from the first-start settings, for instance ReviewRunCountNext 6 against 3, so
// a load that fell back to defaults cannot pass for a stored one. PolicyVersion keeps its default,
// which the fixture's factory version 0 does not reset.
GameSettings StoredSettings() {
    GameSettings settings;
    settings.AudioEnable = false;  // the player muted the game: a default must not turn it back on
    settings.TOSAccepted = true;
    settings.RunCount = 2;
    settings.ReviewRunCount = 5;
    settings.ReviewRunCountNext = 6;
    return settings;
}

// Sets values of the current run, such as Score and Level, beside the lasting records, so a load
// that dropped either kind would be noticed.
GameSessionStats StoredStats() {
    GameSessionStats stats;
    stats.Score = 340;
    stats.HighScore = 4200;
    stats.BestLevel = 6;
    stats.SelectedVehicle = "Buggy";
    stats.LastWorld = "Desert(Clone)";
    stats.Level = 4;
    return stats;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(GameFilesStore, FirstStartWritesTheFirstStartSettingsAndLeavesStatsToTheGame) {
    GameFiles files;
    GameFilesStore store = files.Store();

    GameSettings settings = store.LoadGameSettings();
    GameSessionStats stats = store.LoadSessionStats();

    GameSettings expected;
    expected.AudioEnable = true;
    expected.ReviewRunCountNext = 3;
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(GameFilesStore::FirstStartSettings(), expected);
    // Loading alone has put the settings on disk; the test makes no save call.
    EXPECT_EQ(TempFolder::ReadFile(files.SettingsPath()), SettingsJson::Write(expected));
    EXPECT_EQ(stats, GameSessionStats{});
    // The exact list also shows that loading statistics creates no savegame.json, and that a first
    // save leaves neither a copy nor a temporary file.
    EXPECT_EQ(files.PersistentEntries(), std::vector<std::string>{"gamesettings.json"});
    EXPECT_TRUE(files.crashes.Errors.empty());
}

TEST(GameFilesStore, StoredFilesLoadAsSaved) {
    GameFiles files;
    // Saving and loading use different stores, so the values have to travel through the files and
    // cannot come from a store's memory.
    files.Store().SaveGameSettings(StoredSettings());
    files.Store().SaveSessionStats(StoredStats());

    GameFilesStore store = files.Store();
    EXPECT_EQ(store.LoadGameSettings(), StoredSettings());
    EXPECT_EQ(store.LoadSessionStats(), StoredStats());  // as stored: the game manager resets it
    EXPECT_TRUE(files.crashes.Errors.empty());
    ASSERT_TRUE(store.FactorySettings().has_value());
    EXPECT_EQ(store.FactorySettings()->PolicyVersion, 0);
}

TEST(GameFilesStore, ReviewRunCountNextZeroOrMissingLoadsAsThreeWithoutSaving) {
    // An explicit zero and an absent member must end the same way. ReviewRunCount 9 is there to
    // show that the neighbouring counter is left alone.
    for (const char* text : {R"({"AudioEnable": true, "ReviewRunCountNext": 0, "ReviewRunCount": 9})",
                             R"({"AudioEnable": true, "ReviewRunCount": 9})"}) {
        SCOPED_TRACE(text);
        GameFiles files;
        // No store has saved yet, so the persistent folder does not exist and is made by hand.
        std::filesystem::create_directories(files.SettingsPath().parent_path());
        TempFolder::WriteFile(files.SettingsPath(), text);

        GameSettings settings = files.Store().LoadGameSettings();

        EXPECT_EQ(settings.ReviewRunCountNext, 3);
        EXPECT_EQ(settings.ReviewRunCount, 9);
        EXPECT_TRUE(settings.AudioEnable);
        EXPECT_EQ(TempFolder::ReadFile(files.SettingsPath()), text);  // not saved yet
        EXPECT_TRUE(files.crashes.Errors.empty());                    // a missing member is no error
    }
}

TEST(GameFilesStore, NewPolicyVersionResetsAtEveryStartUntilAccepted) {
    GameFiles files;
    GameSettings stored = StoredSettings();
    stored.PolicyVersion = 1;
    files.Store().SaveGameSettings(stored);
    // The stored settings now carry version 1 against factory version 2, and this mismatch is what
    // triggers the reset.
    files.SetFactoryPolicyVersion(2);

    // Starting from the stored values shows what the reset touches: the acceptance, both run
    // counters and the next review count. PolicyVersion stays 1, so the mismatch lasts and the
    // reset comes back at the next start.
    GameSettings expected = stored;
    expected.TOSAccepted = false;
    expected.RunCount = 0;
    expected.ReviewRunCount = 0;
    expected.ReviewRunCountNext = 3;
    // The second pass matters: the first one ends by saving RunCount 1 and ReviewRunCount 2, so
    // finding zeros again proves a new reset and not a left-over one.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        GameFilesStore store = files.Store();
        GameSettings settings = store.LoadGameSettings();
        EXPECT_EQ(settings, expected);  // PolicyVersion still 1, audio untouched
        EXPECT_EQ(TempFolder::ReadFile(files.SettingsPath()), SettingsJson::Write(expected));
        // Counters move on during the run, and are reset again at the next start.
        settings.RunCount = 1;
        settings.ReviewRunCount = 2;
        store.SaveGameSettings(settings);
    }

    // The player accepts the terms: the factory version is copied in, and the reset stops.
    GameFilesStore store = files.Store();
    GameSettings settings = store.LoadGameSettings();
    settings.PolicyVersion = store.FactorySettings()->PolicyVersion;
    settings.TOSAccepted = true;
    settings.RunCount = 1;
    store.SaveGameSettings(settings);
    // With equal versions the accepted terms and RunCount 1 survive the next start.
    EXPECT_EQ(files.Store().LoadGameSettings(), settings);
    EXPECT_TRUE(files.crashes.Errors.empty());
}

TEST(GameFilesStore, MissingFactorySettingsAreReportedAndSkipThePolicyCheck) {
    GameFiles files;
    GameSettings stored = StoredSettings();
    // Version 5 differs from the fixture's factory version 0, so a missing factory file that was
    // read as version 0 would show up as a mismatch here.
    stored.PolicyVersion = 5;
    files.Store().SaveGameSettings(stored);
    files.RemoveFactorySettings();

    GameFilesStore store = files.Store();
    EXPECT_EQ(store.LoadGameSettings(), stored);
    EXPECT_FALSE(store.FactorySettings().has_value());
    // The load and the later question for the factory settings together give one report. The
    // assertion stops the test before index 0 is read from an empty list.
    ASSERT_EQ(files.crashes.Errors.size(), 1u);
    EXPECT_TRUE(Contains(files.crashes.Errors[0].Message, "settings.json"))
        << files.crashes.Errors[0].Message;
}

TEST(GameFilesStore, SaveKeepsTheFileBeingReplacedAsTheLastGoodCopy) {
    GameFiles files;
    GameFilesStore store = files.Store();
    GameSessionStats first = StoredStats();
    GameSessionStats second = first;
    second.HighScore = 5000;
    ASSERT_TRUE(store.SaveSessionStats(first));
    // The first save replaces nothing, so there is no earlier file to keep.
    EXPECT_FALSE(std::filesystem::exists(GameFiles::WithSuffix(files.StatsPath(), ".bak")));
    ASSERT_TRUE(store.SaveSessionStats(second));

    EXPECT_EQ(TempFolder::ReadFile(files.StatsPath()), SettingsJson::Write(second));
    EXPECT_EQ(TempFolder::ReadFile(GameFiles::WithSuffix(files.StatsPath(), ".bak")),
              SettingsJson::Write(first));
    // No other names may appear, so the temporary files of both saves have to be gone as well.
    EXPECT_EQ(files.PersistentEntries(), (std::vector<std::string>{"savegame.json", "savegame.json.bak"}));
}

TEST(GameFilesStore, ABrokenFileNeverReplacesTheLastGoodCopy) {
    GameFiles files;
    GameFilesStore store = files.Store();
    // Two saves are needed, because it is the second that creates the .bak file.
    store.SaveSessionStats(StoredStats());
    store.SaveSessionStats(StoredStats());
    std::string goodCopy = TempFolder::ReadFile(GameFiles::WithSuffix(files.StatsPath(), ".bak"));
    TempFolder::WriteFile(files.StatsPath(), "{\"HighScore\": ");  // broken behind the game's back

    // A save normally turns the replaced file into the last good copy. Here that file is cut off,
    // and keeping it would overwrite the one readable record of the player, so the old copy must
    // stay byte for byte.
    store.SaveSessionStats(GameSessionStats{});

    EXPECT_EQ(TempFolder::ReadFile(GameFiles::WithSuffix(files.StatsPath(), ".bak")), goodCopy);
}

TEST(GameFilesStore, WriteErrorsAreReportedAndPlayGoesOn) {
    GameFiles files;
    GameFilesStore store = files.Store();
    // The store is built before the folder is blocked, so the failure strikes a running game and
    // not its start.
    files.BlockPersistentFolder();

    EXPECT_FALSE(store.SaveSessionStats(StoredStats()));
    EXPECT_FALSE(store.SaveGameSettings(StoredSettings()));
    GameSettings settings = store.LoadGameSettings();  // first start, and its save fails too

    EXPECT_EQ(settings, GameFilesStore::FirstStartSettings());
    // Two direct saves and the one inside LoadGameSettings make three reports. The settings file
    // that could not be found adds none of its own.
    ASSERT_EQ(files.crashes.Errors.size(), 3u);
    EXPECT_EQ(files.crashes.Errors[0].Where, "SaveSessionStats");
    EXPECT_EQ(files.crashes.Errors[1].Where, "SaveGameSettings");
    EXPECT_TRUE(Contains(files.crashes.Errors[0].Message, "cannot write")) << files.crashes.Errors[0].Message;
}

namespace {

// Broken contents of a user file, given a good text of it; or, without contents, something other
// than a plain file put in its place.
struct BrokenFile {
    const char* name;
    // Break uses this function when it is set and putInPlace otherwise, so each row needs one of
    // them; calling an empty std::function throws.
    std::function<std::string(const std::string& good)> content;
    std::function<void(const std::filesystem::path&)> putInPlace = nullptr;
};

// Nested(2) gives "[[]]". The text is well formed at whatever depth, so with 50000 levels only the
// depth can be objectionable, and a parser that recurses for each level could run out of stack.
std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The last three rows are not plain files. Opening a pipe for reading normally waits for a writer,
// and /dev/zero never ends, so a loader that simply opened and read the path could hang here
// instead of failing.
const std::vector<BrokenFile>& BrokenFiles() {
    // Rows with fixed member names use one from each user file, such as RunCount for settings and
    // HighScore for statistics, because both files run through the same table and unknown members
    // are ignored. The row over 1 MiB appends 2^20 spaces to good text, which remains valid JSON,
    // so size alone must get it rejected.
    static const std::vector<BrokenFile> cases{
        {"empty", [](const std::string&) { return std::string(); }},
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"not JSON", [](const std::string&) { return std::string("Kestrane save\n"); }},
        {"JSON array", [](const std::string& good) { return "[" + good + "]"; }},
        {"wrong member type",
         [](const std::string&) { return std::string(R"({"RunCount": "2", "HighScore": "9"})"); }},
        {"number beyond any field",
         [](const std::string&) {
             // The syntax is valid, but 1e400 lies beyond the largest double, about 1.8e308.
             return std::string(R"({"ReviewRunCountNext": 1e400, "HighScore": 1e400, "Distance": -1e400})");
         }},
        {"deeply nested member",
         [](const std::string&) {
             return "{\"RunCount\": " + Nested(50000) + ", \"HighScore\": " + Nested(50000) + "}";
         }},
        {"over 1 MiB", [](const std::string& good) { return good + std::string(1u << 20, ' '); }},
        {"folder", nullptr,
         [](const std::filesystem::path& path) { std::filesystem::create_directories(path / "inside"); }},
        {"named pipe", nullptr,
         [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"device", nullptr,
         [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    return cases;
}

// Needs a saved file at the path, whose text it reads before removing it. The removal frees the
// name, as neither mkfifo nor create_symlink replaces an existing entry.
void Break(const std::filesystem::path& path, const BrokenFile& broken) {
    std::string good = TempFolder::ReadFile(path);
    std::filesystem::remove(path);
    if (broken.content) {
        TempFolder::WriteFile(path, broken.content(good));
    } else {
        broken.putInPlace(path);
    }
}

// One user file as the table below drives it. Each call is one start of the game.
struct UserFile {
    const char* name;
    std::function<std::filesystem::path(GameFiles&)> path;
    std::function<void(GameFiles&)> saveStored;            // saves the player's records
    std::function<bool(GameFiles&)> loadsStored;           // a load gives the player's records
    std::function<bool(GameFiles&)> loadsDefaults;         // a load gives the defaults for a lost file
    std::function<void(GameFiles&)> loadAndSaveAsTheGame;  // a start that saves what it loaded
};

const std::vector<UserFile>& UserFiles() {
    static const std::vector<UserFile> files{
        {"gamesettings.json", [](GameFiles& f) { return f.SettingsPath(); },
         [](GameFiles& f) { f.Store().SaveGameSettings(StoredSettings()); },
         [](GameFiles& f) { return f.Store().LoadGameSettings() == StoredSettings(); },
         [](GameFiles& f) { return f.Store().LoadGameSettings() == GameFilesStore::FirstStartSettings(); },
         [](GameFiles& f) {
             // One store does both steps, as in a single run of the game, and the save replaces
             // the file the load left behind.
             GameFilesStore store = f.Store();
             store.SaveGameSettings(store.LoadGameSettings());
         }},
        {"savegame.json", [](GameFiles& f) { return f.StatsPath(); },
         [](GameFiles& f) { f.Store().SaveSessionStats(StoredStats()); },
         [](GameFiles& f) { return f.Store().LoadSessionStats() == StoredStats(); },
         [](GameFiles& f) { return f.Store().LoadSessionStats() == GameSessionStats{}; },
         [](GameFiles& f) {
             GameFilesStore store = f.Store();
             store.SaveSessionStats(store.LoadSessionStats());
         }},
    };
    return files;
}

}  // namespace

TEST(GameFilesStore, BrokenFileWithALastGoodCopyIsReportedOnceMovedAsideAndRestored) {
    for (const UserFile& file : UserFiles()) {
        for (const BrokenFile& broken : BrokenFiles()) {
            SCOPED_TRACE(std::string(file.name) + ", " + broken.name);
            // Every pair gets new folders and a new reporter, so reports and .bad files of one
            // case cannot count for the next.
            GameFiles files;
            std::filesystem::path path = file.path(files);
            file.saveStored(files);
            file.saveStored(files);  // the second save keeps the first as the last good copy
            Break(path, broken);

            // This one load has to notice the damage, move the file aside and fetch the records
            // from the copy.
            EXPECT_TRUE(file.loadsStored(files));
            ASSERT_EQ(files.crashes.Errors.size(), 1u);
            const std::string& report = files.crashes.Errors[0].Message;
            EXPECT_TRUE(Contains(report, path.string())) << report;
            EXPECT_TRUE(Contains(report, "moved it to " + std::string(file.name) + ".bad")) << report;
            EXPECT_TRUE(Contains(report, "loaded the last good copy")) << report;
            // The damaged entry is kept under a new name and not deleted, which holds for the
            // folder, pipe and device rows too.
            EXPECT_TRUE(std::filesystem::exists(GameFiles::WithSuffix(path, ".bad")));

            // Later starts load the records again without a new report, also once the game saved.
            EXPECT_TRUE(file.loadsStored(files));
            file.loadAndSaveAsTheGame(files);
            EXPECT_TRUE(file.loadsStored(files));
            EXPECT_EQ(files.crashes.Errors.size(), 1u);
        }
    }
}

TEST(GameFilesStore, BrokenFileWithoutACopyIsReportedOnceAndGivesTheDefaults) {
    for (const UserFile& file : UserFiles()) {
        for (const BrokenFile& broken : BrokenFiles()) {
            SCOPED_TRACE(std::string(file.name) + ", " + broken.name);
            GameFiles files;
            std::filesystem::path path = file.path(files);
            // A single save leaves no .bak file, so there is nothing to restore from.
            file.saveStored(files);
            Break(path, broken);

            // Settings: first-start settings, saved at once; statistics: zero defaults.
            EXPECT_TRUE(file.loadsDefaults(files));
            ASSERT_EQ(files.crashes.Errors.size(), 1u);
            EXPECT_TRUE(Contains(files.crashes.Errors[0].Message, "no last good copy, using defaults"))
                << files.crashes.Errors[0].Message;
            EXPECT_TRUE(std::filesystem::exists(GameFiles::WithSuffix(path, ".bad")));

            // The next start is quiet: the damaged file is out of the way, and a file that is
            // merely missing counts as no error.
            EXPECT_TRUE(file.loadsDefaults(files));
            EXPECT_EQ(files.crashes.Errors.size(), 1u);
        }
    }
}

TEST(GameFilesStore, MissingMembersKeepZeroDefaultsUnreported) {
    GameFiles files;
    // This save creates the folder; its contents are then overwritten with the partial text.
    files.Store().SaveSessionStats(GameSessionStats{});
    TempFolder::WriteFile(files.StatsPath(),
                          R"({"HighScore": 900, "SelectedVehicle": "Buggy", "Comment": "hi"})");

    GameSessionStats expected;
    expected.HighScore = 900;
    expected.SelectedVehicle = "Buggy";
    EXPECT_EQ(files.Store().LoadSessionStats(), expected);
    EXPECT_TRUE(files.crashes.Errors.empty());
    // A partial file with an unknown member is accepted as it is, unlike one whose members have
    // the wrong type, so nothing is moved aside.
    EXPECT_FALSE(std::filesystem::exists(GameFiles::WithSuffix(files.StatsPath(), ".bad")));
}

TEST(GameFilesStore, ANegativeRecordIsADamagedFile) {
    // Both texts are valid JSON with members of the right type, so only a check of the values can
    // turn them down. They then take the same path as unreadable files, back to the last good
    // copy.
    for (const char* text : {R"({"HighScore": -1})", R"({"BestLevel": -3})"}) {
        SCOPED_TRACE(text);
        GameFiles files;
        files.Store().SaveSessionStats(StoredStats());
        files.Store().SaveSessionStats(StoredStats());
        TempFolder::WriteFile(files.StatsPath(), text);

        EXPECT_EQ(files.Store().LoadSessionStats(), StoredStats());
        ASSERT_EQ(files.crashes.Errors.size(), 1u);
        EXPECT_TRUE(Contains(files.crashes.Errors[0].Message, "out of range"))
            << files.crashes.Errors[0].Message;
    }
}

TEST(GameFilesStore, StartUpRemovesWhatInterruptedSavesLeftAndNothingElse) {
    GameFiles files;
    // These saves come before the left-overs are planted, since each call of Store() counts as a
    // start and might clear them too early. Saving the statistics twice produces the .bak file
    // expected below.
    files.Store().SaveGameSettings(StoredSettings());
    files.Store().SaveSessionStats(StoredStats());
    files.Store().SaveSessionStats(StoredStats());
    // The names a save may leave behind are a user file or its .bak, then ".tmp-" and six
    // characters. The text inside is cut off, as after an interruption.
    for (const char* name :
         {"savegame.json.tmp-Ab3xQ9", "savegame.json.bak.tmp-k2PqZ0", "gamesettings.json.tmp-0aB1cD"}) {
        TempFolder::WriteFile(files.StatsPath().parent_path() / name, "{\"Sco");
    }
    // Near misses that must survive: the last has five characters after the dash where a left-over
    // has six, and others merely begin like a known name. A clean-up by prefix alone would delete
    // them.
    std::vector<std::string> kept{"gamesettings.json.bad", "notes.txt", "savegame.json.bak.old",
                                  "savegame.json.backup", "savegame.json.tmp-Ab3xQ"};
    for (const std::string& name : kept)
        TempFolder::WriteFile(files.StatsPath().parent_path() / name, "mine");

    GameFilesStore store = files.Store();
    EXPECT_EQ(store.LoadGameSettings(), StoredSettings());
    EXPECT_EQ(store.LoadSessionStats(), StoredStats());

    std::vector<std::string> expected{"gamesettings.json", "savegame.json", "savegame.json.bak"};
    expected.insert(expected.end(), kept.begin(), kept.end());
    // PersistentEntries returns sorted names, so the joined list has to be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files.PersistentEntries(), expected);
    EXPECT_TRUE(files.crashes.Errors.empty());
}

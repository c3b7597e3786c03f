/*
 * Runs both settings repositories against real files in a temporary folder, then checks the record
 * that comes back together with the breadcrumbs and errors kept by a recording crash reporter.
 * Each test has its own folder and reporter, so line and error counts refer to that test alone.
 * The base tests pass the same folder for both data paths; the factory tests split them to show
 * which one is read. The two differ on a missing file: the base returns nothing quietly, the
 * factory repository also reports an error.
 */
#include "game/settings/GameFactorySettingsRepository.h"
#include "game/settings/RepositoryBase.h"

#include "game/settings/GameSettings.h"
#include "game/settings/SettingsJson.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Testing::RecordingCrashReporter;
using Engine::Testing::TempFolder;

using Kestrane::Settings::GameFactorySettingsRepository;
using Kestrane::Settings::RepositoryBase;

TEST(RepositoryBase, SavesAndGetsByNameWithBreadcrumbs) {
    TempFolder temp;
    RecordingCrashReporter crashes;
    RepositoryBase<GameSettings> repository(Engine::DataFolders(temp.String(), temp.String()), crashes);
    GameSettings settings;
    settings.Name = "profile";
    settings.RunCount = 4;
    repository.Save(settings);

    std::optional<GameSettings> found = repository.Get("profile");

    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, settings);
    // The file is named after the record's Name, and the same name is the key for Get.
    std::string text = TempFolder::ReadFile(temp / "profile.json");
    ASSERT_EQ(crashes.Lines.size(), 2u);
    // One Save and one Get leave two lines, the lookup's result last. This text is plain ASCII, so
    // its byte count equals the UTF-16 length in the line.
    EXPECT_EQ(crashes.Lines[1], "found profile, len: " + std::to_string(text.size()));
    EXPECT_TRUE(crashes.Errors.empty());
}

TEST(RepositoryBase, BreadcrumbCountsTheTextInUtf16Units) {
    TempFolder temp;
    RecordingCrashReporter crashes;
    // "é" is 2 bytes and 1 unit; the flag is 4 bytes and 2 units.
    std::string text = "{\"Name\": \"\xC3\xA9\xF0\x9F\x8F\x81\"}";
    TempFolder::WriteFile(temp / "named.json", text);
    RepositoryBase<GameSettings> repository(Engine::DataFolders(temp.String(), temp.String()), crashes);

    // The file name alone decides the lookup: the Name inside the text is different and the record
    // is still found.
    ASSERT_TRUE(repository.Get("named").has_value());
    // The text has 18 bytes. Its two special characters take 6 bytes but 3 units, so the expected
    // length is 15.
    EXPECT_EQ(crashes.Lines.back(), "found named, len: " + std::to_string(text.size() - 3));
}

TEST(RepositoryBase, MissingOrBrokenGivesNothing) {
    TempFolder temp;
    RecordingCrashReporter crashes;
    RepositoryBase<GameSettings> repository(Engine::DataFolders(temp.String(), temp.String()), crashes);
    TempFolder::WriteFile(temp / "broken.json", "{");

    EXPECT_FALSE(repository.Get("absent").has_value());
    EXPECT_TRUE(crashes.Errors.empty());  // a missing file is not an error here
    EXPECT_EQ(crashes.Lines.back(), "not found, return null");

    EXPECT_FALSE(repository.Get("broken").has_value());
    // Exactly one error also proves that the earlier lookup of "absent" added none. The parse
    // failure stays inside Get and reaches the caller as an empty optional.
    ASSERT_EQ(crashes.Errors.size(), 1u);
    EXPECT_EQ(crashes.Errors[0].Type, "SettingsFormatError");
    EXPECT_EQ(crashes.Lines.back(), "not found, return null");
}

TEST(RepositoryBase, GetOrCreateIsNotAvailable) {
    TempFolder temp;
    RecordingCrashReporter crashes;
    RepositoryBase<GameSettings> repository(Engine::DataFolders(temp.String(), temp.String()), crashes);
    // Throws even in the plain case of an empty folder, so code holding this repository has to use
    // Get and handle an empty result.
    EXPECT_THROW(repository.GetOrCreate("settings"), std::logic_error);
}

TEST(GameFactorySettingsRepository, ReadsTheLowerCasedNameFromTheReadOnlyFolder) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "Assets");
    std::filesystem::create_directories(temp / "save");
    TempFolder::WriteFile(temp / "Assets/settings.json", R"({"Name": "", "PolicyVersion": 3})");
    TempFolder::WriteFile(temp / "save/settings.json", R"({"PolicyVersion": 99})");  // never read
    RecordingCrashReporter crashes;
    GameFactorySettingsRepository repository(
        Engine::DataFolders((temp / "Assets").string(), (temp / "save").string()), crashes);

    // The capital S is deliberate: on a case-sensitive file system, settings.json is found only if
    // the name is lower-cased first. A read from the save folder would show up as version 99
    // instead of 3.
    std::optional<Kestrane::Settings::GameFactorySettings> settings = repository.Get("Settings");

    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->PolicyVersion, 3);
    EXPECT_TRUE(crashes.Errors.empty());
}

TEST(GameFactorySettingsRepository, EveryFailureIsReportedAndGivesNothing) {
    // The null pointer means that no file is written, "" gives an empty file, and the last text
    // has a string where an integer is needed. The cast gives the list one element type.
    for (const char* content : {static_cast<const char*>(nullptr), "", "{\"PolicyVersion\": \"2\"}"}) {
        SCOPED_TRACE(content != nullptr ? content : "missing");
        TempFolder temp;
        if (content != nullptr) {
            TempFolder::WriteFile(temp / "settings.json", content);
        }
        RecordingCrashReporter crashes;
        // The second folder is never created, so the single error expected below has to come from
        // the first one.
        GameFactorySettingsRepository repository(Engine::DataFolders(temp.String(), (temp / "save").string()),
                                                 crashes);
        EXPECT_FALSE(repository.Get("settings").has_value());
        ASSERT_EQ(crashes.Errors.size(), 1u);
        EXPECT_EQ(crashes.Errors[0].Where, "GameFactorySettingsRepository::Get");
        EXPECT_EQ(crashes.Lines.back(), "not found, return null");
    }
}

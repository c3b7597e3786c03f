/*
 * Checks how the localization picks a locale, loads its string tables and fills in their
 * placeholders, using real files in a temporary folder. The fixture writes a working English and
 * German setup, and a test then overwrites or removes files before it calls Make, because the
 * settings have to be in place when the Localization is built. Tables are loaded asynchronously:
 * the fixture's Load starts one, runs the completions and returns the outcome. The loaded table is
 * then what LocalizedString looks its key up in.
 */
#include "engine/platform/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/LocalizedString.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

/// A localization folder of its own with English and German and the given startup locale.
class LocalizationPackageTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts from these files
    // whatever the one before did to its own. An empty startup locale leaves the choice to the
    // system's preferences.
    LocalizationPackageTest() {
        WriteSettings("");
        Write("en/Localizables.json", R"({"breaking": "Breaking down!", "sound": "Sound {OnOff}"})");
        Write("de/Localizables.json", R"({"breaking": "Gleich ist Schluss!", "sound": "Ton {OnOff}"})");
    }

    // Creates the parent folders first, since an ofstream does not, and replaces a file that is
    // already there.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }
    // Puts the locale into the JSON text as it is, without escaping, so pass plain codes only.
    // WriteSettings("de") ends the file with "StartupLocale": "de"}.
    void WriteSettings(const std::string& startupLocale) {
        Write("settings.json", R"({"Locales": ["en", "de"], "DefaultLocale": "en", "StartupLocale": ")" +
                                   startupLocale + "\"}");
    }
    Localization Make(std::vector<std::string> system = {}) {
        return Localization(folder.string(), std::move(system));
    }
    /// Loads a table and hands over its completion as the next frame would.
    StringTableLoad Load(Localization& localization, const std::string& table) {
        // The completion writes into this local by reference, so it has to run before Load
        // returns; the RunCompletions call below sees to that.
        std::optional<StringTableLoad> outcome;
        localization.LoadTableAsync(table, [&](const StringTableLoad& load) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "completions run on the thread that asks";
            outcome = load;
        });
        EXPECT_FALSE(outcome) << "completions wait for the main thread's turn";
        localization.RunCompletions();
        EXPECT_TRUE(outcome);
        // ASSERT macros cannot be used in a function that returns a value, so a missing completion
        // is only recorded above. The fallback then keeps the empty optional from being read.
        return outcome.value_or(StringTableLoad(table, ""));
    }

    // Must stay declared before folder, which is initialised from its path; members are
    // initialised in the order of declaration.
    Engine::Testing::TempFolder temp{"kestrane-l10n"};
    const std::filesystem::path folder = temp.Path();
    // Taken while the fixture is built, on the thread that also runs the test body, and compared
    // in Load with the thread that runs the completion.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(LocalizationPackageTest, TheStartupLocaleComesFromTheSettingsThenTheSystemThenEnglish) {
    struct Case {
        const char* settings;
        std::vector<std::string> system;
        const char* expected;
    };
    const Case cases[] = {
        {"", {}, "en"},                        // no preference at all (LANG=C): English
        {"", {"de-DE"}, "de"},                 // matched by language
        {"", {"fr-FR", "de-AT", "en"}, "de"},  // the first preference that matches
        {"", {"fr-FR"}, "en"},                 // nothing matches: the default
        {"de", {"en-US"}, "de"},               // the settings win over the system
        {"it", {"de-CH"}, "de"},               // an unavailable setting falls through to the system
    };
    for (const Case& c : cases) {
        // The front of an empty list must not be read, hence the check. The label names the
        // failing row, as the expectation alone would not.
        SCOPED_TRACE(std::string(c.settings) + " / " + (c.system.empty() ? "" : c.system.front()));
        WriteSettings(c.settings);
        EXPECT_EQ(Make(c.system).SelectedLocale(), c.expected);
    }
}

TEST_F(LocalizationPackageTest, WithoutUsableSettingsOnlyEnglishIsAvailable) {
    // The empty string stands for no file at all. The last row has a valid list of locales and
    // only a startup locale of the wrong type, yet German is lost as well: one bad field discards
    // the whole file, not just itself.
    for (const char* settings : {"", R"({"Locales": "de", "StartupLocale": "de"})", R"({"Locales": [)",
                                 R"({"Locales": ["en", 7], "StartupLocale": "de"})",
                                 R"({"Locales": ["en", "de"], "StartupLocale": ["de"]})"}) {
        SCOPED_TRACE(settings);
        // The fixture has already written good settings, which would otherwise still be there in
        // the row without a file.
        std::filesystem::remove(folder / "settings.json");
        if (*settings) Write("settings.json", settings);
        // The system asks for German, so getting English shows that the locale is unavailable, not
        // merely that nobody asked for it.
        Localization localization = Make({"de-DE"});
        EXPECT_THAT(localization.AvailableLocales(), ElementsAre("en"));
        EXPECT_EQ(localization.SelectedLocale(), "en");
    }
}

TEST_F(LocalizationPackageTest, TheSystemLocaleIsReadFromTheEnvironment) {
    // These can take precedence over LANG, so a value inherited from the developer's shell could
    // decide the result.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_TRUE(Localization::SystemPreferredLocales().empty()) << "the C locale states no language";
    setenv("LANG", "de_DE.UTF-8", 1);
    // The encoding after the dot is dropped and the underscore becomes a hyphen: de_DE.UTF-8 gives
    // de-DE.
    EXPECT_THAT(Localization::SystemPreferredLocales(), ElementsAre("de-DE"));
    // The environment belongs to the whole process, so a German LANG would otherwise reach the
    // tests that run after this one.
    setenv("LANG", "C.UTF-8", 1);
}

TEST_F(LocalizationPackageTest, ATableLoadsInTheSelectedLocaleAndCompletesOnTheMainThread) {
    Localization localization = Make({"de-DE"});
    StringTableLoad load = Load(localization, "Localizables");
    ASSERT_TRUE(load.Succeeded()) << load.Error();
    EXPECT_EQ(load.Locale(), "de");
    ASSERT_EQ(load.Table()->Entries().size(), 2u);
    EXPECT_EQ(load.Table()->Entries()[0].key, "breaking") << "in the file's order";
    EXPECT_EQ(load.Table()->GetEntry("breaking"), "Gleich ist Schluss!");
    EXPECT_EQ(localization.LoadedTable("Localizables"), load.Table()) << "kept for later askers";

    int changes = 0;
    // The listener gets the locale that was matched, "en", and not the "en-GB" that was asked for.
    int listener = localization.AddSelectedLocaleChanged([&](const std::string& locale) {
        EXPECT_EQ(locale, "en");
        ++changes;
    });
    // Of these three calls only the second changes anything: "fr" is not available, "en-GB"
    // matches "en" by language, and "en" is selected by then.
    localization.SetSelectedLocale("fr");
    localization.SetSelectedLocale("en-GB");
    localization.SetSelectedLocale("en");
    EXPECT_EQ(changes, 1) << "unknown and unchanged locales change nothing";
    EXPECT_EQ(localization.LoadedTable("Localizables"), nullptr) << "tables of the old locale are forgotten";
    EXPECT_EQ(Load(localization, "Localizables").Table()->GetEntry("breaking"), "Breaking down!");
    localization.RemoveSelectedLocaleChanged(listener);
    // A real change from English to German, so a count that stays at 1 shows that the listener is
    // gone.
    localization.SetSelectedLocale("de");
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationPackageTest, ABrokenOrMissingTableFailsWithItsFileAndReason) {
    struct Case {
        const char* content;  // null: no file
        const char* reason;
    };
    // Well-formed JSON, 300 arrays deep, so it is refused for its depth and not for its syntax.
    // The string has to outlive the cases, which keep only a pointer to its characters.
    const std::string deep = "{\"breaking\": " + std::string(300, '[') + std::string(300, ']') + "}";
    const Case cases[] = {
        {nullptr, "cannot read"},
        {deep.c_str(), "nested deeper than"},
        {R"({"breaking": "Brea)", "not JSON"},
        {R"(["breaking"])", "not an object"},
        {R"({"breaking": 3})", "entry \"breaking\" is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clears the file of the previous row. The order of the rows does not matter because of
        // this, not even for the one that needs no file.
        std::filesystem::remove(folder / "en/Broken.json");
        if (c.content) Write("en/Broken.json", c.content);
        Localization localization = Make();
        StringTableLoad load = Load(localization, "Broken");
        EXPECT_TRUE(load.IsDone());
        EXPECT_FALSE(load.Succeeded());
        EXPECT_THAT(load.Error(), ::testing::HasSubstr("en/Broken.json"));
        EXPECT_THAT(load.Error(), ::testing::HasSubstr(c.reason));
    }
    Localization localization = Make();
    // Seen from the en folder this name leads to settings.json, which exists, so the load does not
    // fail for want of a file.
    EXPECT_FALSE(Load(localization, "../settings").Succeeded()) << "a table name is never a path";
}

TEST_F(LocalizationPackageTest, ANamedPipeInPlaceOfATableOrTheSettingsHangsNothing) {
    for (const char* file : {"settings.json", "en/Localizables.json"}) {
        // mkfifo fails if the name is taken, and the fixture has already written both files.
        std::filesystem::remove(folder / file);
        // Opening a pipe for reading normally blocks until someone opens it for writing, which
        // nobody does here. A reader therefore has to look at the kind of file first, or this test
        // would never end.
        ASSERT_EQ(mkfifo((folder / file).c_str(), 0600), 0);
    }
    Localization localization = Make({"de-DE"});
    EXPECT_THAT(localization.AvailableLocales(), ElementsAre("en"));
    StringTableLoad load = Load(localization, "Localizables");
    EXPECT_FALSE(load.Succeeded());
    EXPECT_THAT(load.Error(), ::testing::HasSubstr("not a regular file"));
}

TEST_F(LocalizationPackageTest, NamedVariablesFillTheEntrysPlaceholders) {
    Localization localization = Make();
    // Kept in a variable so that the table outlives the raw pointers passed to GetLocalizedString
    // below.
    auto table = Load(localization, "Localizables").Table();
    LocalizedString sound("Localizables", "sound");
    EXPECT_EQ(sound.GetLocalizedString(table.get()), "Sound {OnOff}")
        << "a placeholder without a variable stays";
    sound.SetVariable("OnOff", "OFF");
    // Setting a variable again replaces its value, so the text below reads ON and not OFF.
    sound.SetVariable("OnOff", "ON");
    EXPECT_EQ(sound.GetLocalizedString(table.get()), "Sound ON");
    // Doubled braces are an escape and come out as single ones without being filled in: {{OnOff}}
    // gives {OnOff}, {OnOff} gives ON, and {Other} stays because it has no variable.
    EXPECT_EQ(sound.Format("{{OnOff}} is {OnOff}, {Other}"), "{OnOff} is ON, {Other}");
    sound.ClearVariables();
    EXPECT_EQ(sound.Format("{OnOff}"), "{OnOff}");
    // A key that the table lacks comes back as the text itself, so there is something to show on
    // the screen.
    EXPECT_EQ(LocalizedString("Localizables", "missing").GetLocalizedString(table.get()), "missing");
    EXPECT_EQ(LocalizedString("Localizables", "sound").GetLocalizedString(nullptr), "sound")
        << "no table: the key";
}

}  // namespace
}  // namespace Engine

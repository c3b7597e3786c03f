/*
 * Checks the managers that fetch texts from per-language string tables: what they give before and
 * after loading, with a missing key or a broken file, and for different system languages. The
 * fixture's constructor writes the tables, UseSystemLocales builds a localization package over
 * them, and Create adds managers to one shared object. A test calls them in that order and then
 * runs a frame, because the tables are loaded only by then. Lookups do not fail: they fall back to
 * the key, and errors go to the crash reporter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "services/AccidentalInformationManager.h"
#include "services/KilledReasonTextManager.h"
#include "services/LocalizationManager.h"
#include "services/TrackNamesManager.h"
#include "support/GameFixture.h"

namespace Kestrane::Localization {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// String tables in the fixture's assets, English and German, and the managers on one object.
class LocalizationManagersTest : public Testing::GameFixture {
protected:
    LocalizationManagersTest() {
        WriteAsset("localization/settings.json", R"({"Locales": ["en", "de"], "DefaultLocale": "en"})");
        WriteAsset("localization/en/AccidentInformations.json", R"({"a": "A", "b": "B", "c": "C"})");
        WriteAsset("localization/en/Localizables.json",
                   R"({"breaking": "Breaking down!", "shaking": "Shake it loose!"})");
        WriteAsset("localization/en/TrackNames.json", R"({"": "Endless Road"})");
        WriteAsset("localization/de/TrackNames.json", R"({"": "Endlose Straße"})");
    }

    /// The package as the platform makes it, with the given system languages.
    void UseSystemLocales(std::vector<std::string> system) {
        // Replaces the platform's whole package, so call it before creating the managers that are
        // to load from it.
        platform->SetLocalization(
            std::make_unique<Engine::Localization>((assetsDir / "localization").string(), std::move(system)));
    }
    // The first call makes the shared object and later calls add to it, so managers of different
    // kinds sit side by side.
    template <class Manager>
    Manager* Create() {
        if (!managers) managers = runtime.CreateGameObject("Localization");
        return managers->AddComponent<Manager>();
    }

    // Not owned. Set it back to null after destroying the object, or Create would add to a dead
    // one.
    Engine::GameObject* managers = nullptr;
};

TEST_F(LocalizationManagersTest, BeforeItsTableHasLoadedAManagerGivesEmptyTextsAndTheKeys) {
    UseSystemLocales({});
    auto* exclamations = Create<AccidentalInformationManager>();
    auto* texts = Create<LocalizationManager>();
    // No frame has run yet, so the table is still absent; the last line of the test shows that
    // asking this early is not reported as an error.
    EXPECT_EQ(exclamations->GetRandomText(), "");
    EXPECT_EQ(texts->GetLocalizedString("breaking"), "breaking");
    Frames(1);
    EXPECT_THAT(exclamations->TextStrings, ElementsAre("A", "B", "C"));
    EXPECT_EQ(texts->GetLocalizedString("breaking"), "Breaking down!");
    EXPECT_EQ(texts->GetLocalizedString("shaking"), "Shake it loose!");
    EXPECT_TRUE(crashes->Errors.empty());
}

TEST_F(LocalizationManagersTest, ARandomTextIsNeverTheLastOfSeveralAndAlwaysTheOnlyOne) {
    UseSystemLocales({});
    auto* exclamations = Create<AccidentalInformationManager>();
    Frames(1);
    std::set<std::string> drawn;
    for (int draw = 0; draw < 200; ++draw) drawn.insert(exclamations->GetRandomText());
    // The set is sorted and free of duplicates, so 200 draws shrink to the distinct texts; C, the
    // last of the three, is not among them.
    EXPECT_THAT(drawn, ElementsAre("A", "B"));
    // With a single text the last one is also the only one, and it is returned.
    exclamations->TextStrings = {"Only"};
    EXPECT_EQ(exclamations->GetRandomText(), "Only");
}

TEST_F(LocalizationManagersTest, AMissingKeyShowsTheKeyAndIsReportedOnce) {
    UseSystemLocales({});
    auto* texts = Create<LocalizationManager>();
    Frames(1);
    EXPECT_EQ(texts->GetLocalizedString("crashing"), "crashing");
    EXPECT_EQ(texts->GetLocalizedString("crashing"), "crashing");
    EXPECT_EQ(texts->GetLocalizedString("sliding"), "sliding");
    // Three lookups give two reports: the second "crashing" adds none, while a different key is
    // reported on its own.
    EXPECT_THAT(crashes->Descriptions(),
                ElementsAre("GetLocalizedString: string table Localizables (en) has no entry \"crashing\"",
                            "GetLocalizedString: string table Localizables (en) has no entry \"sliding\""));
}

TEST_F(LocalizationManagersTest, ABrokenTableIsReportedAndTheKeysAreShown) {
    // Overwrites the good table from the constructor, so it must come before the frame that loads
    // it.
    WriteAsset("localization/en/Localizables.json", R"({"breaking": )");
    UseSystemLocales({});
    auto* texts = Create<LocalizationManager>();
    Frames(1);
    EXPECT_EQ(texts->Table, nullptr);
    EXPECT_TRUE(texts->TextStrings.empty());
    EXPECT_EQ(texts->GetLocalizedString("breaking"), "breaking");
    // Still one error after the lookup above: the broken table is reported, but not the key that
    // it therefore lacks.
    ASSERT_EQ(crashes->Errors.size(), 1u);
    EXPECT_THAT(crashes->Descriptions()[0], HasSubstr("LoadingCompleted: string table Localizables (en): "));
    EXPECT_THAT(crashes->Descriptions()[0], HasSubstr("en/Localizables.json: not JSON"));
}

TEST_F(LocalizationManagersTest, TheTrackNameComesInTheSystemsLanguage) {
    struct Case {
        std::vector<std::string> system;
        const char* name;
    };
    // No system language leads to the default, en; de-AT has no tables of its own and is served by
    // de.
    for (const Case& c : {Case{{}, "Endless Road"}, Case{{"de-AT"}, "Endlose Straße"}}) {
        UseSystemLocales(c.system);
        // The manager of the previous round has to go first, since a second one of its kind would
        // have its object removed.
        if (managers) runtime.DestroyImmediate(managers);
        managers = nullptr;
        auto* names = Create<TrackNamesManager>();
        Frames(1);
        EXPECT_EQ(names->GetLocalizedString(""), c.name);
    }
}

TEST_F(LocalizationManagersTest, OneManagerOfEachKindAndTheReservedOnesLoadNothing) {
    UseSystemLocales({});
    auto* first = Create<LocalizationManager>();
    // Held by a Ref and not a plain pointer, so that the test can ask afterwards whether the
    // object still exists.
    Engine::Ref<Engine::GameObject> other(runtime.CreateGameObject("Other"));
    other->AddComponent<LocalizationManager>();
    auto* reasons = Create<KilledReasonTextManager>();
    Frames(1);
    EXPECT_FALSE(other) << "a second manager of a kind removes its object";
    EXPECT_EQ(LocalizationManager::Instance(), first);
    EXPECT_EQ(KilledReasonTextManager::Instance(), reasons);
    // This manager stays registered as the instance but has no table even after the frame, and no
    // load is left pending.
    EXPECT_EQ(reasons->Table, nullptr);
    EXPECT_EQ(runtime.Platform().Localization().PendingLoads(), 0u);
}

}  // namespace
}  // namespace Kestrane::Localization

/*
 * Checks that a label fills its text from a localization table and follows a change of variable or
 * language. The fixture writes small JSON tables to a temporary folder, points a platform at them
 * and hands that platform to the scene's runtime. The tests then configure a label while its
 * object is inactive, activate it and run a frame before reading the text component beside it.
 * Files, platform and runtime must be set up in that order, before a label is made.
 */
#include "engine/ui/LocalizeStringEvent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "UiTestScene.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

/// A "Menu" table in English and German, the platform reading it, and labels showing its entries.
class LocalizeStringEventTest : public ::testing::Test {
protected:
    LocalizeStringEventTest() {
        Write("settings.json", R"({"Locales": ["en", "de"], "DefaultLocale": "en"})");
        Write("en/Menu.json", R"({"sound": "Sound {OnOff}"})");
        Write("de/Menu.json", R"({"sound": "Ton {OnOff}"})");
        platform = std::make_unique<Platform>(DataFolders(folder.string(), (folder / "user").string()),
                                              PlatformIdentity());
        platform->SetLocalization(
            std::make_unique<Localization>((folder / "localization").string(), std::vector<std::string>{}));
        scene.runtime.SetPlatform(*platform);
        canvas = &scene.MakeCanvas("Menu")->gameObject();
    }

    void Write(const std::string& name, const std::string& text) {
        // The part before the slash becomes the locale's folder, so "de/Menu.json" lands in
        // localization/de. The stream is a temporary, so the file is closed and complete when this
        // returns.
        std::filesystem::path path = folder / "localization" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    /// A label, inactive until its fields are set as scene data sets them.
    UI::LocalizeStringEvent* Label(const std::string& entryKey) {
        GameObject* object = scene.runtime.CreateGameObject("Label", &canvas->transform());
        // Deactivating comes before the components are added, so the label does not become active
        // with an empty table name and key. The caller activates the object once the fields and
        // variables are in place.
        object->SetActive(false);
        object->AddComponent<UI::Text>()->text = "editor text";
        auto* label = object->AddComponent<UI::LocalizeStringEvent>();
        label->tableName = "Menu";
        label->entryKey = entryKey;
        return label;
    }
    static std::string Shown(const UI::LocalizeStringEvent& label) {
        return label.gameObject().GetComponent<UI::Text>()->text;
    }

    Engine::Testing::TempFolder temp{"kestrane-labels"};
    const std::filesystem::path folder = temp.Path();
    std::unique_ptr<Platform> platform;
    // Declared after the platform and so destroyed before it: the runtime in the scene was given a
    // reference to that platform.
    Testing::UiTestScene scene;
    GameObject* canvas = nullptr;
};

TEST_F(LocalizeStringEventTest, ShowsTheEntryWithItsVariablesInTheSelectedLocale) {
    UI::LocalizeStringEvent* label = Label("sound");
    label->StringReference().SetVariable("OnOff", "ON");
    label->gameObject().SetActive(true);
    EXPECT_EQ(Shown(*label), "editor text") << "the table loads first";
    scene.Frame();
    EXPECT_EQ(Shown(*label), "Sound ON");

    label->StringReference().SetVariable("OnOff", "OFF");
    label->RefreshString();
    EXPECT_EQ(Shown(*label), "Sound OFF") << "a loaded table shows at once";

    // The label is not refreshed by hand here. OnOff still holds "OFF" from the step above, so the
    // German entry comes out as "Ton OFF".
    platform->Localization().SetSelectedLocale("de");
    scene.Frame();
    EXPECT_EQ(Shown(*label), "Ton OFF") << "a change of language shows by itself";
}

TEST_F(LocalizeStringEventTest, AMissingEntryOrTableShowsTheKey) {
    UI::LocalizeStringEvent* missingEntry = Label("volume");
    UI::LocalizeStringEvent* missingTable = Label("sound");
    // No locale has an Options file, so this label fails on the table although its key exists in
    // Menu. The other label fails on the key in a table that does exist.
    missingTable->tableName = "Options";
    missingEntry->gameObject().SetActive(true);
    missingTable->gameObject().SetActive(true);
    scene.Frame();
    EXPECT_EQ(Shown(*missingEntry), "volume");
    EXPECT_EQ(Shown(*missingTable), "sound");
}

}  // namespace
}  // namespace Engine

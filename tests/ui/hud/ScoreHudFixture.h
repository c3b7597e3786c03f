/*
 * Sets up a running game in which banners can be shown and read back as plain strings. SetUp loads
 * the shipped clips, templates and English score table, then builds the world, the scene and the
 * canvas, and only at the end switches the game to Running. Tests publish display messages with
 * Display, let time pass with Seconds, and compare the titles that Showing collects.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/GameManager.h"
#include "support/GameFixture.h"
#include "support/SoundLog.h"

namespace Kestrane::Testing {

/// A running game with the game canvas "GameUI", the shipped banner templates (with their clips,
/// their sound and the English texts of the score table) and a recorder of the sounds asked for.
class ScoreHudFixture : public GameFixture {
protected:
    void SetUp() override {
        const std::filesystem::path assets = KESTRANE_SOURCE_DIR "/assets";
        RegisterGameOperations(animations.Operations());
        Engine::UI::RegisterUiAnimatableProperties(animations.Properties());
        animations.Clips().LoadFolder(assets / "clips");
        runtime.Clips().Add(
            std::make_shared<Engine::AudioClip>("Outstanding", 44100, std::vector<float>(10)));
        // The shipped table is copied into the test's own assets, beside settings that list
        // English as the only locale. If the file cannot be opened nothing is inserted, and an
        // empty table is written.
        std::stringstream table;
        table << std::ifstream(assets / "localization" / "en" / "Score.json").rdbuf();
        WriteAsset("localization/en/Score.json", table.str());
        WriteAsset("localization/settings.json", R"({"Locales": ["en"], "DefaultLocale": "en"})");
        ASSERT_GE(Engine::SceneData::LoadTemplates(runtime, assets / "templates" / "ui"), 3);
        MakeWorld("Meadow");
        LoadScene();
        // Needs the manager, so it has to come after LoadScene.
        sounds = std::make_unique<SoundLog>(runtime, Manager());
        canvas = runtime.CreateGameObject("GameUI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Frames(1);
        Manager().SetGameState(GameManager::GameStates::Running);
    }

    // Adding 0.5 before the cut rounds to the nearest frame: 1.85 s gives 111 frames, and 0.51 s
    // gives 30.6 and so 31.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    void Display(Messages::DisplayTextMessageType type, int value = 0, const std::string& text = "") {
        Messages::DisplayTextMessageContent content;
        content.type = type;
        content.value = value;
        content.message = text;
        Manager().Messenger().Publish(std::make_shared<Messages::DisplayTextMessage>(sender, content));
    }
    /// The titles of the banners on the canvas now (live copies of the templates), in order.
    std::vector<std::string> Showing() const {
        std::vector<std::string> titles;
        for (Engine::Transform* child : canvas->transform().Children()) {
            Engine::GameObject& banner = child->gameObject();
            // A banner removed in this frame may still hang on the canvas until the frame ends.
            // Skipping it keeps it from being listed next to its successor.
            if (banner.IsDestroyed() || !banner.ActiveSelf()) continue;
            // Children without a "Title", such as the viewers' own object, are no banners and are
            // passed over.
            if (Engine::Transform* title = banner.transform().Find("Title"))
                titles.push_back(title->gameObject().GetComponent<Engine::UI::Text>()->text);
        }
        return titles;
    }

    Engine::AnimationSystem animations{runtime};
    std::unique_ptr<SoundLog> sounds;
    Engine::GameObject* canvas = nullptr;
};

}  // namespace Kestrane::Testing

/*
 * Handles the answer to the terms: acceptance is written to the game settings, saved and followed
 * by a scene load, while refusal quits. Both buttons share one flag, so a second press of either
 * does nothing.
 */
#include "ui/menus/TOSPanel.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "game/settings/GameFactorySettingsRepository.h"

namespace Kestrane::UI {

void TOSPanel::OkClick() {
    if (clicked) return;
    clicked = true;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    Engine::ICrashReporter& reporter = runtime().Platform().CrashReporter();
    // Factory settings that are missing or fail to load leave the stored policy version as it was;
    // the acceptance is saved all the same.
    try {
        Settings::GameFactorySettingsRepository factory(runtime().Platform().Folders(), reporter);
        if (auto settings = factory.Get("settings"))
            manager->GameSettings.PolicyVersion = settings->PolicyVersion;
    } catch (const std::exception& error) {
        reporter.RecordException(error, "TOSPanel factory settings");
    }
    manager->GameSettings.TOSAccepted = true;
    manager->SaveGameSettings();
    runtime().LoadScene("GameScene");
}

void TOSPanel::CancelClick() {
    if (clicked) return;
    clicked = true;
    runtime().Quit();
}

}  // namespace Kestrane::UI

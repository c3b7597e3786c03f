/*
 * Copies the session's score range, score and level into the bar anew every frame, so it keeps no
 * progress of its own. Start finds the slider and the label, and UpdateSlider checks both each
 * time.
 */
#include "ui/hud/LevelSlider.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace Kestrane::UI {

void LevelSlider::Start() {
    slider = Engine::Ref<Engine::UI::Slider>(gameObject().GetComponent<Engine::UI::Slider>());
    if (LevelText) levelUIText = Engine::Ref<Engine::UI::Text>(LevelText->GetComponent<Engine::UI::Text>());
    UpdateSlider();
}

void LevelSlider::Update() {
    UpdateSlider();
}

void LevelSlider::UpdateSlider() {
    GameManager* manager = GameManager::Instance();
    // Without a manager the bar keeps what it last showed.
    if (!manager) return;
    try {
        if (!slider || !levelUIText)
            throw std::runtime_error("the level bar has no slider or no level label");
        const GameSessionStats& stats = manager->SessionStats;
        // The top first: within a run the range only moves up, and the slider clamps to it.
        slider->SetMaxValue(static_cast<float>(stats.NextLevel()));
        slider->SetMinValue(static_cast<float>(stats.PrevLevel()));
        slider->SetValue(static_cast<float>(stats.ScoreWithoutTime()));
        levelUIText->text = std::to_string(stats.Level);
    } catch (const std::exception& error) {
        // Later frames still try to update; only the report is held back.
        if (reported) return;
        reported = true;
        runtime().Platform().CrashReporter().RecordException(error, "LevelSlider");
    }
}

}  // namespace Kestrane::UI

/*
 * Copies five session results to their labels once, on Start, and leaves the labels untouched when
 * there is no game manager.
 */
#include "ui/menus/GameEndTotalScore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/menus/ResultFormat.h"
#include "ui/menus/ResultLabel.h"

namespace Kestrane::UI {

void GameEndTotalScore::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const GameSessionStats& stats = manager->SessionStats;
    auto show = [](const Engine::Ref<Engine::GameObject>& label, const std::string& value) {
        // A label that is not assigned or no longer exists is skipped, and the others are still
        // filled.
        if (Engine::GameObject* live = label.Get()) ResultLabel::Show(*live, value);
    };
    show(Score, std::to_string(stats.Score));
    // The cast drops the fraction instead of rounding, so a distance of 1234.9 shows as 1234.
    show(Distance, std::to_string(static_cast<long long>(stats.Distance)));
    show(Drift, std::to_string(stats.DriftScore));
    show(AirTime, FormatMinutesSeconds(stats.AirTime));
    show(DriveTime, FormatMinutesSeconds(stats.DriveTime));
}

}  // namespace Kestrane::UI

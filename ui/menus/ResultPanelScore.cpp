/*
 * Reads one kind of score from the session statistics once, at Start, and writes it to the label;
 * without a game manager it shows 0.
 */
#include "ui/menus/ResultPanelScore.h"

#include <string>

#include "game/GameManager.h"
#include "ui/menus/ResultLabel.h"

namespace Kestrane::UI {

int ResultPanelScore::Score() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->SessionStats.GetScoreForType(ScoreType) : 0;
}

void ResultPanelScore::Start() {
    if (Engine::GameObject* label = ScoreText.Get()) ResultLabel::Show(*label, std::to_string(Score()));
}

}  // namespace Kestrane::UI

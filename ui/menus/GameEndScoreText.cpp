/*
 * Turns the session's score into text once, on Awake, and puts it on this object's label, with 0
 * when there is no game manager.
 */
#include "ui/menus/GameEndScoreText.h"

#include "game/GameManager.h"
#include "ui/menus/ResultLabel.h"

namespace Kestrane::UI {

void GameEndScoreText::Awake() {
    GameManager* manager = GameManager::Instance();
    ScoreText = std::to_string(manager ? manager->SessionStats.Score : 0);
    ResultLabel::Show(gameObject(), ScoreText);
}

}  // namespace Kestrane::UI

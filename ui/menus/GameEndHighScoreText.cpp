/*
 * Reads the high score once, in Awake, so a later change does not show; without a manager it shows
 * 0.
 */
#include "ui/menus/GameEndHighScoreText.h"

#include "game/GameManager.h"
#include "ui/menus/ResultLabel.h"

namespace Kestrane::UI {

void GameEndHighScoreText::Awake() {
    GameManager* manager = GameManager::Instance();
    BestScore = std::to_string(manager ? manager->SessionStats.HighScore : 0);
    ResultLabel::Show(gameObject(), BestScore);
}

}  // namespace Kestrane::UI

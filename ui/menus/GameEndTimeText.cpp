/*
 * Formats the game manager's run time once, on Awake, and puts it on this object's label, using 0
 * without a manager.
 */
#include "ui/menus/GameEndTimeText.h"

#include "game/GameManager.h"
#include "ui/menus/ResultFormat.h"
#include "ui/menus/ResultLabel.h"

namespace Kestrane::UI {

void GameEndTimeText::Awake() {
    GameManager* manager = GameManager::Instance();
    TimeText = FormatMinutesSeconds(manager ? manager->GameTime() : 0);
    ResultLabel::Show(gameObject(), TimeText);
}

}  // namespace Kestrane::UI

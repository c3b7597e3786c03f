#pragma once

#include "engine/core/Runtime.h"
#include "game/GameManager.h"

namespace Kestrane::UI {

/// Back to full speed once a banner has gone, unless the game is paused (time stands still): a
/// banner may end in the very frame of a press on the pause button (its clip still advances by
/// that frame's time), and must not set the game running behind the pause menu.
inline void RestoreFullSpeed() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->runtime().Time().TimeScale() != 0) manager->SetTimeScale(1);
}

}  // namespace Kestrane::UI

#pragma once

#include "game/GameManager.h"

namespace Kestrane::UI::Tricks {

/// The tricks measure and react only while a run is going.
inline bool RunIsGoing() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameState() == GameManager::GameStates::Running;
}

}  // namespace Kestrane::UI::Tricks

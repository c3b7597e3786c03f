#pragma once

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// The end screen's celebration: when the screen appears, every particle effect on it starts
/// afresh (stopped, cleared and played from the start of its cycle) and the game-over particles'
/// sound plays.
class GameoverParticles : public Engine::Component {
public:
    void Start() override;
};

}  // namespace Kestrane::UI

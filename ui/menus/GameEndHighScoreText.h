#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// The end screen's best score (this run's included), filled when the screen is made.
class GameEndHighScoreText : public Engine::Component {
public:
    std::string BestScore;

    void Awake() override;
};

}  // namespace Kestrane::UI

#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// The end screen's score: the run's points, filled when the screen is made.
class GameEndScoreText : public Engine::Component {
public:
    std::string ScoreText;

    void Awake() override;
};

}  // namespace Kestrane::UI

#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// The end screen's run time ("MM:SS" of the game manager's run clock), filled when the screen
/// is made.
class GameEndTimeText : public Engine::Component {
public:
    std::string TimeText;

    void Awake() override;
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// On the countdown panel; its clip calls the steps through animation events: two low ticks, a
/// high one, then the start of the run.
class RaceStartCountdown : public Engine::Component {
public:
    void CountdownStepOne();
    void CountdownStepTwo();
    void CountdownStepThree();
    /// The run begins: GamestartMessage.
    void CountdownGamestart();

private:
    void PlayCountdownClip(size_t index);
};

}  // namespace Kestrane::UI

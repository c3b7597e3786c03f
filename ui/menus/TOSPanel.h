#pragma once

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// The terms panel's two buttons. Accepting stores the shipped policy version with the
/// acceptance and loads the scene again (the next load goes to the main menu); declining quits.
/// Only the first press of either counts.
class TOSPanel : public Engine::Component {
public:
    bool clicked = false;

    void OkClick();
    void CancelClick();
};

}  // namespace Kestrane::UI

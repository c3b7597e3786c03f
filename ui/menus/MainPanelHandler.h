#pragma once

#include "engine/core/Component.h"

namespace Kestrane::UI {

/// On the main panel: starts the pulsing "tap to play" prompt (the clip "TapToPlayText" of the
/// first Animation below it). The panel's opening clip calls it when the panel has settled.
class MainPanelHandler : public Engine::Component {
public:
    void MainPanelPlayAnimation();
};

}  // namespace Kestrane::UI

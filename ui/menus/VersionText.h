#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Kestrane::UI {

/// The version label ("v1.2.0", or "v1.2.0-42" with a version code) on the object "VersionText".
class VersionText : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> textField;

    /// The platform's version code; 0 where there is none (desktop) or on a failure.
    int GetVersionCode();
    /// Screenshot mode switches the label off; otherwise it keeps its state.
    void UpdateVisibility(bool showVersion);

    void Start() override;
};

}  // namespace Kestrane::UI

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Kestrane::UI {

/// Marks the label part of the settings panel's audio switch, which AudioButton looks for. Its
/// OnOff text starts empty and is cleared again on start; the label's words come from AudioButton.
class AudioButtonText : public Engine::Component {
public:
    std::string OnOff;

    static void Fields(Engine::FieldList<AudioButtonText> f) { f("OnOff", &AudioButtonText::OnOff); }

    void Start() override { OnOff.clear(); }
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// The running score of the run on its label, in decimal; "0" from the start, before the first
/// points and before the first frame.
class ScoreText : public Engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::UI::Text> text;  // the label on its object
};

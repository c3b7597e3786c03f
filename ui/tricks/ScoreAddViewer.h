#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/MonoBase.h"

namespace Kestrane::UI {

/// The floating number of points shown over the vehicle for waypoints, power-ups and passes
/// through a track part. The game manager places a copy and calls SetScore; the copy's clip ends
/// with an event that calls OnRemove.
class ScoreAddViewer : public MonoBase {
public:
    /// The label shows `value` in decimal.
    void SetScore(int value);
    /// Removes the whole copy: the object above this one is its root.
    void OnRemove() override;

private:
    /// Its label, on this object or below it; looked up on first use.
    Engine::UI::Text* MainText();

    Engine::Ref<Engine::UI::Text> mainText;
};

}  // namespace Kestrane::UI

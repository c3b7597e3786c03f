#pragma once

#include <string>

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

    /// The text last put on the label.
    const std::string& LabelText() const { return _labelText; }

private:
    /// The one place the label is written; the canvas Text label joins here.
    void SetLabelText(const std::string& text);

    std::string _labelText;
};

}  // namespace Kestrane::UI

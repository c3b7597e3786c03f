#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Engine::UI {
class Text;
}

namespace Kestrane::UI::Tricks {

/// The drift counter on the game canvas: it counts ten points a second while the car drifts (not
/// while it flies or stands on one axle), shows itself from ScoreDisplayThreshold tenths on, and
/// when removed pays what it shows as drift points and plays its exit clip, whose end destroys it.
class DriftTimeText : public MonoBase {
public:
    int ScoreDisplayThreshold = 3;
    /// The "Localizables" entry of the counter's text (its English text is its key); "{sliding}" in
    /// it is the points shown.
    std::string localizedString = "DRIFT {sliding}";

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<DriftTimeText> f) {
        f("ScoreDisplayThreshold", &DriftTimeText::ScoreDisplayThreshold);
        f("localizedString", &DriftTimeText::localizedString);
    }

    int GetCorrectedScore() const;
    int Sliding() const { return sliding; }
    float Total() const { return total; }
    bool Shown() const;

    virtual void handleGameMessage(const Messages::DriftMessageSimple& message);
    virtual void handleGameMessage(const Messages::WheelsOffGroundMessage& message);
    /// Pays the points shown and starts the exit clip.
    void OnRemove() override;
    /// The exit clip's end: the whole counter goes.
    virtual void OnAnimationFinished();
    void UpdateString(const std::string& text) { localizedText = text; }

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::UI::Text> timeText;
    std::string localizedText;
    int sliding = 0;
    float total = 0;
    int score = 0;
    Subscription driftToken;
    Subscription wheelToken;
};

}  // namespace Kestrane::UI::Tricks

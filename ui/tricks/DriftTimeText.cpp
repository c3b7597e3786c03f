/*
 * Counts drift time in tenths of a second, shows the count less a threshold, and pays that number
 * on removal. Messages only switch the running flag; Update does the counting and writes the text.
 * OnRemove pays from the last score Update computed, then leaves the destruction to the end of the
 * exit clip or, without one, does it at once.
 */
#include "ui/tricks/DriftTimeText.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "ui/tricks/RotationTrick.h"

namespace Kestrane::UI::Tricks {

using W = Common::WheelOffGround;

void DriftTimeText::Start() {
    timeText = Engine::Ref<Engine::UI::Text>(gameObject().GetComponent<Engine::UI::Text>());
    if (timeText) timeText->SetEnabled(false);
    // The drift that brought this counter on screen has already sent its start message, so
    // counting begins here.
    running = true;
    driftToken.Subscribe<Messages::DriftMessageSimple>(this);
    wheelToken.Subscribe<Messages::WheelsOffGroundMessage>(this);
}

int DriftTimeText::GetCorrectedScore() const {
    // With a threshold of 3, score 2 gives 0, 3 gives 1 and 12 gives 10, so the first score that
    // shows the label reads as 1.
    return std::max(0, score - ScoreDisplayThreshold + 1);
}

bool DriftTimeText::Shown() const {
    return timeText && timeText->Enabled();
}

void DriftTimeText::handleGameMessage(const Messages::DriftMessageSimple& message) {
    if (message.Content == Common::Drift::Start) running = true;
    if (message.Content == Common::Drift::End) running = false;
}

void DriftTimeText::handleGameMessage(const Messages::WheelsOffGroundMessage& message) {
    const W state = message.Content.messageType;
    running = !(state == W::FrontStart || state == W::RearStart || state == W::AllStart);
}

void DriftTimeText::Update() {
    if (!running) return;
    try {
        total += runtime().Time().DeltaTime();
        // Recomputed from the total rather than added up per frame, so fractions of a tenth are
        // not lost: 1.27 s is 12.
        score = static_cast<int>(total * 10);
        if (score >= ScoreDisplayThreshold && timeText && !timeText->Enabled()) timeText->SetEnabled(true);
        if (score <= 0) return;
        sliding = GetCorrectedScore();
        std::string pattern = TrickText(localizedString);
        if (auto at = pattern.find("{sliding}"); at != std::string::npos)
            pattern.replace(at, 9, std::to_string(sliding));
        UpdateString(pattern);
        if (timeText) timeText->text = localizedText;
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "DriftTimeText");
    }
}

void DriftTimeText::OnRemove() {
    try {
        // Stopped first, so that the score paid stays the score on screen while the exit clip
        // plays.
        running = false;
        if (const int points = GetCorrectedScore(); points > 0)
            GameManager::Instance()->AddScore(points, ScoreType::Drifting);
        auto* exit = gameObject().GetComponent<Engine::Animation>();
        if (!exit || !exit->Play()) OnAnimationFinished();  // no clip to wait for
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "DriftTimeText.OnRemove");
    }
}

void DriftTimeText::OnAnimationFinished() {
    Engine::Transform* root = &transform();
    // Climbs at most two parents to the counter's root; a label nested less deeply would take the
    // object the counter was placed under with it.
    for (int level = 0; level < 2 && root->Parent(); ++level) root = root->Parent();
    runtime().Destroy(&root->gameObject());
}

}  // namespace Kestrane::UI::Tricks

/*
 * Pays for lost parts through a delayed payout that each new break restarts.
 */
#include "ui/tricks/BodyPartRemovedText.h"

#include "ui/tricks/TrickState.h"

namespace Kestrane::UI::Tricks {

void BodyPartRemovedText::Start() {
    _token.Subscribe<Messages::BodyPartMessageDisplay>(this);
}

void BodyPartRemovedText::handleGameMessage(const Messages::BodyPartMessageDisplay&) {
    if (!RunIsGoing()) return;
    // Dropping the pending payout first is what merges a burst: breaks at 0, 0.3 and 0.6 s pay
    // once, at about 1.1 s.
    StopCoolDown();
    StartCoolDown("DISMEMBERED", 0.5f, AddScore(Common::Score::PartRemove));
}

Engine::Routine BodyPartRemovedText::AddScore(int value) {
    GameManager::Instance()->AddScore(value, ScoreType::PartRemove);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::UI::Tricks

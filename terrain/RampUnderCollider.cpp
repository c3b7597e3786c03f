/*
 * Pays for passing under the ramp, using the stored routine handle as the sign that a quiet period
 * is running.
 */
#include "terrain/RampUnderCollider.h"

#include "game/GameManager.h"

namespace Kestrane::Terrain {

void RampUnderCollider::OnTriggerExit(Engine::Collider&) {
    // With a Threshold of 3, exits at 0, 2 and 4 seconds pay once, and the quiet period ends at 7.
    const bool quiet = triggerRoutine.has_value();
    if (quiet) StopCoroutine(*triggerRoutine);
    triggerRoutine = StartCoroutine(QuietPeriod());
    if (!quiet) StartCoolDown("Going under", AddScore(Common::Score::Under));
}

Engine::Routine RampUnderCollider::QuietPeriod() {
    co_await Engine::WaitForSeconds{Threshold};
    triggerRoutine.reset();
}

Engine::Routine RampUnderCollider::AddScore(int value) {
    GameManager::Instance()->AddScore(value, ScoreType::Under);
    co_await Engine::NextFrame{};
}

}  // namespace Kestrane::Terrain

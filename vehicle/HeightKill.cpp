/*
 * Checks the height every frame and, at most once, names the reason and requests the kill.
 */
#include "vehicle/HeightKill.h"

#include <cmath>

#include "game/GameHub.h"
#include "game/GameManager.h"
#include "game/Messages.h"

void HeightKill::Update() {
    if (sentMessage || std::abs(transform().Position().y) <= HeightLimit) return;
    Kestrane::GameManager* manager = Kestrane::GameManager::Instance();
    if (!manager || manager->GameState() != Kestrane::GameManager::GameStates::Running) return;
    // Set only after the Running check, so a car out of bounds before the run keeps its one
    // request.
    sentMessage = true;
    manager->SessionStats.SetReasonOnce("height");
    Kestrane::Publish<Kestrane::Messages::BodyPartKillMessage>(*this,
                                                               Kestrane::Common::BodyPartKillType::ForceKill);
}

/*
 * Fades a tunnel's covering as the vehicle enters and leaves, with `playerInside` allowing one
 * fade per change.
 */
#include "terrain/Tunnel.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "terrain/TrackScoring.h"
#include "ui/tricks/TrickState.h"

namespace Kestrane::UI {

void Tunnel::Start() {
    _animation = Engine::Ref<Engine::Animation>(gameObject().GetComponent<Engine::Animation>());
}

void Tunnel::OnTriggerEnter(Engine::Collider& other) {
    // A vehicle can touch the trigger with several colliders; only the first contact starts the
    // fade.
    if (playerInside || !Terrain::IsVehicle(other.gameObject()) || !Tricks::RunIsGoing()) return;
    playerInside = true;
    Fade("Tunnel Opacity Out");
}

void Tunnel::OnTriggerExit(Engine::Collider& other) {
    if (!playerInside || !Terrain::IsVehicle(other.gameObject()) || !Tricks::RunIsGoing()) return;
    playerInside = false;
    Fade("Tunnel Opacity In");
}

void Tunnel::Fade(const char* clip) {
    if (Engine::Animation* animation = _animation.Get()) {
        // Ends a fade still under way before the other begins.
        animation->Stop();
        animation->Play(clip);
    }
}

}  // namespace Kestrane::UI

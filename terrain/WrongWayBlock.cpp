#include "terrain/WrongWayBlock.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

namespace Kestrane::Terrain {
namespace {

/// World x (metres) beyond which a wall's piece is not the first piece of the run.
constexpr float StartWallMaxX = 1.0f;

}  // namespace

void WrongWayBlock::OpenUnlessAtOrigin() {
    Engine::Transform* parent = transform().Parent();
    if (parent && parent->Position().x > StartWallMaxX) IsStart = false;
}

void WrongWayBlock::Start() {
    if (auto* box = gameObject().GetComponent<Engine::BoxCollider>()) {
        _collider = Engine::Ref<Engine::BoxCollider>(box);
        box->SetIsTrigger(false);
        box->SetEnabled(IsStart);
    }
    if (auto* animation = gameObject().GetComponent<Engine::Animation>()) animation->Stop();
    // The wall is never seen; its look is there to place it.
    if (auto* look = gameObject().GetComponent<Engine::Renderer>()) look->SetEnabled(false);
    running = true;
}

void WrongWayBlock::OnRemove() {
    if (_collider) _collider->SetEnabled(true);
}

bool WrongWayBlock::IsSolid() const {
    return _collider && _collider->Enabled();
}

}  // namespace Kestrane::Terrain

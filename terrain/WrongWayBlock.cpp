#include "terrain/WrongWayBlock.h"

#include "engine/core/GameObject.h"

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
    _solid = IsStart;
    running = true;
}

void WrongWayBlock::OnRemove() {
    _solid = true;
}

}  // namespace Kestrane::Terrain

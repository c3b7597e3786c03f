/*
 * Enabling a piece and calling it directly run the same pass over its walls, so the pass can
 * happen more than once.
 */
#include "terrain/EndlessTrackLevel.h"

#include "engine/core/GameObject.h"
#include "terrain/WrongWayBlock.h"

namespace Kestrane::Terrain {

void EndlessTrackLevel::Generate() {
    if (IsStart) return;
    for (WrongWayBlock* block : gameObject().GetComponentsInChildren<WrongWayBlock>()) {
        block->OpenUnlessAtOrigin();
    }
}

void EndlessTrackLevel::Generate(bool isStart) {
    // Set first, because Generate reads it.
    IsStart = isStart;
    Generate();
}

}  // namespace Kestrane::Terrain

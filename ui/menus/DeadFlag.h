#pragma once

#include "game/MonoBase.h"

namespace Kestrane::UI {

/// The flag planted where the wreck lies: it plays its sound when it appears, and the end of its
/// clip brings the end screen (EndScreenStart).
class DeadFlag : public MonoBase {
public:
    void OnAnimationFinished();

    void Start() override;
};

}  // namespace Kestrane::UI

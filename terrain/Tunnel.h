#pragma once

#include "game/MonoBase.h"

namespace Kestrane::UI {

/// A tunnel's inside: while the vehicle is in it, the covering fades out ("Tunnel Opacity Out") so
/// that the camera above still sees the car, and fades back in ("Tunnel Opacity In") once it leaves.
class Tunnel : public MonoBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    bool PlayerInside() const { return playerInside; }

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void Fade(const char* clip);

    bool playerInside = false;
};

}  // namespace Kestrane::UI

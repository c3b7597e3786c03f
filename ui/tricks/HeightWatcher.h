#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Kestrane::UI {

/// Celebrates a landing after a big drop (more than HeightTrigger metres from the jump's highest
/// point down to where the car comes down) with a burst of particles and an exclamation; a part
/// knocked off in the air does the same. A repair kit taken in the air skips that landing.
class HeightWatcher : public TrickTextBase {
public:
    float HeightTrigger = 3;
    Engine::Ref<Engine::GameObject> LandingParticle;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<HeightWatcher> f) {
        f("HeightTrigger", &HeightWatcher::HeightTrigger);
        f("LandingParticle", &HeightWatcher::LandingParticle);
    }

    Engine::GameObject* CurrentCar();
    /// Times a landing was celebrated this run.
    int Celebrations() const { return _celebrations; }

    virtual void handleGameMessage(const Messages::WheelsOffGroundMessage& message);
    virtual void handleGameMessage(const Messages::BodyPartMessageRemove& message);
    virtual void handleGameMessage(const Messages::PowerUpMessage& message);
    void ShootParticle(const glm::vec3& position);
    using TrickTextBase::AddScore;
    Engine::Routine AddScore(float value) override;

    void Start() override;
    void Update() override;

private:
    float Height();

    Subscription _airToken;
    Subscription _powerToken;
    Subscription _partToken;
    Common::WheelOffGround _wheelState = Common::WheelOffGround::None;
    float maxHeight = 0;
    bool partFixCollected = false;
    int _celebrations = 0;
    Engine::Ref<Engine::GameObject> _currentCar;
    Engine::Ref<Engine::GameObject> _lastBurst;
};

}  // namespace Kestrane::UI

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

/// Pushes the car forward while it is on a boost ramp (BoostMessage from the ramp), with flames and
/// a sound. The push draws on a reservoir of seconds that refills slowly; when the ramp is left or
/// the reservoir runs dry the boost stops and the reservoir is full again.
class Booster : public Engine::Component {
public:
    bool AllowBoost = true;
    bool Boosting = false;
    std::vector<Engine::Ref<Engine::ParticleSystem>> BoostParticles;
    std::shared_ptr<Engine::AudioClip> BoostAudioClip;
    Engine::Ref<Engine::AudioSource> BoostAudioSource;

    static void Fields(Engine::FieldList<Booster> f);
    /// Copies take the tuning only; a copy is not boosting.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    float MaxBoost() const { return _maxBoost; }
    void SetMaxBoost(float seconds) { _maxBoost = seconds; }
    float Boost() const { return _boost; }
    void SetBoost(float seconds);
    float BoostRegen() const { return _boostRegen; }
    void SetBoostRegen(float perSecond);
    float BoostForce() const { return _boostForce; }
    void SetBoostForce(float newtons) { _boostForce = newtons; }

    void handleGameMessage(const Kestrane::Messages::BoostMessage& message);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Push(Engine::Rigidbody& body);
    void Idle();

    Kestrane::Subscription _boostToken;
    float _maxBoost = 10;      // seconds of boost in a full reservoir
    float _boost = 10;         // seconds left
    float _boostRegen = 0.2f;  // refill per second, 0 to 1
    float _boostForce = 5000;  // forward push while boosting, N
    Engine::Ref<Engine::Rigidbody> _rigidBody;
};

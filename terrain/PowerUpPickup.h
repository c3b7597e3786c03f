#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/TransformCopy.h"
#include "ui/tricks/TrickTextBase.h"

namespace Engine {
class BoxCollider;
}

namespace Kestrane::Terrain {

/// What both versions of the power-up pickup share: a trigger volume, live only while the pickup
/// is on screen, that announces the pickup once when the vehicle drives in, pays the power-up
/// score a tenth of a second later and removes the pickup. A taken repair kit asks for a
/// replacement elsewhere unless it stands alone. The versions differ in where they look for their
/// renderer, what pose they report and what they remove.
class PowerUpPickup : public TrickTextBase {
public:
    Common::PowerUpType PowerUp = Common::PowerUpType::None;
    Engine::Ref<Engine::GameObject> Particles;  // effect left where the pickup was removed
    bool StandAlone = false;                    // a taken repair kit is not replaced
    std::vector<std::string> collidingTags;     // tags of the colliders now inside

    template <class T>
    static void PickupFields(Engine::FieldList<T> f) {
        TrickTextBase::Fields(f);
        f("PowerUp", &T::PowerUp);
        f("Particles", &T::Particles);
        f("StandAlone", &T::StandAlone);
    }

    void OnObjectEnter(const Engine::GameObject& other);
    void OnObjectExit(const Engine::GameObject& other);
    /// Waits `delay` seconds of game time, pays, asks for a replacement repair kit, removes.
    Engine::Routine Remove(float delay) override;
    /// Removes the pickup after its lifetime unless it is taken first.
    void StartPowerup(float delay);
    Engine::Routine TriggrePowerUp(float delay);
    using TrickTextBase::AddScore;
    /// Pays the power-up score.
    Engine::Routine AddScore(int value) override;
    /// The trigger volume follows visibility; false while off screen.
    bool TriggerEnabled() const;
    bool IsAlive() const { return _alive; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    /// Whether the look (renderer, animation, animator) is found below the pickup's own object too.
    virtual bool LookIsBelow() const = 0;
    /// The pose that goes with the pickup's messages.
    virtual TransformCopy Snapshot() const = 0;
    /// The object that the removal destroys.
    virtual Engine::GameObject& RemovedObject() const = 0;

private:
    template <class T>
    T* FindLook() const;
    /// The animation plays, or else the animator runs, only while the pickup is on screen.
    void Animate(bool visible);
    /// Announces `type` with the pickup's pose.
    void PublishPowerUp(Common::PowerUpType type);

    bool _alive = true;
    bool _trigger = false;
    Engine::Ref<Engine::BoxCollider> _collider;
    // The pose the last message carried, written again for the next unless a receiver kept it.
    std::shared_ptr<TransformCopy> _pose;
};

}  // namespace Kestrane::Terrain

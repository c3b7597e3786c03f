#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// A boost ramp's trigger volume: the vehicle entering it over solid ground starts its booster
/// (BoostMessage BoostStart), leaving it stops the boost. It remembers the tags inside, so that a
/// second collider of the same tag neither starts nor ends anything.
class RampCollider : public Engine::Component {
public:
    std::vector<std::string> collidingTags;

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<RampCollider> f) {
        f("collidingTags", &RampCollider::collidingTags);
    }

    /// Makes room for the tags now, in the frame the ramp comes in, not in the frame the car drives in.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

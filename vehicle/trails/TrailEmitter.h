#pragma once

#include <glm/vec3.hpp>
#include <list>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Material.h"
#include "engine/core/Ref.h"
#include "vehicle/trails/Trail.h"

namespace Engine {
class WheelCollider;
}

namespace Kestrane::Vehicle {
class VehicleController;
}

namespace Kestrane::Vehicle::Trails {

/// Lays tyre ribbons behind a wheel while it slides: a new trail when the wheel on the ground
/// slips sideways past 0.5 or along past 0.98, its end when it grips again or leaves the ground.
/// Sits on a child of the wheel (its wheel collider is the nearest above it); the ribbons follow
/// `parent` and fade out on their own.
class TrailEmitter : public Engine::Component {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr float SidewaysSlipLimit = 0.5f;
    static constexpr float ForwardSlipLimit = 0.98f;

    float Width = 0.1f;      // metres
    float DecayTime = 1.0f;  // seconds a ribbon takes to fade
    std::shared_ptr<Engine::Material> material;
    int32_t Roughness = 0;      // frames skipped between ribbon points
    bool SofSourceEnd = false;  // fade the newest edge in
    bool Trailing = false;
    Engine::Ref<Engine::GameObject> parent;  // the object the ribbons follow
    glm::vec3 offset{0.0f};                  // added to the parent's position

    static void Fields(Engine::FieldList<TrailEmitter> f) {
        f("Width", &TrailEmitter::Width);
        f("DecayTime", &TrailEmitter::DecayTime);
        f("material", &TrailEmitter::material);
        f("Roughness", &TrailEmitter::Roughness);
        f("SofSourceEnd", &TrailEmitter::SofSourceEnd);
        f("parent", &TrailEmitter::parent);
        f("offset", &TrailEmitter::offset);
    }

    /// There is a trail and the newest is still growing.
    bool Active() const { return !_trails.empty() && !_trails.back()->Finished(); }
    void NewTrail();
    void EndTrail();
    size_t TrailCount() const { return _trails.size(); }

    void Start() override;
    void Update() override;

private:
    std::list<std::unique_ptr<Trail>> _trails;
    Engine::Ref<Engine::WheelCollider> Wheel;
    Engine::Ref<VehicleController> vehicle;
};

}  // namespace Kestrane::Vehicle::Trails

#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/MonoBase.h"

namespace Engine {
class Collider;
}

namespace Engine {
class GameObject;
}

namespace Kestrane::Vehicle {

/// The arrow above the vehicle that points to the nearest power-up within LookupDistance during
/// a run. It pops up with its clip "Compass" and sound when a power-up comes within reach, hides
/// when none is, and keeps clear of the ground it passes over.
class Compass : public MonoBase {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr const char* ArrowClip = "Compass";

    Engine::Ref<Engine::GameObject> CompassArrow;  // the arrow model, with a renderer and an animation
    float LookupDistance = 40;                     // metres
    glm::vec3 originalPosition{0.0f};
    uint32_t mask = 0;  // the layer "GROUND", set on start

    static void Fields(Engine::FieldList<Compass> f) {
        f("CompassArrow", &Compass::CompassArrow);
        f("LookupDistance", &Compass::LookupDistance);
    }

    void Start() override;
    void LateUpdate() override;

    /// The power-ups of the current world's route; none without one.
    /// The power-ups on the route (a list the compass keeps: valid until the next call).
    const std::vector<Engine::GameObject*>& GetPowerUps() const;
    /// The object nearest the vehicle within LookupDistance; a distance met twice keeps the first
    /// object and reports the clash. None without a vehicle or with nothing in reach.
    Engine::GameObject* GetByDistance(const std::vector<Engine::GameObject*>& objects) const;

private:
    void ShowArrow();
    /// Moves the arrow clear of the ground below and above it, or back toward the vehicle's height.
    void KeepArrowClear(Engine::GameObject& arrow, const Engine::GameObject& vehicle);

    // Lists the compass fills every frame, kept so that a frame allocates nothing.
    mutable std::vector<Engine::GameObject*> _powerUps;
    mutable std::vector<float> _distances;
    std::vector<Engine::Collider*> _overlaps;
    static constexpr size_t OverlapsAhead = 16;
};

}  // namespace Kestrane::Vehicle

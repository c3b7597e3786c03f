#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/TransformCopy.h"

namespace Kestrane {

/// A marker on a world or track piece: where the vehicle starts (PlayerStart) or where
/// replacement power-ups may appear. It registers its pose with the game manager when it starts.
class SpawnPoint : public Engine::Component {
public:
    glm::vec3 halfExtent{0.0f};  // size of the obstruction test box, computed at start
    float ExtentScale = 0.5f;    // scale applied to the box size
    bool UseBox = false;         // take the size from ExtentSize instead of the parent's renderer
    glm::vec3 ExtentSize{0.0f};  // box size when UseBox is set
    bool PlayerStart = false;    // the player's vehicle is placed here

    static void Fields(Engine::FieldList<SpawnPoint> f) {
        f("halfExtent", &SpawnPoint::halfExtent);
        f("ExtentScale", &SpawnPoint::ExtentScale);
        f("UseBox", &SpawnPoint::UseBox);
        f("ExtentSize", &SpawnPoint::ExtentSize);
        f("PlayerStart", &SpawnPoint::PlayerStart);
    }

    /// The registered pose, or null before registration (or when obstructed).
    const std::shared_ptr<TransformCopy>& Position() const { return _position; }

    /// Measures the obstruction box and, unless something stands in it (a player start registers
    /// all the same), registers the pose with the game manager.
    void Start() override;
    /// A point that goes with its track piece leaves the game manager's table.
    void OnDestroy() override;

private:
    void MeasureHalfExtent();
    /// Any collider overlaps the axis-aligned box at this point with half-sizes halfExtent / 2.
    bool IsObstructed() const;

    std::shared_ptr<TransformCopy> _position;
};

}  // namespace Kestrane

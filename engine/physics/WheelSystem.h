#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/WheelSolver.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

/// The live wheel colliders of one physics world. Before each simulation step the world asks it to
/// move them: every body's enabled wheels look for the ground and push the body together
/// (WheelSolver), and push back on a ground that is itself a body. Wheels and bodies are visited
/// in creation order, so runs repeat exactly.
class WheelSystem {
public:
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    size_t Count() const { return _wheels.size(); }

    /// Runs the wheels for a step of `deltaTime` seconds, before the world simulates it.
    void BeforeStep(PhysicsWorld& world, float deltaTime);

private:
    struct Vehicle {
        Rigidbody* body = nullptr;
        std::vector<WheelCollider*> wheels;
    };
    /// Fills _vehicles: the enabled wheels grouped by the body above them.
    void GroupByBody();
    void StepVehicle(PhysicsWorld& world, Vehicle& vehicle, float deltaTime);

    std::vector<Ref<WheelCollider>> _wheels;  // creation order
    // A step's groups; their storage (and their wheel lists') is kept from step to step.
    std::vector<Vehicle> _vehicles;
    size_t _vehicleCount = 0;
    std::vector<WheelStepInput> _inputs;  // one vehicle's probes of the ground
    WheelSolver _solver;
};

}  // namespace Engine

#pragma once

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/EulerAngles.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/GridMesh.h"

namespace Engine::Testing {

/// A bumpy ground built from arrays and `bodies` boxes dropped on it at random poses (from the
/// runtime's seeded generator), every third one carrying a child box and every fourth one a
/// breakable part: the determinism test and the physics benchmark share it.
class DropScene {
public:
    explicit DropScene(uint64_t seed, int bodies = 10) {
        RegisterPhysicsComponents(runtime.Components());
        runtime.AddSystem(world);
        runtime.Random().InitState(seed);
        runtime.CreateGameObject("Ground")->AddComponent<MeshCollider>()->SetSharedMesh(
            BumpyGround(24, 1.0f));
        for (int i = 0; i < bodies; ++i) AddBody(i);
    }

    static std::shared_ptr<Mesh> BumpyGround(int cells, float cellSize) {
        return Testing::GridMesh(cells, cellSize,
                                 [](int x, int z) { return 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f); });
    }

    PhysicsWorld world;
    Runtime runtime;

private:
    void AddBody(int index) {
        // One draw per statement: the order of function arguments is unspecified.
        auto draw = [&](float low, float high) { return runtime.Random().Range(low, high); };
        glm::vec3 position;
        position.x = draw(-4, 4);
        position.y = 1.5f + index * 0.5f;
        position.z = draw(-4, 4);
        glm::vec3 angles;
        for (int axis = 0; axis < 3; ++axis) angles[axis] = draw(0, 360);
        glm::vec3 size(0.0f, 0.6f, 1.0f);
        size.x = draw(0.5f, 1.5f);
        const float mass = draw(1, 20);
        glm::vec3 velocity(0.0f);
        velocity.x = draw(-2, 2);
        velocity.z = draw(-2, 2);

        GameObject* object = runtime.CreateGameObject("Body" + std::to_string(index));
        object->transform().SetPosition(position);
        object->transform().SetRotation(QuaternionFromEuler(angles));
        object->AddComponent<BoxCollider>()->SetSize(size);
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetVelocity(velocity);
        if (index % 3 == 0) {
            GameObject* child = runtime.CreateGameObject("Cargo", &object->transform());
            child->transform().SetLocalPosition(glm::vec3(0, 0.5f, 0));
            child->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f));
        }
        if (index % 4 == 0) {
            GameObject* part = runtime.CreateGameObject("Part", &object->transform());
            part->transform().SetLocalPosition(glm::vec3(0, 0, 0.7f));  // just off the front face
            part->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.3f));
            part->AddComponent<Rigidbody>()->SetMass(2);
            auto* joint = part->AddComponent<FixedJoint>();
            joint->SetConnectedBody(body);
            joint->SetBreakForce(150);
        }
    }
};

}  // namespace Engine::Testing

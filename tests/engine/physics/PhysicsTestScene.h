#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/GridMesh.h"

namespace Engine::Testing {

constexpr float Step = 0.02f;

/// A flat 24 m square of 1 m cells (1,152 triangles) facing up at y = 0.
inline std::shared_ptr<Mesh> DropSceneGround() {
    return GridMesh(24, 1.0f);
}

/// Writes the physics callbacks its object gets as "<moment>:<other object>@<physics step>".
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;  // copies: their pointers stay valid while the scene stands

    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("collision", *collision.collider);
        collisions.push_back(collision);
    }
    void OnJointBreak(float force) override {
        events.push_back("break@" + std::to_string(runtime().Time().FixedStepCount()));
        breakForces.push_back(force);
    }
    std::vector<float> breakForces;

private:
    void Note(const char* moment, Collider& other) {
        events.push_back(std::string(moment) + ":" + other.gameObject().Name() + "@" +
                         std::to_string(runtime().Time().FixedStepCount()));
    }
};

/// A runtime with a physics world and helpers to build small scenes. The world is declared first
/// so that it outlives the runtime, as in the game.
class PhysicsTestScene : public ::testing::Test {
protected:
    PhysicsTestScene() {
        RegisterPhysicsComponents(runtime.Components());
        runtime.AddSystem(world);
        runtime.Layers().SetName(8, "GROUND");
        runtime.Layers().SetName(9, "NOTPLAYER");
    }

    /// Runs `steps` frames of one physics step each.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) runtime.Frame(Step);
    }

    GameObject* StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                          Transform* parent = nullptr) {
        GameObject* object = runtime.CreateGameObject(name, parent);
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }

    /// A 10 x 1 x 10 slab whose top face is at y = 0.
    GameObject* Ground() { return StaticBox("Ground", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10)); }

    Rigidbody* DynamicBox(const std::string& name, const glm::vec3& position,
                          const glm::vec3& size = glm::vec3(1), float mass = 1, Transform* parent = nullptr) {
        GameObject* object = runtime.CreateGameObject(name, parent);
        object->transform().SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        Rigidbody* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }

    /// A flat square of two triangles, `half` metres each way around the origin, facing up.
    static std::shared_ptr<Mesh> Quad(float half) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        mesh->MarkChanged();
        return mesh;
    }

    PhysicsWorld world;
    Runtime runtime;
};

}  // namespace Engine::Testing

// One physics step of a 1000 kg box car on four wheels on flat ground: the wheels' ground probes
// and sub-stepped tyre solve plus Bullet's own step, through the runtime's frame loop.

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace Engine;

struct CarOnFlatGround {
    PhysicsWorld physics;
    Runtime runtime;
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};

    CarOnFlatGround() {
        runtime.AddSystem(physics);
        GameObject* ground = runtime.CreateGameObject("Ground");
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(4000.0f, 1.0f, 4000.0f));
        GameObject* car = runtime.CreateGameObject("Car");
        car->transform().SetPosition(glm::vec3(0.0f, 0.62f, 0.0f));
        body = car->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        car->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.8f, 0.5f, 4.0f));
        const glm::vec3 offsets[4] = {
            {-0.8f, -0.1f, 1.3f}, {0.8f, -0.1f, 1.3f}, {-0.8f, -0.1f, -1.3f}, {0.8f, -0.1f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* wheel = runtime.CreateGameObject("Wheel", &car->transform());
            wheel->transform().SetLocalPosition(offsets[i]);
            wheels[i] = wheel->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
        }
        for (int i = 0; i < 50; ++i) runtime.Frame(0.02f);  // settle on the springs
    }
};

/// Driving at a steady 15 m/s with the wheels taking one sub-step (above the speed threshold).
void BM_FourWheelCarStepDriving(benchmark::State& state) {
    CarOnFlatGround world;
    world.wheels[2]->SetMotorTorque(200.0f);
    world.wheels[3]->SetMotorTorque(200.0f);
    for (auto _ : state) {
        world.body->SetVelocity(glm::vec3(0.0f, world.body->Velocity().y, 15.0f));
        world.runtime.Frame(0.02f);
    }
}
BENCHMARK(BM_FourWheelCarStepDriving);

/// Creeping at 1 m/s: three sub-steps and the parked-tyre holds.
void BM_FourWheelCarStepCreeping(benchmark::State& state) {
    CarOnFlatGround world;
    for (auto _ : state) {
        world.body->SetVelocity(glm::vec3(0.0f, world.body->Velocity().y, 1.0f));
        world.runtime.Frame(0.02f);
    }
}
BENCHMARK(BM_FourWheelCarStepCreeping);

}  // namespace

#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Engine::Testing {

/// A physics world with a large flat (or tilted) ground and a 1000 kg box car on four wheels:
/// 1.8 x 0.5 x 4 m, wheels of radius 0.35 m at x = +-0.8, z = +-1.3, 0.1 m below the body's centre
/// at full compression, 0.3 m of travel. One physics step per frame, 0.02 s each.
class WheelTestWorld {
public:
    static constexpr float Mass = 1000.0f;
    static constexpr float Radius = 0.35f;
    static constexpr float Gravity = 9.81f;
    static constexpr float Step = 0.02f;
    enum Wheel { FrontLeft, FrontRight, RearLeft, RearRight };

    PhysicsWorld physics;  // outlives the runtime
    Runtime runtime;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
    glm::quat groundRotation{1.0f, 0.0f, 0.0f, 0.0f};

    WheelTestWorld() {
        runtime.AddSystem(physics);
        physics.SetGravity(glm::vec3(0.0f, -Gravity, 0.0f));
    }

    /// A 400 m square slab whose top passes through the origin. With a `grade` (rise over run) it
    /// falls toward +z, so a car facing +z faces downhill, or toward -x when `sideways`.
    void MakeGround(float grade = 0.0f, bool sideways = false) {
        GameObject* ground = runtime.CreateGameObject("Ground");
        const float angle = std::atan(grade);
        groundRotation =
            sideways ? glm::angleAxis(angle, glm::vec3(0, 0, 1)) : glm::angleAxis(angle, glm::vec3(1, 0, 0));
        ground->transform().SetRotation(groundRotation);
        ground->transform().SetPosition(ground->transform().Up() * -0.5f);
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(400.0f, 1.0f, 400.0f));
    }

    /// The car, its wheels set up by `configure`, standing square on the ground near its ride height.
    void MakeCar(const std::function<void(WheelCollider&)>& configure = {},
                 glm::vec3 centerOfMass = glm::vec3(0.0f), float height = 0.62f) {
        car = runtime.CreateGameObject("Car");
        car->SetActive(false);
        car->transform().SetPositionAndRotation(groundRotation * glm::vec3(0.0f, height, 0.0f),
                                                groundRotation);
        body = car->AddComponent<Rigidbody>();
        body->SetMass(Mass);
        car->AddComponent<BoxCollider>()->SetSize(glm::vec3(1.8f, 0.5f, 4.0f));
        const glm::vec3 offsets[4] = {
            {-0.8f, -0.1f, 1.3f}, {0.8f, -0.1f, 1.3f}, {-0.8f, -0.1f, -1.3f}, {0.8f, -0.1f, -1.3f}};
        const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
        for (int i = 0; i < 4; ++i) {
            GameObject* wheel = runtime.CreateGameObject(names[i], &car->transform());
            wheel->transform().SetLocalPosition(offsets[i]);
            wheels[i] = wheel->AddComponent<WheelCollider>();
            wheels[i]->radius = Radius;
            if (configure) configure(*wheels[i]);
        }
        car->SetActive(true);
        if (centerOfMass != glm::vec3(0.0f)) body->SetCenterOfMass(centerOfMass);
    }

    void Simulate(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / Step));
        for (int i = 0; i < frames; ++i) runtime.Frame(Step);
    }
    /// Runs frame by frame until `done` holds or `seconds` have passed; returns the time it took.
    float SimulateUntil(const std::function<bool()>& done, float seconds) {
        float elapsed = 0.0f;
        while (elapsed < seconds && !done()) {
            runtime.Frame(Step);
            elapsed += Step;
        }
        return elapsed;
    }

    void SetBrake(float torque) {
        for (WheelCollider* wheel : wheels) wheel->SetBrakeTorque(torque);
    }
    float ForwardSpeed() const { return glm::dot(body->Velocity(), car->transform().Forward()); }
    /// The suspension travel as the anti-roll bar reads it: (-h - r) / s, h the contact point's
    /// height in the wheel's own space; 1 when the wheel is in the air.
    static float Travel(const WheelCollider& wheel) {
        WheelHit hit;
        if (!wheel.GetGroundHit(hit)) return 1.0f;
        const float h = wheel.transform().InverseTransformPoint(hit.point).y;
        return (-h - wheel.radius) / wheel.suspensionDistance;
    }
    static WheelHit Hit(const WheelCollider& wheel) {
        WheelHit hit;
        wheel.GetGroundHit(hit);
        return hit;
    }
};

}  // namespace Engine::Testing

/*
 * Guides the player to the nearest power-up during a run. Each LateUpdate gathers the route's
 * power-ups, picks the nearest one in reach, shows or hides the arrow, moves it clear of the
 * ground and turns this component's object towards the target. The lists are members that are
 * refilled on each pass, so a returned list holds only until the next call. Start has to run
 * first, because the ground queries use the mask it sets.
 */
#include "vehicle/Compass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "game/GameManager.h"
#include "terrain/EndlessRandomRoute.h"

namespace Kestrane::Vehicle {
namespace {

constexpr float ProbeLength = 0.2f;  // metres of the rays straight up and down from the arrow
/// More colliders of the ground about the car than a drive meets at once.
constexpr size_t OverlapsAhead = 64;

/// Spherical interpolation of two points seen from the origin: the direction turns evenly, the
/// length changes evenly.
glm::vec3 SlerpPoint(const glm::vec3& from, const glm::vec3& to, float t) {
    const float a = glm::length(from);
    const float b = glm::length(to);
    // A point at the origin has no direction to turn, so the two points are blended in a straight
    // line.
    if (a < 1e-6f || b < 1e-6f) return from + (to - from) * t;
    const glm::vec3 u = from / a;
    const glm::vec3 v = to / b;
    const float angle = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f));
    const float length = a + (b - a) * t;
    // For nearly parallel directions sin(angle) is close to zero and the division below would
    // break down, so the directions are blended linearly and normalised.
    if (angle < 1e-4f) return glm::normalize(u + (v - u) * t) * length;
    const glm::vec3 direction = (std::sin((1 - t) * angle) * u + std::sin(t * angle) * v) / std::sin(angle);
    return direction * length;
}

}  // namespace

void Compass::Start() {
    if (Engine::GameObject* arrow = CompassArrow.Get()) {
        // The arrow begins hidden, so the first target in reach goes through ShowArrow with its
        // clip and sound.
        arrow->SetActive(false);
        _animation = Engine::Ref<Engine::Animation>(arrow->GetComponent<Engine::Animation>());
        if (_animation) _animation->Stop();
    }
    mask = Engine::LayerMask::GetMask(runtime().Layers(), {"GROUND"});
    // The overlap test runs only now and then, maybe first in a steady frame: its list has room.
    _overlaps.reserve(OverlapsAhead);
}

const std::vector<Engine::GameObject*>& Compass::GetPowerUps() const {
    std::vector<Engine::GameObject*>& found = _powerUps;
    found.clear();
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->CurrentGameWorld) return found;
    auto* route = manager->CurrentGameWorld->GetComponent<Terrain::EndlessRandomRoute>();
    if (!route) return found;
    // Empty references are dropped here, and GetByDistance relies on it: it uses each pointer
    // without a check.
    for (const auto& powerUp : route->PowerUps())
        if (powerUp) found.push_back(powerUp.Get());
    return found;
}

Engine::GameObject* Compass::GetByDistance(const std::vector<Engine::GameObject*>& objects) const {
    GameManager* manager = GameManager::Instance();
    Engine::GameObject* vehicle = manager ? manager->Player() : nullptr;
    if (!vehicle) return nullptr;
    const glm::vec3 from = vehicle->transform().Position();
    // Every frame: the nearest by a walk over distances kept in a reused list (the first of equals).
    std::vector<float>& distances = _distances;
    distances.clear();
    Engine::GameObject* nearest = nullptr;
    float nearestDistance = 0;
    for (Engine::GameObject* object : objects) {
        const float distance = glm::distance(from, object->transform().Position());
        // The comparison is exact. With distances 30, 12.5 and 12.5, the second 12.5 is reported
        // and skipped, and the first object at 12.5 is returned.
        const bool repeated = std::find(distances.begin(), distances.end(), distance) != distances.end();
        if (repeated && runtime().HasPlatform()) {
            runtime().Platform().CrashReporter().RecordException(
                std::runtime_error("Compass: two power-ups at distance " + std::to_string(distance)),
                "Compass.GetByDistance");
        }
        if (repeated) continue;
        distances.push_back(distance);
        if (!nearest || distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    // The limit itself is still in reach: at the default 40, an object exactly 40 m away is
    // returned.
    if (!nearest || nearestDistance > LookupDistance) return nullptr;
    return nearest;
}

void Compass::LateUpdate() {
    GameManager* manager = GameManager::Instance();
    // Outside a run the arrow is left as it was, shown or hidden.
    if (!manager || manager->GameState() != GameManager::GameStates::Running) return;
    Engine::GameObject* vehicle = manager->Player();
    Engine::GameObject* target = vehicle ? GetByDistance(GetPowerUps()) : nullptr;
    Engine::GameObject* arrow = CompassArrow.Get();
    if (!vehicle || !target) {
        if (arrow) arrow->SetActive(false);
        return;
    }
    if (arrow) {
        // Only the change from hidden to shown calls ShowArrow; otherwise the clip and sound would
        // start again on every frame.
        if (!arrow->ActiveSelf()) ShowArrow();
        KeepArrowClear(*arrow, *vehicle);
    }
    transform().LookAt(target->transform().Position());
}

// Needs CompassArrow to be set, which LateUpdate has checked. The clip is rewound so that each
// appearance plays from its beginning.
void Compass::ShowArrow() {
    if (Engine::Animation* animation = _animation.Get()) {
        animation->Rewind();
        animation->Play(ArrowClip);
    }
    if (AudioManager* audio = AudioManager::Instance(); audio && audio->Compass)
        Publish<AudioSourceMessage>(
            AudioSourceMessageBody{Common::AudioSourceMessageType::None, audio->Compass});
    CompassArrow->SetActive(true);
}

// Handles three cases: ground found by a short probe, arrow inside the ground, and free air.
// Triggers are ignored, and only the layer in mask counts.
void Compass::KeepArrowClear(Engine::GameObject& arrow, const Engine::GameObject& vehicle) {
    auto* physics = runtime().FindSystem<Engine::PhysicsWorld>();
    if (!physics) return;
    // Serves as the fraction of the remaining way covered per call, not as a time: a step of 0.02
    // closes 2% of the gap.
    const float step = runtime().Time().FixedDeltaTime();
    Engine::Transform& pose = arrow.transform();
    glm::vec3 position = pose.Position();
    const auto* renderer = arrow.GetComponent<Engine::Renderer>();
    // Without a renderer, half-sizes of 0.1 stand in for the arrow's bounds; the overlap box below
    // enlarges them to 0.15.
    const glm::vec3 extents = renderer ? renderer->WorldBounds().extents : glm::vec3(0.1f);
    const auto ignore = Engine::QueryTriggerInteraction::Ignore;
    const auto down = physics->Raycast(position, {0, -1, 0}, ProbeLength, mask, ignore);
    const auto up = physics->Raycast(position, {0, 1, 0}, ProbeLength, mask, ignore);
    // Whether the arrow is inside the ground counts only when neither probe found it: the overlap
    // test meets the ground mesh's triangles one by one, the dearest query of a frame.
    const bool inside =
        !down && !up &&
        (physics->OverlapBox(_overlaps, position, extents * 1.5f, glm::quat(1, 0, 0, 0), mask, ignore),
         !_overlaps.empty());
    // An upward hit alone leaves the goal at the current height, so the arrow holds its place.
    float goal = position.y;
    if (down || up) {
        goal = position.y + (down ? down->distance + down->point.y : 0.0f);
    } else if (inside) {
        // The ray starts at twice the arrow's height and ends at height 0: for y = 3 it runs from
        // 6 down to 0. It therefore needs a positive height and finds no ground below 0.
        if (auto below = physics->Raycast({position.x, 2 * position.y, position.z}, {0, -1, 0},
                                          2 * position.y, mask, ignore)) {
            goal = position.y + below->distance + below->point.y;
            // The arrow is put 0.2 above the ground found at once, and position is updated too, so
            // that the interpolation below starts from the new place.
            position = below->point + glm::vec3(0, 0.2f, 0);
            pose.SetPosition(position);
        }
    }
    if (down || up || inside) {
        pose.SetPosition(SlerpPoint(position, {position.x, goal, position.z}, step));
    } else {
        // In free air only the height changes: with a step of 0.02, an arrow 1 m too high sinks 2
        // cm in this call.
        const glm::vec3 home{position.x, vehicle.transform().Position().y, position.z};
        pose.SetPosition(position + (home - position) * std::clamp(step, 0.0f, 1.0f));
    }
}

}  // namespace Kestrane::Vehicle

#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <optional>

#include "game/Common.h"

namespace Kestrane::Vehicle {

/// One force at one world point.
struct PointForce {
    glm::vec3 force{0.0f};
    glm::vec3 point{0.0f};
};

/// The few forces of one in-air control, held in place (they are asked for every physics step in the
/// air: a list on the heap each time would allocate).
class PointForces {
public:
    static constexpr size_t Capacity = 2;

    PointForces() = default;
    PointForces(std::initializer_list<PointForce> forces) {
        for (const PointForce& force : forces) {
            if (_count < Capacity) _forces[_count++] = force;
        }
    }

    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const PointForce& operator[](size_t index) const { return _forces[index]; }
    const PointForce* begin() const { return _forces.data(); }
    const PointForce* end() const { return _forces.data() + _count; }

private:
    std::array<PointForce, Capacity> _forces{};
    size_t _count = 0;
};

/// The vehicle in the air as the trick boosters see it.
struct AirborneFrame {
    glm::vec3 position{0.0f};  // the vehicle's origin
    glm::vec3 forward{0, 0, 1};
    glm::vec3 up{0, 1, 0};  // the vehicle's own up
};

/// The in-air controls: the forces the steering buttons put on the vehicle while all four wheels
/// are off the ground, for steering `steering` (degrees; nothing between -0.1 and 0.1) and strength
/// k = speed (km/h) × booster force. Straight flips it (the nose rises steering left), Sideways
/// rolls it, Rear pulls one rear corner down. Front is no set of forces on the chassis: see
/// FrontTurn.
PointForces TrickBoosterForces(Common::TrickBoosterType kind, float steering, const AirborneFrame& frame,
                               float k);

/// The Front kind: the whole car (its chassis and every part still on it) turned as one rigid
/// piece about the world's vertical through its centre of mass, with one angular acceleration. The
/// pull of half of k on a lever of 13 m ahead of the car (steering left: it turns left) or behind
/// it (steering right: it turns right) gives the torque; the assembly's turning inertia about that
/// vertical gives the acceleration. Each body then gets just the acceleration its place in the
/// turning car needs, so the joints that hold the parts carry nothing of it and the car neither
/// rolls nor pitches by it.
struct RigidTurn {
    glm::vec3 pivot{0.0f};          // the car's centre of mass, chassis and parts together
    float angularAcceleration = 0;  // rad/s² about the world's up (positive turns the car right)
};

/// The turn for steering `steering` and strength k, for an assembly whose turning inertia about
/// the vertical through `pivot` is `turningInertia` (kg m²), spinning at `spin` rad/s about the
/// world's up; none within -0.1 and 0.1, and none that would spin it faster than FrontMaxSpin the
/// way it turns (spun faster while it is pushed, the parts' joints give way: the truck loses a fender at 3.6
/// rad/s).
std::optional<RigidTurn> FrontTurn(float steering, const glm::vec3& pivot, float turningInertia, float k,
                                   float spin);

/// The level acceleration of a body whose centre of mass is at `center` in a car that turns by
/// `turn`: the angular acceleration times the body's level distance from the pivot.
glm::vec3 RigidTurnAcceleration(const RigidTurn& turn, const glm::vec3& center);

/// Whether steering `steering` (degrees) works the in-air controls: nothing between -0.1 and 0.1.
inline bool SteersInAir(float steering) {
    return steering < -0.1f || steering > 0.1f;
}

/// The lever and share of k of the Front kind's turn (its torque is k × FrontShare × FrontLever).
inline constexpr float FrontLever = 13;
inline constexpr float FrontShare = 0.5f;
inline constexpr float FrontMaxSpin = 3.0f;  // rad/s, 172 degrees a second

}  // namespace Kestrane::Vehicle

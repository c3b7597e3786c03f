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
/// piece about the world's vertical through its centre of mass. While a button is held the car's
/// heading spins ever faster toward the button, and its pitch and roll are held where they were: a
/// body tilted off its principal axes and spun about the vertical would otherwise precess and roll
/// over. The pull of half of k on a lever of 13 m ahead of the car (steering left: it turns left)
/// or behind it (steering right: it turns right) over the assembly's turning inertia gives the
/// heading's angular acceleration. Every body then moves as a point of that one rigid car, so the
/// joints that hold the parts carry nothing of the turn.

/// The rate (rad/s) at which the heading of a car spinning at `spin` (world axes) with its nose
/// along `forward` turns: positive turns it right. Of the spin about the car's own forward (its
/// roll) only the rise and fall of the nose's direction turns the heading; with the nose straight
/// up or down, all of the spin about the vertical counts.
float HeadingRate(const glm::vec3& spin, const glm::vec3& forward);

/// The spin (world axes) the whole car takes for one physics step of `step` seconds of the Front
/// turn, for steering `steering` and strength k, a car spinning at `spin` with its nose along
/// `forward` and a turning inertia of `turningInertia` (kg m²) about the vertical through its
/// centre: about the vertical only, its heading's rate one step of the pull further toward the
/// button, but no further than FrontMaxSpin (the other button brakes a spin that fast); none
/// within -0.1 and 0.1.
std::optional<glm::vec3> FrontTurnSpin(float steering, const glm::vec3& spin, const glm::vec3& forward,
                                       float turningInertia, float k, float step);

/// The velocity of the point `point` of a rigid car whose centre of mass at `pivot` moves at
/// `centerVelocity` while it spins at `spin`.
glm::vec3 RigidPointVelocity(const glm::vec3& centerVelocity, const glm::vec3& spin, const glm::vec3& pivot,
                             const glm::vec3& point);

/// Whether steering `steering` (degrees) works the in-air controls: nothing between -0.1 and 0.1.
inline bool SteersInAir(float steering) {
    return steering < -0.1f || steering > 0.1f;
}

/// The lever and share of k of the Front kind's turn (its torque is k × FrontShare × FrontLever).
inline constexpr float FrontLever = 13;
inline constexpr float FrontShare = 0.5f;
inline constexpr float FrontMaxSpin = 4.0f;  // rad/s, 229 degrees a second

}  // namespace Kestrane::Vehicle

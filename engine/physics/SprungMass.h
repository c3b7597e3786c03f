#pragma once

#include <glm/vec2.hpp>
#include <span>

namespace Engine {

/// Shares a body's mass among the wheels that carry it, so that the shares add up to the mass and
/// balance about the centre of mass: sum m_i = M and sum m_i x_i = 0, with x_i each wheel's offset
/// from the centre of mass in the body's ground plane (local x, z; metres). One wheel carries all;
/// two share by the lever rule; three or more take the most even split that balances (when they
/// stand in a line, the lever rule along it). A centre of mass outside the wheels gives a negative
/// share to the far wheels, as a seesaw would. Writes wheel i's share to masses[i]; `masses` holds
/// as many as `offsets` (the caller keeps it, so a physics step allocates nothing).
void ComputeSprungMasses(std::span<const glm::vec2> offsets, float totalMass, std::span<float> masses);

}  // namespace Engine

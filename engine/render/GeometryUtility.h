#pragma once

#include <array>
#include <glm/mat4x4.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/Plane.h"

namespace Engine {

/// The six planes of a view frustum, normals pointing inwards, in this order.
enum class FrustumPlane { Left, Right, Bottom, Top, Near, Far };
using FrustumPlanes = std::array<Plane, 6>;

/// Visibility helpers shared by culling and by the game's "only while on screen" checks.
class GeometryUtility {
public:
    /// The frustum of `viewProjection` (projection * world-to-camera, clip depth -1..1) in the
    /// space the matrix maps from, usually world space. Indexed by FrustumPlane.
    static FrustumPlanes CalculateFrustumPlanes(const glm::mat4& viewProjection);
    /// True when the box is inside or crosses every plane. Conservative: a box near a frustum corner
    /// may pass while lying just outside, never the other way round.
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

}  // namespace Engine

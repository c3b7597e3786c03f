#pragma once

#include <glm/vec3.hpp>

namespace Kestrane::Extensions {

/// Vector operations of the game.
class Vector3Extensions {
public:
    static glm::vec3 Dec(const glm::vec3& v, const glm::vec3& d) { return v - d; }
    static glm::vec3 Add(const glm::vec3& v, const glm::vec3& a) { return v + a; }
    /// True when x and z are exactly equal; y is ignored.
    static bool CompareXZ(const glm::vec3& v, const glm::vec3& o) { return v.z == o.z && v.x == o.x; }
    /// Frame-rate independent approach of `target`: the share left after dt seconds is rate^dt.
    static glm::vec3 Smooth(const glm::vec3& source, const glm::vec3& target, float rate, float dt);
};

}  // namespace Kestrane::Extensions

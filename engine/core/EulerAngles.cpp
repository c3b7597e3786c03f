#include "engine/core/EulerAngles.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can round a tiny negative value up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    float length = glm::length(axis);
    if (length <= 0.0f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat QuaternionFromEuler(const glm::vec3& e) {
    glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; with column vectors, -sin(x) sits in row 1, column 2.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int column) { return m[column][row]; };  // GLM is column-major
    float sinX = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return glm::vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length <= 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) <= 1e-6f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

}  // namespace Engine

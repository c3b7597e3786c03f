#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Fields.h"

namespace Engine {

/// An axis-aligned box, in whatever space its owner states (a renderer's local box, a world box).
/// Stored as centre and half size; a box with zero extents is a point and still tests as one.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size along each axis, never negative

    Bounds() = default;
    /// Note the second argument is the full size, not the extents.
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
    /// The world-aligned box that holds `local` after `matrix` (rotation, scale, translation):
    /// conservative, it grows with rotation so that every corner stays inside.
    static Bounds Transformed(const Bounds& local, const glm::mat4& matrix);

    glm::vec3 Size() const { return extents * 2.0f; }
    void SetSize(const glm::vec3& size) { extents = size * 0.5f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max);

    /// Grows the box just enough to hold the point or the other box.
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    /// Points on the faces count as inside.
    bool Contains(const glm::vec3& point) const;
    /// Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& other) const;

    bool operator==(const Bounds&) const = default;

    static void Fields(FieldList<Bounds> f) {
        f("center", &Bounds::center);
        f("extents", &Bounds::extents);
    }
};

}  // namespace Engine

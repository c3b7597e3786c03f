#include "engine/physics/SprungMass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace Engine {

namespace {

constexpr float Degenerate = 1e-8f;

/// The most even split along one axis: m_i = a + b x_i with sum m_i = M and sum m_i x_i = 0.
/// False when every wheel stands at the same point of the axis.
bool SplitAlongAxis(std::span<const glm::vec2> offsets, float totalMass, glm::vec2 axis,
                    std::span<float> masses) {
    float n = 0, sum = 0, sumSquares = 0;
    for (const glm::vec2& offset : offsets) {
        const float x = glm::dot(offset, axis);
        n += 1;
        sum += x;
        sumSquares += x * x;
    }
    const glm::mat2 normal(n, sum, sum, sumSquares);
    const float determinant = glm::determinant(normal);
    if (std::fabs(determinant) <= Degenerate * n * n) return false;
    const glm::vec2 lambda = glm::inverse(normal) * glm::vec2(totalMass, 0.0f);
    for (size_t i = 0; i < offsets.size(); ++i) masses[i] = lambda.x + lambda.y * glm::dot(offsets[i], axis);
    return true;
}

/// The most even split in the plane: m_i = a + b x_i + c z_i. False when the wheels stand in a line.
bool SplitInPlane(std::span<const glm::vec2> offsets, float totalMass, std::span<float> masses) {
    glm::mat3 normal(0.0f);
    for (const glm::vec2& offset : offsets) {
        const glm::vec3 row(1.0f, offset.x, offset.y);
        normal += glm::outerProduct(row, row);
    }
    const float scale = normal[0][0] * normal[1][1] * normal[2][2];
    if (std::fabs(glm::determinant(normal)) <= Degenerate * std::max(scale, 1.0f)) return false;
    const glm::vec3 lambda = glm::inverse(normal) * glm::vec3(totalMass, 0.0f, 0.0f);
    for (size_t i = 0; i < offsets.size(); ++i)
        masses[i] = glm::dot(lambda, glm::vec3(1.0f, offsets[i].x, offsets[i].y));
    return true;
}

/// The direction in which the wheels spread the most (their principal axis).
glm::vec2 WidestAxis(std::span<const glm::vec2> offsets) {
    glm::vec2 mean(0.0f);
    for (const glm::vec2& offset : offsets) mean += offset;
    mean /= static_cast<float>(offsets.size());
    float xx = 0, xz = 0, zz = 0;
    for (const glm::vec2& offset : offsets) {
        const glm::vec2 d = offset - mean;
        xx += d.x * d.x;
        xz += d.x * d.y;
        zz += d.y * d.y;
    }
    const float angle = 0.5f * std::atan2(2.0f * xz, xx - zz);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void ComputeSprungMasses(std::span<const glm::vec2> offsets, float totalMass, std::span<float> masses) {
    std::fill(masses.begin(), masses.end(), 0.0f);
    if (offsets.empty()) return;
    if (offsets.size() >= 3 && SplitInPlane(offsets, totalMass, masses)) return;
    if (offsets.size() >= 2 && SplitAlongAxis(offsets, totalMass, WidestAxis(offsets), masses)) return;
    // One wheel, or wheels all at one point: they share the weight evenly.
    for (float& mass : masses) mass = totalMass / static_cast<float>(offsets.size());
}

}  // namespace Engine

#include "vehicle/trails/Skidmarks.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

void Skidmarks::Awake() {
    transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex,
                           float skidWidth) {
    if (opacity < 0) return -1;
    if (opacity > 1) opacity = 1;
    return AddSkidMark(pos, normal, static_cast<int>(opacity * 255), lastIndex, skidWidth);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, int alpha, int lastIndex,
                           float skidWidth) {
    if (alpha <= 0) return -1;
    if (lastIndex >= 1) {
        const glm::vec3 offset = pos - Mark(lastIndex).Pos;
        if (glm::dot(offset, offset) < MIN_SQR_DISTANCE) return lastIndex;
    }
    MarkSection& mark = skidmarks[static_cast<size_t>(markIndex)];
    mark.Pos = pos + normal * GROUND_OFFSET;
    mark.Normal = normal;
    mark.Alpha = alpha;
    mark.Width = skidWidth;
    mark.LastIndex = lastIndex;
    const int used = markIndex;
    markIndex = (markIndex + 1) % MAX_MARKS;
    return used;
}

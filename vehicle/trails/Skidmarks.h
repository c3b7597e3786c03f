#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

/// The scene's one store of skid marks, shared by every wheel: a ring of 2048 marks, each
/// remembering the previous mark of its streak, so that a streak can be drawn as quads between
/// neighbours. Marks are kept in world coordinates. This holds the marks the wheels lay; drawing
/// them as one mesh belongs with the trails.
class Skidmarks : public Engine::Component {
public:
    static constexpr int MAX_MARKS = 2048;
    static constexpr float GROUND_OFFSET = 0.02f;       // metres a mark floats above the road
    static constexpr float MIN_SQR_DISTANCE = 0.0625f;  // 0.25 m between marks of a streak

    struct MarkSection {
        glm::vec3 Pos{0.0f};  // the mark's centre, lifted off the ground
        glm::vec3 Normal{0.0f};
        int Alpha = 0;       // 0 to 255: how dark the mark is
        float Width = 0;     // metres
        int LastIndex = -1;  // ring position of the streak's previous mark; -1 starts a streak
    };

    /// Lays a mark of `opacity` (0 to 1) and returns its ring position; -1 when it is too faint
    /// to show, and `lastIndex` again when it lies within 0.25 m of that mark.
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex,
                    float skidWidth);
    /// The same with the darkness already given as an alpha of 0 to 255.
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, int alpha, int lastIndex, float skidWidth);

    const MarkSection& Mark(int index) const { return skidmarks[static_cast<size_t>(index)]; }
    /// The ring position the next mark takes.
    int NextIndex() const { return markIndex; }

    /// Marks are written in world coordinates, so the store sits at the origin, unturned.
    void Awake() override;

private:
    int markIndex = 0;
    std::array<MarkSection, MAX_MARKS> skidmarks{};
};

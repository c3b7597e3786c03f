#pragma once

#include <array>
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "game/SceneSingleton.h"

namespace Engine {
class MeshFilter;
class MeshRenderer;
}  // namespace Engine

/// The scene's one store of skid marks: a ring of 2048 quads in world space, drawn as a single
/// mesh. The wheels' skid detection lays a mark per wheel where it slides; each mark joins the
/// previous one of its streak, and once the ring is full the oldest marks are written over.
class Skidmarks : public Engine::Component, public Kestrane::SceneSingleton<Skidmarks> {
public:
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static constexpr int MAX_MARKS = 2048;
    static constexpr float MARK_WIDTH = 0.35f;
    static constexpr float GROUND_OFFSET = 0.02f;  // metres the marks float above the ground
    static constexpr float MIN_DISTANCE = 0.25f;   // metres between the marks of a streak
    static constexpr float MIN_SQR_DISTANCE = MIN_DISTANCE * MIN_DISTANCE;
    static constexpr float MAX_OPACITY = 1.0f;

    using Color32 = glm::u8vec4;  // 8-bit r, g, b, a

    /// One ring entry: a mark's centre, its corners and the mark before it in its streak.
    struct MarkSection {
        glm::vec3 Pos{0.0f};  // the centre, lifted off the ground
        glm::vec3 Normal{0.0f};
        glm::vec4 Tangent{0.0f};  // across the streak, w = 1 (for shaders that shade the marks)
        glm::vec3 Posl{0.0f};
        glm::vec3 Posr{0.0f};
        Color32 Colour{0, 0, 0, 0};
        int LastIndex = -1;  // ring position of the previous mark of the streak; -1 starts one
    };

    std::shared_ptr<Engine::Material> skidmarksMaterial;

    static void Fields(Engine::FieldList<Skidmarks> f) {
        f("skidmarksMaterial", &Skidmarks::skidmarksMaterial);
    }

    using SceneSingleton<Skidmarks>::Instance;  // the live store, or null

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// Lays a mark of `opacity` (0..1; below 0 lays nothing and returns -1) after the mark at
    /// `lastIndex` (-1 starts a streak). Returns the ring position used, or `lastIndex` when the
    /// mark is too close to it.
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex,
                    float skidWidth = MARK_WIDTH);
    /// The same with the darkness already given as an alpha of 0 to 255.
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, int alpha, int lastIndex,
                    float skidWidth = MARK_WIDTH);
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, Color32 colour, int lastIndex,
                    float skidWidth = MARK_WIDTH);
    /// Writes the quad of the mark at markIndex into the mesh.
    void UpdateSkidmarksMesh();

    /// The ring position the next mark takes.
    int NextIndex() const { return markIndex; }
    const MarkSection& Mark(int index) const { return skidmarks.at(index); }
    const std::shared_ptr<Engine::Mesh>& MarksMesh() const { return marksMesh; }

private:
    void NoteChanged(int position);

    int markIndex = 0;
    std::vector<MarkSection> skidmarks;
    std::shared_ptr<Engine::Mesh> marksMesh;
    Engine::Ref<Engine::MeshRenderer> mr;
    Engine::Ref<Engine::MeshFilter> mf;
    // The ring positions written since the mesh last told its change: `changedCount` of them
    // from `changedFirst` on (a count past the ring's end means they went round it).
    int changedFirst = 0;
    int changedCount = 0;
    Color32 black{0, 0, 0, 0};
};

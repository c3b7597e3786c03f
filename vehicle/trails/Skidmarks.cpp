#include "vehicle/trails/Skidmarks.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

/// Big enough that the marks are never culled, wherever they are laid.
constexpr float BoundsSize = 10000.0f;

glm::vec4 Linear(const Skidmarks::Color32& colour) {
    return glm::vec4(colour) / 255.0f;
}

}  // namespace

void Skidmarks::Awake() {
    if (!ClaimInstance()) return;
    // The marks are written in world coordinates.
    if (transform().Position() != glm::vec3(0.0f) || transform().Rotation() != glm::quat(1, 0, 0, 0))
        transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

void Skidmarks::Start() {
    skidmarks.assign(MAX_MARKS, MarkSection{});
    auto* filter = gameObject().GetComponent<Engine::MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<Engine::MeshFilter>();
    auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<Engine::MeshRenderer>();
    mf = Engine::Ref<Engine::MeshFilter>(filter);
    mr = Engine::Ref<Engine::MeshRenderer>(renderer);
    marksMesh = std::make_shared<Engine::Mesh>();
    marksMesh->name = "Skidmarks";
    filter->sharedMesh = marksMesh;
    // The whole ring is made (and its memory touched) here, as the scene starts: a mark laid in a
    // run writes its own quad in place, and the frame names only the quads that changed.
    marksMesh->vertices.assign(MAX_MARKS * 4, glm::vec3(0.0f));
    marksMesh->normals.assign(MAX_MARKS * 4, glm::vec3(0.0f));
    marksMesh->colors.assign(MAX_MARKS * 4, glm::vec4(0.0f));
    marksMesh->uv.assign(MAX_MARKS * 4, glm::vec2(0.0f));
    marksMesh->triangles.assign(MAX_MARKS * 6, 0);
    marksMesh->SetBounds(Engine::Bounds(glm::vec3(0.0f), glm::vec3(BoundsSize)));
    marksMesh->MarkChanged();
    if (skidmarksMaterial) renderer->SetSharedMaterial(skidmarksMaterial);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex,
                           float skidWidth) {
    if (opacity < 0) return -1;
    opacity = std::min(opacity, MAX_OPACITY);
    return AddSkidMark(pos, normal, static_cast<int>(opacity * 255), lastIndex, skidWidth);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, int alpha, int lastIndex,
                           float skidWidth) {
    if (alpha <= 0) return -1;
    Color32 colour = black;
    colour.a = static_cast<uint8_t>(std::min(alpha, 255));
    return AddSkidMark(pos, normal, colour, lastIndex, skidWidth);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, Color32 colour, int lastIndex,
                           float skidWidth) {
    if (colour.a == 0 || skidmarks.empty()) return -1;
    // Every earlier mark of a streak keeps the spacing, the one at ring position 0 too.
    if (lastIndex >= 0) {
        const glm::vec3 offset = pos - skidmarks[lastIndex].Pos;
        if (glm::dot(offset, offset) < MIN_SQR_DISTANCE) return lastIndex;
    }
    MarkSection& current = skidmarks[markIndex];
    current.Pos = pos + normal * GROUND_OFFSET;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& last = skidmarks[lastIndex];
        const glm::vec3 across = glm::normalize(glm::cross(current.Pos - last.Pos, normal));
        const glm::vec3 half = across * skidWidth * 0.5f;
        current.Posl = current.Pos + half;
        current.Posr = current.Pos - half;
        current.Tangent = glm::vec4(across, 1.0f);
        if (last.LastIndex == -1) {
            last.Tangent = current.Tangent;
            last.Posl = current.Pos + half;
            last.Posr = current.Pos - half;
        }
    }
    UpdateSkidmarksMesh();
    NoteChanged(markIndex);
    const int used = markIndex;
    markIndex = (markIndex + 1) % MAX_MARKS;
    return used;
}

void Skidmarks::UpdateSkidmarksMesh() {
    const MarkSection& current = skidmarks[markIndex];
    if (current.LastIndex == -1) return;
    const MarkSection& last = skidmarks[current.LastIndex];
    Engine::Mesh& mesh = *marksMesh;
    const int v = markIndex * 4;
    mesh.vertices[v] = last.Posl;
    mesh.vertices[v + 1] = last.Posr;
    mesh.vertices[v + 2] = current.Posl;
    mesh.vertices[v + 3] = current.Posr;
    for (int k = 0; k < 4; ++k) {
        const MarkSection& from = k < 2 ? last : current;
        mesh.normals[v + k] = from.Normal;
        mesh.colors[v + k] = Linear(from.Colour);
    }
    mesh.uv[v] = {0, 0};
    mesh.uv[v + 1] = {1, 0};
    mesh.uv[v + 2] = {0, 1};
    mesh.uv[v + 3] = {1, 1};
    const int t = markIndex * 6;
    const int32_t quad[] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
    std::copy(std::begin(quad), std::end(quad), mesh.triangles.begin() + t);
}

void Skidmarks::NoteChanged(int position) {
    if (changedCount == 0) changedFirst = position;
    ++changedCount;
}

void Skidmarks::LateUpdate() {
    if (changedCount == 0 || !marksMesh) return;
    // The ring positions written since the last frame follow each other, around the end of the
    // ring at most once; a stretch that went round is the whole ring.
    if (changedFirst + changedCount > MAX_MARKS)
        marksMesh->MarkChanged();
    else
        marksMesh->MarkTrianglesChanged(
            {static_cast<size_t>(changedFirst) * 6, static_cast<size_t>(changedCount) * 6});
    changedCount = 0;
    if (mf) mf->sharedMesh = marksMesh;
}

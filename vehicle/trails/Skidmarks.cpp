/*
 * Keeps skid marks in a ring of MAX_MARKS sections and draws them as one mesh. The AddSkidMark
 * overloads turn opacity into alpha and alpha into a colour; the last one stores the section and
 * has UpdateSkidmarksMesh join it to the streak's previous one with a quad. The quads gather in
 * working arrays that LateUpdate copies to the mesh. Callers pass back the index they got to
 * continue a streak; -1 means no mark and starts a new one. Start must run first, as the ring is
 * empty before it.
 */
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
    // Ring slot i owns vertices 4i to 4i+3 and indices 6i to 6i+5. An unused slot has six zero
    // indices, which make triangles without area.
    vertices.assign(MAX_MARKS * 4, glm::vec3(0.0f));
    normals.assign(MAX_MARKS * 4, glm::vec3(0.0f));
    colors.assign(MAX_MARKS * 4, glm::vec4(0.0f));
    uvs.assign(MAX_MARKS * 4, glm::vec2(0.0f));
    triangles.assign(MAX_MARKS * 6, 0);
    // The mesh stays empty until the first mark, but has room for the whole ring from the start:
    // the first skid of a drive fills it without taking memory.
    marksMesh->vertices.reserve(vertices.size());
    marksMesh->normals.reserve(normals.size());
    marksMesh->colors.reserve(colors.size());
    marksMesh->uv.reserve(uvs.size());
    marksMesh->triangles.reserve(triangles.size());
    if (skidmarksMaterial) renderer->SetSharedMaterial(skidmarksMaterial);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex,
                           float skidWidth) {
    if (opacity < 0) return -1;
    opacity = std::min(opacity, MAX_OPACITY);
    // The cast selects the int overload; a float would call this one again. It also drops the
    // fraction, so an opacity of 0.003 gives alpha 0 and no mark.
    return AddSkidMark(pos, normal, static_cast<int>(opacity * 255), lastIndex, skidWidth);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, int alpha, int lastIndex,
                           float skidWidth) {
    if (alpha <= 0) return -1;
    Color32 colour = black;
    // Capped before the narrowing cast, as 300 would otherwise wrap to 44.
    colour.a = static_cast<uint8_t>(std::min(alpha, 255));
    return AddSkidMark(pos, normal, colour, lastIndex, skidWidth);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, Color32 colour, int lastIndex,
                           float skidWidth) {
    if (colour.a == 0 || skidmarks.empty()) return -1;
    // Every earlier mark of a streak keeps the spacing, the one at ring position 0 too.
    if (lastIndex >= 0) {
        const glm::vec3 offset = pos - skidmarks[lastIndex].Pos;
        // Too close to the last mark: its index is returned, so the streak goes on from there with
        // nothing laid.
        if (glm::dot(offset, offset) < MIN_SQR_DISTANCE) return lastIndex;
    }
    MarkSection& current = skidmarks[markIndex];
    current.Pos = pos + normal * GROUND_OFFSET;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& last = skidmarks[lastIndex];
        // The sideways direction, perpendicular to travel and ground normal. Heading along +z on
        // ground facing +y it is -x, so a width of 0.2 puts Posl at x -0.1 and Posr at +0.1 from
        // the centre.
        const glm::vec3 across = glm::normalize(glm::cross(current.Pos - last.Pos, normal));
        const glm::vec3 half = across * skidWidth * 0.5f;
        current.Posl = current.Pos + half;
        current.Posr = current.Pos - half;
        current.Tangent = glm::vec4(across, 1.0f);
        // The streak's first mark had no direction when it was laid, so its tangent and edges are
        // filled in from this one.
        if (last.LastIndex == -1) {
            last.Tangent = current.Tangent;
            last.Posl = current.Pos + half;
            last.Posr = current.Pos - half;
        }
    }
    // Must run before markIndex moves on, since it builds the quad of the slot markIndex names.
    UpdateSkidmarksMesh();
    const int used = markIndex;
    markIndex = (markIndex + 1) % MAX_MARKS;
    return used;
}

void Skidmarks::UpdateSkidmarksMesh() {
    const MarkSection& current = skidmarks[markIndex];
    if (current.LastIndex == -1) return;
    const MarkSection& last = skidmarks[current.LastIndex];
    const int v = markIndex * 4;
    vertices[v] = last.Posl;
    vertices[v + 1] = last.Posr;
    vertices[v + 2] = current.Posl;
    vertices[v + 3] = current.Posr;
    for (int k = 0; k < 4; ++k) {
        const MarkSection& from = k < 2 ? last : current;
        normals[v + k] = from.Normal;
        colors[v + k] = Linear(from.Colour);
    }
    uvs[v] = {0, 0};
    uvs[v + 1] = {1, 0};
    uvs[v + 2] = {0, 1};
    uvs[v + 3] = {1, 1};
    const int t = markIndex * 6;
    // Two triangles sharing the edge from v+1 to v+2: slot 2 has v = 8 and gives 8, 10, 9 and 10,
    // 11, 9.
    const int32_t quad[] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + t);
    meshUpdated = true;
}

void Skidmarks::LateUpdate() {
    // However many marks a frame adds, the arrays are copied once. A mark added after this has run
    // waits for the next frame.
    if (!meshUpdated || !marksMesh) return;
    meshUpdated = false;
    marksMesh->vertices = vertices;
    marksMesh->normals = normals;
    marksMesh->colors = colors;
    marksMesh->uv = uvs;
    marksMesh->triangles = triangles;
    if (!haveSetBounds) {
        marksMesh->SetBounds(Engine::Bounds(glm::vec3(0.0f), glm::vec3(BoundsSize)));
        haveSetBounds = true;
    }
    marksMesh->MarkChanged();
    if (mf) mf->sharedMesh = marksMesh;
}

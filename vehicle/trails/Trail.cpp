/*
 * Grows a flat ribbon mesh along the path of a followed object and fades it through vertex alpha.
 * Update lets Grow add an edge, has Fade lower the alphas, then copies the colours to the mesh.
 * Points are built in working vectors and copied whole into the mesh that is drawn. Once finished,
 * the trail dies on the first Update that finds no alpha left.
 */
#include "vehicle/trails/Trail.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Kestrane::Vehicle::Trails {
namespace {

// White and Clear share their rgb, so only alpha varies along the ribbon.
const glm::vec4 White{1, 1, 1, 1};
const glm::vec4 Clear{1, 1, 1, 0};
/// Room made with the trail: a long skid's segments, two vertices and two triangles each.
constexpr size_t SegmentsAhead = 256;

/// Copies `from` into `to`, which grows as `from` did (not one segment at a time).
template <class T>
void CopyInto(std::vector<T>& to, const std::vector<T>& from) {
    if (to.capacity() < from.size()) to.reserve(from.capacity());
    to.assign(from.begin(), from.end());
}

}  // namespace

Trail::Trail(Engine::Runtime& runtime, Engine::Transform& parent, std::shared_ptr<Engine::Material> material,
             float decayTime, int roughness, bool softSourceEdges, const glm::vec3& offset, float width)
    : _runtime(runtime),
      _width(width),
      _decay(decayTime),
      _material(std::move(material)),
      _maxRough(roughness),
      _softSource(softSourceEdges),
      _parent(&parent.gameObject()),
      _positionOffset(offset) {
    Engine::GameObject* trail = runtime.CreateGameObject("Trail");
    _trail = Engine::Ref<Engine::GameObject>(trail);
    _mesh = std::make_shared<Engine::Mesh>();
    _mesh->name = "Trail";
    trail->AddComponent<Engine::MeshFilter>()->sharedMesh = _mesh;
    auto* renderer = trail->AddComponent<Engine::MeshRenderer>();
    if (_material) renderer->SetSharedMaterial(_material);
    // A growing trail takes no new storage until it is longer than a long skid.
    for (auto* vertices : {&_vertices, &_mesh->vertices}) vertices->reserve(2 * SegmentsAhead);
    for (auto* colors : {&_colors, &_mesh->colors}) colors->reserve(2 * SegmentsAhead);
    for (auto* uvs : {&_uvs, &_mesh->uv}) uvs->reserve(2 * SegmentsAhead);
    for (auto* triangles : {&_tris, &_mesh->triangles}) triangles->reserve(6 * SegmentsAhead);
}

Trail::~Trail() {
    if (Engine::GameObject* trail = _trail.Get()) _runtime.Destroy(trail);
}

void Trail::SetDead(bool) {
    _dead = true;
    if (Engine::GameObject* trail = _trail.Get()) _runtime.Destroy(trail);
    _trail.Reset();
}

void Trail::Update(float frameSeconds) {
    if (!_finished) {
        if (_rough > 0) {
            --_rough;
        } else {
            // With a roughness of 2, growth is tried on Updates 1, 4 and 7; a try that Grow turns
            // down for distance uses up its turn too.
            _rough = _maxRough;
            Grow();
        }
    }
    // Fade still returns true on the call that takes the last alpha to zero, so death comes one
    // Update later.
    const bool fading = Fade(frameSeconds);
    if (!fading && _finished) {
        SetDead(true);
    } else if (_mesh->vertices.size() == _colors.size()) {
        CopyInto(_mesh->colors, _colors);
        _mesh->MarkChanged();
    }
}

void Trail::Grow() {
    Engine::GameObject* parent = _parent.Get();
    if (!parent) return;
    const glm::vec3 p = parent->transform().Position() + _positionOffset;
    if (_hasPrevious && glm::distance(p, _previousPosition) <= _minimumSegmentLength) return;
    _previousPosition = p;
    _hasPrevious = true;
    const glm::vec3 half = parent->transform().Right() * _width * 0.5f;
    _vertices.push_back(p - half);
    _vertices.push_back(p + half);
    if (_softSource) {
        // The newest edge stays clear until the next one arrives and whitens it. The first edge is
        // never whitened: the size is 2 when the second arrives, and at the third (size 4) only
        // indices 3 and 2 change.
        if (_colors.size() > 3) {
            _colors[_colors.size() - 1] = White;
            _colors[_colors.size() - 2] = White;
        }
        _colors.push_back(Clear);
        _colors.push_back(Clear);
    } else {
        const glm::vec4 edge = _colors.empty() ? Clear : White;
        _colors.push_back(edge);
        _colors.push_back(edge);
    }
    _uvs.push_back({0, 1});
    _uvs.push_back({1, 1});
    const int n = static_cast<int>(_vertices.size());
    if (n >= 4) {
        // Vertices alternate left and right, so n = 4 gives 3,2,1 and 1,2,0: one quad joining the
        // last two edges.
        _tris.insert(_tris.end(), {n - 1, n - 2, n - 3, n - 3, n - 2, n - 4});
    }
    CopyInto(_mesh->vertices, _vertices);
    CopyInto(_mesh->triangles, _tris);
    CopyInto(_mesh->uv, _uvs);
    _mesh->RecalculateBounds();
    _mesh->MarkChanged();
}

bool Trail::Fade(float frameSeconds) {
    bool fading = false;
    // A 0.02 s frame with a decay of 2 s takes 0.01 off each alpha; a decay of zero or less clears
    // them in one call.
    const float loss = _decay > 0 ? frameSeconds / _decay : 1.0f;
    for (glm::vec4& colour : _colors) {
        if (colour.a <= 0) continue;
        fading = true;
        colour.a -= std::min(loss, colour.a);
    }
    return fading;
}

}  // namespace Kestrane::Vehicle::Trails

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace Engine

namespace Kestrane::Vehicle::Trails {

/// One ribbon behind a sliding wheel: it grows a segment at a time while its emitter runs it and
/// fades out over `decayTime` seconds; once finished and fully faded it is dead and its scene
/// object "Trail" is gone. A plain class owned by its TrailEmitter.
class Trail {
public:
    Trail(Engine::Runtime& runtime, Engine::Transform& parent, std::shared_ptr<Engine::Material> material,
          float decayTime, int roughness, bool softSourceEdges, const glm::vec3& offset, float width);
    ~Trail();
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    bool Finished() const { return _finished; }
    bool Dead() const { return _dead; }
    void Finish() { _finished = true; }
    /// Whatever the value: the trail is dead and its object destroyed.
    void SetDead(bool);
    /// One frame of growth and fading; `frameSeconds` is the frame's game time.
    void Update(float frameSeconds);

    size_t VertexCount() const { return _vertices.size(); }
    const std::vector<glm::vec4>& Colors() const { return _colors; }

private:
    void Grow();
    /// Fades every colour; false when none was still fading.
    bool Fade(float frameSeconds);

    Engine::Runtime& _runtime;
    float _width;
    float _decay;
    std::shared_ptr<Engine::Material> _material;
    int _rough = 0;
    int _maxRough;
    bool _softSource;
    Engine::Ref<Engine::GameObject> _parent;
    Engine::Ref<Engine::GameObject> _trail;
    std::shared_ptr<Engine::Mesh> _mesh;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec2> _uvs;
    std::vector<int32_t> _tris;
    std::vector<glm::vec4> _colors;
    bool _finished = false;
    bool _dead = false;
    glm::vec3 _previousPosition{0.0f};
    bool _hasPrevious = false;
    float _minimumSegmentLength = 0.1f;
    glm::vec3 _positionOffset{0.0f};
};

}  // namespace Kestrane::Vehicle::Trails

#pragma once

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Kestrane::Extensions {

class RendererExtensions {
public:
    /// True when the renderer's world box meets the camera's view frustum (all six planes tested).
    static bool IsVisibleFrom(const Engine::Renderer& renderer, const Engine::Camera& camera);
};

}  // namespace Kestrane::Extensions

#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ray.h"
#include "engine/render/GeometryUtility.h"

namespace Engine {

/// A view into the scene from its object's world pose, looking along the object's +Z with +Y up
/// (left-handed, like the transforms). The object's scale does not affect the view.
///
/// Coordinate spaces it converts between:
/// - world: metres;
/// - viewport: x and y from 0 to 1, (0, 0) at the bottom left; z is the distance in front of the
///   camera along its forward axis, in world units (negative behind it);
/// - screen: x and y in pixels of the size set by SetPixelSize, (0, 0) at the bottom left; z as for
///   the viewport.
/// The projection maps view depth to clip depth -1..1 (OpenGL's convention).
class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units (orthographic only)
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;     // world units in front of the camera
    float farClipPlane = 1000.0f;   // world units in front of the camera
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // RGBA 0..1, what the view clears to
    float depth = 0.0f;                                    // draw order: cameras with lower depth draw first
    /// The shader every surface is drawn with instead of its own, by name ("" for their own; the
    /// GL renderer lists the names it has in GlShaders::SceneFinish). Headless, nothing is drawn.
    std::string replacementShader;

    static void Fields(FieldList<Camera> f) {
        f("orthographic", &Camera::orthographic);
        f("orthographicSize", &Camera::orthographicSize);
        f("fieldOfView", &Camera::fieldOfView);
        f("nearClipPlane", &Camera::nearClipPlane);
        f("farClipPlane", &Camera::farClipPlane);
        f("backgroundColor", &Camera::backgroundColor);
        f("depth", &Camera::depth);
        f("replacementShader", &Camera::replacementShader);
    }

    /// The size of the target it draws into, in pixels; set by whoever owns the window (at least 1).
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    /// Width over height of the pixel size.
    float Aspect() const;

    /// View space to clip space, left-handed.
    glm::mat4 ProjectionMatrix() const;
    /// World space to view space (the camera at the origin looking along +Z).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 CameraToWorldMatrix() const;
    /// ProjectionMatrix() * WorldToCameraMatrix().
    glm::mat4 ViewProjectionMatrix() const;
    /// The world-space frustum, as GeometryUtility::CalculateFrustumPlanes gives it.
    FrustumPlanes CalculateFrustumPlanes() const;

    /// Points on the camera's own plane (z = 0) have no perspective image and map to infinity.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// A world ray from the near plane through the point; the point's z is ignored.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    /// The first enabled camera on an active object tagged "MainCamera"; when there is none, the
    /// first enabled camera on any active object; null when there is no camera at all. Searches the
    /// live scene on every call: hold the result for the frame rather than the game.
    static Camera* Main(Runtime& runtime);

private:
    glm::vec3 ScreenToViewport(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
    /// The view-space points where the line of sight through a viewport x, y (z ignored) meets the
    /// near and the far plane.
    std::pair<glm::vec3, glm::vec3> ViewSpaceSightLine(const glm::vec3& viewport) const;

    int _pixelWidth = 1280;
    int _pixelHeight = 720;
};

}  // namespace Engine

#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class Camera;

/// The base of everything drawn. It knows where it is (a box in its object's local space) and
/// whether a camera sees it; drawing belongs to the derived renderers, which may set localBounds
/// from what they draw. Visibility is a frustum test, never a result of drawing, so headless runs
/// get the same answer as windowed ones.
class Renderer : public Component {
public:
    Bounds localBounds;  // in the object's local space (before its scale); a point when empty

    static void Fields(FieldList<Renderer> f) { f("localBounds", &Renderer::localBounds); }

    /// localBounds through the object's LocalToWorldMatrix, as a world-aligned box.
    Bounds WorldBounds() const;
    /// Enabled on an active object and inside or across the main camera's frustum; false without a
    /// main camera.
    bool IsVisible() const;
    /// As IsVisible, for a given camera.
    bool IsVisibleFrom(const Camera& camera) const;
};

}  // namespace Engine

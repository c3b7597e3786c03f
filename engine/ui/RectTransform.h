#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/ScreenQuad.h"

namespace Engine::UI {

/// Where an element sits in its parent's rectangle, beside the object's Transform. The anchors
/// are fractions of the parent's rectangle (equal anchors pin a point, different ones stretch);
/// the pivot is the element's own fixed point (0..1 of its size) that anchoredPosition places
/// relative to the anchors; sizeDelta is the size beyond the anchors' span. Units are canvas units.
/// The Transform's local position (x, y) adds to the placement, its local scale scales the
/// element about its pivot and its rotation about z turns it, children included.
/// An object under a canvas without a RectTransform fills its parent.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    static void Fields(FieldList<RectTransform> f) {
        f("anchorMin", &RectTransform::anchorMin);
        f("anchorMax", &RectTransform::anchorMax);
        f("pivot", &RectTransform::pivot);
        f("anchoredPosition", &RectTransform::anchoredPosition);
        f("sizeDelta", &RectTransform::sizeDelta);
    }

    /// The element's size in canvas units for a parent of `parentSize`.
    glm::vec2 SizeIn(glm::vec2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }

    /// Where the canvas's latest layout put it on the screen (all zero before the first layout).
    const ScreenQuad& ScreenRect() const { return _layout.quad; }
    /// Size in canvas units from the latest layout.
    glm::vec2 Size() const { return _layout.size; }

private:
    friend class CanvasSystem;
    /// Run-time layout: a copy starts without it.
    struct Layout {
        Layout() = default;
        Layout(const Layout&) {}
        Layout& operator=(const Layout&) = default;
        ScreenQuad quad;
        glm::vec2 size{0};
    };
    Layout _layout;
};

}  // namespace Engine::UI

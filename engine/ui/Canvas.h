#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine::UI {

/// A screen-space canvas drawn over the scene. Its elements are laid out in canvas units: the
/// reference resolution scaled to the screen, between fitting the width (matchWidthOrHeight 0) and
/// the height (1) on a logarithmic scale, as the engine's canvas scaler does. Canvases draw in
/// sortingOrder (higher on top); a canvas below another canvas is laid out as an ordinary element
/// of that one.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{800, 600};  // canvas units that fill a screen of that many pixels
    float matchWidthOrHeight = 0;             // 0 scales by width, 1 by height, between: a blend
    bool scaleWithScreenSize = true;          // false: one canvas unit is one pixel

    static void Fields(FieldList<Canvas> f) {
        f("sortingOrder", &Canvas::sortingOrder);
        f("referenceResolution", &Canvas::referenceResolution);
        f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    }

    /// Pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFactor(glm::vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI

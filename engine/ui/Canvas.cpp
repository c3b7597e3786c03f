/*
 * Computes a canvas's pixel scale and registers the canvas with the CanvasSystem, when one exists,
 * for as long as it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasSystem.h"

namespace Engine::UI {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // Blending logarithms averages ratios: width twice the reference, height equal to it and match
    // 0.5 give 2^0.5, about 1.41.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::OnEnable() {
    if (auto* system = gameObject().runtime().FindSystem<CanvasSystem>()) system->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* system = gameObject().runtime().FindSystem<CanvasSystem>()) system->Remove(*this);
}

}  // namespace Engine::UI

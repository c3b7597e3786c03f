#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine::UI {

/// Something a canvas draws on its object's rectangle: an Image or a Text. Its colour (straight
/// RGBA, 0..1) is multiplied by the alpha of the canvas groups above it. A raycast target catches
/// pointers (and passes them to the nearest Button at or above it); others let them through.
/// One graphic per object; a disabled graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    static void Fields(FieldList<Graphic> f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace Engine::UI

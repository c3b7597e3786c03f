#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine::UI {

/// Governs everything at and below its object: alpha multiplies the graphics' alpha (groups below
/// groups multiply again), a group that is not interactable makes its buttons ignore pointers and
/// keys, one that does not block raycasts lets pointers through its graphics. With
/// ignoreParentGroups the groups above no longer count. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Fields(FieldList<CanvasGroup> f) {
        f("alpha", &CanvasGroup::alpha);
        f("interactable", &CanvasGroup::interactable);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        f("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }
};

}  // namespace Engine::UI

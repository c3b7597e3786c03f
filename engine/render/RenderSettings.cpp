/*
 * Finds the settings in play by searching the root objects' trees afresh on each call, keeping no
 * result between calls.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace Engine {

RenderSettings* RenderSettings::Current(Runtime& runtime) {
    for (GameObject* root : runtime.RootObjects()) {
        for (RenderSettings* settings : root->GetComponentsInChildren<RenderSettings>()) {
            // With several enabled, the order of the roots decides first, then the order within a
            // tree.
            if (settings->Enabled()) return settings;
        }
    }
    return nullptr;
}

}  // namespace Engine

/*
 * Starts the prompt's clip on the first child subtree that holds an Animation, and records an
 * error when there is none.
 */
#include "ui/menus/MainPanelHandler.h"

#include <exception>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::UI {

void MainPanelHandler::MainPanelPlayAnimation() {
    try {
        // The search begins at the children, so that an Animation on the panel's own object is not
        // picked in place of the prompt's.
        for (Engine::Transform* child : transform().Children()) {
            if (auto* animation = child->gameObject().GetComponentInChildren<Engine::Animation>()) {
                animation->Play("TapToPlayText");
                return;
            }
        }
        runtime().Platform().CrashReporter().RecordError("no prompt animation", "", "MainPanelPlayAnimation");
    } catch (const std::exception& error) {
        runtime().Platform().CrashReporter().RecordException(error, "MainPanelPlayAnimation");
    }
}

}  // namespace Kestrane::UI

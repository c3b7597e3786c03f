/*
 * Makes live copies of panel templates and destroys them again, reporting a missing template or a
 * failing clip to the crash reporter. Callers keep the result of Show in a reference and later
 * pass that reference to Close.
 */
#include "ui/menus/Panels.h"

#include <exception>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Kestrane::UI::Panels {

Engine::GameObject* Show(Engine::Component& owner, const Engine::Ref<Engine::GameObject>& panelTemplate,
                         Engine::Transform* parent) {
    Engine::ICrashReporter& reporter = owner.runtime().Platform().CrashReporter();
    const Engine::GameObject* original = panelTemplate.Get();
    if (!original) {
        reporter.RecordError("panel template missing", "", owner.gameObject().Name());
        return nullptr;
    }
    Engine::GameObject* panel = owner.runtime().Instantiate(*original, parent);
    panel->SetActive(true);
    // An exception from the clip stops here, so the caller still gets the active panel and can
    // close it later.
    try {
        if (auto* animation = panel->GetComponent<Engine::Animation>()) animation->Play();
    } catch (const std::exception& error) {
        reporter.RecordException(error, panel->Name());
    }
    return panel;
}

void Close(Engine::Component& owner, Engine::Ref<Engine::GameObject>& panel) {
    if (Engine::GameObject* live = panel.Get()) owner.runtime().Destroy(live);
    // Cleared even when the panel was already gone, so callers can test the reference to see
    // whether one is open.
    panel.Reset();
}

}  // namespace Kestrane::UI::Panels

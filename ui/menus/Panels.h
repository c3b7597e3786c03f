#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class Component;
class GameObject;
class Transform;
}  // namespace Engine

namespace Kestrane::UI::Panels {

/// A live copy of a panel template under `parent` (a screen canvas), active, with its opening clip
/// (the default clip of its Animation) started. A missing template or a clip that fails to start
/// is reported to the crash reporter for `owner`; null without a template.
Engine::GameObject* Show(Engine::Component& owner, const Engine::Ref<Engine::GameObject>& panelTemplate,
                         Engine::Transform* parent);

/// Destroys the panel (if any) and clears the reference.
void Close(Engine::Component& owner, Engine::Ref<Engine::GameObject>& panel);

}  // namespace Kestrane::UI::Panels

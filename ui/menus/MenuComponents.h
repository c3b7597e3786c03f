#pragma once

namespace Engine {
class ComponentRegistry;
class NamedOperations;
}  // namespace Engine

namespace Kestrane::UI {

/// The screens' components: the button handlers, the loading screen, the menus, the vehicle
/// chooser, the countdown, the pause menu, the dead flag and the end screen.
void RegisterMenuComponents(Engine::ComponentRegistry& registry);
/// The operations their buttons and clips call by name: every ButtonEvent handler, the terms
/// panel's and the chooser's buttons, and the clip events.
void RegisterMenuOperations(Engine::NamedOperations& operations);

}  // namespace Kestrane::UI

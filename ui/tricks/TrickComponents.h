#pragma once

namespace Engine {
class ComponentRegistry;
class NamedOperations;
}  // namespace Engine

namespace Kestrane::UI::Tricks {

/// Names the trick detectors and texts for the scene data.
void RegisterTrickComponents(Engine::ComponentRegistry& registry);
/// The operations their clips' events call.
void RegisterTrickOperations(Engine::NamedOperations& operations);

}  // namespace Kestrane::UI::Tricks

#pragma once

namespace Engine {
class ComponentRegistry;
class NamedOperations;
}  // namespace Engine

namespace Kestrane::UI {

/// Names the score and progress displays (score, level bar, coin, banners) for the scene data.
void RegisterScoreComponents(Engine::ComponentRegistry& registry);
/// The closing events of the banners' clips.
void RegisterScoreOperations(Engine::NamedOperations& operations);

}  // namespace Kestrane::UI

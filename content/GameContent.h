#pragma once

#include <filesystem>

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Kestrane::GameContent {

/// Makes every component type the game's data names known to the runtime: the engine's (render,
/// physics, animation, canvas, audio) and the game's; and, when the runtime has an animation
/// system, the properties its clips animate and the operations their events call.
void RegisterComponents(Engine::Runtime& runtime);

/// Reads the game's data from `assets` in the order it depends on: the synthesised clips (when the
/// runtime has an audio system), the project settings and the layer collision matrix, the animation
/// clips and the canvas sprites (when those systems are there), the templates, and the vehicle
/// parts' set-up on the vehicle templates. Returns the number of templates loaded. Systems join the
/// runtime before this is called; the scene loads after it.
int Load(Engine::Runtime& runtime, const std::filesystem::path& assets);

}  // namespace Kestrane::GameContent

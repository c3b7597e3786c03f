#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "app/GameSession.h"
#include "engine/render/gl/GlRenderer.h"

namespace Kestrane::App {

/// Hands the session a GL renderer that draws its scene and its canvases into the current GL
/// context (the render tests' offscreen window); the session owns it.
inline Engine::GlRenderer& DrawWithGl(GameSession& session) {
    auto renderer = std::make_unique<Engine::GlRenderer>(session.Runtime());
    Engine::GlRenderer& gl = *renderer;
    gl.SetUiDrawList(&session.Canvases().DrawList());
    session.UseRenderer(std::move(renderer));
    return gl;
}

/// Before a frame: the renderer's target and the canvases' layout take the drawing surface's size.
inline void SizeFrame(GameSession& session, Engine::GlRenderer& gl, glm::ivec2 size) {
    gl.SetTargetSize(size);
    session.Canvases().SetScreenSize(size);
}

}  // namespace Kestrane::App

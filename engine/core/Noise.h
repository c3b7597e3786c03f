#pragma once

namespace Engine::Noise {

/// Two-dimensional Perlin noise, about 0 to 1 (it may step slightly outside). The same inputs give
/// the same value on every run; integer coordinates all give 0.5.
float Perlin(float x, float y);

}  // namespace Engine::Noise

/*
 * Takes the z = 0 slice of stb's 3D noise and centres it on 0.5.
 */
#include "engine/core/Noise.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace Engine::Noise {

float Perlin(float x, float y) {
    return 0.5f + 0.5f * stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
}

}  // namespace Engine::Noise

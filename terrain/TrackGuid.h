#pragma once

#include <string>

namespace Engine {
class Runtime;
}

namespace Kestrane::Terrain {

/// A new random GUID in its 36-character form (8-4-4-4-12 lowercase hexadecimal digits), from the
/// platform's cryptographic source so that naming objects never disturbs the game's random draws.
std::string NewGuid(Engine::Runtime& runtime);

}  // namespace Kestrane::Terrain

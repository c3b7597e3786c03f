#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// A moment of a clip that calls a named operation on the components of the animated object
/// (for example "OnAnimationFinished" at a banner clip's end). The parameters are there for
/// operations that take one; most take none.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int32_t intParameter = 0;
};

}  // namespace Engine

#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/AnimationCurve.h"

namespace Engine {

/// How a clip's time runs on past its length. Default takes the playing component's own choice.
enum class ClipWrapMode { Default, Once, Loop, PingPong, ClampForever };

/// One animated value: a property of a component on the object at `path` below the animated one
/// ("" is that object itself), e.g. {"Label", "CanvasGroup", "alpha"} or {"", "Transform",
/// "localPosition.x"}.
struct ClipCurve {
    std::string path;
    std::string component;
    std::string property;
    AnimationCurve curve;
};

/// A legacy clip as data (assets/clips/*.json): curves bound to properties and events at times.
/// Clips are shared and never changed while they play.
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; at least the last key or event
    ClipWrapMode wrapMode = ClipWrapMode::Default;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    /// Sorts the events and stretches the length to cover every key and event.
    void Finish();
};

}  // namespace Engine

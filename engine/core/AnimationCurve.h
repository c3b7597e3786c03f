#pragma once

#include <vector>

namespace Engine {

/// One point of a curve: the value at a time and the slopes (value per second) arriving at it and
/// leaving it. An infinite slope on either side of a span holds the earlier key's value across it
/// (a step), which is how on/off properties such as "active" are keyed.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// What a curve does before its first key and after its last one.
enum class CurveWrapMode { Clamp, Loop, PingPong };

/// A value over time through keyframes, cubic Hermite between neighbours. Clips animate with it, and
/// vehicle code uses it for tuned responses (friction, torque over speed).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    /// A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    /// The value `value` at every time.
    static AnimationCurve Constant(float value);

    /// Sorted by time; a curve without keys evaluates to 0.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    void AddKey(const Keyframe& key);
    /// Gives each key the slopes of straight lines to its neighbours (a piecewise linear curve).
    void MakeLinearTangents();

    float Evaluate(float time) const;
    /// Time of the last key minus that of the first; 0 without keys.
    float Duration() const;

    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> _keys;
};

}  // namespace Engine

#pragma once

#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace Engine {

/// One key of a curve: the value at a time, with the slopes on either side. A tangent left as
/// Straight points at the neighbouring key, so such keys are joined by straight lines.
struct Keyframe {
    static constexpr float Straight = std::numeric_limits<float>::quiet_NaN();
    float time = 0;
    float value = 0;
    float inTangent = Straight;   // slope arriving at the key
    float outTangent = Straight;  // slope leaving the key
};

/// A tuning curve: cubic Hermite segments between keys sorted by time; before the first key it
/// holds the first value, after the last key the last value. An empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// Keys given as (time, value): straight lines from key to key.
    static AnimationCurve Linear(std::initializer_list<std::pair<float, float>> points);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine

#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (size_t index = 0; index < _keys.size(); ++index) {
        auto slope = [this](size_t from) {
            float span = _keys[from + 1].time - _keys[from].time;
            return span > 0 ? (_keys[from + 1].value - _keys[from].value) / span : 0.0f;
        };
        Keyframe& key = _keys[index];
        if (std::isnan(key.inTangent)) key.inTangent = index > 0 ? slope(index - 1) : 0.0f;
        if (std::isnan(key.outTangent)) key.outTangent = index + 1 < _keys.size() ? slope(index) : 0.0f;
    }
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    for (auto [time, value] : points) keys.push_back({time, value});
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

}  // namespace Engine

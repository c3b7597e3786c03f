/*
 * Keeps keyframes in time order and evaluates the curve between them. Evaluate first maps the time
 * into the range of the keys with WrapTime, then finds the surrounding pair by binary search and
 * blends it with HermiteSpan. SetKeys and AddKey maintain the order that the search, WrapTime and
 * Duration rely on. Tangents from MakeLinearTangents are stored in the keys, so it has to be
 * called again after keys change.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float HermiteSpan(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    // Keys at the same time would otherwise divide by zero.
    if (span <= 0) return to.value;
    // Must precede the blend, where an infinite slope would give infinity or NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float t = (time - from.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Slopes are per second while t runs from 0 to 1, hence the factor span.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve({{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}});
    curve.MakeLinearTangents();
    return curve;
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    // Stable, so keys at equal times keep their given order; AddKey likewise inserts behind its
    // equals. The last of them sets the value at that time.
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

void AnimationCurve::AddKey(const Keyframe& key) {
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, EarlierKey), key);
}

// The first key's inTangent and the last key's outTangent have no neighbour and stay as they were.
// Keys (0, 0) and (2, 10) get the slope 5 between them.
void AnimationCurve::MakeLinearTangents() {
    for (size_t index = 0; index < _keys.size(); ++index) {
        Keyframe& key = _keys[index];
        if (index > 0) {
            const Keyframe& previous = _keys[index - 1];
            const float span = key.time - previous.time;
            key.inTangent = span > 0 ? (key.value - previous.value) / span : 0;
        }
        if (index + 1 < _keys.size()) {
            const Keyframe& next = _keys[index + 1];
            const float span = next.time - key.time;
            key.outTangent = span > 0 ? (next.value - key.value) / span : 0;
        }
    }
}

float AnimationCurve::Duration() const {
    return _keys.empty() ? 0 : _keys.back().time - _keys.front().time;
}

// Needs at least one key, which Evaluate ensures.
float AnimationCurve::WrapTime(float time) const {
    const float first = _keys.front().time;
    const float last = _keys.back().time;
    const float length = last - first;
    const bool before = time < first;
    // The last key's time is returned unchanged, so a looping curve reaches its end value there. A
    // zero length must stop here, as the modes below divide by it.
    if ((!before && time <= last) || length <= 0) return std::clamp(time, first, last);
    const CurveWrapMode mode = before ? preWrapMode : postWrapMode;
    const float offset = time - first;
    switch (mode) {
        case CurveWrapMode::Clamp:
            return before ? first : last;
        case CurveWrapMode::Loop:
            // floor also handles times before the first key: with keys from 0 to 2, -0.5 becomes
            // -0.5 + 2 = 1.5.
            return first + (offset - length * std::floor(offset / length));
        case CurveWrapMode::PingPong: {
            // One cycle is there and back: with keys from 0 to 2, time 3 is mirrored to 4 - 3 = 1.
            const float cycle = offset - 2 * length * std::floor(offset / (2 * length));
            return first + (cycle <= length ? cycle : 2 * length - cycle);
        }
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (_keys.size() == 1) return _keys.front().value;
    time = WrapTime(time);
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float value, const Keyframe& key) { return value < key.time; });
    if (next == _keys.begin()) return next->value;
    // Reached at the last key's time, as no key is later.
    if (next == _keys.end()) return _keys.back().value;
    return HermiteSpan(*(next - 1), *next, time);
}

}  // namespace Engine

#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

/// A frame that skips more loops than this (a tiny looping clip after a long hitch) fires the
/// events of the last ones only.
constexpr int64_t MaxLoopsPerAdvance = 64;

}  // namespace

ClipPlayback::ClipPlayback(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode)
    : _clip(std::move(clip)),
      _wrapMode(wrapMode == ClipWrapMode::Default ? ClipWrapMode::Once : wrapMode),
      _setters(std::make_shared<std::vector<AnimatableProperties::Setter>>()) {
    // Made with room for a setter a curve: binding (in the frame the clip first plays) fills it in place.
    if (_clip) _setters->reserve(_clip->curves.size());
}

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode) {
    if (clip != _clip) _boundTo = {};  // the setters are another clip's
    _clip = std::move(clip);
    _wrapMode = wrapMode == ClipWrapMode::Default ? ClipWrapMode::Once : wrapMode;
    _time = 0;
    _includeCurrentTime = true;
    _bound = false;
}

void ClipPlayback::SetTime(double time) {
    _time = std::max(0.0, time);
    _includeCurrentTime = true;
}

float ClipPlayback::ClipTime() const {
    if (!_clip) return 0;
    const double length = _clip->length;
    if (length <= 0) return 0;
    if (IsClamped()) return static_cast<float>(std::min(_time, length));
    const double cycles = std::floor(_time / length);
    const double within = _time - cycles * length;
    if (_wrapMode == ClipWrapMode::PingPong && static_cast<int64_t>(cycles) % 2 == 1)
        return static_cast<float>(length - within);
    return static_cast<float>(within);
}

float ClipPlayback::NormalizedTime() const {
    return _clip && _clip->length > 0 ? static_cast<float>(_time / _clip->length) : 1.0f;
}

void ClipPlayback::Bind(GameObject& root, const AnimatableProperties& properties) {
    if (_bound || !_clip) return;
    _bound = true;
    // Binding again to a scene that has not changed since would make the same setters: a clip
    // started over and over (a HUD text's pop) keeps them.
    const Runtime& runtime = root.runtime();
    const BoundTo boundTo{&root, root.InScene(), runtime.SceneChanges(), runtime.HierarchyVersion()};
    if (_setters && boundTo.inScene && boundTo == _boundTo) return;
    _boundTo = boundTo;
    // The list is refilled in place unless a sample in progress holds it (a setter that restarted
    // this playback): that sample goes on with the old one.
    if (!_setters || _setters.use_count() > 1)
        _setters = std::make_shared<std::vector<AnimatableProperties::Setter>>();
    std::vector<AnimatableProperties::Setter>& setters = *_setters;
    setters.clear();
    setters.reserve(_clip->curves.size());
    for (const ClipCurve& curve : _clip->curves) {
        GameObject* target = &root;
        if (!curve.path.empty()) {
            Transform* found = root.transform().Find(curve.path);
            target = found ? &found->gameObject() : nullptr;
        }
        // A missing object or component is not an error (the engine skips such curves quietly);
        // an unknown property name is a data mistake.
        if (!properties.Knows(curve.component, curve.property)) {
            Log::Warning("clip \"" + _clip->name + "\": unknown property " + curve.component + "." +
                         curve.property + " is not animated");
        }
        setters.push_back(target ? properties.Bind(*target, curve.component, curve.property)
                                 : AnimatableProperties::Setter());
    }
}

void ClipPlayback::Sample() const {
    if (!_clip || !_setters) return;
    // Held locally: a setter may activate an object whose OnEnable restarts this very playback.
    auto clip = _clip;
    auto setters = _setters;
    const float time = ClipTime();
    for (size_t index = 0; index < setters->size() && index < clip->curves.size(); ++index) {
        if ((*setters)[index]) (*setters)[index](clip->curves[index].curve.Evaluate(time));
    }
}

bool ClipPlayback::Advance(double seconds, GameObject& receiver, const NamedOperations& operations,
                           const std::function<bool()>& stillPlaying) {
    if (!_clip) return true;
    const bool includeFrom = _includeCurrentTime;
    _includeCurrentTime = false;
    const double from = _time;
    _time += std::max(0.0, seconds);
    const bool finished = _wrapMode == ClipWrapMode::Once && _time >= _clip->length;
    Sample();
    if (!stillPlaying()) return finished;
    FireEvents(_clip, _wrapMode, from, _time, includeFrom, receiver, operations, stillPlaying);
    return finished;
}

void ClipPlayback::FireEvents(std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode, double from,
                              double to, bool includeFrom, GameObject& receiver,
                              const NamedOperations& operations, const std::function<bool()>& stillPlaying) {
    const std::vector<AnimationEvent>& events = clip->events;
    if (events.empty()) return;
    // Fires the events met going from clip time a to b, a itself included when `inclusive`.
    auto fireRange = [&](double a, double b, bool inclusive) {
        const bool forward = b >= a;
        const size_t count = events.size();
        for (size_t step = 0; step < count; ++step) {
            const AnimationEvent& event = events[forward ? step : count - 1 - step];
            const double time = event.time;
            const bool passed = forward ? (time > a || (inclusive && time == a)) && time <= b
                                        : (time < a || (inclusive && time == a)) && time >= b;
            if (!passed) continue;
            if (operations.Invoke(receiver, event) == 0) ReportNoReceiver(*clip, event);
            if (!stillPlaying()) return false;
        }
        return true;
    };
    const double length = clip->length;
    if (length <= 0 || wrapMode == ClipWrapMode::Once || wrapMode == ClipWrapMode::ClampForever) {
        if (from <= length) fireRange(std::min(from, length), std::min(to, length), includeFrom);
        return;
    }
    const int64_t firstLoop = static_cast<int64_t>(std::floor(from / length));
    const int64_t lastLoop = static_cast<int64_t>(std::floor(to / length));
    for (int64_t loop = std::max(firstLoop, lastLoop - MaxLoopsPerAdvance); loop <= lastLoop; ++loop) {
        const double start = std::max(from, loop * length) - loop * length;
        const double end = std::min(to, (loop + 1) * length) - loop * length;
        if (end < start) continue;
        // A loop starts at the clip's start, whose events fire again; ping-pong turns at an end whose
        // events the previous pass has just fired.
        const bool inclusive = loop == firstLoop ? includeFrom : wrapMode == ClipWrapMode::Loop;
        const bool backward = wrapMode == ClipWrapMode::PingPong && loop % 2 == 1;
        const bool completed =
            backward ? fireRange(length - start, length - end, inclusive) : fireRange(start, end, inclusive);
        if (!completed) return;
    }
}

void ClipPlayback::ReportNoReceiver(const AnimationClip& clip, const AnimationEvent& event) {
    Log::Warning("clip \"" + clip.name + "\": no component takes the event \"" + event.functionName + "\"");
}

}  // namespace Engine

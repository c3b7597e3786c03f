/*
 * Plays one named state at a time through a ClipPlayback. Play looks up the state and its clip,
 * copies what it needs into _current and raises the generation; Advance binds the curves, moves
 * the playback on and enters `next` when a Once clip ends. Events fired inside Advance may call
 * Play or destroy the object, and the generation is how Advance notices a change of state. The
 * runtime's AnimationSystem supplies the clips, so Play fails without one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

AnimationSystem* Animator::System() const {
    return gameObject().runtime().FindSystem<AnimationSystem>();
}

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char character : name) {
        // The cast keeps the hash the same whether char is signed or not: a signed -61 would
        // otherwise widen to 0xFFFFFFC3 instead of 0xC3.
        hash ^= static_cast<uint8_t>(character);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

int32_t Animator::CurrentStateFullPathHash() const {
    return _current.name.empty() ? 0 : StringToHash("Base Layer." + _current.name);
}

const AnimatorState* Animator::Find(std::string_view stateName) const {
    auto found = std::find_if(states.begin(), states.end(),
                              [&](const AnimatorState& state) { return state.name == stateName; });
    return found == states.end() ? nullptr : &*found;
}

bool Animator::HasState(std::string_view stateName) const {
    return Find(stateName) != nullptr;
}

bool Animator::Play(std::string_view stateName) {
    const AnimatorState* state = Find(stateName);
    AnimationSystem* system = System();
    auto clip = state && system ? system->Clips().Get(state->clip) : nullptr;
    // Returns before _current is touched, so after a failed Play the state that was running
    // carries on.
    if (!clip) {
        Log::Warning("Animator on " + gameObject().Name() + ": cannot play state \"" +
                     std::string(stateName) + "\": " +
                     (!state    ? "no such state"
                      : !system ? "the runtime has no animation system"
                                : "its clip \"" + state->clip + "\" is not in the clip library"));
        return false;
    }
    _current.name = state->name;
    _current.stateSpeed = state->speed;
    // Advance passes _current.next itself as `stateName`, so the view must not be read once this
    // line has overwritten the string.
    _current.next = state->next;
    _current.playback.Start(clip, clip->wrapMode);
    ++_current.generation;
    _current.freshStart = true;
    return true;
}

void Animator::OnEnable() {
    if (AnimationSystem* system = System()) system->Add(*this);
    if (states.empty()) return;
    Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = System()) system->Remove(*this);
}

void Animator::Advance(float gameSeconds, float realSeconds) {
    AnimationSystem* system = System();
    if (!system || _current.name.empty() || !IsActiveAndEnabled()) return;
    // An event may destroy this component or its object, yet both are still used after the
    // playback returns.
    auto keepComponent = shared_from_this();
    auto keepObject = gameObject().shared_from_this();
    const float seconds = updateMode == AnimatorUpdateMode::UnscaledTime ? realSeconds : gameSeconds;
    // The product is clamped, not each factor: 2 and 0.5 give 1, while 2 and -0.5 give 0 and hold
    // the pose.
    const double rate = std::max(0.0f, speed * _current.stateSpeed);
    // The first step after Play is 0, so the clip's opening pose and its events at time 0 come
    // before any time passes.
    const double step = _current.freshStart ? 0.0 : static_cast<double>(seconds) * rate;
    // Cleared before the playback runs, so that a Play made by an event can set it again for the
    // next frame.
    _current.freshStart = false;
    const uint64_t generation = _current.generation;
    auto stillPlaying = [this, generation] {
        return !IsDestroyed() && _current.generation == generation && IsActiveAndEnabled();
    };
    _current.playback.Bind(gameObject(), system->Properties());
    const bool finished = _current.playback.Advance(step, gameObject(), system->Operations(), stillPlaying);
    // Asked again because the last event may have chosen another state, which following `next`
    // would override.
    if (finished && stillPlaying() && !_current.next.empty()) Play(_current.next);
}

}  // namespace Engine

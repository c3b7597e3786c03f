/*
 * Plays one clip at a time on an object. The clip names become states on first use, Play marks one
 * state as playing, and the animation system's call to Advance moves it on, writes the pose and
 * fires events. Those events may stop or restart clips, or destroy the object, in the middle of a
 * step. Each state therefore has a generation number that rises on every start and stop, by which
 * Advance can tell that the run it began with is over.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

AnimationSystem* Animation::System() const {
    return gameObject().runtime().FindSystem<AnimationSystem>();
}

void Animation::EnsureStates() {
    if (_states.built) return;
    AnimationSystem* system = System();
    // Without a system nothing is marked as built, so a later call tries again.
    if (!system) return;
    _states.built = true;
    std::vector<std::string> names;
    // The default clip comes first, and a name repeated in the list is taken once.
    if (!clip.empty()) names.push_back(clip);
    for (const std::string& name : clips) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    for (const std::string& name : names) AddClip(name, name);
}

bool Animation::AddClip(std::string_view clipName, std::string_view stateName) {
    AnimationSystem* system = System();
    auto found = system ? system->Clips().Get(clipName) : nullptr;
    if (!found) {
        Log::Warning("Animation on " + gameObject().Name() + ": no clip \"" + std::string(clipName) +
                     "\" in the clip library");
        return false;
    }
    for (auto& existing : _states.list) {
        if (existing->Name() == stateName) return true;  // kept: it may be playing right now
    }
    // The clip's own mode wins: a Loop clip loops even if the component says Once, while a Default
    // clip on a PingPong component plays as PingPong.
    const ClipWrapMode mode = found->wrapMode == ClipWrapMode::Default ? wrapMode : found->wrapMode;
    _states.list.push_back(std::make_unique<AnimationState>(std::string(stateName), found, mode));
    return true;
}

size_t Animation::GetClipCount() {
    EnsureStates();
    return _states.list.size();
}

AnimationState* Animation::State(std::string_view name) {
    EnsureStates();
    for (auto& state : _states.list) {
        if (state->Name() == name) return state.get();
    }
    // A clip named in the lists after the states were first built.
    const bool listed = name == clip || std::find(clips.begin(), clips.end(), name) != clips.end();
    // The loop above found no state of this name, so a successful AddClip has appended one and it
    // is the last in the list. Without a system `built` is false and the library is not asked.
    if (listed && _states.built && AddClip(name, name)) return _states.list.back().get();
    return nullptr;
}

AnimationState* Animation::Playing() {
    for (auto& state : _states.list) {
        if (state->_playing) return state.get();
    }
    return nullptr;
}

bool Animation::Play() {
    if (clip.empty()) return false;
    return Play(clip);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = State(name);
    if (!state) {
        Log::Warning("Animation on " + gameObject().Name() + ": cannot play \"" + std::string(name) +
                     "\": " + (System() ? "not one of its clips" : "the runtime has no animation system"));
        return false;
    }
    for (auto& other : _states.list) {
        if (other.get() != state && other->_playing) StopState(*other);
    }
    // A clip already playing keeps its time and generation, so calling Play every frame does not
    // restart it.
    if (state->_playing) return true;
    state->_playing = true;
    ++state->_generation;
    // StopState leaves the time at 0; a time given to the playback since then is kept.
    state->_playback.SetTime(state->_playback.Time());
    state->_playback.Rebind();
    _states.freshStart = true;
    return true;
}

// Only the time goes back; no pose is written. The new generation also tells an Advance in
// progress to end its run.
void Animation::StopState(AnimationState& state) {
    state._playing = false;
    ++state._generation;
    state._playback.SetTime(0);
}

void Animation::Stop() {
    for (auto& state : _states.list) StopState(*state);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = State(name)) StopState(*state);
}

void Animation::Rewind() {
    for (auto& state : _states.list) state->_playback.SetTime(0);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = State(name)) state->_playback.SetTime(0);
}

bool Animation::IsPlaying() const {
    for (auto& state : _states.list) {
        if (state->_playing) return true;
    }
    return false;
}

// Does not build the states, unlike State: before they exist the answer is false.
bool Animation::IsPlaying(std::string_view name) const {
    for (auto& state : _states.list) {
        if (state->Name() == name) return state->_playing;
    }
    return false;
}

void Animation::Awake() {
    // The clips' states are made as the component comes into play, not in the frame a clip first
    // plays. A player set up in code (its lists filled after it was added) makes them on first use.
    if (!clip.empty() || !clips.empty()) EnsureStates();
}

void Animation::OnEnable() {
    if (AnimationSystem* system = System()) system->Add(*this);
    if (playAutomatically && !clip.empty()) {
        // OnDisable leaves the playing mark set, so without this Play would return early and the
        // default clip would go on from where it was instead of restarting.
        Stop();
        Play();
    }
}

void Animation::OnDisable() {
    if (AnimationSystem* system = System()) system->Remove(*this);
}

void Animation::Advance(float gameSeconds, float realSeconds) {
    AnimationSystem* system = System();
    AnimationState* state = Playing();
    if (!system || !state || !IsActiveAndEnabled()) return;
    // An event may destroy the object at once: hold both until the step is over.
    auto keepComponent = shared_from_this();
    auto keepObject = gameObject().shared_from_this();
    const float seconds = unscaledTime ? realSeconds : gameSeconds;
    // The first step after Play is 0, so the start pose is shown. After that, 0.02 seconds at
    // speed 1.5 gives 0.03; a negative speed holds the clip still.
    const double step =
        _states.freshStart ? 0.0 : static_cast<double>(seconds) * std::max(0.0f, state->speed);
    // Cleared before events run, so that a Play called from an event can set it for the next step.
    _states.freshStart = false;
    // The question captures one reference, so that std::function keeps it without allocating.
    struct Watch {
        const Animation& animation;
        const AnimationState& state;
        uint64_t generation;
    } watch{*this, *state, state->_generation};
    // Comparing generations catches a restart that the playing mark would miss: from generation 3,
    // an event's Stop makes 4 and its Play makes 5, so this run ends although the clip is playing.
    auto stillPlaying = [&watch] {
        return !watch.animation.IsDestroyed() && watch.state._generation == watch.generation &&
               watch.animation.IsActiveAndEnabled();
    };
    state->_playback.Bind(gameObject(), system->Properties());
    const bool finished = state->_playback.Advance(step, gameObject(), system->Operations(), stillPlaying);
    // Asked again because the last event may have restarted the clip, and stopping it now would
    // cancel the new run.
    if (finished && stillPlaying()) StopState(*state);
}

}  // namespace Engine

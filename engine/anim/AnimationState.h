#pragma once

#include <string>

#include "engine/anim/ClipPlayback.h"

namespace Engine {

/// One clip of a legacy Animation component: its playback (time), speed and whether it plays.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, ClipWrapMode wrapMode)
        : _name(std::move(name)), _playback(std::move(clip), wrapMode) {}

    const std::string& Name() const { return _name; }
    const AnimationClip& Clip() const { return *_playback.Clip(); }
    float Length() const { return _playback.Clip()->length; }
    /// Seconds since the clip started (unwrapped); setting it jumps without firing events.
    float Time() const { return static_cast<float>(_playback.Time()); }
    void SetTime(float seconds) { _playback.SetTime(seconds); }
    float NormalizedTime() const { return _playback.NormalizedTime(); }
    void SetNormalizedTime(float value) { _playback.SetTime(static_cast<double>(value) * Length()); }
    ClipWrapMode WrapMode() const { return _playback.WrapMode(); }
    /// Playback rate; 1 is the clip's own, 0 holds it. Negative rates are taken as 0.
    float speed = 1;
    bool IsPlaying() const { return _playing; }

private:
    friend class Animation;
    std::string _name;
    ClipPlayback _playback;
    bool _playing = false;
    uint64_t _generation = 0;  // bumped by every play and stop, so an event can tell it was interrupted
};

}  // namespace Engine

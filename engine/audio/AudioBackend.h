#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/AudioClip.h"

namespace Engine {

/// What a playing sound may change from frame to frame.
struct VoiceSettings {
    float gain = 1;   // the source's volume times the one-shot scale; the master volume comes on top
    float pitch = 1;  // playback speed: 2 plays an octave higher and twice as fast
    bool loop = false;
};

/// Where voices sound: an OpenAL device (real or loopback) or the null output. A voice is one
/// playing clip; its id is never 0 and never reused.
class AudioBackend {
public:
    using VoiceId = uint64_t;

    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    /// Starts a clip from its beginning; 0 when it cannot play.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    /// Ends the voice and forgets it.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Seconds into the clip.
    virtual float Time(VoiceId voice) const = 0;
    virtual void SetMasterGain(float gain) = 0;
    /// Real time has passed: play heads move on (an output with its own clock ignores it).
    virtual void Advance(float realSeconds) = 0;
};

}  // namespace Engine

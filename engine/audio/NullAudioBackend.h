#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

/// Plays nothing but keeps time: a voice plays for its clip's length divided by its pitch, loops
/// for ever, and ends like a real one. Headless runs and machines without sound use it.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void SetMasterGain(float) override {}
    void Advance(float realSeconds) override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0;  // seconds into the clip
        bool playing = true;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> _voices;  // by id: in the order they started; its storage is kept
    VoiceId _nextId = 1;
};

}  // namespace Engine

#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace Engine {

AudioBackend::VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                              const VoiceSettings& settings) {
    if (!clip || clip->SampleCount() == 0) return 0;
    VoiceId id = _nextId++;
    _voices[id] = Voice{clip, settings};
    return id;
}

void NullAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) found->second.settings = settings;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto found = _voices.find(voice);
    return found != _voices.end() && found->second.playing;
}

float NullAudioBackend::Time(VoiceId voice) const {
    auto found = _voices.find(voice);
    return found == _voices.end() ? 0.0f : static_cast<float>(found->second.position);
}

void NullAudioBackend::Advance(float realSeconds) {
    for (auto& [id, voice] : _voices) {
        if (!voice.playing) continue;
        const double length = voice.clip->length();
        voice.position += static_cast<double>(realSeconds) * std::max(voice.settings.pitch, 0.0f);
        if (voice.position < length) continue;
        if (voice.settings.loop) {
            voice.position = std::fmod(voice.position, length);
        } else {
            voice.position = 0;  // like a device, an ended voice reads as back at the start
            voice.playing = false;
        }
    }
}

}  // namespace Engine

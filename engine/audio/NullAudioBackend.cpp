/*
 * Simulates each voice as a position in seconds that Advance moves on. Start appends voices with
 * rising ids, so the list is sorted and Find can use a binary search. A voice that ends stays in
 * the list, marked as not playing, until Stop removes it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

AudioBackend::VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                              const VoiceSettings& settings) {
    if (!clip || clip->samples.empty()) return 0;
    const VoiceId id = _nextId++;
    _voices.push_back(Voice{id, clip, settings});  // the newest id: the list stays in order
    return id;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    // The const overload does the search; its result may be cast back because this object is not
    // const here.
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto found = std::lower_bound(_voices.begin(), _voices.end(), voice,
                                  [](const Voice& v, VoiceId id) { return v.id < id; });
    return found != _voices.end() && found->id == voice ? &*found : nullptr;
}

void NullAudioBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* found = Find(voice)) found->settings = settings;
}

void NullAudioBackend::Stop(VoiceId voice) {
    // Find gives a pointer into the vector, so its distance from the first element is the index to
    // erase.
    if (const Voice* found = Find(voice)) _voices.erase(_voices.begin() + (found - _voices.data()));
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found && found->playing;
}

float NullAudioBackend::Time(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found ? static_cast<float>(found->position) : 0.0f;
}

void NullAudioBackend::Advance(float realSeconds) {
    for (Voice& voice : _voices) {
        if (!voice.playing) continue;
        const double length = voice.clip->length();
        // A negative pitch counts as 0: the voice stands still instead of running backwards.
        voice.position += static_cast<double>(realSeconds) * std::max(voice.settings.pitch, 0.0f);
        if (voice.position < length) continue;
        if (voice.settings.loop) {
            // Keeps the overshoot: a 2 s clip at 1.9 s with pitch 2 reaches 2.1 s after a 0.1 s
            // step and goes on from 0.1 s.
            voice.position = std::fmod(voice.position, length);
        } else {
            voice.position = 0;  // like a device, an ended voice reads as back at the start
            voice.playing = false;
        }
    }
}

}  // namespace Engine

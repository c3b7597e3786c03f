/*
 * Turns a component's play and stop requests into voices of the runtime's AudioSystem, which is
 * looked up on each call. Just the voice begun by Play is remembered, in _voice; one-shots are
 * known to the system alone, so Stop goes through StopAll, which finds them by their source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace Engine {

AudioSystem* AudioSource::System() const {
    return runtime().FindSystem<AudioSystem>();
}

void AudioSource::Play() {
    AudioSystem* system = System();
    if (!system) return;
    // Even a finished Play voice stays with the system until it is stopped.
    if (_voice) system->StopVoice(_voice);
    _voice = clip ? system->Start(*this, clip, 1.0f, true) : 0;
}

void AudioSource::Stop() {
    _voice = 0;
    if (AudioSystem* system = System()) system->StopAll(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* system = System();
    if (system && oneShot) system->Start(*this, oneShot, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = System();
    return system && _voice && system->IsPlaying(_voice);
}

float AudioSource::time() const {
    AudioSystem* system = System();
    return system && _voice ? system->Time(_voice) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Engine

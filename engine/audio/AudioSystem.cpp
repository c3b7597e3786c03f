/*
 * Keeps a list that ties each backend voice to the source that began it. Start adds to the list;
 * Render drops voices whose source is gone and one-shots that have ended, hands the current
 * settings to the rest, then advances the backend by unscaled time. The backend is chosen once, in
 * the constructor, and everything after that goes through its common interface except the mix
 * calls, which need the loopback device.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime, Output output)
    : _requested(output), _runtime(runtime), _backend(OpenOutput(output)) {
    // The cast relies on the name: of the backends OpenOutput can return, only one made by
    // OpenLoopback calls itself "loopback".
    if (_backend->Name() == "loopback") _loopback = static_cast<OpenAlBackend*>(_backend.get());
    _runtime.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    for (const Voice& voice : _voices) _backend->Stop(voice.id);
    _runtime.RemoveSystem(*this);
}

std::unique_ptr<AudioBackend> AudioSystem::OpenOutput(Output output) {
    if (output == Output::Null) return std::make_unique<NullAudioBackend>();
    if (output == Output::Automatic) {
        if (auto device = OpenAlBackend::OpenDevice()) return device;
        Log::Info("no sound device: the game runs silent");
    }
    if (auto loopback = OpenAlBackend::OpenLoopback()) return loopback;
    Log::Info("OpenAL has no loopback device: sound only keeps time");
    return std::make_unique<NullAudioBackend>();
}

int AudioSystem::MixRate() {
    return OpenAlBackend::LoopbackRate;
}

const std::vector<float>& AudioSystem::LastMix() const {
    return _loopback ? _loopback->LastMix() : _noMix;
}

std::vector<float> AudioSystem::RenderMix(int frames) {
    return _loopback ? _loopback->RenderMix(frames) : std::vector<float>();
}

VoiceSettings AudioSystem::SettingsOf(const Voice& voice, const AudioSource& source) const {
    // A source volume of 0.5 with a one-shot scale of 0.5 gives a gain of 0.25. Looping is masked
    // for one-shots, which would otherwise repeat whenever their source is set to loop.
    return VoiceSettings{source.volume * voice.volumeScale, source.pitch, voice.fromPlay && source.loop};
}

AudioBackend::VoiceId AudioSystem::Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                         float volumeScale, bool fromPlay) {
    Voice voice{Ref<AudioSource>(&source), 0, volumeScale, fromPlay};
    // Set before the voice begins, so that a sound started between two renders does not open at an
    // outdated master volume.
    _backend->SetMasterGain(_runtime.Listener().Volume());
    voice.id = _backend->Start(clip, SettingsOf(voice, source));
    if (voice.id) _voices.push_back(voice);
    return voice.id;
}

void AudioSystem::StopVoice(AudioBackend::VoiceId voice) {
    _backend->Stop(voice);
    std::erase_if(_voices, [voice](const Voice& entry) { return entry.id == voice; });
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(_voices, [&](const Voice& voice) {
        // Voices whose source no longer exists are cleared along with this source's own.
        const bool ours = voice.source.Get() == &source || !voice.source;
        if (ours) _backend->Stop(voice.id);
        return ours;
    });
}

void AudioSystem::Render() {
    _backend->SetMasterGain(_runtime.Listener().Volume());
    std::erase_if(_voices, [this](const Voice& voice) {
        AudioSource* source = voice.source.Get();
        // A finished Play voice stays until the source plays again, so isPlaying can read it.
        const bool gone = !source || (!voice.fromPlay && !_backend->IsPlaying(voice.id));
        if (gone)
            _backend->Stop(voice.id);
        else
            _backend->Change(voice.id, SettingsOf(voice, *source));
        return gone;
    });
    // Advancing comes last, so a loopback mix made in it already has this frame's volumes and
    // pitches.
    _backend->Advance(_runtime.Time().UnscaledDeltaTime());
}

}  // namespace Engine

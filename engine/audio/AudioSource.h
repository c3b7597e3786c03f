#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class AudioSystem;

/// Plays clips from its object. The sound is 2-D (no distance or panning); the listener's master
/// volume scales it on top of `volume`. Without an audio system in the runtime it stays silent and
/// never plays. Disabling or destroying it stops its sound.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // what Play plays
    float volume = 1;                 // 0..1
    float pitch = 1;                  // playback speed; 2 is an octave up
    bool loop = false;                // Play repeats the clip until stopped
    bool playOnAwake = true;          // plays `clip` as soon as the component is enabled

    static void Fields(FieldList<AudioSource> f) {
        f("clip", &AudioSource::clip);
        f("volume", &AudioSource::volume);
        f("pitch", &AudioSource::pitch);
        f("loop", &AudioSource::loop);
        f("playOnAwake", &AudioSource::playOnAwake);
    }

    /// A copy takes the settings, not the sound that plays.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    /// Plays `clip` from its start, cutting off what Play started before (one-shots sound on).
    void Play();
    /// Silences everything this source plays, one-shots included.
    void Stop();
    /// Plays a clip once on top of whatever plays, at `volume` × `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// Whether the clip started by Play is sounding (one-shots do not count).
    bool isPlaying() const;
    /// Seconds into the clip started by Play.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    AudioBackend::VoiceId _voice = 0;
};

}  // namespace Engine

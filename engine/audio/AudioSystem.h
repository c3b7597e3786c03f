#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

namespace Engine {

class AudioSource;
class OpenAlBackend;
class Runtime;

/// The runtime's sound: owns the output, plays the sources' voices and, once per frame after the
/// updates, applies each source's volume, pitch and looping and the listener's master volume.
/// Sound runs in real time: a pause of the game does not hold it.
///
/// Outputs:
/// - Automatic: the machine's sound device; without one, a silent loopback device (its mix is
///   made and dropped each frame so that clips still end on time), said once in the log; without
///   OpenAL's loopback either, the null output.
/// - Loopback: the silent loopback device; its mix is kept for inspection (tests, benchmarks).
/// - Null: no OpenAL at all; voices only keep time (headless runs).
class AudioSystem final : public RuntimeSystem {
public:
    enum class Output { Automatic, Loopback, Null };

    /// Joins the runtime's frame loop, where its sources find it; leaves it when destroyed, so it
    /// must go before the runtime does.
    AudioSystem(Runtime& runtime, Output output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// "device", "loopback" or "null".
    std::string_view OutputName() const { return _backend->Name(); }
    /// The output asked for (Automatic may have ended as a loopback device or the null output).
    Output Requested() const { return _requested; }
    /// Interleaved stereo floats at MixRate() mixed during the last frame; loopback only.
    const std::vector<float>& LastMix() const;
    /// Mixes `frames` frames now (loopback only; empty otherwise).
    std::vector<float> RenderMix(int frames);
    static int MixRate();

    // For AudioSource.
    AudioBackend::VoiceId Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                float volumeScale, bool fromPlay);
    void StopVoice(AudioBackend::VoiceId voice);
    void StopAll(const AudioSource& source);
    bool IsPlaying(AudioBackend::VoiceId voice) const { return _backend->IsPlaying(voice); }
    float Time(AudioBackend::VoiceId voice) const { return _backend->Time(voice); }

    void Render() override;

private:
    Output _requested;
    struct Voice {
        Ref<AudioSource> source;
        AudioBackend::VoiceId id;
        float volumeScale;
        bool fromPlay;  // loops with the source; one-shots never do
    };
    static std::unique_ptr<AudioBackend> OpenOutput(Output output);
    VoiceSettings SettingsOf(const Voice& voice, const AudioSource& source) const;

    Runtime& _runtime;
    std::unique_ptr<AudioBackend> _backend;
    OpenAlBackend* _loopback = nullptr;  // _backend when it is a loopback device
    std::vector<Voice> _voices;
    const std::vector<float> _noMix;  // what LastMix gives without a loopback device
};

}  // namespace Engine

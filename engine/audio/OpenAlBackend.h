#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

/// Voices on OpenAL Soft: either the machine's sound device, or a loopback device that needs no
/// sound hardware and mixes only when asked (RenderMix). Sources are 2-D: no distance or panning.
class OpenAlBackend final : public AudioBackend {
public:
    static constexpr int LoopbackRate = 44100;

    /// The default sound device, or null when the machine has none.
    static std::unique_ptr<OpenAlBackend> OpenDevice();
    /// A loopback device mixing float stereo at LoopbackRate, or null without ALC_SOFT_loopback.
    static std::unique_ptr<OpenAlBackend> OpenLoopback();
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view Name() const override { return _loopback ? "loopback" : "device"; }
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    /// A voice whose clip is still being made counts as playing (silently, at its start).
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void SetMasterGain(float gain) override;
    /// Voices whose clips have been made since start now. A loopback device mixes the time that
    /// passed (so voices end on time); a real one plays on its own.
    void Advance(float realSeconds) override;

    /// Loopback only: mixes `frames` frames now; interleaved left/right floats (empty otherwise).
    std::vector<float> RenderMix(int frames);
    /// Loopback only: what the last Advance mixed.
    const std::vector<float>& LastMix() const { return _lastMix; }

private:
    struct Device;
    explicit OpenAlBackend(std::unique_ptr<Device> device, bool loopback);
    void MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    /// A new source playing the clip; 0 when OpenAL refuses it.
    unsigned Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings);
    void StartReadyVoices();
    static void Apply(unsigned source, const VoiceSettings& settings);

    std::unique_ptr<Device> _device;
    bool _loopback;
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> _buffers;
    std::map<VoiceId, unsigned> _sources;
    struct Waiting {
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
    };
    std::map<VoiceId, Waiting> _waiting;  // started before their clip's sound was made
    VoiceId _nextId = 1;
    double _pendingFrames = 0;  // mix time not yet rendered, in frames
    std::vector<float> _lastMix;
};

}  // namespace Engine

/*
 * Turns voice ids into OpenAL sources. A voice is in _waiting while its clip is not ready and in
 * _sources once it has a source; Advance moves it from one to the other under the same id. Each
 * clip is converted to a 16-bit buffer once, and its voices share that buffer. OpenAL calls act on
 * the current context, so MakeCurrent comes before them. On a loopback device, Advance also mixes
 * as many frames as the elapsed time amounts to.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AlLoopback.h"

namespace Engine {

// Owns the device and its context together. Opening can fail at several steps and drop this half
// built, so the destructor checks each handle.
struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    AlLoopback::RenderSamplesFunction renderSamples = nullptr;

    ~Device() {
        if (context) {
            // The order matters: a context must not be current when it is destroyed, and a device
            // can be closed only once its contexts are gone.
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
    /// A context made current, with sources that neither fade with distance nor pan.
    bool CreateContext(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        if (!context || !alcMakeContextCurrent(context)) return false;
        // The distance model belongs to the current context, so it can be set only after the
        // switch above.
        alDistanceModel(AL_NONE);
        return true;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device, bool loopback)
    : _device(std::move(device)), _loopback(loopback) {}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device || !device->CreateContext(nullptr)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device), false));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback() {
    // Asked without a device, since the loopback device can be opened only through the extension's
    // own function.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopback = reinterpret_cast<AlLoopback::OpenDeviceFunction>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto device = std::make_unique<Device>();
    device->renderSamples = reinterpret_cast<AlLoopback::RenderSamplesFunction>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !device->renderSamples) return nullptr;
    device->device = openLoopback(nullptr);
    if (!device->device) return nullptr;
    // Name and value pairs ended by 0. RenderMix depends on this format: it sizes its array for
    // two floats per frame.
    const ALCint attributes[] = {AlLoopback::FormatChannels,
                                 AlLoopback::Stereo,
                                 AlLoopback::FormatType,
                                 AlLoopback::Float,
                                 ALC_FREQUENCY,
                                 LoopbackRate,
                                 0};
    if (!device->CreateContext(attributes)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device), true));
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // uses. The context outlives this body, as _device is destroyed after it.
    MakeCurrent();
    for (auto& [id, source] : _sources) alDeleteSources(1, &source);
    for (auto& [clip, entry] : _buffers) alDeleteBuffers(1, &entry.second);
}

void OpenAlBackend::MakeCurrent() const {
    if (alcGetCurrentContext() != _device->context) alcMakeContextCurrent(_device->context);
}

// The cache is keyed by the clip's address, and each entry also holds the clip itself. Without
// that, a freed clip's address could be reused by another clip, which would then play the wrong
// buffer. Entries stay until the backend is destroyed.
unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = _buffers.find(clip.get());
    if (found != _buffers.end()) return found->second.second;
    const std::vector<float>& samples = clip->Samples();
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Clamping first keeps the result within 16 bits: 1.5 becomes 32767, 0.5 becomes 16384 and
        // -1 becomes -32767.
        return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Stored only on success, so a clip that was refused is tried again at its next start.
    _buffers[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlBackend::Apply(unsigned source, const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, std::max(settings.gain, 0.0f));
    // OpenAL refuses a pitch of 0 or less; the slowest it plays is a hundredth of the speed.
    alSourcef(source, AL_PITCH, std::clamp(settings.pitch, 0.01f, 10.0f));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

AudioBackend::VoiceId OpenAlBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                           const VoiceSettings& settings) {
    if (!clip || clip->SampleCount() == 0) return 0;
    if (!clip->Ready()) {  // it starts, from its beginning, once its sound is made
        VoiceId id = _nextId++;
        // The settings wait with the clip, and Change updates them there, so the voice begins with
        // the latest ones.
        _waiting[id] = {clip, settings};
        return id;
    }
    unsigned source = Play(clip, settings);
    if (!source) return 0;
    VoiceId id = _nextId++;
    _sources[id] = source;
    return id;
}

unsigned OpenAlBackend::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) {
    MakeCurrent();
    unsigned buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // A relative position of zero keeps the source at the listener, wherever the listener is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source, settings);
    alSourcePlay(source);
    return source;
}

void OpenAlBackend::StartReadyVoices() {
    for (auto waiting = _waiting.begin(); waiting != _waiting.end();) {
        if (!waiting->second.clip->Ready()) {
            ++waiting;
            continue;
        }
        // A clip OpenAL refuses ends its voice, as it would have at the start.
        if (unsigned source = Play(waiting->second.clip, waiting->second.settings))
            _sources[waiting->first] = source;
        // Erasing yields the next entry, so this path does not step the iterator itself.
        waiting = _waiting.erase(waiting);
    }
}

void OpenAlBackend::Change(VoiceId voice, const VoiceSettings& settings) {
    if (auto waiting = _waiting.find(voice); waiting != _waiting.end()) waiting->second.settings = settings;
    auto found = _sources.find(voice);
    if (found == _sources.end()) return;
    MakeCurrent();
    Apply(found->second, settings);
}

void OpenAlBackend::Stop(VoiceId voice) {
    _waiting.erase(voice);
    auto found = _sources.find(voice);
    if (found == _sources.end()) return;
    MakeCurrent();
    alSourceStop(found->second);
    alDeleteSources(1, &found->second);
    _sources.erase(found);
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
    if (_waiting.contains(voice)) return true;
    auto found = _sources.find(voice);
    if (found == _sources.end()) return false;
    MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(found->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlBackend::Time(VoiceId voice) const {
    auto found = _sources.find(voice);
    // A waiting voice has no source yet and so reads as 0, the start of its clip.
    if (found == _sources.end()) return 0;
    MakeCurrent();
    ALfloat seconds = 0;
    alGetSourcef(found->second, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetMasterGain(float gain) {
    MakeCurrent();
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlBackend::Advance(float realSeconds) {
    // Runs before the mix below, so that voices that become ready are heard in it.
    if (!_waiting.empty()) StartReadyVoices();
    if (!_loopback) return;
    // The part of a frame cut off here is carried to the next call, so the mix does not fall
    // behind real time: 0.0101 s is 445.41 frames, of which 445 are mixed now and 0.41 is kept. A
    // step with no whole frame leaves the last mix empty.
    _pendingFrames += static_cast<double>(realSeconds) * LoopbackRate;
    const auto frames = static_cast<int>(_pendingFrames);
    _pendingFrames -= frames;
    _lastMix = RenderMix(frames);
}

std::vector<float> OpenAlBackend::RenderMix(int frames) {
    if (!_loopback || frames <= 0) return {};
    MakeCurrent();
    // Two floats per frame, left and right: 441 frames need 882 floats.
    std::vector<float> mix(static_cast<size_t>(frames) * 2);
    _device->renderSamples(_device->device, mix.data(), frames);
    return mix;
}

}  // namespace Engine

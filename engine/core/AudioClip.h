#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// A sound in memory: mono PCM samples in -1..1 at `frequency` samples per second. Clips are
/// shared assets: sources and scene data hold them by shared pointer and never change them.
///
/// A clip can be known before its sound is: its name, rate and length at once, its samples when a
/// worker has made them (the game's music takes longer to synthesise than the rest of the loading
/// together, and the first picture does not wait for it). Outputs start such a clip once it is
/// Ready; Samples() waits for it.
class AudioClip {
public:
    AudioClip(std::string name, int frequency, std::vector<float> samples)
        : name(std::move(name)),
          frequency(frequency),
          _sampleCount(samples.size()),
          _samples(std::move(samples)) {}
    /// A clip of `sampleCount` samples still being made; `samples` must bring exactly that many.
    AudioClip(std::string name, int frequency, size_t sampleCount,
              std::shared_future<std::vector<float>> samples)
        : name(std::move(name)),
          frequency(frequency),
          _sampleCount(sampleCount),
          _pending(std::move(samples)) {}

    const std::string name;
    const int frequency;

    /// Known at once, made or not.
    size_t SampleCount() const { return _sampleCount; }
    /// Seconds.
    float length() const { return frequency > 0 ? static_cast<float>(_sampleCount) / frequency : 0.0f; }
    /// The samples can be read without waiting.
    bool Ready() const {
        return !_pending.valid() || _pending.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
    }
    /// The samples, once made (waits for them).
    const std::vector<float>& Samples() const { return _pending.valid() ? _pending.get() : _samples; }

private:
    size_t _sampleCount;
    std::vector<float> _samples;
    std::shared_future<std::vector<float>> _pending;
};

}  // namespace Engine

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// A sound in memory: mono PCM samples in -1..1 at `frequency` samples per second. Clips are
/// shared assets: sources and scene data hold them by shared pointer and never change them.
class AudioClip {
public:
    AudioClip(std::string name, int frequency, std::vector<float> samples)
        : name(std::move(name)), frequency(frequency), samples(std::move(samples)) {}

    const std::string name;
    const int frequency;
    const std::vector<float> samples;

    /// Seconds.
    float length() const { return frequency > 0 ? static_cast<float>(samples.size()) / frequency : 0.0f; }
};

}  // namespace Engine

#pragma once

#include <algorithm>

namespace Engine {

/// The listener of the scene: its master volume scales every sound (0 silences all). Plain data:
/// the audio system, if the runtime has one, reads it as it mixes.
class AudioListener {
public:
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

private:
    float _volume = 1;
};

}  // namespace Engine

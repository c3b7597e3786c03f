#pragma once

#include <algorithm>

namespace Engine {

class AudioSystem;

/// The listener of the scene: its master volume scales every sound (0 silences all). The audio
/// system that plays the scene's sources attaches itself here; without one, sources stay silent.
class AudioListener {
public:
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

    AudioSystem* System() const { return _system; }
    void SetSystem(AudioSystem* system) { _system = system; }

private:
    float _volume = 1;
    AudioSystem* _system = nullptr;
};

}  // namespace Engine

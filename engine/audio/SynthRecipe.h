#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine {

/// One sound recipe of the synthesizer (see Synthesizer for its JSON), read and checked: its
/// voices, each a wave with its envelope, modulations, filters and the notes it plays (a step
/// sequence already laid out as notes).
class SynthRecipe {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Envelope {
        float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;

        float HeldLevel(float t) const {
            if (t < attack) return t / attack;
            if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
            return sustain;
        }
        /// Level t seconds after the note starts; a note of `duration` then fades over the release.
        float LevelAt(float t, float duration) const {
            if (t < duration) return HeldLevel(t);
            if (t >= duration + release) return 0;
            return HeldLevel(duration) * (1 - (t - duration) / release);
        }
    };

    struct Note {
        double start;
        double duration;
        double frequency;
    };

    struct Voice {
        Wave wave = Wave::Square;
        float duty = 0.5f;
        float gain = 1;
        float slide = 0;  // semitones reached at the end of each note
        float vibratoRate = 0, vibratoDepth = 0;
        float tremoloRate = 0, tremoloDepth = 0;
        float lowpassFrom = 0, lowpassTo = 0;  // 0: no low-pass
        float highpass = 0;                    // 0: no high-pass
        bool hold = false;
        Envelope envelope;
        std::vector<Note> notes;
    };

    std::string name;
    double length = 0;
    int rate = 44100;
    float gain = 1;
    bool loop = false;
    double bpm = 120;
    double stepsPerBeat = 4;
    std::vector<Voice> voices;

    /// Reads one recipe; throws std::invalid_argument naming what is wrong.
    static SynthRecipe Read(const nlohmann::json& data);
};

}  // namespace Engine

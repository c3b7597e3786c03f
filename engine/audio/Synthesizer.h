#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AudioClip.h"
#include "engine/core/AudioClipLibrary.h"

namespace Engine {

/// Makes clips from recipes: voices of simple waves (sine, square, triangle, saw, noise) shaped by
/// envelopes, pitch slides, vibrato, tremolo and filters, playing listed notes or step sequences.
/// A recipe is JSON:
///
///   {"name": "Coin", "length": 0.35, "rate": 44100, "gain": 1, "loop": false,
///    "bpm": 120, "stepsPerBeat": 4,
///    "voices": [{"wave": "square", "duty": 0.5, "gain": 0.3,
///                "envelope": [attack, decay, sustain, release],
///                "slide": semitones over each note, "vibrato": [hertz, semitones],
///                "tremolo": [hertz, depth 0..1], "lowpass": hertz or [from, to], "highpass": hertz,
///                "notes": [[start, duration, "E6" or hertz], ...]}]}
///
/// A voice may instead hold a step "sequence" (a string or a list of strings, tiled over the clip):
/// a note name ("C4", "F#3", several joined with "+" for a chord) starts a note, "-" holds it, "."
/// rests, "x" plays the voice's "pitch"; steps last 60 / bpm / stepsPerBeat seconds ("stepsPerBeat"
/// and "gate", the sounding fraction of a note, may be set per voice). A voice with "hold": true
/// sounds its "pitch" through the whole clip.
///
/// A "loop" clip repeats seamlessly: notes ringing past the end continue at the start, held tones
/// and their modulations fit a whole number of cycles into the clip, and filters run round.
/// The same recipe always gives the same samples (the noise is seeded by the clip's name).
class Synthesizer {
public:
    /// What a loaded clip holds: its sound; silence of the same length (for an output that plays
    /// nothing, where only the clips' lengths count); or its sound once a worker has made it (the
    /// clip is in the library at once, with its length, and an output starts it when it is Ready:
    /// the game's first picture does not wait for the music).
    enum class Samples { Rendered, Silent, Background };

    /// The clip of one recipe; throws std::invalid_argument naming what is wrong.
    static std::shared_ptr<AudioClip> FromJson(const std::string& recipe);
    /// Every recipe of the *.json files in `folder` (a file holds one recipe or {"clips": [...]})
    /// into the library. A broken recipe is logged and left out. Returns the number of clips made.
    /// The clips are rendered side by side on worker threads (Rendered: before this returns).
    static int LoadFolder(AudioClipLibrary& library, const std::filesystem::path& folder,
                          Samples samples = Samples::Rendered);
};

}  // namespace Engine

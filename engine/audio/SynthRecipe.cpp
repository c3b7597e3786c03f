/*
 * Turns one parsed JSON recipe into a checked SynthRecipe, or throws std::invalid_argument at the
 * first problem found. Control runs from Read through ReadRecipe to ReadVoice, which is called
 * once per voice. The clip-wide values have to be read before the voices, because held notes take
 * the recipe's length and sequences take its length, bpm and stepsPerBeat. Step sequences are
 * unrolled here into plain timed notes, so the renderer deals with one form of note. The small
 * readers share one rule: a missing key gives the fallback, while a key of the wrong type throws.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace Engine {
namespace {

using Json = nlohmann::json;
using Recipe = SynthRecipe;
using Voice = SynthRecipe::Voice;
using Wave = SynthRecipe::Wave;
/// The longest clip, and so also the longest envelope stage, in seconds.
constexpr double MaxSeconds = 600;
/// Steps of one voice's sequence over the clip: far more than any tune needs, few enough to render.
constexpr double MaxSequenceSteps = 1 << 16;

[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument(what);
}

double NumberOr(const Json& data, const char* key, double fallback) {
    auto found = data.find(key);
    if (found == data.end()) return fallback;
    if (!found->is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return found->get<double>();
}

// The comparison is negated so that NaN fails along with values too large for a float, whose
// conversion would be undefined.
float ToFloat(double value, const char* key) {
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        Fail(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(value);
}

float FloatOr(const Json& data, const char* key, float fallback) {
    return ToFloat(NumberOr(data, key, fallback), key);
}

std::string TextOr(const Json& data, const char* key, const char* fallback) {
    auto found = data.find(key);
    if (found == data.end()) return fallback;
    if (!found->is_string()) Fail(std::string("\"") + key + "\" must be a text");
    return found->get<std::string>();
}

bool FlagOr(const Json& data, const char* key, bool fallback) {
    auto found = data.find(key);
    if (found == data.end()) return fallback;
    if (!found->is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return found->get<bool>();
}

// A single number fills both halves, so "lowpass": 800 gives {800, 800}, a cutoff that does not
// move. A missing key gives {0, 0}, which leaves the effect off.
std::pair<float, float> PairOr(const Json& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end()) return {0, 0};
    if (found->is_number()) return {ToFloat(found->get<double>(), key), ToFloat(found->get<double>(), key)};
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number())
        Fail(std::string("\"") + key + "\" must be a number or two numbers");
    return {ToFloat((*found)[0].get<double>(), key), ToFloat((*found)[1].get<double>(), key)};
}

/// "A4" is 440 Hz; "C#3", "Db3", "C-1" as usual.
double NoteFrequency(const std::string& name) {
    // Semitones above C of the same octave. Octave numbers change at C, so A is 9 and not 0.
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The length check also guarantees that name[1] below can be read.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') Fail("\"" + name + "\" is not a note");
    int semitone = semitones[name[0] - 'A'];
    size_t index = 1;
    if (name[index] == '#')
        semitone += 1, ++index;
    else if (name[index] == 'b')
        semitone -= 1, ++index;
    int octave = 0;
    try {
        size_t used = 0;
        // std::stoi throws when no digits are left, as for "C#". Text after the number, as in
        // "C4x", shows up as a `used` that stops short of the end.
        octave = std::stoi(name.substr(index), &used);
        if (index + used != name.size() || octave < -1 || octave > 10) Fail("\"" + name + "\" is not a note");
    } catch (const std::logic_error&) {
        // Both std::stoi exceptions and the Fail inside the try derive from std::logic_error, so
        // every bad octave ends in this one message.
        Fail("\"" + name + "\" is not a note");
    }
    // "A4" gives 12 * 5 + 9 = 69 and so exactly 440 Hz. The semitone may leave 0..11: "Cb4" gives
    // 12 * 5 - 1 = 59, the same as "B3".
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double ReadPitch(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return NoteFrequency(value.get<std::string>());
    Fail("a pitch must be a note name or hertz");
}

std::vector<std::string> SequenceTokens(const Json& sequence) {
    std::string text;
    if (sequence.is_string()) {
        text = sequence.get<std::string>();
    } else if (sequence.is_array()) {
        for (auto& part : sequence) {
            if (!part.is_string()) Fail("\"sequence\" must be text or a list of texts");
            // The added space keeps the last token of one text from running into the first token
            // of the next.
            text += " " + part.get<std::string>();
        }
    } else {
        Fail("\"sequence\" must be text or a list of texts");
    }
    std::vector<std::string> tokens;
    std::istringstream stream(text);
    for (std::string token; stream >> token;) tokens.push_back(token);
    // ReadSequence takes indices modulo the token count, so an empty list must not get through.
    if (tokens.empty()) Fail("\"sequence\" is empty");
    return tokens;
}

/// Notes of a step sequence tiled over the clip.
void ReadSequence(const Json& data, const Recipe& recipe, double pitch, Voice& voice) {
    // The key must exist, since operator[] on a const object does not insert one. ReadVoice checks
    // for it before calling.
    const std::vector<std::string> tokens = SequenceTokens(data["sequence"]);
    const double stepsPerBeat = NumberOr(data, "stepsPerBeat", recipe.stepsPerBeat);
    const double gate = NumberOr(data, "gate", 1.0);
    if (!(stepsPerBeat > 0) || !(gate >= 0)) Fail("\"stepsPerBeat\" must be > 0 and \"gate\" >= 0");
    // Seconds per step: 120 bpm with 4 steps per beat gives 60 / 120 / 4 = 0.125.
    const double step = 60.0 / recipe.bpm / stepsPerBeat;
    // A partly fitting last step counts: 0.35 s of 0.125 s steps is 2.8, so 3 steps. The small
    // subtraction keeps a rounding error just above a whole number from adding a step.
    const double stepCount = std::ceil(recipe.length / step - 1e-9);
    // This has to come before the cast below, as an infinite or NaN count cannot be converted to
    // an integer.
    if (!(stepCount <= MaxSequenceSteps)) Fail("the sequence has more steps than the clip can play");
    const auto steps = static_cast<size_t>(std::max(stepCount, 0.0));
    for (size_t index = 0; index < steps; ++index) {
        const std::string& token = tokens[index % tokens.size()];
        // A "-" met here was either already counted by the note before it or has no note to
        // prolong, as after a "." or at the clip's start. Both add nothing.
        if (token == "-" || token == ".") continue;
        // Counts the steps the note lasts by looking ahead through the tiled tokens. A "-" at the
        // start of the list therefore prolongs a note at the end of the previous round.
        size_t held = 1;
        while (index + held < steps && tokens[(index + held) % tokens.size()] == "-") ++held;
        std::stringstream chord(token);
        // Each name of a chord becomes its own note with the same start and duration. With 0.125 s
        // steps and a gate of 0.5, a note at index 4 held for 2 steps starts at 0.5 s and lasts
        // 0.125 s.
        for (std::string name; std::getline(chord, name, '+');) {
            double frequency = name == "x" ? pitch : NoteFrequency(name);
            voice.notes.push_back(
                {static_cast<double>(index) * step, static_cast<double>(held) * step * gate, frequency});
        }
    }
}

Wave ReadWave(const Json& data) {
    const std::string name = TextOr(data, "wave", "square");
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail("unknown wave \"" + name + "\"");
}

// When a voice has several sources of notes, "hold" wins over "sequence", and "sequence" over
// "notes".
Voice ReadVoice(const Json& data, const Recipe& recipe) {
    if (!data.is_object()) Fail("a voice must be an object");
    Voice voice;
    voice.wave = ReadWave(data);
    voice.duty = FloatOr(data, "duty", 0.5f);
    voice.gain = FloatOr(data, "gain", 1);
    voice.slide = FloatOr(data, "slide", 0);
    std::tie(voice.vibratoRate, voice.vibratoDepth) = PairOr(data, "vibrato");
    std::tie(voice.tremoloRate, voice.tremoloDepth) = PairOr(data, "tremolo");
    std::tie(voice.lowpassFrom, voice.lowpassTo) = PairOr(data, "lowpass");
    voice.highpass = FloatOr(data, "highpass", 0);
    voice.hold = FlagOr(data, "hold", false);
    if (auto envelope = data.find("envelope"); envelope != data.end()) {
        if (!envelope->is_array() || envelope->size() != 4)
            Fail("\"envelope\" must be [attack, decay, sustain, release]");
        // The upper bound also limits memory, because RenderVoice lengthens its buffer by the
        // release.
        for (auto& value : *envelope)
            if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= MaxSeconds))
                Fail("\"envelope\" values must be numbers from 0 to 600");
        voice.envelope = {(*envelope)[0].get<float>(), (*envelope)[1].get<float>(),
                          (*envelope)[2].get<float>(), (*envelope)[3].get<float>()};
    }
    // Read even when only "notes" are used, so an invalid "pitch" rejects the voice in any case.
    const double pitch = data.contains("pitch") ? ReadPitch(data["pitch"]) : 440.0;
    if (voice.hold) {
        voice.notes.push_back({0, recipe.length, pitch});
    } else if (data.contains("sequence")) {
        ReadSequence(data, recipe, pitch, voice);
    } else if (auto notes = data.find("notes"); notes != data.end() && notes->is_array()) {
        for (auto& note : *notes) {
            // The start is not compared with the clip's length; RenderNote cuts off what lies
            // beyond its buffer. The pitch is checked by ReadPitch.
            if (!note.is_array() || note.size() != 3 || !note[0].is_number() || !note[1].is_number() ||
                !(note[0].get<double>() >= 0) || !(note[1].get<double>() >= 0))
                Fail("a note must be [start, duration, pitch], neither below 0");
            voice.notes.push_back({note[0].get<double>(), note[1].get<double>(), ReadPitch(note[2])});
        }
    } else {
        Fail("a voice needs \"notes\", a \"sequence\" or \"hold\"");
    }
    return voice;
}

Recipe ReadRecipe(const Json& data) {
    if (!data.is_object()) Fail("a recipe must be an object");
    Recipe recipe;
    if (!data.contains("name") || !data["name"].is_string()) Fail("a recipe needs a \"name\"");
    recipe.name = data["name"].get<std::string>();
    recipe.length = NumberOr(data, "length", 0);
    // A missing "length" falls back to 0 and is rejected here too.
    if (!(recipe.length > 0 && recipe.length <= MaxSeconds))
        Fail(recipe.name + ": \"length\" must be 0 to 600 seconds");
    const double rate = NumberOr(data, "rate", 44100);
    if (!(rate >= 8000 && rate <= 96000)) Fail(recipe.name + ": \"rate\" must be 8000 to 96000");
    // The range check comes first so the cast fits; a fraction is dropped, so 22050.7 becomes
    // 22050.
    recipe.rate = static_cast<int>(rate);
    recipe.gain = FloatOr(data, "gain", 1);
    recipe.loop = FlagOr(data, "loop", false);
    recipe.bpm = NumberOr(data, "bpm", 120);
    recipe.stepsPerBeat = NumberOr(data, "stepsPerBeat", 4);
    // ReadSequence divides by both values.
    if (recipe.bpm <= 0 || recipe.stepsPerBeat <= 0)
        Fail(recipe.name + ": \"bpm\" and \"stepsPerBeat\" must be > 0");
    auto voices = data.find("voices");
    if (voices == data.end() || !voices->is_array() || voices->empty()) Fail(recipe.name + ": no \"voices\"");
    for (auto& voice : *voices) {
        try {
            recipe.voices.push_back(ReadVoice(voice, recipe));
        } catch (const std::invalid_argument& error) {
            // Puts the recipe's name in front, since the messages from ReadVoice do not say which
            // recipe they concern.
            Fail(recipe.name + ": " + error.what());
        }
    }
    return recipe;
}

}  // namespace

SynthRecipe SynthRecipe::Read(const Json& data) {
    return ReadRecipe(data);
}

}  // namespace Engine

#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/core/WorkerLaunch.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
constexpr double TwoPi = 2 * std::numbers::pi;
/// The longest clip, and so also the longest envelope stage, in seconds.
constexpr double MaxSeconds = 600;
/// Steps of one voice's sequence over the clip: far more than any tune needs, few enough to render.
constexpr double MaxSequenceSteps = 1 << 16;
/// Recipe files hold a few clips of text; a larger file is not read.
constexpr std::size_t MaxRecipeFileBytes = std::size_t{4} << 20;
/// Samples between updates of the slowly moving controls (pitch bends, tremolo).
constexpr size_t ControlInterval = 16;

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

struct Recipe {
    std::string name;
    double length = 0;
    int rate = 44100;
    float gain = 1;
    bool loop = false;
    double bpm = 120;
    double stepsPerBeat = 4;
    std::vector<Voice> voices;
};

[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument(what);
}

double NumberOr(const Json& data, const char* key, double fallback) {
    auto found = data.find(key);
    if (found == data.end()) return fallback;
    if (!found->is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return found->get<double>();
}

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

std::pair<float, float> PairOr(const Json& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end()) return {0, 0};
    if (found->is_number()) return {ToFloat(found->get<double>(), key), ToFloat(found->get<double>(), key)};
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number())
        Fail(std::string("\"") + key + "\" must be a number or two numbers");
    return {ToFloat((*found)[0].get<double>(), key), ToFloat((*found)[1].get<double>(), key)};
}

/// A sample count or index, cut to [0, limit]: a recipe may ask for samples beyond its clip.
size_t ClampedSamples(double samples, size_t limit) {
    if (!(samples > 0)) return 0;
    return samples >= static_cast<double>(limit) ? limit : static_cast<size_t>(samples);
}

/// "A4" is 440 Hz; "C#3", "Db3", "C-1" as usual.
double NoteFrequency(const std::string& name) {
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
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
        octave = std::stoi(name.substr(index), &used);
        if (index + used != name.size() || octave < -1 || octave > 10) Fail("\"" + name + "\" is not a note");
    } catch (const std::logic_error&) {
        Fail("\"" + name + "\" is not a note");
    }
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
            text += " " + part.get<std::string>();
        }
    } else {
        Fail("\"sequence\" must be text or a list of texts");
    }
    std::vector<std::string> tokens;
    std::istringstream stream(text);
    for (std::string token; stream >> token;) tokens.push_back(token);
    if (tokens.empty()) Fail("\"sequence\" is empty");
    return tokens;
}

/// Notes of a step sequence tiled over the clip.
void ReadSequence(const Json& data, const Recipe& recipe, double pitch, Voice& voice) {
    const std::vector<std::string> tokens = SequenceTokens(data["sequence"]);
    const double stepsPerBeat = NumberOr(data, "stepsPerBeat", recipe.stepsPerBeat);
    const double gate = NumberOr(data, "gate", 1.0);
    if (!(stepsPerBeat > 0) || !(gate >= 0)) Fail("\"stepsPerBeat\" must be > 0 and \"gate\" >= 0");
    const double step = 60.0 / recipe.bpm / stepsPerBeat;
    const double stepCount = std::ceil(recipe.length / step - 1e-9);
    if (!(stepCount <= MaxSequenceSteps)) Fail("the sequence has more steps than the clip can play");
    const auto steps = static_cast<size_t>(std::max(stepCount, 0.0));
    for (size_t index = 0; index < steps; ++index) {
        const std::string& token = tokens[index % tokens.size()];
        if (token == "-" || token == ".") continue;
        size_t held = 1;
        while (index + held < steps && tokens[(index + held) % tokens.size()] == "-") ++held;
        std::stringstream chord(token);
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
        for (auto& value : *envelope)
            if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= MaxSeconds))
                Fail("\"envelope\" values must be numbers from 0 to 600");
        voice.envelope = {(*envelope)[0].get<float>(), (*envelope)[1].get<float>(),
                          (*envelope)[2].get<float>(), (*envelope)[3].get<float>()};
    }
    const double pitch = data.contains("pitch") ? ReadPitch(data["pitch"]) : 440.0;
    if (voice.hold) {
        voice.notes.push_back({0, recipe.length, pitch});
    } else if (data.contains("sequence")) {
        ReadSequence(data, recipe, pitch, voice);
    } else if (auto notes = data.find("notes"); notes != data.end() && notes->is_array()) {
        for (auto& note : *notes) {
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
    if (!(recipe.length > 0 && recipe.length <= MaxSeconds))
        Fail(recipe.name + ": \"length\" must be 0 to 600 seconds");
    const double rate = NumberOr(data, "rate", 44100);
    if (!(rate >= 8000 && rate <= 96000)) Fail(recipe.name + ": \"rate\" must be 8000 to 96000");
    recipe.rate = static_cast<int>(rate);
    recipe.gain = FloatOr(data, "gain", 1);
    recipe.loop = FlagOr(data, "loop", false);
    recipe.bpm = NumberOr(data, "bpm", 120);
    recipe.stepsPerBeat = NumberOr(data, "stepsPerBeat", 4);
    if (recipe.bpm <= 0 || recipe.stepsPerBeat <= 0)
        Fail(recipe.name + ": \"bpm\" and \"stepsPerBeat\" must be > 0");
    auto voices = data.find("voices");
    if (voices == data.end() || !voices->is_array() || voices->empty()) Fail(recipe.name + ": no \"voices\"");
    for (auto& voice : *voices) {
        try {
            recipe.voices.push_back(ReadVoice(voice, recipe));
        } catch (const std::invalid_argument& error) {
            Fail(recipe.name + ": " + error.what());
        }
    }
    return recipe;
}

/// The rate rounded so that a whole number of cycles fits into a loop of `length` seconds.
double FitToLoop(double rate, double length) {
    return rate > 0 ? std::max(1.0, std::round(rate * length)) / length : 0;
}

double PolyBlep(double phase, double step) {
    if (phase < step) {
        phase /= step;
        return phase + phase - phase * phase - 1;
    }
    if (phase > 1 - step) {
        phase = (phase - 1) / step;
        return phase * phase + phase + phase + 1;
    }
    return 0;
}

/// One sample of a band-limited oscillator at `phase` (0..1) moving `step` cycles per sample.
double Oscillate(Wave wave, double phase, double step, double duty, std::minstd_rand& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TwoPi * phase);
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::Square: {
            double shifted = phase + 1 - duty;
            shifted -= std::floor(shifted);
            return (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step);
        }
        case Wave::Noise:
            return std::uniform_real_distribution<double>(-1, 1)(noise);
    }
    return 0;
}

void RenderNote(const Recipe& recipe, const Voice& voice, Note note, std::minstd_rand& noise,
                std::vector<float>& out) {
    const double rate = recipe.rate;
    double vibratoRate = voice.vibratoRate, tremoloRate = voice.tremoloRate;
    Envelope envelope = voice.envelope;
    if (voice.hold && recipe.loop) {
        note.frequency = FitToLoop(note.frequency, recipe.length);
        vibratoRate = FitToLoop(vibratoRate, recipe.length);
        tremoloRate = FitToLoop(tremoloRate, recipe.length);
        envelope = Envelope{0, 0, 1, 0};  // a held loop tone never starts or ends
    }
    const size_t first = ClampedSamples(std::round(note.start * rate), out.size());
    const size_t count = ClampedSamples((note.duration + envelope.release) * rate, out.size());
    double phase = 0;
    const bool bends = voice.slide != 0 || voice.vibratoDepth != 0;
    double step = note.frequency / rate;
    double tremolo = 1;
    for (size_t index = 0; index < count && first + index < out.size(); ++index) {
        const double t = index / rate;
        if (index % ControlInterval == 0) {  // pitch and tremolo move slowly: update them now and then
            const double absolute = note.start + t;
            if (bends) {
                double semitones = voice.slide * std::min(t / note.duration, 1.0);
                semitones += voice.vibratoDepth * std::sin(TwoPi * vibratoRate * absolute);
                step = note.frequency * std::exp2(semitones / 12) / rate;
            }
            if (voice.tremoloDepth != 0)
                tremolo = 1 - voice.tremoloDepth * (0.5 - 0.5 * std::cos(TwoPi * tremoloRate * absolute));
        }
        const double level =
            envelope.LevelAt(static_cast<float>(t), static_cast<float>(note.duration)) * tremolo;
        out[first + index] +=
            static_cast<float>(Oscillate(voice.wave, phase, step, voice.duty, noise) * level * voice.gain);
        phase += step;
        phase -= std::floor(phase);
    }
}

/// A second-order low- or high-pass (Butterworth) run over the samples; the low-pass cutoff moves
/// from `from` to `to` hertz across them. A loop is filtered round: its end settles the state first.
void Filter(std::vector<float>& samples, int rate, bool highPass, float from, float to, bool loop) {
    if (from <= 0 || samples.empty()) return;
    const double nyquistMargin = rate * 0.45;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    auto design = [&](double cutoff) {
        const double w = TwoPi * std::min(cutoff, nyquistMargin) / rate;
        const double alpha = std::sin(w) / std::numbers::sqrt2;  // Q = 1 / sqrt(2)
        const double cosw = std::cos(w), a0 = 1 + alpha;
        b1 = (highPass ? -(1 + cosw) : 1 - cosw) / a0;
        b0 = b2 = (highPass ? (1 + cosw) / 2 : (1 - cosw) / 2) / a0;
        a1 = -2 * cosw / a0;
        a2 = (1 - alpha) / a0;
    };
    const bool sweeps = from != to;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    auto run = [&](size_t begin, bool write) {
        if (!sweeps) design(from);
        for (size_t index = begin; index < samples.size(); ++index) {
            if (sweeps && index % 64 == 0)
                design(from * std::pow(to / from, static_cast<double>(index) / samples.size()));
            const double x = samples[index];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            if (write) samples[index] = static_cast<float>(y);
        }
    };
    // A loop's start follows its end: the last fifth of a second settles the filter for the start.
    if (loop) run(samples.size() - std::min(samples.size(), static_cast<size_t>(rate / 5)), false);
    run(0, true);
}

std::vector<float> RenderVoice(const Recipe& recipe, const Voice& voice, size_t voiceIndex, size_t frames) {
    float longestRelease = voice.envelope.release;
    std::vector<float> samples(frames + static_cast<size_t>(longestRelease * recipe.rate) + 1);
    std::minstd_rand noise(
        static_cast<uint32_t>(std::hash<std::string>{}(recipe.name) + voiceIndex * 7919 + 1));
    for (const Note& note : voice.notes) RenderNote(recipe, voice, note, noise, samples);
    if (recipe.loop) {
        for (size_t index = frames; index < samples.size(); ++index)
            samples[index % frames] += samples[index];
    }
    samples.resize(frames);
    Filter(samples, recipe.rate, false, voice.lowpassFrom, voice.lowpassTo, recipe.loop);
    Filter(samples, recipe.rate, true, voice.highpass, voice.highpass, recipe.loop);
    return samples;
}

std::vector<float> Render(const Recipe& recipe) {
    const auto frames = static_cast<size_t>(std::lround(recipe.length * recipe.rate));
    std::vector<float> mix(frames);
    for (size_t index = 0; index < recipe.voices.size(); ++index) {
        std::vector<float> voice = RenderVoice(recipe, recipe.voices[index], index, frames);
        for (size_t frame = 0; frame < frames; ++frame) mix[frame] += voice[frame] * recipe.gain;
    }
    if (!recipe.loop) {
        // A short fade keeps a sound that is cut at its length from ending in a click.
        const size_t fade = std::min(frames, static_cast<size_t>(recipe.rate / 200));
        for (size_t index = 0; index < fade; ++index)
            mix[frames - 1 - index] *= static_cast<float>(index) / fade;
    }
    const float peak = std::transform_reduce(
        mix.begin(), mix.end(), 0.0f, [](float a, float b) { return std::max(a, b); },
        [](float sample) { return std::abs(sample); });
    if (peak > 0.98f)
        for (float& sample : mix) sample *= 0.98f / peak;
    return mix;
}

}  // namespace

std::shared_ptr<AudioClip> Synthesizer::FromJson(const std::string& recipeText) {
    if (std::optional<std::string> tooDeep = JsonNesting::Problem(recipeText))
        Fail("the recipe is " + *tooDeep);
    Json data;
    try {
        data = Json::parse(recipeText);
    } catch (const Json::exception& error) {
        Fail(std::string("the recipe is not JSON: ") + error.what());
    }
    Recipe recipe = ReadRecipe(data);
    return std::make_shared<AudioClip>(recipe.name, recipe.rate, Render(recipe));
}

int Synthesizer::LoadFolder(AudioClipLibrary& library, const std::filesystem::path& folder, Samples samples) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) Log::Warning("no sound recipes in " + folder.string() + ": " + error.message());
    std::sort(files.begin(), files.end());
    struct Pending {
        std::filesystem::path file;
        std::future<std::shared_ptr<AudioClip>> clip;
    };
    std::vector<Pending> pending;
    for (const auto& file : files) {
        FileStore::ReadResult text = FileStore::ReadJsonText(file, MaxRecipeFileBytes);
        if (!text.Ok()) {
            Log::Warning(text.Error);
            continue;
        }
        Json data;
        try {
            data = Json::parse(text.Text);
        } catch (const Json::exception& parseError) {
            Log::Warning("cannot parse " + file.string() + ": " + parseError.what());
            continue;
        }
        const Json recipes = data.is_object() && data.contains("clips") ? data["clips"] : Json::array({data});
        for (const Json& recipe : recipes) {
            auto make = [recipe, samples]() -> std::shared_ptr<AudioClip> {
                if (samples == Samples::Rendered) return FromJson(recipe.dump());
                Recipe read = ReadRecipe(recipe);
                const auto count = static_cast<size_t>(std::lround(read.length * read.rate));
                if (samples == Samples::Silent)
                    return std::make_shared<AudioClip>(read.name, read.rate, std::vector<float>(count));
                auto sound = std::async(WorkerLaunch, [read] { return Render(read); }).share();
                return std::make_shared<AudioClip>(read.name, read.rate, count, std::move(sound));
            };
            const auto where = samples == Samples::Rendered ? WorkerLaunch : std::launch::deferred;
            pending.push_back({file, std::async(where, std::move(make))});
        }
    }
    int made = 0;
    for (Pending& clip : pending) {  // in file order, so a later clip of the same name still wins
        try {
            library.Add(clip.clip.get());
            ++made;
        } catch (const std::invalid_argument& recipeError) {
            Log::Warning(clip.file.string() + ": " + recipeError.what() + "; the clip is left out");
        }
    }
    return made;
}

}  // namespace Engine

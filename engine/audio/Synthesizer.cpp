/*
 * Renders recipes to samples and loads folders of them into a clip library. Each note is added
 * into its voice's buffer; for a loop the ringing tail is folded back to the start, then the voice
 * is filtered and added to the mix, which is finally faded or limited. Rendering uses only its
 * arguments and local state, including a noise generator per voice, so recipes can be rendered on
 * different threads. LoadFolder parses files on the calling thread, turns each recipe into a
 * future and collects the results in file order.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/audio/SynthRecipe.h"
#include "engine/core/WorkerLaunch.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
using Recipe = SynthRecipe;
using Voice = SynthRecipe::Voice;
using Note = SynthRecipe::Note;
using Envelope = SynthRecipe::Envelope;
using Wave = SynthRecipe::Wave;
constexpr double TwoPi = 2 * std::numbers::pi;
/// Recipe files hold a few clips of text; a larger file is not read.
constexpr std::size_t MaxRecipeFileBytes = std::size_t{4} << 20;
/// Samples between updates of the slowly moving controls (pitch bends, tremolo).
constexpr size_t ControlInterval = 16;

/// A sample count or index, cut to [0, limit]: a recipe may ask for samples beyond its clip.
size_t ClampedSamples(double samples, size_t limit) {
    // The negated test sends NaN to 0 as well. The limit is compared as a double before the cast,
    // because converting a double too large for size_t is undefined.
    if (!(samples > 0)) return 0;
    return samples >= static_cast<double>(limit) ? limit : static_cast<size_t>(samples);
}

/// The rate rounded so that a whole number of cycles fits into a loop of `length` seconds.
double FitToLoop(double rate, double length) {
    // At least one cycle is kept. 440.3 Hz over 2 s is 880.6 cycles, rounded to 881, which gives
    // 440.5 Hz. A rate of 0 stays 0, so an unused modulation remains off.
    return rate > 0 ? std::max(1.0, std::round(rate * length)) / length : 0;
}

// A correction that smooths the jump where the phase wraps, to reduce aliasing. It is nonzero
// within one step on either side of the wrap, rising from 0 to 1 before it and from -1 back to 0
// after it. Subtracted from a saw, it brings both sides of the jump to 0 at the wrap. With step
// 0.01 and phase 0.005 it returns 0.5 + 0.5 - 0.25 - 1 = -0.25.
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
            // Runs from 1 at phase 0 to -1 at 0.5 and back. It has corners but no jumps, so it
            // gets no correction.
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, step);
        case Wave::Square: {
            // Moves the falling edge to the wrap point, where PolyBlep expects a jump: with duty
            // 0.25, phase 0.25 becomes 1.0 and then 0. The rising edge at phase 0 adds its
            // correction and the falling edge subtracts it.
            double shifted = phase + 1 - duty;
            shifted -= std::floor(shifted);
            return (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(shifted, step);
        }
        case Wave::Noise:
            // One draw per sample from a generator shared by the voice's notes, so changing the
            // order or length of notes changes the noise of later ones.
            return std::uniform_real_distribution<double>(-1, 1)(noise);
    }
    return 0;
}

// Adds one note to the voice's buffer, so overlapping notes and chords sum up. The note is taken
// by value because a held loop tone has its frequency adjusted.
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
    // A start beyond the buffer is cut to its size, and then the loop below does not run.
    const size_t first = ClampedSamples(std::round(note.start * rate), out.size());
    // Includes the release, during which the note still sounds after its duration.
    const size_t count = ClampedSamples((note.duration + envelope.release) * rate, out.size());
    double phase = 0;
    const bool bends = voice.slide != 0 || voice.vibratoDepth != 0;
    double step = note.frequency / rate;
    double tremolo = 1;
    for (size_t index = 0; index < count && first + index < out.size(); ++index) {
        const double t = index / rate;
        if (index % ControlInterval == 0) {  // pitch and tremolo move slowly: update them now and then
            // Vibrato and tremolo follow clip time, not note time, so the notes of a chord sway
            // together and a held loop tone's modulation meets itself at the seam.
            const double absolute = note.start + t;
            if (bends) {
                // The slide is complete at the note's duration and stays there through the
                // release. A slide of 12 is 6 semitones up halfway, about 1.414 times the
                // frequency.
                double semitones = voice.slide * std::min(t / note.duration, 1.0);
                semitones += voice.vibratoDepth * std::sin(TwoPi * vibratoRate * absolute);
                step = note.frequency * std::exp2(semitones / 12) / rate;
            }
            // The gain moves between 1 and 1 - depth: a depth of 0.4 swings between 1 and 0.6,
            // starting from 1 at clip time 0.
            if (voice.tremoloDepth != 0)
                tremolo = 1 - voice.tremoloDepth * (0.5 - 0.5 * std::cos(TwoPi * tremoloRate * absolute));
        }
        const double level =
            envelope.LevelAt(static_cast<float>(t), static_cast<float>(note.duration)) * tremolo;
        out[first + index] +=
            static_cast<float>(Oscillate(voice.wave, phase, step, voice.duty, noise) * level * voice.gain);
        // The phase is accumulated and not computed from t, so a change of pitch bends the wave
        // without a jump. The wrap keeps it within 0..1, as Oscillate expects.
        phase += step;
        phase -= std::floor(phase);
    }
}

/// A second-order low- or high-pass (Butterworth) run over the samples; the low-pass cutoff moves
/// from `from` to `to` hertz across them. A loop is filtered round: its end settles the state first.
void Filter(std::vector<float>& samples, int rate, bool highPass, float from, float to, bool loop) {
    // RenderVoice calls this for both filters regardless; a cutoff of 0 is what turns one off.
    if (from <= 0 || samples.empty()) return;
    // Keeps the cutoff below half the sample rate, where alpha would reach 0 and the filter would
    // lose its damping. At 44100 Hz the cap is 19845 Hz.
    const double nyquistMargin = rate * 0.45;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // Computes the coefficients for one cutoff, already divided by a0 so that the sample loop need
    // not divide.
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
            // The cutoff moves by equal ratios, not equal hertz: from 200 to 3200 it is at 800
            // halfway. Coefficients are renewed every 64 samples to save the trigonometry.
            if (sweeps && index % 64 == 0)
                design(from * std::pow(to / from, static_cast<double>(index) / samples.size()));
            const double x = samples[index];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            // The older values must be moved before the newer ones are overwritten. The history
            // keeps the unfiltered input, so samples can be replaced in place.
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            if (write) samples[index] = static_cast<float>(y);
        }
    };
    // A loop's start follows its end: the last fifth of a second settles the filter for the start.
    if (loop) run(samples.size() - std::min(samples.size(), static_cast<size_t>(rate / 5)), false);
    // Starts with the state left by the settling pass of a loop, or with zeros otherwise.
    run(0, true);
}

std::vector<float> RenderVoice(const Recipe& recipe, const Voice& voice, size_t voiceIndex, size_t frames) {
    float longestRelease = voice.envelope.release;
    // Leaves room behind the clip for the release: 1 s with a 0.5 s release at 44100 Hz needs
    // 44100 + 22050 + 1 samples. What reaches beyond that is cut by RenderNote.
    std::vector<float> samples(frames + static_cast<size_t>(longestRelease * recipe.rate) + 1);
    // The voice index gives noise voices of one recipe different seeds. Renaming a clip changes
    // its noise.
    std::minstd_rand noise(
        static_cast<uint32_t>(std::hash<std::string>{}(recipe.name) + voiceIndex * 7919 + 1));
    for (const Note& note : voice.notes) RenderNote(recipe, voice, note, noise, samples);
    // The modulo lets a tail longer than the clip go round several times: with 100 frames, sample
    // 250 lands on 50.
    if (recipe.loop) {
        for (size_t index = frames; index < samples.size(); ++index)
            samples[index % frames] += samples[index];
    }
    // Cutting comes after folding, which still needs the tail, and before filtering, so that a
    // low-pass sweep spans exactly the clip.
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
        // Works backwards from the end: the last sample is multiplied by 0, the one before by 1 /
        // fade. At 44100 Hz the fade is 220 samples.
        for (size_t index = 0; index < fade; ++index)
            mix[frames - 1 - index] *= static_cast<float>(index) / fade;
    }
    const float peak = std::transform_reduce(
        mix.begin(), mix.end(), 0.0f, [](float a, float b) { return std::max(a, b); },
        [](float sample) { return std::abs(sample); });
    // Loud mixes are scaled down as a whole, which keeps their shape: a peak of 1.96 halves every
    // sample. Quieter mixes are left alone, so the recipe's gain keeps its meaning.
    if (peak > 0.98f)
        for (float& sample : mix) sample *= 0.98f / peak;
    return mix;
}

}  // namespace

std::shared_ptr<AudioClip> Synthesizer::FromJson(const std::string& recipeText) {
    if (std::optional<std::string> tooDeep = JsonNesting::Problem(recipeText))
        throw std::invalid_argument("the recipe is " + *tooDeep);
    Json data;
    // Parser errors are turned into std::invalid_argument, the type LoadFolder catches per clip.
    try {
        data = Json::parse(recipeText);
    } catch (const Json::exception& error) {
        throw std::invalid_argument(std::string("the recipe is not JSON: ") + error.what());
    }
    Recipe recipe = SynthRecipe::Read(data);
    return std::make_shared<AudioClip>(recipe.name, recipe.rate, Render(recipe));
}

int Synthesizer::LoadFolder(AudioClipLibrary& library, const std::filesystem::path& folder, Samples samples) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) Log::Warning("no sound recipes in " + folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting fixes which of two clips with the same name is added
    // last.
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
            // The recipe is captured by value, because the task may run after this loop's Json
            // objects are gone.
            auto make = [recipe, samples]() -> std::shared_ptr<AudioClip> {
                if (samples == Samples::Rendered) return FromJson(recipe.dump());
                Recipe read = SynthRecipe::Read(recipe);
                // Must match the frame count computed in Render, since the clip gets its length
                // before its sound exists.
                const auto count = static_cast<size_t>(std::lround(read.length * read.rate));
                if (samples == Samples::Silent)
                    return std::make_shared<AudioClip>(read.name, read.rate, std::vector<float>(count));
                // share() hands the task's state to the clip, so this line does not wait for the
                // rendering. The recipe is copied into the task, as `read` ends with the lambda.
                auto sound = std::async(WorkerLaunch, [read] { return Render(read); }).share();
                return std::make_shared<AudioClip>(read.name, read.rate, count, std::move(sound));
            };
            // A deferred task runs on this thread inside get() below. That suits the other two
            // modes, which do no rendering there.
            const auto where = samples == Samples::Rendered ? WorkerLaunch : std::launch::deferred;
            pending.push_back({file, std::async(where, std::move(make))});
        }
    }
    int made = 0;
    for (Pending& clip : pending) {  // in file order, so a later clip of the same name still wins
        try {
            // get() rethrows what the task threw, so one invalid recipe is logged here while the
            // others still load.
            library.Add(clip.clip.get());
            ++made;
        } catch (const std::invalid_argument& recipeError) {
            Log::Warning(clip.file.string() + ": " + recipeError.what() + "; the clip is left out");
        }
    }
    return made;
}

}  // namespace Engine

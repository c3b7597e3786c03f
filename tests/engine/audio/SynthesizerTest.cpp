/*
 * Renders JSON sound recipes into clips and checks the result as numbers. The GameClipsTest cases
 * share one library made from the recipes in assets/audio, and compare it with silent and
 * background versions or with a table of names and lengths. The other tests give small recipes to
 * FromJson or LoadFolder to pin down pitch, sequence timing and the handling of bad input.
 * FromJson throws on a bad recipe, while LoadFolder leaves it out and goes on.
 */
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

// The samples must not be empty, as the sum is divided by their count.
float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float sample : samples) sum += sample * sample;
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

/// The largest jump between neighbouring samples that the clip itself makes, leaving out the top
/// 0.1 % (noise bursts), so the seam of a loop can be compared with the clip's own motion.
float TypicalLargestStep(const std::vector<float>& samples) {
    // One step fewer than samples, so the clip needs at least two of them.
    std::vector<float> steps(samples.size() - 1);
    for (size_t index = 1; index < samples.size(); ++index)
        steps[index - 1] = std::abs(samples[index] - samples[index - 1]);
    // With 10,000 steps the rank is index 9,990, so the nine largest are passed over. nth_element
    // puts the right value there without sorting the rest.
    auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 0.999);
    std::nth_element(steps.begin(), rank, steps.end());
    return *rank;
}

// The game's clips are rendered once for the whole suite, not for each test. The tests only read
// the shared library, so their order does not matter; a test that changed it would affect the
// others.
class GameClipsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new AudioClipLibrary();
        // Keeps the number of clips made, which the tests compare with other ways of loading and
        // with the table of names.
        made = Synthesizer::LoadFolder(*library, std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets/audio");
    }
    static void TearDownTestSuite() { delete library; }
    static inline AudioClipLibrary* library = nullptr;
    static inline int made = 0;
};

TEST_F(GameClipsTest, SilentStandInsKeepEveryClipsNameRateAndLength) {
    AudioClipLibrary silent;
    EXPECT_EQ(Synthesizer::LoadFolder(silent, std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets/audio",
                                      Synthesizer::Samples::Silent),
              made);
    // Must hold before the loop: with equal names, Get finds a clip in both libraries for each
    // name.
    ASSERT_EQ(silent.Names(), library->Names());
    for (const std::string& name : library->Names()) {
        auto rendered = library->Get(name);
        auto standIn = silent.Get(name);
        EXPECT_EQ(standIn->frequency, rendered->frequency) << name;
        EXPECT_EQ(standIn->SampleCount(), rendered->SampleCount()) << name;
        EXPECT_TRUE(std::all_of(standIn->Samples().begin(), standIn->Samples().end(), [](float s) {
            return s == 0;
        })) << name;
    }
}

TEST_F(GameClipsTest, ClipsMadeInTheBackgroundAreKnownAtOnceAndSoundTheSame) {
    AudioClipLibrary background;
    EXPECT_EQ(Synthesizer::LoadFolder(background, std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets/audio",
                                      Synthesizer::Samples::Background),
              made);
    ASSERT_EQ(background.Names(), library->Names());
    for (const std::string& name : library->Names()) {
        auto rendered = library->Get(name);
        auto later = background.Get(name);
        EXPECT_EQ(later->frequency, rendered->frequency) << name;
        EXPECT_EQ(later->SampleCount(), rendered->SampleCount()) << name;
        // Compared value for value with no tolerance, so rendering has to give the same samples on
        // each run, in the background or not.
        EXPECT_TRUE(later->Samples() == rendered->Samples()) << name;
        // Checked after Samples() was read, when the sound has to be there; earlier it could still
        // be in the making.
        EXPECT_TRUE(later->Ready()) << name;
    }
}

TEST_F(GameClipsTest, EveryClipTheGameNamesIsMadeAndAudible) {
    struct Expected {
        const char* name;
        float length;
    };
    // The number of rows must equal the number of clips made, so a recipe added to or removed from
    // assets/audio needs the same change here. A changed length does too, as it is checked to a
    // millisecond.
    const Expected clips[] = {
        {"Click", 0.06f},        {"Coin", 0.45f},      {"Tick", 0.08f},       {"CountdownLow", 0.3f},
        {"CountdownHigh", 0.7f}, {"Jump", 0.3f},       {"Repair", 0.6f},      {"Pickup", 0.45f},
        {"RampSparkle", 0.6f},   {"Splash", 0.9f},     {"Explosion", 1.3f},   {"CarHorn", 0.55f},
        {"BoatHorn", 1.1f},      {"Waypoint", 0.35f},  {"Compass", 0.6f},     {"Highlight", 0.35f},
        {"GameOver", 1.2f},      {"DeadFlag", 0.5f},   {"BoostWhoosh", 1.0f}, {"EngineStart", 0.9f},
        {"EngineLoop", 4.0f},    {"EngineStop", 0.9f}, {"Music", 30.0f},      {"Outstanding", 0.9f},
    };
    EXPECT_EQ(made, static_cast<int>(std::size(clips)));
    for (const Expected& expected : clips) {
        auto clip = library->Get(expected.name);
        ASSERT_TRUE(clip) << expected.name;
        EXPECT_NEAR(clip->length(), expected.length, 1e-3f) << expected.name;
        // A recipe can load and still render near silence; the level check catches that, and the
        // peak check below catches the opposite.
        EXPECT_GT(Rms(clip->Samples()), 0.02f) << expected.name << " is audible";
        float peak = 0;
        for (float sample : clip->Samples()) peak = std::max(peak, std::abs(sample));
        EXPECT_LE(peak, 1.0f) << expected.name << " does not clip";
    }
}

TEST_F(GameClipsTest, LoopsMeetThemselvesWithoutAClick) {
    for (const char* name : {"EngineLoop", "Music"}) {
        auto clip = library->Get(name);
        ASSERT_TRUE(clip) << name;
        const std::vector<float>& samples = clip->Samples();
        // When a loop wraps, the last sample is followed by the first. That jump may be no larger
        // than the steps the clip makes by itself, or it would be heard as a click.
        const float seam = std::abs(samples.front() - samples.back());
        EXPECT_LE(seam, TypicalLargestStep(samples)) << name << ": end meets start";
    }
}

TEST(SynthesizerTest, NotesHaveTheirPitchAndASequenceTilesTheClip) {
    auto tone = Synthesizer::FromJson(
        R"({"name": "A", "length": 1, "voices": [{"wave": "sine", "envelope": [0, 0, 1, 0], "notes": [[0, 1, "A4"]]}]})");
    int crossings = 0;
    for (size_t index = 1; index < tone->SampleCount(); ++index)
        if (tone->Samples()[index - 1] < 0 && tone->Samples()[index] >= 0) ++crossings;
    // A4 is 440 Hz, so 1 s has 440 rising crossings. The start from 0 is not counted as one, hence
    // the slack of 2.
    EXPECT_NEAR(crossings, 440, 2);

    // A one-step pattern at 60 bpm, one step a beat, tiled over 2 s: a blip at 0 s and at 1 s.
    auto blips =
        Synthesizer::FromJson(R"({"name": "B", "length": 2, "bpm": 60, "stepsPerBeat": 1, "rate": 8000,
        "voices": [{"wave": "square", "pitch": 500, "gate": 0.1, "envelope": [0, 0, 1, 0], "sequence": "x"}]})");
    auto loudness = [&](float from, float to) {
        // 8000 is the rate in the recipe above and turns seconds into sample positions; the two
        // must change together.
        return Rms(std::vector<float>(blips->Samples().begin() + static_cast<long>(from * 8000),
                                      blips->Samples().begin() + static_cast<long>(to * 8000)));
    };
    // A step lasts 1 s and the gate of 0.1 keeps the note on for 0.1 s, or 800 samples. The
    // windows end at 0.09 and start at 0.2 to stay clear of the edge. A square wave's level is
    // close to its amplitude, so 0.5 is easily passed.
    EXPECT_GT(loudness(0.0f, 0.09f), 0.5f);
    EXPECT_LT(loudness(0.2f, 0.9f), 1e-4f);
    EXPECT_GT(loudness(1.0f, 1.09f), 0.5f) << "the one-step pattern repeats";
}

TEST(SynthesizerTest, BrokenRecipesAreRefusedWithTheReason) {
    // Pairs a recipe with a piece of the message it must cause, so a recipe refused for another
    // reason fails too. The limits matter as much as the types: the octave 2147483647 is the
    // largest 32-bit int, where further arithmetic would overflow, and 1e300 fits a double but not
    // a float.
    const std::pair<std::string, const char*> cases[] = {
        {"not json", "not JSON"},
        {R"({"length": 1, "voices": []})", "name"},
        {R"({"name": "X", "length": -1, "voices": [{"hold": true}]})", "length"},
        {R"({"name": "X", "length": 1})", "voices"},
        {R"({"name": "X", "length": 1, "voices": [{"wave": "organ", "hold": true}]})", "organ"},
        {R"({"name": "X", "length": 1, "voices": [{"notes": [[0, 1, "H4"]]}]})", "H4"},
        {R"({"name": "X", "length": 1, "voices": [{"sequence": "C4 Q9"}]})", "Q9"},
        {R"({"name": "X", "length": 1, "voices": [{"wave": "sine"}]})", "needs"},
        // Members of the wrong kind or beyond what a clip can hold, as a careless edit gives them.
        {R"({"name": "X", "length": 1, "voices": [{"wave": 3, "hold": true}]})", "\"wave\" must be a text"},
        {R"({"name": "X", "length": 1, "loop": "yes", "voices": [{"hold": true}]})", "\"loop\" must be true"},
        {R"({"name": "X", "length": 1, "voices": [{"hold": 1}]})", "\"hold\" must be true"},
        {R"({"name": "X", "length": 1, "rate": 1e300, "voices": [{"hold": true}]})", "rate"},
        {R"({"name": "X", "length": 1, "voices": [{"gain": 1e300, "hold": true}]})",
         "\"gain\" is out of range"},
        {R"({"name": "X", "length": 1, "voices": [{"notes": [[-3, 1, 440]]}]})", "neither below 0"},
        {R"({"name": "X", "length": 1, "voices": [{"notes": [[0, 1, "C2147483647"]]}]})", "not a note"},
        {R"({"name": "X", "length": 1, "voices": [{"envelope": [0, 0, 1, 1e30], "hold": true}]})",
         "envelope"},
        {R"({"name": "X", "length": 1, "voices": [{"stepsPerBeat": -2, "sequence": "x"}]})", "stepsPerBeat"},
        {R"({"name": "X", "length": 600, "bpm": 1e300, "voices": [{"sequence": "x"}]})", "more steps"},
        {"{\"name\": " + std::string(300, '[') + std::string(300, ']') + "}", "nested deeper than"},
    };
    for (const auto& [recipe, reason] : cases) {
        try {
            // Must throw. If it returns, the failure is recorded and the loop goes on, so one run
            // reports every recipe that was wrongly accepted.
            Synthesizer::FromJson(recipe);
            ADD_FAILURE() << recipe << " was accepted";
        } catch (const std::invalid_argument& error) {
            // An exception of another type is not caught here and fails the test, so
            // invalid_argument is part of what callers can rely on.
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}

TEST(SynthesizerTest, AFolderKeepsItsGoodRecipesAndLeavesOutTheBrokenOnes) {
    const Engine::Testing::TempFolder temp("kestrane-recipes");
    const std::filesystem::path& folder = temp.Path();
    // One file may hold several recipes under "clips", and a bad one costs only itself, not its
    // neighbours.
    std::ofstream(folder / "a.json") << R"({"clips": [
        {"name": "Good", "length": 0.1, "voices": [{"hold": true}]},
        {"name": "Bad", "length": 0.1, "voices": [{"wave": "kazoo", "hold": true}]}]})";
    std::ofstream(folder / "b.json") << "{ broken";
    // Opening a pipe for reading blocks until something writes to it, and nothing does here. The
    // loader has to pass it over although its name ends in .json.
    ASSERT_EQ(mkfifo((folder / "c.json").c_str(), 0600), 0)
        << "a pipe must neither hang nor stop the loading";
    AudioClipLibrary library;
    EXPECT_EQ(Synthesizer::LoadFolder(library, folder), 1);
    EXPECT_TRUE(library.Get("Good"));
    EXPECT_FALSE(library.Get("Bad"));
    // A folder that does not exist gives 0 clips and no exception.
    EXPECT_EQ(Synthesizer::LoadFolder(library, folder / "missing"), 0);
}

}  // namespace
}  // namespace Engine

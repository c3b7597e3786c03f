/*
 * Plays generated sine tones through AudioSource components and checks what the audio system makes
 * of them. The loopback tests measure the level and pitch of the mix of the last frame, while the
 * null output tests follow isPlaying and the play position against frame time. A further test
 * loads sources from scene data, where clips are given by name. The last one lets the system
 * choose its output and checks the fallback on a machine with no sound device. Time moves on only
 * through runtime.Frame, so a test has to run frames before it measures.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <numbers>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneData.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A mono tone of amplitude 0.5, so its level is 0.5 / sqrt(2), about 0.35, and two such tones
// together stay within 1. For example, 0.25 s at 44100 Hz gives 11025 samples.
std::shared_ptr<AudioClip> Sine(std::string name, float hertz, float seconds, int rate = 44100) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hertz * index / rate);
    return std::make_shared<AudioClip>(std::move(name), rate, std::move(samples));
}

/// Root mean square of the left channel of an interleaved stereo mix.
float Loudness(const std::vector<float>& mix) {
    double sum = 0;
    // Left and right alternate, so a step of 2 stays on the left; the sum is then divided by half
    // the size. An empty mix returns 0 instead of dividing by zero.
    for (size_t index = 0; index < mix.size(); index += 2) sum += mix[index] * mix[index];
    return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / (mix.size() / 2)));
}

/// Hertz from the rising zero crossings of the left channel.
float Frequency(const std::vector<float>& mix) {
    int crossings = 0;
    for (size_t index = 2; index < mix.size(); index += 2)
        if (mix[index - 2] < 0 && mix[index] >= 0) ++crossings;
    // Crossings divided by the seconds in the mix. A frame of 0.1 s at 440 Hz holds about 44
    // crossings, so one more or less shifts the result by 10 Hz; the tolerances in the tests allow
    // for that.
    return crossings / (static_cast<float>(mix.size() / 2) / AudioSystem::MixRate());
}

// One speaker with a 1 s tone of 440 Hz, mixed into memory. The runtime is declared before the
// audio system that refers to it, so it is built first and destroyed last. The clip is set after
// the source was added, so nothing sounds until a test calls Play.
class LoopbackTest : public ::testing::Test {
protected:
    LoopbackTest() {
        source = runtime.CreateGameObject("Speaker")->AddComponent<AudioSource>();
        source->clip = Sine("Tone", 440, 1.0f);
    }
    /// Runs frames of `seconds` and returns the mix of the last one.
    std::vector<float> Run(int frames, float seconds = 0.1f) {
        for (int frame = 0; frame < frames; ++frame) runtime.Frame(seconds);
        return audio.LastMix();
    }
    Runtime runtime;
    AudioSystem audio{runtime, AudioSystem::Output::Loopback};
    AudioSource* source = nullptr;
};

TEST_F(LoopbackTest, APlayingClipIsHeardUntilStoppedOrMuted) {
    ASSERT_EQ(audio.OutputName(), "loopback");
    EXPECT_LT(Loudness(Run(1)), 1e-4f) << "nothing plays before Play";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Run(2) returns the mix of the second frame, so whatever happens in the first frame after a
    // change is not measured.
    const float heard = Loudness(Run(2));
    EXPECT_GT(heard, 0.1f);
    EXPECT_NEAR(Frequency(audio.LastMix()), 440, 15);

    runtime.Listener().SetVolume(0);
    EXPECT_LT(Loudness(Run(2)), 1e-4f) << "master volume 0 silences";
    runtime.Listener().SetVolume(1);
    EXPECT_NEAR(Loudness(Run(2)), heard, 0.01f) << "and 1 brings it back";

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Loudness(Run(2)), 1e-4f) << "stop silences";
}

TEST_F(LoopbackTest, PitchChangesTheFrequencyAndVolumeTheLevel) {
    source->Play();
    const float full = Loudness(Run(2));
    // Both are changed while the clip plays, with no new Play: the running voice has to pick them
    // up.
    source->pitch = 2;
    source->volume = 0.5f;
    std::vector<float> mix = Run(2);
    EXPECT_NEAR(Frequency(mix), 880, 25);
    EXPECT_NEAR(Loudness(mix), full / 2, 0.01f);
}

TEST_F(LoopbackTest, ALoopKeepsPlayingAndAPlainClipEnds) {
    source->clip = Sine("Short", 440, 0.25f);
    source->loop = true;
    source->Play();
    // Ten frames of 0.1 s are four passes of the clip.
    EXPECT_GT(Loudness(Run(10)), 0.1f) << "a second later the 0.25 s loop still sounds";
    EXPECT_TRUE(source->isPlaying());

    // Clearing the flag does not cut the sound: the current pass plays out. It has at most 0.25 s
    // left, and the five frames below last 0.5 s.
    source->loop = false;
    Run(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_LT(Loudness(audio.LastMix()), 1e-4f);
}

TEST_F(LoopbackTest, AClipStillBeingMadeStartsOnceItsSoundIsThere) {
    // Holding the promise lets the test decide in which frame the samples arrive.
    std::promise<std::vector<float>> made;
    const std::vector<float> tone = Sine("Tone", 440, 1.0f)->Samples();
    // The sample count is given up front: 44100 samples at 44100 Hz make 1 s before a single
    // sample exists.
    source->clip = std::make_shared<AudioClip>("Music", 44100, tone.size(), made.get_future().share());
    source->loop = true;
    EXPECT_FLOAT_EQ(source->clip->length(), 1.0f) << "its length is known at once";
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "waiting counts as playing";
    EXPECT_LT(Loudness(Run(3)), 1e-4f) << "silent while it is made";
    made.set_value(tone);
    Run(1);  // the frame it is found ready starts it
    const float heard = Loudness(Run(2));
    EXPECT_GT(heard, 0.05f) << "then heard";

    std::promise<std::vector<float>> never;
    auto stopped = runtime.CreateGameObject("Other")->AddComponent<AudioSource>();
    stopped->clip = std::make_shared<AudioClip>("Slow", 44100, tone.size(), never.get_future().share());
    stopped->Play();
    stopped->Stop();
    EXPECT_FALSE(stopped->isPlaying());
    // The samples arrive after Stop. If the voice started now, the mix would be louder than the
    // first source alone.
    never.set_value(tone);
    EXPECT_NEAR(Loudness(Run(2)), heard, 0.01f) << "a voice stopped while waiting never starts";
}

TEST_F(LoopbackTest, OneShotsLayerOverPlayAndAreStoppedWithIt) {
    source->Play();
    const float one = Loudness(Run(1));
    source->Play();
    source->PlayOneShot(Sine("Other", 660, 1.0f));
    // Tones of different pitch add by power, so two of equal level come to about sqrt(2), or 1.41
    // times one; 1.3 leaves some margin.
    EXPECT_GT(Loudness(Run(1)), 1.3f * one) << "two tones together are louder than one";
    source->Stop();
    EXPECT_LT(Loudness(Run(2)), 1e-4f);
}

TEST_F(LoopbackTest, DisablingOrDestroyingTheSourceSilencesIt) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_LT(Loudness(Run(2)), 1e-4f);
    source->SetEnabled(true);
    source->playOnAwake = false;
    // Started again so that a voice is sounding when the object is destroyed. The source must not
    // be used after that.
    source->Play();
    runtime.Destroy(&source->gameObject());
    EXPECT_LT(Loudness(Run(2)), 1e-4f);
}

// Gives no mix to measure, so these tests look at isPlaying and time(), which must still follow
// the frames.
class NullOutputTest : public ::testing::Test {
protected:
    Runtime runtime;
    AudioSystem audio{runtime, AudioSystem::Output::Null};
};

TEST_F(NullOutputTest, IsPlayingEndsWithTheClipAtItsPitch) {
    auto* source = runtime.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Sine("Half", 440, 0.5f);
    for (float pitch : {1.0f, 2.0f}) {
        source->pitch = pitch;
        source->Play();
        int frames = 0;
        // The limit of 600 frames, 10 s, ends the loop if the clip does not; the length check
        // below then fails instead of the test hanging.
        while (source->isPlaying() && frames < 600) {
            runtime.Frame(Frame);
            ++frames;
        }
        // 0.5 s is 30 frames at pitch 1 and 15 at pitch 2; two frames of slack cover starting and
        // ending on a frame boundary.
        EXPECT_NEAR(frames * Frame, 0.5f / pitch, 2 * Frame) << "pitch " << pitch;
        EXPECT_FLOAT_EQ(source->time(), 0.0f) << "an ended clip reads as back at the start";
    }
    source->pitch = 1;
    source->loop = true;
    source->Play();
    for (int frame = 0; frame < 80; ++frame) runtime.Frame(Frame);
    EXPECT_TRUE(source->isPlaying());
    // 80 frames are 1.333 s, which is two whole passes of the 0.5 s clip and 0.333 s of the third.
    EXPECT_NEAR(source->time(), 80 * Frame - 1.0f, 0.01f) << "a loop wraps round";
}

TEST_F(NullOutputTest, PlayOnAwakePlaysWhenEnabledAndNoSystemMeansSilence) {
    auto* source = runtime.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying()) << "nothing to play";
    source->clip = Sine("Tone", 440, 1.0f);
    // The source was already enabled when it had no clip, so it has to be switched off and on for
    // playOnAwake to act on the new one.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    // This runtime has no AudioSystem attached: Play must do no harm and leave the source not
    // playing.
    Runtime silent;
    auto* unheard = silent.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    unheard->clip = source->clip;
    unheard->Play();
    EXPECT_FALSE(unheard->isPlaying());
}

TEST(AudioSceneDataTest, ClipFieldsNameClipsOfTheLibrary) {
    Runtime runtime;
    RegisterAudioComponents(runtime.Components());
    // Added before the scene is loaded, so that the name "Coin" has a clip to resolve to.
    runtime.Clips().Add(Sine("Coin", 1000, 0.1f));
    const Engine::Testing::TempFolder temp("kestrane-audio-scene");
    const std::filesystem::path file = temp / "scene.json";
    std::ofstream(file) << R"({"objects": [
        {"name": "Good", "components": [{"type": "AudioSource", "clip": "Coin", "loop": true, "playOnAwake": false}]},
        {"name": "Unknown", "components": [{"type": "AudioSource", "clip": "Nothing"}]},
        {"name": "Wrong", "components": [{"type": "AudioSource", "clip": 3}]}]})";
    // An unknown clip name and a number in place of a name do not fail the load; those sources
    // just end up with no clip.
    ASSERT_TRUE(SceneData::LoadScene(runtime, file));
    auto* good = runtime.Find("/Good")->GetComponent<AudioSource>();
    EXPECT_EQ(good->clip, runtime.Clips().Get("Coin"));
    EXPECT_TRUE(good->loop);
    EXPECT_EQ(runtime.Find("/Unknown")->GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_EQ(runtime.Find("/Wrong")->GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_NE(SceneData::Dump(*runtime.Find("/Good")).find("\"clip\": \"Coin\""), std::string::npos);

    GameObject* copy = runtime.Instantiate(*runtime.Find("/Good"));
    EXPECT_EQ(copy->GetComponent<AudioSource>()->clip, good->clip) << "copies share the clip";
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(AutomaticOutputTest, WithoutASoundDeviceTheGameRunsSilentOnTimeAndSaysSoOnce) {
    Runtime runtime;
    ::testing::internal::CaptureStderr();
    // Built while stderr is captured, so the notice is caught whether it comes now or during the
    // frames.
    AudioSystem audio(runtime, AudioSystem::Output::Automatic);
    auto* source = runtime.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = Sine("Short", 440, 0.25f);
    source->Play();
    // 30 frames are 0.5 s, twice the length of the clip.
    for (int frame = 0; frame < 30; ++frame) runtime.Frame(Frame);
    // Read before the skip below, which leaves the test, so the capture is ended on that path too.
    const std::string log = ::testing::internal::GetCapturedStderr();
    if (audio.OutputName() == "device") GTEST_SKIP() << "this machine has a sound device";
    ASSERT_EQ(audio.OutputName(), "loopback");
    const std::string notice = "no sound device: the game runs silent";
    ASSERT_NE(log.find(notice), std::string::npos) << log;
    // Searches again from one character past the first hit, so a second notice would be found.
    EXPECT_EQ(log.find(notice, log.find(notice) + 1), std::string::npos) << "said once";
    EXPECT_FALSE(source->isPlaying()) << "the silent mix still moves the clip on";
}

}  // namespace
}  // namespace Engine

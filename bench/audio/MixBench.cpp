#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Runtime.h"

namespace {

// One second of the loopback mix with range(0) looping voices of the game's own clips sounding
// (music, engine, effects): the cost of sound per second of play on a machine without a sound card.
void BM_MixOneSecond(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::AudioSystem audio(runtime, Engine::AudioSystem::Output::Loopback);
    Engine::Synthesizer::LoadFolder(runtime.Clips(),
                                    std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets/audio");
    const char* names[] = {"Music",  "EngineLoop",  "Coin",   "Explosion",
                           "Splash", "BoostWhoosh", "Repair", "Tick"};
    for (long long voice = 0; voice < state.range(0); ++voice) {
        auto* source = runtime.CreateGameObject("Speaker")->AddComponent<Engine::AudioSource>();
        source->clip = runtime.Clips().Get(names[voice % std::size(names)]);
        source->loop = true;
        source->pitch = 0.8f + 0.1f * static_cast<float>(voice % 5);
        source->Play();
    }
    for (auto _ : state) {
        auto mix = audio.RenderMix(Engine::AudioSystem::MixRate());
        benchmark::DoNotOptimize(mix.data());
    }
    state.SetLabel(std::string(audio.OutputName()));
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// Making every clip of the game from its recipe, as the game does at start-up.
void BM_SynthesizeGameClips(benchmark::State& state) {
    for (auto _ : state) {
        Engine::AudioClipLibrary library;
        benchmark::DoNotOptimize(Engine::Synthesizer::LoadFolder(
            library, std::filesystem::path(KESTRANE_SOURCE_DIR) / "assets/audio"));
    }
}
BENCHMARK(BM_SynthesizeGameClips)->Unit(benchmark::kMillisecond);

}  // namespace

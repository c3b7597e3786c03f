#include "content/GameContent.h"

#include "content/GameComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneData.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiComponents.h"
#include "vehicle/VehiclePart.h"

namespace Kestrane::GameContent {

void RegisterComponents(Engine::Runtime& runtime) {
    Engine::ComponentRegistry& registry = runtime.Components();
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterAnimComponents(registry);
    Engine::UI::RegisterUiComponents(registry);
    Engine::RegisterAudioComponents(registry);
    RegisterGameComponents(registry);
    if (auto* animation = runtime.FindSystem<Engine::AnimationSystem>()) {
        Engine::UI::RegisterUiAnimatableProperties(animation->Properties());
        RegisterGameOperations(animation->Operations());
    }
}

namespace {

Engine::Synthesizer::Samples SamplesFor(const Engine::AudioSystem* audio) {
    using Samples = Engine::Synthesizer::Samples;
    // With no sound output (headless), or one that no one hears (a window on a machine without a
    // sound device), only the clips' lengths count: no time goes on their sound.
    if (!audio || audio->OutputName() == "null") return Samples::Silent;
    // A player's device: the first picture does not wait for the music, which starts once made.
    if (audio->OutputName() == "device") return Samples::Background;
    // A mix asked for (tests, benchmarks) has every sound from the first frame.
    return audio->Requested() == Engine::AudioSystem::Output::Loopback ? Samples::Rendered : Samples::Silent;
}

}  // namespace

int Load(Engine::Runtime& runtime, const std::filesystem::path& assets) {
    // Clips first: the templates and the scene name them (a banner its sound).
    Engine::Synthesizer::LoadFolder(runtime.Clips(), assets / "audio",
                                    SamplesFor(runtime.FindSystem<Engine::AudioSystem>()));
    Engine::SceneData::LoadProjectSettings(runtime, assets / "project.json");
    if (auto* physics = runtime.FindSystem<Engine::PhysicsWorld>())
        physics->CollisionMatrix().Load(assets / "project.json", runtime.Layers());
    if (auto* animation = runtime.FindSystem<Engine::AnimationSystem>())
        animation->Clips().LoadFolder(assets / "clips");
    if (auto* canvases = runtime.FindSystem<Engine::UI::CanvasSystem>())
        canvases->Sprites().LoadFolder(assets / "sprites");
    int templates = Engine::SceneData::LoadTemplates(runtime, assets / "templates");
    Vehicle::VehiclePart::SetupTemplates(runtime.Templates());
    return templates;
}

}  // namespace Kestrane::GameContent

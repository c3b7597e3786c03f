/*
 * Ties the names written in the game's data to C++ types and calls. The first function fills the
 * component registry, partly with direct calls and partly through the functions of groups such as
 * vehicle, audio and menus; the second does the same for the operations that clip events call. The
 * names have to be registered before scene data or clip events use them.
 * GameContent::RegisterComponents calls the first in every case, and the second only when the
 * runtime has an animation system.
 */
#include "content/GameComponents.h"

#include "audio/AudioComponents.h"
#include "camera/CameraComponents.h"
#include "engine/anim/NamedOperations.h"
#include "engine/core/ComponentRegistry.h"
#include "game/GameManager.h"
#include "game/SpawnPoint.h"
#include "game/SuicideTimer.h"
#include "services/AccidentalInformationManager.h"
#include "services/AdManager.h"
#include "services/AutoScreenshot.h"
#include "services/GameReviewManager.h"
#include "services/KilledReasonTextManager.h"
#include "services/KilledReasonsSwimmingManager.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"
#include "services/ScreenshotManager.h"
#include "services/TrackNamesManager.h"
#include "terrain/RouteBase.h"
#include "terrain/TerrainComponents.h"
#include "terrain/TerrainPropAnimate.h"
#include "ui/AudioSwitchComponents.h"
#include "ui/hud/DashboardComponents.h"
#include "ui/hud/GaugeComponents.h"
#include "ui/hud/HudEffectComponents.h"
#include "ui/menus/MenuComponents.h"
#include "ui/tricks/InfoText.h"
#include "ui/tricks/ScoreAddViewer.h"
#include "ui/tricks/StuntText.h"
#include "ui/tricks/TextDisplayer.h"
#include "ui/tricks/TrickComponents.h"
#include "vehicle/VehicleComponents.h"
#include "vehicle/VehiclePartCollision.h"

namespace Kestrane {

void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    // The string is what the data holds: renaming the class needs no change to the data, but
    // changing the string cuts off the scenes and templates that use it. This is the one direct
    // registration here that also passes an execution order.
    registry.Register<GameManager>("GameManager", GameManager::ExecutionOrder);
    registry.Register<SpawnPoint>("SpawnPoint");
    registry.Register<SuicideTimer>("SuicideTimer");
    registry.Register<Terrain::RouteBase>("RouteBase");
    // The group functions fill the same registry, so a name used inside a group must differ from
    // those listed here.
    Vehicle::RegisterVehicleComponents(registry);
    RegisterAudioComponents(registry);
    RegisterCameraComponents(registry);

    registry.Register<UI::Tricks::TextDisplayer>("TextDisplayer");
    registry.Register<UI::Tricks::InfoText>("InfoText");
    registry.Register<UI::Tricks::StuntText>("StuntText");
    UI::Tricks::RegisterTrickComponents(registry);
    Terrain::RegisterTerrainComponents(registry);
    registry.Register<UI::ScoreAddViewer>("ScoreAddViewer");
    UI::RegisterAudioSwitchComponents(registry);
    UI::RegisterMenuComponents(registry);
    UI::RegisterDashboardComponents(registry);
    UI::RegisterGaugeComponents(registry);
    UI::RegisterHudEffectComponents(registry);

    // The names leave out the namespace: the data says "LocalizationManager", not
    // "Localization::LocalizationManager".
    registry.Register<Localization::AccidentalInformationManager>("AccidentalInformationManager");
    registry.Register<Localization::LocalizationManager>("LocalizationManager");
    registry.Register<Localization::TrackNamesManager>("TrackNamesManager");
    registry.Register<Localization::KilledReasonTextManager>("KilledReasonTextManager");
    registry.Register<Localization::KilledReasonsSwimmingManager>("KilledReasonsSwimmingManager");
    registry.Register<LocalizationText>("LocalizationText");
    registry.Register<ScreenshotManager>("ScreenshotManager");
    registry.Register<AutoScreenshot>("AutoScreenshot");
    registry.Register<AdManager>("AdManager");
    registry.Register<GameReviewManager>("GameReviewManager");
}

void RegisterGameOperations(Engine::NamedOperations& operations) {
    // An operation is tied to a component type: the lambda gets that component and forwards to its
    // method. The clip's event must carry the same string.
    operations.Register<UI::Tricks::StuntText>(
        "StuntTextAnimationFinished", [](UI::Tricks::StuntText& text) { text.StuntTextAnimationFinished(); });
    operations.Register<UI::ScoreAddViewer>("OnRemove",
                                            [](UI::ScoreAddViewer& viewer) { viewer.OnRemove(); });
    Vehicle::VehiclePartCollision::RegisterOperations(operations);
    UI::TerrainPropAnimate::RegisterOperations(operations);
    UI::RegisterMenuOperations(operations);
    UI::Tricks::RegisterTrickOperations(operations);
}

}  // namespace Kestrane

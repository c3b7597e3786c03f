#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// The first screen of every load (tagged "LoadingScreen"): its opening clip plays, then it asks
/// for the track (LevelLoadStart); the progress bar follows the track generator's steps; when the
/// track is ready it hands over to the menus (LoadingScreenClose) and fades out.
class LoadingScreen : public MonoBase {
public:
    Engine::Ref<Engine::UI::Slider> slider;  // the progress bar, 0 to 100
    bool alive = true;                       // false once the level is loaded
    float loadingProgress = 0;               // sum of the progress steps, not clamped

    static void Fields(Engine::FieldList<LoadingScreen> f) { f("slider", &LoadingScreen::slider); }

    void handleGameMessage(const Messages::LevelLoadMessage& message);
    void handleGameMessage(const Messages::ButtonEventMessage& message);
    /// The opening clip's closing event: the track may be built.
    void OnAnimationFinished();
    void LoadingScreenTextFinished();
    /// Hides the progress bar and plays the fade clip "TitleScreenFadeoutCanvasGroup" (without an
    /// Animation, the screen goes at once).
    void Fadeout();
    /// The fade clip's closing event: the screen goes 0.1 s later.
    void FadeoutFinished();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine FadeoutFallback();
    Engine::Routine DestroyAfter(float seconds);

    Subscription levelToken;
    Subscription token;
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/Common.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"
#include "messenger/IGameMessageHandler.h"

namespace Engine::UI {
class CanvasGroup;
class Slider;
}  // namespace Engine::UI

/// The boost gauge, and the boost's clock: a boost pick-up shows it full (the animator's state
/// "BoostSlider", or at once without an animator) and it counts down by the frame time; when it is
/// empty, when a repair is taken by a damaged vehicle, or when the vehicle dies, it fades out
/// ("BoostSliderFade") and publishes BoostEnd, which switches the vehicle's boost off. A second
/// boost during a boost refills it without an end in between.
class BoostSlider
    : public Kestrane::MonoBase,
      public GameMessenger::Interfaces::IGameMessageHandler<Kestrane::Messages::PowerUpMessage> {
public:
    static constexpr const char* ShowState = "BoostSlider";
    static constexpr const char* FadeState = "BoostSliderFade";
    /// Seconds left at which the boost is over.
    static constexpr float EmptyAt = 0.1f;
    /// From the vehicle's death to the gauge's slider switched off.
    static constexpr float HideSeconds = 0.2f;

    Engine::Ref<Engine::GameObject> SliderIcon;   // shown with the gauge
    Engine::Ref<Engine::Animator> boostAnimator;  // plays the show and fade states; none: instant

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<BoostSlider> f) {
        f("SliderIcon", &BoostSlider::SliderIcon);
        f("boostAnimator", &BoostSlider::boostAnimator);
    }

    /// MonoBase::FindPlayer; false without a vehicle. For a boost the gauge's maximum becomes the
    /// vehicle's boost length and its value the maximum (false, reported, without a slider).
    bool FindPlayer(Kestrane::Common::PowerUpType powerUpType);
    /// Shows or hides the gauge at once: its slider, its canvas group's alpha, its icon.
    void InstantSlider(bool show);
    void AnimateIn();
    void AnimateOut();
    void handleGameMessage(const Kestrane::Messages::PowerUpMessage& message) override;
    void handlePartKillGameMessage(const Kestrane::Messages::BodyPartKillMessage& message);

    bool SliderEnabled() const { return sliderEnabled; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using MonoBase::FindPlayer;
    void PlayState(const char* state);
    Engine::Routine HideSlider();

    Engine::Ref<Engine::UI::Slider> slider;
    Kestrane::Subscription _powerUpToken;  // both released when the gauge goes
    Kestrane::Subscription _partKillToken;
    bool sliderEnabled = false;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
};

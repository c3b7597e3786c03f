#include "engine/ui/HouseAdPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/LocalAdsSdk.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace Engine::UI {
namespace {

// Null without a platform or when its ads are of another type, so callers must check.
LocalAdsSdk* StandIn(Runtime& runtime) {
    if (!runtime.HasPlatform()) return nullptr;
    return dynamic_cast<LocalAdsSdk*>(&runtime.Platform().Ads());
}

}  // namespace

void HouseAdPresenter::Awake() {
    if (LocalAdsSdk* ads = StandIn(runtime())) ads->SetPresenter(this);
}

void HouseAdPresenter::OnDestroy() {
    // Leaving with the scene while an ad shows: the ad is over for the stand-in too.
    Close();
    LocalAdsSdk* ads = StandIn(runtime());
    // Another presenter may have registered since; its registration must stay.
    if (ads && ads->Presenter() == this) ads->SetPresenter(nullptr);
}

bool HouseAdPresenter::Present(std::function<void()> dismissed) {
    if (IsShowing() || !Panel) return false;
    GameObject* panel = runtime().Instantiate(*Panel, &transform());
    auto buttons = panel->GetComponentsInChildren<Button>(true);
    if (buttons.empty()) {
        Log::Warning("house ad panel " + Panel->Name() + " has no close button; not shown");
        runtime().DestroyImmediate(panel);
        return false;
    }
    Button* close = buttons.front();
    // Hidden before the panel is activated, so the button cannot show ahead of its delay.
    close->gameObject().SetActive(false);
    close->onClick.AddListener([this] { Close(); });
    panel->SetActive(true);
    _shown = Ref<GameObject>(panel);
    _closeButton = Ref<Button>(close);
    _dismissed = std::move(dismissed);
    StartCoroutine(RevealCloseButton());
    return true;
}

Routine HouseAdPresenter::RevealCloseButton() {
    co_await WaitForSecondsRealtime{CloseButtonDelay};
    if (Button* close = _closeButton.Get()) {
        close->gameObject().SetActive(true);
        close->Select();
    }
}

Button* HouseAdPresenter::CloseButton() const {
    Button* close = _closeButton.Get();
    return close && close->IsActiveAndEnabled() ? close : nullptr;
}

void HouseAdPresenter::Close() {
    if (!_dismissed) return;
    // A reveal still waiting would otherwise show the next ad's button too early.
    StopAllCoroutines();
    if (GameObject* panel = _shown.Get()) runtime().Destroy(panel);
    _shown.Reset();
    _closeButton.Reset();
    // Moved out and cleared before the call, so a callback that presents again finds nothing
    // showing and its new ad is not wiped.
    auto dismissed = std::move(_dismissed);
    _dismissed = nullptr;
    dismissed();
}

}  // namespace Engine::UI

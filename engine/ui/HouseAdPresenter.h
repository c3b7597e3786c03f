#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/platform/IFullScreenAdPresenter.h"

namespace Engine::UI {

class Button;

/// Shows the ads stand-in's interstitials: on the object of a canvas drawn over everything else, it
/// registers itself with the stand-in (LocalAdsSdk) when it wakes and, for each show, puts a copy of
/// `Panel` (the house ad, full screen) under its object. The panel's first button is its close
/// button: held back for `CloseButtonDelay` seconds of real time, then shown and selected, so a
/// click, Enter or Escape closes the ad. Closing removes the panel and tells the stand-in.
class HouseAdPresenter : public Component, public IFullScreenAdPresenter {
public:
    Ref<GameObject> Panel;       // template of the full-screen house ad
    float CloseButtonDelay = 2;  // real seconds before the close button shows

    static void Fields(FieldList<HouseAdPresenter> f) {
        f("Panel", &HouseAdPresenter::Panel);
        f("CloseButtonDelay", &HouseAdPresenter::CloseButtonDelay);
    }

    bool Present(std::function<void()> dismissed) override;
    bool IsShowing() const { return static_cast<bool>(_dismissed); }
    /// The close button while the player can press it (shown, after the delay); else null.
    Button* CloseButton() const;
    /// Removes the panel and tells the stand-in the ad was closed; nothing when none is shown.
    void Close();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine RevealCloseButton();

    Ref<GameObject> _shown;  // the panel now on screen
    Ref<Button> _closeButton;
    std::function<void()> _dismissed;
};

}  // namespace Engine::UI

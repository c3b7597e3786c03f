#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Messages.h"
#include "game/MonoBase.h"
#include "game/Subscription.h"

namespace Kestrane::UI {

/// Puts the game's title (a copy of TitleCanvas) on the loading screen.
class LoadingMenu : public MonoBase {
public:
    Engine::Ref<Engine::GameObject> TitleCanvas;

    static void Fields(Engine::FieldList<LoadingMenu> f) { f("TitleCanvas", &LoadingMenu::TitleCanvas); }

    /// A copy of TitleCanvas as a child of this object, active.
    void ShowTitle();
    void handleGameMessage(const Messages::ButtonEventMessage& message);

    void Start() override;

private:
    Engine::Ref<Engine::UI::Canvas> canvas;
    Subscription _token;
};

}  // namespace Kestrane::UI

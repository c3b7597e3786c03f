#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Kestrane::UI {

/// A button with two looks: while `Change` is set (by a clip or the scene) its image shows the
/// button's pressed sprite, otherwise its highlighted sprite.
class CarChangeButton : public Engine::Component {
public:
    bool Change = false;
    std::string NormalSprite;   // the button's highlighted sprite, found on start
    std::string PressedSprite;  // the button's pressed sprite, found on start

    static void Fields(Engine::FieldList<CarChangeButton> f) { f("Change", &CarChangeButton::Change); }

    /// Puts the wanted sprite on the image when it is not there already.
    void ChangeImage(bool change);

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::UI::Button> _button;
};

}  // namespace Kestrane::UI

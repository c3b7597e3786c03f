#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Kestrane::UI {

/// The level bar: the slider on its object runs from the points at which the current level began
/// to those at which it ends, filled by the points earned so far (time points left out), and the
/// label of LevelText shows the level's number.
class LevelSlider : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> LevelText;  // the object with the level number's label

    static void Fields(Engine::FieldList<LevelSlider> f) { f("LevelText", &LevelSlider::LevelText); }

    void Start() override;
    void Update() override;

private:
    void UpdateSlider();

    Engine::Ref<Engine::UI::Slider> slider;     // the slider on its object
    Engine::Ref<Engine::UI::Text> levelUIText;  // the label of LevelText
    bool reported = false;                      // a broken bar is reported once, not every frame
};

}  // namespace Kestrane::UI

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"

namespace Engine::UI {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A gauge: a value between a minimum and a maximum shown by a fill rectangle whose anchors follow
/// the value (and a handle, if any). The value is always clamped to the range (and rounded with
/// wholeNumbers); changing the range clamps it again. The game drives it; pointers do not drag it.
class Slider : public Component {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    ListenerList<float> onValueChanged;

    /// A copy starts without the listeners added by code.
    static constexpr bool CopiesDeclaredFieldsOnly = true;

    static void Fields(FieldList<Slider> f) {
        f("fillRect", &Slider::fillRect);
        f("handleRect", &Slider::handleRect);
        f("direction", &Slider::direction);
        f("wholeNumbers", &Slider::wholeNumbers);
        f("minValue", &Slider::_minValue);
        f("maxValue", &Slider::_maxValue);
        f("value", &Slider::_value);
    }

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    float Value() const { return _value; }
    /// Clamped to the range; onValueChanged hears of a real change.
    void SetValue(float value);
    /// 0 at the minimum, 1 at the maximum (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void Awake() override;
    /// Puts the fill and handle where the value says (the canvas does it before each layout).
    void UpdateVisuals();

private:
    float Clamped(float value) const;
    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
};

}  // namespace Engine::UI

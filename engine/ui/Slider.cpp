/*
 * Keeps a value within its range and turns it into anchors. Changes made in code pass through
 * SetValue, which clamps, stores, moves the visuals and then tells the listeners, so they see the
 * finished state. Awake corrects the loaded value without telling them.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// The bounds are ordered first because std::clamp requires low <= high. With whole numbers in
// 0..10, 12.6 gives 10 and 3.6 gives 4.
float Slider::Clamped(float value) const {
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::SetValue(float value) {
    const float clamped = Clamped(value);
    // A range change can end here: at value 5, raising the maximum from 10 to 20 sends no event,
    // and the fill goes from 0.5 to 0.25 only at the next UpdateVisuals.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float value) {
    _minValue = wholeNumbers ? std::round(value) : value;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = wholeNumbers ? std::round(value) : value;
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    if (_maxValue == _minValue) return 0;
    // Works for a reversed range too: 8 between minimum 10 and maximum 0 gives -2 / -10 = 0.2.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(_minValue + (_maxValue - _minValue) * fraction);
}

void Slider::Awake() {
    _value = Clamped(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 low = fill->anchorMin;
        glm::vec2 high = fill->anchorMax;
        low[axis] = reversed ? 1 - fraction : 0;
        high[axis] = reversed ? 1 : fraction;
        fill->anchorMin = low;
        fill->anchorMax = high;
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 low = handle->anchorMin;
        glm::vec2 high = handle->anchorMax;
        low[axis] = high[axis] = reversed ? 1 - fraction : fraction;
        handle->anchorMin = low;
        handle->anchorMax = high;
    }
}

}  // namespace Engine::UI

#include "engine/core/Input.h"

#include <algorithm>

namespace Engine {

void Input::PressKey(Key key) {
    if (!_held[Index(key)]) _pressedThisFrame[Index(key)] = true;
    _held[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
    if (_held[Index(key)]) _releasedThisFrame[Index(key)] = true;
    _held[Index(key)] = false;
}

void Input::SetAnalogAxis(std::string_view axisName, float value) {
    if (axisName == "Horizontal") _analogHorizontal = value;
    if (axisName == "Vertical") _analogVertical = value;
}

float Input::GetAxis(std::string_view axisName) const {
    auto held = [this](Key a, Key b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
    float value = 0;
    if (axisName == "Horizontal")
        value = held(Key::Right, Key::D) - held(Key::Left, Key::A) + _analogHorizontal;
    else if (axisName == "Vertical")
        value = held(Key::Up, Key::W) - held(Key::Down, Key::S) + _analogVertical;
    return std::clamp(value, -1.0f, 1.0f);
}

void Input::EndFrame() {
    _pressedThisFrame.fill(false);
    _releasedThisFrame.fill(false);
    _pointerEvents.clear();
}

}  // namespace Engine

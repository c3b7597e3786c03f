#pragma once

#include <string>

namespace Engine {
class GameObject;
}

namespace Kestrane::UI::BannerLabel {

/// Fills the variable `name` of every localized label on the banner or below it with `value`
/// ("Level {level} complete!" with level = "2") and shows the labels anew.
void Show(Engine::GameObject& banner, const std::string& name, const std::string& value);

}  // namespace Kestrane::UI::BannerLabel

#pragma once

#include <string>

namespace Engine {
class GameObject;
}

namespace Kestrane::UI::ResultLabel {

/// Shows a result on a label: through the localized string on it, as its variable "value" (so the
/// table entry "Score: {value}" reads "Score: 120"), or, without one, as the label's whole text.
void Show(Engine::GameObject& label, const std::string& value);

}  // namespace Kestrane::UI::ResultLabel

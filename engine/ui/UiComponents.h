#pragma once

namespace Engine {
class ComponentRegistry;
class AnimatableProperties;
}  // namespace Engine

namespace Engine::UI {

/// Makes "Canvas", "RectTransform", "Image", "Text", "Button", "Slider", "CanvasGroup",
/// "LocalizeStringEvent" and "HouseAdPresenter" known to the scene data.
void RegisterUiComponents(ComponentRegistry& registry);

/// Lets clips animate the canvas: "CanvasGroup" "alpha", "Image" and "Text" "color.r|g|b|a",
/// "Image" "fillAmount", "RectTransform" "anchoredPosition|sizeDelta|anchorMin|anchorMax|pivot.x|y",
/// "Slider" "value".
void RegisterUiAnimatableProperties(AnimatableProperties& properties);

}  // namespace Engine::UI

/*
 * Connects the canvas components to two string-keyed registries: one maps type names to component
 * classes, the other maps a type and property name to a setter for animation. The strings are the
 * keys that data uses, so renaming one breaks the data that refers to it. The two helpers expand
 * colours and vectors into one float property per channel or axis.
 */
#include "engine/ui/UiComponents.h"

#include "engine/anim/AnimatableProperties.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HouseAdPresenter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizeStringEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"

namespace Engine::UI {
namespace {

// Works for a type with an indexable `color` member. The `type` string is passed separately and
// must be the name T is registered under.
template <class T>
void RegisterColor(AnimatableProperties& properties, const char* type) {
    const char* channels[] = {"r", "g", "b", "a"};
    for (int channel = 0; channel < 4; ++channel) {
        // The channel is captured by value, so each setter keeps its own index after the loop
        // moves on. Index 3 yields "color.a" and writes color[3], so the order of the names must
        // match the vector's components.
        properties.Register<T>(type, std::string("color.") + channels[channel],
                               [channel](T& graphic, float value) { graphic.color[channel] = value; });
    }
}

// The pointer to member lets one function serve each vector of the rectangle: "pivot" with
// &RectTransform::pivot gives "pivot.x" and "pivot.y". An animation of one axis leaves the other
// untouched.
void RegisterRectVector(AnimatableProperties& properties, const char* name,
                        glm::vec2 RectTransform::*member) {
    const char* axes[] = {"x", "y"};
    for (int axis = 0; axis < 2; ++axis) {
        properties.Register<RectTransform>(
            "RectTransform", std::string(name) + "." + axes[axis],
            [member, axis](RectTransform& rect, float value) { (rect.*member)[axis] = value; });
    }
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<LocalizeStringEvent>("LocalizeStringEvent");
    registry.Register<HouseAdPresenter>("HouseAdPresenter");
    registry.Register<UIParticle>("UIParticle");
}

void RegisterUiAnimatableProperties(AnimatableProperties& properties) {
    properties.Register<CanvasGroup>("CanvasGroup", "alpha",
                                     [](CanvasGroup& group, float value) { group.alpha = value; });
    RegisterColor<Image>(properties, "Image");
    RegisterColor<Text>(properties, "Text");
    properties.Register<Image>("Image", "fillAmount",
                               [](Image& image, float value) { image.fillAmount = value; });
    RegisterRectVector(properties, "anchoredPosition", &RectTransform::anchoredPosition);
    RegisterRectVector(properties, "sizeDelta", &RectTransform::sizeDelta);
    RegisterRectVector(properties, "anchorMin", &RectTransform::anchorMin);
    RegisterRectVector(properties, "anchorMax", &RectTransform::anchorMax);
    RegisterRectVector(properties, "pivot", &RectTransform::pivot);
    // Goes through SetValue, unlike the setters above that write a field directly, so the slider's
    // own handling of a new value applies to animated ones too.
    properties.Register<Slider>("Slider", "value",
                                [](Slider& slider, float value) { slider.SetValue(value); });
}

}  // namespace Engine::UI

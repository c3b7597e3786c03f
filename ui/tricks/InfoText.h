#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "ui/tricks/StuntTextEvent.h"

namespace Kestrane::UI::Tricks {

/// One announced text item: made inactive by the text displayer, filled by RollIn, shown when the
/// displayer activates it. It plays the clip "StuntTextAnimate" on its child "ActualStuntText";
/// the clip's closing event ends the item, which then tells its listeners and removes itself.
class InfoText : public Engine::Component {
public:
    static constexpr std::string_view ChildName = "ActualStuntText";
    static constexpr std::string_view ClipName = "StuntTextAnimate";

    StuntTextEvent animationFinished;

    /// Adds `action` (if given) as a listener of animationFinished and puts `message` on the
    /// child's label. Without the child nothing is shown.
    void RollIn(const std::string& message, std::function<void()> action);
    /// Raised at the end of the child's clip: tells the listeners, then destroys the item.
    void RollOutAnimatingFinished();

    /// The text last put on the label; empty before RollIn.
    const std::string& LabelText() const { return _labelText; }

    /// On first activation: hooks the child's StuntText to RollOutAnimatingFinished and starts
    /// its clip.
    void Start() override;

private:
    Engine::GameObject* FindLabelChild() const;
    /// The one place the label is written: the child's text label shows `message`.
    void SetLabelText(Engine::GameObject& label, const std::string& message);
    /// Plays "StuntTextAnimate" on the child's animation component.
    void PlayClip(Engine::GameObject& label);

    std::string _labelText;
};

}  // namespace Kestrane::UI::Tricks

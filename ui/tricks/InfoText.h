#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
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

    /// What the child's label shows; empty before RollIn or without a label.
    std::string LabelText() const { return text ? text->text : std::string(); }

    /// On first activation: hooks the child's StuntText to RollOutAnimatingFinished (unless RollIn
    /// did) and starts its clip.
    void Start() override;

private:
    Engine::GameObject* FindLabelChild() const;
    /// Once: finds the label, hooks the child's StuntText and makes the clip's state. RollIn does
    /// it when the displayer makes the item, so the frame the item shows in has less to do.
    void Prepare(Engine::GameObject& label);
    /// Plays "StuntTextAnimate" on the child's animation component; a failure is reported.
    void PlayClip(Engine::GameObject& label);

    /// The text label of the child "ActualStuntText".
    Engine::Ref<Engine::UI::Text> text;
    bool prepared = false;
};

}  // namespace Kestrane::UI::Tricks

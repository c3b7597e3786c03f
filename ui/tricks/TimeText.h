#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/Messages.h"
#include "game/Subscription.h"
#include "ui/tricks/TrickTextBase.h"

namespace Engine::UI {
class Text;
}

namespace Kestrane::UI::Tricks {

/// The run clock on the game canvas ("mm:ss"), which also keeps the run's drive time; while the
/// stall timer counts down it blinks in the warning colour once a second.
class TimeText : public TrickTextBase {
public:
    glm::vec4 warningColor{1, 0.2f, 0.15f, 1};

    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(Engine::FieldList<TimeText> f) { f("warningColor", &TimeText::warningColor); }

    /// "mm:ss" of `seconds` (hours dropped).
    static std::string Clock(float seconds);

    virtual void handleGameMessage(const Messages::SuicideMessage& message);
    void UpdateTime();
    void ColorChange();

    void Start() override;
    void Update() override;

private:
    Engine::Routine EverySecond();

    Subscription token;
    Engine::Ref<Engine::UI::Text> text;
    glm::vec4 originalColor{1};
    bool isChanged = false;
    bool suicideTimerStarted = false;
    int oldSecond = -1;
};

}  // namespace Kestrane::UI::Tricks

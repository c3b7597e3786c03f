/*
 * Sends presses and releases to the steering buttons by three routes, namely direct pointer calls
 * on the triggers, messages through the hub and the canvas button's own events, and reads the
 * outcome from the vehicle's controller. That outcome is the wheel state plus a held flag for
 * either side, and the flags decide what a release falls back to. The fixture builds the two
 * buttons first and takes the controller from the player once the level has loaded. Presses count
 * during a run, so the tests set the game state to Running before they expect any steering.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "vehicle/ButtonEventTrigger.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using ButtonType = Common::ButtonType;
using States = GameManager::GameStates;

/// The steering buttons of the in-game canvas and a vehicle placed on the player start.
class SteeringButtonsTest : public Testing::GameFixture {
protected:
    // The controller is looked up last and through an unchecked player pointer, so the level-done
    // press and the frame after it have to come first.
    void SetUp() override {
        MakeWorld("Meadow");
        LoadScene();
        Engine::GameObject* ui = runtime.CreateGameObject("GameUI");
        Engine::GameObject* leftObject = runtime.CreateGameObject("Left", &ui->transform());
        canvasButton = leftObject->AddComponent<Engine::UI::Button>();
        left = leftObject->AddComponent<ButtonEventTrigger>();
        left->buttonType = ButtonEventTrigger::ButtonType::Left;
        // The right trigger has no canvas button beside it, so the tests reach it by direct calls
        // while the left one can also be driven by canvas events.
        right = runtime.CreateGameObject("Right", &ui->transform())->AddComponent<ButtonEventTrigger>();
        right->buttonType = ButtonEventTrigger::ButtonType::Right;
        Press(ButtonType::LevelLoadDone);
        Frames(1);
        controller = Manager().Player()->GetComponent<Vehicle::VehicleController>();
    }
    Engine::UI::Button* canvasButton = nullptr;  // the left one's
    ButtonEventTrigger* left = nullptr;
    ButtonEventTrigger* right = nullptr;
    Vehicle::VehicleController* controller = nullptr;
};

// The rows run in order on one vehicle, and a row starts from what the row before it left. Moving
// or dropping one changes the meaning of those after it: "back to left" holds because left was
// pressed two rows earlier and never let go.
TEST_F(SteeringButtonsTest, HeldButtonsReleaseOrderAndGameState) {
    enum class Do { Down, Up, Exit, HubNone, HubLeft, State };
    struct Step {
        const char* what;
        Do action;
        char button;   // 'L' or 'R'
        States state;  // for Do::State
        ButtonType wheelState;
        bool leftPressed;
        bool rightPressed;
    };
    const char L = 'L', R = 'R', none = ' ';
    // Filler for the state column in rows that are not Do::State; the switch never reads it there,
    // so it is never applied to the game.
    const States any = States::None;
    const Step steps[] = {
        {"the countdown", Do::State, none, States::StartCountdown, ButtonType::None, false, false},
        {"pressed during the countdown: nothing", Do::Down, L, any, ButtonType::None, false, false},
        {"the run starts", Do::State, none, States::Running, ButtonType::None, false, false},
        {"a release after the start is sent", Do::Up, L, any, ButtonType::None, false, false},
        {"left held", Do::Down, L, any, ButtonType::Left, true, false},
        {"right held too: the last pressed wins", Do::Down, R, any, ButtonType::Right, true, true},
        {"right released: back to left", Do::Up, R, any, ButtonType::Left, true, false},
        {"left slid off: released", Do::Exit, L, any, ButtonType::None, false, false},
        {"left again", Do::Down, L, any, ButtonType::Left, true, false},
        {"None from the hub steers straight, flags stay", Do::HubNone, none, any, ButtonType::None, true,
         false},
        {"a right release falls back to the flagged left", Do::Up, R, any, ButtonType::Left, true, false},
        {"paused", Do::State, none, States::Pause, ButtonType::Left, true, false},
        {"released while paused: nothing", Do::Up, L, any, ButtonType::Left, true, false},
        {"hub messages while paused: nothing", Do::HubNone, none, any, ButtonType::Left, true, false},
        {"running again", Do::State, none, States::Running, ButtonType::Left, true, false},
        {"left released", Do::Up, L, any, ButtonType::None, false, false},
        {"a hub Left steers as the button does", Do::HubLeft, none, any, ButtonType::Left, true, false},
    };
    // All three values are compared after every row, so a row that expects nothing to happen also
    // proves that nothing was lost. Holding left, then right, then releasing right gives
    // Left/true/false, Right/true/true and Left/true/false.
    for (const Step& step : steps) {
        switch (step.action) {
            case Do::Down:
                (step.button == L ? left : right)->OnPointerDown();
                break;
            case Do::Up:
                (step.button == L ? left : right)->OnPointerUp();
                break;
            case Do::Exit:
                (step.button == L ? left : right)->OnPointerExit();
                break;
            case Do::HubNone:
                // Unlike a pointer release, this straightens the wheel and leaves the held flag
                // set. That is why the next row, releasing a right button that is not held, finds
                // left still flagged and steers left again.
                Press(ButtonType::None);
                break;
            case Do::HubLeft:
                Press(ButtonType::Left);
                break;
            case Do::State:
                // A pause freezes the wheel and the flags as they are. The release made while
                // paused is lost, so left still steers when the run resumes, until the later
                // release clears it.
                Manager().SetGameState(step.state);
                break;
        }
        EXPECT_EQ(controller->TurnWheelState, step.wheelState) << step.what;
        EXPECT_EQ(controller->LeftPressed, step.leftPressed) << step.what;
        EXPECT_EQ(controller->RightPressed, step.rightPressed) << step.what;
    }
}

TEST_F(SteeringButtonsTest, TheCanvasButtonPressesReleasesAndSlidesOff) {
    Manager().SetGameState(States::Running);
    canvasButton->onPress.Invoke();
    EXPECT_EQ(controller->TurnWheelState, ButtonType::Left);
    canvasButton->onPointerExit.Invoke();
    EXPECT_EQ(controller->TurnWheelState, ButtonType::None) << "sliding off lets go";
    EXPECT_FALSE(controller->LeftPressed);
    // Pressed again so that the release has something to undo; after the slide the wheel is
    // already at None and the check would pass by itself.
    canvasButton->onPress.Invoke();
    canvasButton->onRelease.Invoke();
    EXPECT_EQ(controller->TurnWheelState, ButtonType::None);
    // The wheel stands at None here, so a trigger that still listened would show up as Left.
    left->gameObject().SetActive(false);
    canvasButton->onPress.Invoke();
    EXPECT_EQ(controller->TurnWheelState, ButtonType::None) << "a switched-off trigger no longer listens";
}

// The controller is the one listener on either button, so a count of zero after the death means it
// has let go of both.
TEST_F(SteeringButtonsTest, ADeadVehicleStopsListeningAndAButtonWithoutListenersDoesNothing) {
    EXPECT_EQ(left->OnButtonEvent.ListenerCount(), 1u);
    // Presses outside a run are ignored anyway, so the run has to be on for the silence below to
    // be due to the death.
    Manager().SetGameState(States::Running);
    Manager().Messenger().Publish(
        std::make_shared<Messages::BodyPartKillMessage>(sender, Common::BodyPartKillType::PlayerDead));
    EXPECT_TRUE(controller->IsDead());
    EXPECT_EQ(left->OnButtonEvent.ListenerCount(), 0u);
    EXPECT_EQ(right->OnButtonEvent.ListenerCount(), 0u);
    // The two routes use different sides: Left on the wheel would mean the button still reached
    // the controller, Right that the hub did.
    left->OnPointerDown();
    Press(ButtonType::Right);
    EXPECT_EQ(controller->TurnWheelState, ButtonType::None) << "neither the button nor the hub reaches it";
}

}  // namespace
}  // namespace Kestrane

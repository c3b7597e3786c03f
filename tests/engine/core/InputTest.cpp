/*
 * Checks key, pointer and axis input. Presses and releases are kept as events of the current frame
 * beside the held state of each key, and Runtime::Frame ends the events but not the held keys.
 * Axes are computed from the held keys and the analog value.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

TEST(InputTest, ATapWithinOneFrameReadsAsDownAndUpThenIsForgotten) {
    Runtime runtime;
    Input& input = runtime.Input();
    // Both calls come before a frame runs, so the tap leaves no held key and can be seen only
    // through its down and up events.
    input.PressKey(Key::Left);
    input.ReleaseKey(Key::Left);
    input.AddPointerEvent({PointerEvent::Kind::Down, 3, {10, 20}});
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_EQ(input.PointerEvents().size(), 1u);

    input.PressKey(Key::Right);
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(input.GetKeyDown(Key::Left)) << "the frame's events end with it";
    EXPECT_FALSE(input.GetKeyUp(Key::Left));
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_TRUE(input.GetKey(Key::Right)) << "a held key stays held";
    input.PressKey(Key::Right);
    EXPECT_FALSE(input.GetKeyDown(Key::Right)) << "a repeat of a held key is no new press";
}

// Held keys add -1 or 1 to the analog value and the sum is limited to the range -1 to 1: Right
// with 0.5 gives 1, not 1.5, and A with 0.25 gives -0.75.
TEST(InputTest, AxesCombineKeysAndTheAnalogStick) {
    Input input;
    struct Case {
        std::vector<Key> held;
        float analog;
        float horizontal;
    } cases[] = {
        {{}, 0, 0},       {{Key::Left}, 0, -1},    {{Key::D}, 0, 1},          {{Key::Left, Key::Right}, 0, 0},
        {{}, 0.5f, 0.5f}, {{Key::Right}, 0.5f, 1}, {{Key::A}, 0.25f, -0.75f},
    };
    for (const Case& c : cases) {
        // One Input serves all rows, so keys held by the row before must be released first.
        for (Key key : {Key::Left, Key::Right, Key::A, Key::D}) input.ReleaseKey(key);
        for (Key key : c.held) input.PressKey(key);
        input.SetAnalogAxis("Horizontal", c.analog);
        EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), c.horizontal);
    }
    input.PressKey(Key::W);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 0) << "unknown axes read as 0";
}

}  // namespace
}  // namespace Engine

/*
 * Checks what messages do with their sender and their content. A sender is required at
 * construction but is only watched afterwards, while the content is held for the life of the
 * message. Plain shared integers serve as senders, since the tests need only an object with an
 * owner.
 */
#include "game/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Kestrane::Messages {
namespace {

TEST(MessagesTest, NullSenderIsRejectedNamingSender) {
    try {
        SpeedMessage message(nullptr, 42);
        FAIL() << "a message without a sender was built";
    } catch (const std::invalid_argument& error) {
        // The text is exactly the parameter name, with nothing around it.
        EXPECT_STREQ(error.what(), "sender");
    }
    // A second message class with a different kind of content is refused in the same way.
    EXPECT_THROW(LoopTheLoopTriggerMessage(nullptr, Common::RampLoopType::LoopComplete),
                 std::invalid_argument);
}

TEST(MessagesTest, KeepsItsContentButNotItsSender) {
    auto sender = std::make_shared<int>(0);
    auto pose = std::make_shared<TransformCopy>();
    const PowerUpMessage message(sender, PowerUpMessageBody(Common::PowerUpType::PartFixRemoved, pose));

    EXPECT_EQ(message.Content.Type, Common::PowerUpType::PartFixRemoved);
    EXPECT_EQ(message.Content.TransformCopy, pose);  // the very record: spawn points match by identity
    EXPECT_EQ(message.Sender(), sender);

    std::weak_ptr<int> watched = sender;
    // This drops the last owner. Had the message kept the sender alive, the watcher would not
    // expire. Handlers that run later must therefore expect Sender() to be null.
    sender.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(message.Sender(), nullptr);
}

TEST(MessagesTest, WheelsOffGroundBodyWithoutPositionSitsAtZero) {
    auto sender = std::make_shared<int>(0);
    const WheelsOffGroundMessage placed(
        sender, WheelsOffGroundMessageBody(Common::WheelOffGround::AllStart, 1, 2, 3));
    const WheelsOffGroundMessage unplaced(sender, WheelsOffGroundMessageBody(Common::WheelOffGround::AllEnd));

    EXPECT_EQ(placed.Content.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(unplaced.Content.messageType, Common::WheelOffGround::AllEnd);
    // The zero has to be set explicitly, as a default glm::vec3 may be left uninitialised.
    EXPECT_EQ(unplaced.Content.position, glm::vec3(0.0f));
}

}  // namespace
}  // namespace Kestrane::Messages

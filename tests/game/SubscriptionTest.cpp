/*
 * Checks that a Subscription ends exactly when it should: on Reset, when its owner is destroyed,
 * or when it is subscribed again. A small component listens for speed messages, and the tests
 * compare the hub's subscription count with the number taken right after the scene loaded, then
 * publish to see who still receives. The remaining tests cover copies, a hub that is gone before
 * its subscription, and a scene without a GameManager.
 */
#include "game/Subscription.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameHub.h"
#include "game/Messages.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

/// Listens to the speed when asked to (not on its own start, so that a copy shows what it carries)
/// and counts what arrives; optionally only the first message.
class SpeedListener : public Engine::Component {
public:
    int received = 0;
    bool firstOnly = false;
    // Held by value, so it goes with the component; that is how destroying the listener's object
    // releases the subscription without a call to Reset.
    Subscription _token;

    // Returns false and leaves the token inactive when there is no GameManager to provide a hub.
    bool Listen() { return _token.Subscribe<Messages::SpeedMessage>(this); }
    void handleGameMessage(const Messages::SpeedMessage&) {
        ++received;
        // Ends the subscription while its own message is still being delivered, so the hub has to
        // cope with losing an entry in the middle of a Publish.
        if (firstOnly) _token.Reset();
    }
};

class SubscriptionTest : public Testing::GameFixture {
protected:
    SubscriptionTest() {
        runtime.Components().Register<SpeedListener>("SpeedListener");
        LoadScene();
        // The loaded scene has subscriptions of its own, so the tests check differences from this
        // number rather than fixed totals.
        before = Hub().SubscriptionCount();
    }

    GameMessenger::GameMessengerHub& Hub() { return Manager().Messenger(); }
    SpeedListener& NewListener(const char* name) {
        return *runtime.CreateGameObject(name)->AddComponent<SpeedListener>();
    }
    void PublishSpeed(int speed = 42) {
        Hub().Publish(std::make_shared<Messages::SpeedMessage>(sender, speed));
    }

    size_t before = 0;
};

TEST_F(SubscriptionTest, IsReleasedWhenItsOwnerGoesAndOnReset) {
    SpeedListener& listener = NewListener("Listener");
    ASSERT_TRUE(listener.Listen());
    EXPECT_EQ(Hub().SubscriptionCount(), before + 1);
    PublishSpeed();
    EXPECT_EQ(listener.received, 1);

    listener._token.Reset();
    EXPECT_EQ(Hub().SubscriptionCount(), before);
    EXPECT_FALSE(listener._token.Active());
    PublishSpeed();
    EXPECT_EQ(listener.received, 1) << "nothing arrives after Reset";
    listener._token.Reset();  // a second Reset has nothing to release

    ASSERT_TRUE(listener.Listen());
    // Here the token is still active, so the count can fall back only through the component's
    // destruction, which takes effect in the next frame.
    runtime.Destroy(&listener.gameObject());
    Frames(1);
    EXPECT_EQ(Hub().SubscriptionCount(), before) << "the destroyed listener left its subscription behind";
}

TEST_F(SubscriptionTest, ResetInsideItsOwnDeliveryEndsItSafely) {
    SpeedListener& once = NewListener("Once");
    once.firstOnly = true;
    SpeedListener& always = NewListener("Always");
    // `once` subscribes ahead of `always`, and both expect the first message, so the reset must
    // not cost `always` its delivery.
    once.Listen();
    always.Listen();
    PublishSpeed();
    PublishSpeed();
    EXPECT_EQ(once.received, 1);
    EXPECT_EQ(always.received, 2) << "the others' deliveries go on";
    EXPECT_EQ(Hub().SubscriptionCount(), before + 1);
}

TEST_F(SubscriptionTest, SubscribingAnewReplacesTheFormerSubscription) {
    int first = 0, second = 0;
    Subscription token;
    token.Subscribe<Messages::SpeedMessage>([&](const Messages::SpeedMessage&) { ++first; });
    // Subscribing again must release the first handler: the count rises by one, not two, and a
    // single publish reaches only the second.
    token.Subscribe<Messages::SpeedMessage>([&](const Messages::SpeedMessage&) { ++second; });
    EXPECT_EQ(Hub().SubscriptionCount(), before + 1);
    PublishSpeed();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(SubscriptionTest, AClonedComponentStartsUnsubscribedAndLeavesTheOriginalsAlone) {
    SpeedListener& original = NewListener("Original");
    original.Listen();
    // The copy is taken while the original is subscribed, the case in which a shared token would
    // do harm: destroying the copy would then silence the original.
    Engine::GameObject* copy = runtime.Instantiate(original.gameObject());
    auto* cloned = copy->GetComponent<SpeedListener>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->_token.Active());
    EXPECT_EQ(Hub().SubscriptionCount(), before + 1);

    runtime.Destroy(copy);
    Frames(1);
    PublishSpeed();
    EXPECT_EQ(original.received, 1) << "the copy's departure ended the original's subscription";
}

TEST_F(SubscriptionTest, OutlivingTheHubIsHarmless) {
    Subscription token;
    {
        // The hub is owned by this block and ends with it, while the token lives on. The Reset
        // that follows therefore has to notice that the hub is gone.
        auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
        ASSERT_TRUE(token.Subscribe<Messages::SpeedMessage>(*hub, [](const Messages::SpeedMessage&) {}));
    }
    token.Reset();
    EXPECT_FALSE(token.Active());

    // The game's own hub goes with its scene; a subscription kept outside the scene survives it.
    ASSERT_TRUE(token.Subscribe<Messages::SpeedMessage>([](const Messages::SpeedMessage&) {}));
    runtime.LoadSceneNow("GameScene");
    // Counted after the load but before the Reset, so a release that went to the new hub by
    // mistake would show as one fewer.
    const size_t fresh = Hub().SubscriptionCount();
    token.Reset();
    EXPECT_EQ(Hub().SubscriptionCount(), fresh) << "the new scene's hub is not the one subscribed to";
}

TEST_F(SubscriptionTest, WithoutAGameManagerNothingIsSubscribedOrPublished) {
    runtime.Destroy(&Manager().gameObject());
    // The manager goes only with this frame; until then GameHub() could still find its hub.
    Frames(1);
    ASSERT_EQ(GameHub(), nullptr);
    SpeedListener& listener = NewListener("Listener");
    EXPECT_FALSE(listener.Listen());
    EXPECT_FALSE(listener._token.Active());
    Publish<Messages::SpeedMessage>(listener, 42);  // nowhere to go, and no harm
}

}  // namespace
}  // namespace Kestrane

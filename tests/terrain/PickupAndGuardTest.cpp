/*
 * Checks the objects standing on a track piece that react to the car: pickups, which publish a
 * message and pay shortly after being touched, and the wall that closes behind the car. The tests
 * call OnObjectEnter and OnObjectExit themselves instead of driving a car into the triggers, then
 * step frames to let the delays run out. What a pickup gives is read from the messages gathered in
 * `published` and from the session's score. Looking at a pickup and running a frame must come
 * before touching it, as it takes nobody while off screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "terrain/PowerUpCollider.h"
#include "terrain/PowerUpColliderV2.h"
#include "terrain/WrongWayBlock.h"
#include "terrain/WrongWayPortTrigger.h"

namespace Kestrane::Testing {
namespace {

using Common::PowerUpType;
using ::testing::ElementsAreArray;

// Loads a world and listens to its power-up messages for the length of each test.
class PickupTest : public TrackFixture {
protected:
    void SetUp() override {
        LoadWorld("Meadow");
        // The callback writes into this fixture, so the token is kept and TearDown ends the
        // subscription before the fixture goes.
        _token = Manager().Messenger().Subscribe<Messages::PowerUpMessage>(
            [this](const Messages::PowerUpMessage& message) { published.push_back(message.Content.Type); });
    }
    void TearDown() override { Manager().Messenger().Unsubscribe(_token); }

    /// A live copy of a power-up template at `where`, in view and started.
    Engine::GameObject* Place(const char* name, const glm::vec3& where = {10, 0, 0}) {
        Engine::GameObject* holder =
            runtime.Instantiate(*runtime.Templates().Get(name), where, glm::quat(1, 0, 0, 0));
        // The view is moved before the frames run, so that the pickup already counts as on screen
        // when a test touches it.
        LookAt(where);
        Frames(2);
        return holder;
    }
    // A bare object with a tag and no vehicle parts, which shows that the tag is enough for a
    // pickup to tell who is touching it.
    Engine::GameObject* Visitor(const std::string& tag) {
        Engine::GameObject* visitor = runtime.CreateGameObject("Visitor" + tag);
        visitor->SetTag(tag);
        return visitor;
    }

    std::vector<PowerUpType> published;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};

TEST_F(PickupTest, TheVehicleTakesAPickupOnceAndItPaysAndGoesATenthOfASecondLater) {
    struct Case {
        const char* name;
        bool standAlone;
        std::vector<PowerUpType> messages;
    };
    // PartFix appears twice because StandAlone changes its messages: as part of a track it also
    // announces PartFixRemoved, standing alone it does not.
    const Case cases[] = {
        {"PowerUpBoost", false, {PowerUpType::Boost}},
        {"PowerUpBattery", false, {PowerUpType::Battery}},
        {"PowerUpPartFix", false, {PowerUpType::PartFix, PowerUpType::PartFixRemoved}},
        {"PowerUpPartFix", true, {PowerUpType::PartFix}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.standAlone ? " standing alone" : ""));
        published.clear();
        const int scoreBefore = Manager().SessionStats.Score;
        Engine::GameObject* holder = Place(c.name);
        auto* pickup = holder->GetComponentInChildren<PowerUpCollider>();
        pickup->StandAlone = c.standAlone;
        pickup->OnObjectEnter(*Visitor("Player"));
        pickup->OnObjectEnter(*Visitor("Player"));  // a second collider of the same vehicle
        EXPECT_EQ(published.size(), 1u);
        // At 60 frames a second, three frames are 0.05 s, short of the delay, and the five that
        // follow bring it to 0.13 s, just past it.
        Frames(3);
        EXPECT_EQ(Manager().SessionStats.Score, scoreBefore) << "paid only after 0.1 s";
        Frames(5);
        EXPECT_THAT(published, ElementsAreArray(c.messages));
        EXPECT_EQ(Manager().SessionStats.Score - scoreBefore, Common::Score::PowerUp);
        EXPECT_TRUE(holder->IsDestroyed()) << "the whole holder goes";
    }
}

TEST_F(PickupTest, OnlyTheVehicleOnScreenTakesAPickup) {
    Engine::GameObject* holder = Place("PowerUpExperience");
    auto* pickup = holder->GetComponentInChildren<PowerUpCollider>();
    Engine::GameObject* rock = Visitor("Untagged");
    pickup->OnObjectEnter(*rock);
    // A visitor that may not take the pickup is still noted while it is inside, and its tag must
    // go again when it leaves.
    EXPECT_THAT(pickup->collidingTags, ElementsAreArray({"Untagged"}));
    pickup->OnObjectExit(*rock);
    EXPECT_TRUE(pickup->collidingTags.empty());

    LookAt(glm::vec3(-5000, 0, 0));
    Frames(1);
    pickup->OnObjectEnter(*Visitor("Player"));
    // Ten frames outlast the 0.1 s delay, so a late message or payment would show up here.
    Frames(10);
    EXPECT_TRUE(published.empty()) << "off screen its trigger is off";
    EXPECT_FALSE(holder->IsDestroyed());

    // The same pickup is brought back into view for the same kind of visitor, so only its missing
    // kind can hold it back now.
    pickup->PowerUp = PowerUpType::None;
    LookAt(holder->transform().Position());
    Frames(1);
    pickup->OnObjectEnter(*Visitor("Player"));
    Frames(10);
    EXPECT_TRUE(published.empty()) << "a pickup of no kind gives nothing";
    EXPECT_FALSE(holder->IsDestroyed());
}

TEST_F(PickupTest, TheSecondVersionFindsItsLookBelowItAndRemovesOnlyItself) {
    Engine::GameObject* holder = runtime.CreateGameObject("Holder");
    holder->transform().SetPosition({10, 1, 0});
    Engine::GameObject* pickupObject = runtime.CreateGameObject("Pickup", &holder->transform());
    Engine::GameObject* model = runtime.CreateGameObject("Model", &pickupObject->transform());
    // The renderer sits on a child and not on the pickup itself. Its bounds are given a size, a
    // box 1 m wide, so that there is something to be in view.
    model->AddComponent<Engine::Renderer>()->localBounds.extents = glm::vec3(0.5f);
    pickupObject->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    auto* pickup = pickupObject->AddComponent<Terrain::PowerUpColliderV2>();
    pickup->PowerUp = PowerUpType::Battery;
    LookAt(holder->transform().Position());
    Frames(2);
    pickup->OnObjectEnter(*Visitor("Player"));
    Frames(8);
    EXPECT_THAT(published, ElementsAreArray({PowerUpType::Battery}));
    EXPECT_TRUE(pickupObject->IsDestroyed());
    // Differs from the first version, which takes its whole holder along.
    EXPECT_FALSE(holder->IsDestroyed());
}

// Loads no world in advance, as the test picks its own.
class WrongWayTest : public TrackFixture {};

TEST_F(WrongWayTest, OnlyTheFirstPieceStartsWithAClosedWallAndAPassedPortClosesItsWall) {
    LoadWorld("Dunes");
    Generate();
    Frames(1);
    std::vector<Engine::GameObject*> pieces = Pieces();
    ASSERT_GE(pieces.size(), 3u);
    // Nothing lies behind the first piece, so its wall is solid from the start. The later ones
    // must be open, or the car could not get through.
    EXPECT_TRUE(pieces[0]->GetComponentInChildren<Terrain::WrongWayBlock>()->IsSolid());
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_FALSE(pieces[i]->GetComponentInChildren<Terrain::WrongWayBlock>()->IsSolid()) << "piece " << i;
    }

    auto* port = pieces[1]->GetComponentInChildren<Terrain::WrongWayPortTrigger>();
    auto* wall = pieces[1]->GetComponentInChildren<Terrain::WrongWayBlock>();
    Engine::GameObject* stone = runtime.CreateGameObject("Stone");
    port->OnObjectExit(*stone);
    // Thirty frames are far more than the wall's delay, so a wall that reacted to the stone would
    // be closed by now.
    Frames(30);
    EXPECT_FALSE(wall->IsSolid()) << "only the vehicle closes the way back";
    port->OnObjectExit(*Manager().Player());
    // At 60 frames a second, six frames are 0.1 s and the wall is still open. Twelve more make 0.3
    // s, past the 0.2 s delay.
    Frames(6);
    EXPECT_FALSE(wall->IsSolid()) << "0.2 s after the vehicle has left";
    Frames(12);
    EXPECT_TRUE(wall->IsSolid());
    EXPECT_FALSE(port->IsRunning()) << "the port acts once";
}

}  // namespace
}  // namespace Kestrane::Testing

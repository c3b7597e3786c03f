/*
 * Checks the small helpers shared by the game code: angle arithmetic, list reordering and random
 * picks, vector and transform extensions, delayed tasks and the player lookup of MonoBase. The
 * pure helpers are called directly on plain values, and one shuffle test feeds them chosen bytes
 * through FixedBytes so that the result can be worked out by hand. Tests that need objects build a
 * Runtime and step it with Frame, because deferred destruction and coroutines progress there. The
 * last test uses the game fixture instead, since it needs a level with a vehicle in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Runtime.h"
#include "game/DelayUtils.h"
#include "game/Helpers.h"
#include "game/ListExtensions.h"
#include "game/MonoBase.h"
#include "game/TransformExtensions.h"
#include "game/TransformSerializationExtension.h"
#include "game/Vector3Extensions.h"
#include "support/GameFixture.h"
#include "vehicle/VehicleController.h"

namespace Kestrane {
namespace {

using Extensions::ListExtensions;
using Extensions::Vector3Extensions;
using ::testing::ElementsAre;
using Utils::Helpers;

TEST(Helpers, AnglesNormaliseAndClamp) {
    struct Case {
        float angle, min, max, expected;
    };
    // Angles are brought within half a turn of zero before the limits apply: 350 becomes -10 and
    // 720 becomes 0. A range that crosses 180 does not hand the angle back: 180 between 170 and
    // 190 gives -170, the same direction as 190.
    for (const Case& c : {Case{-30, -45, 45, -30}, Case{350, -45, 45, -10}, Case{90, -45, 45, 45},
                          Case{720, 0, 10, 0}, Case{-50, -45, 45, -45}, Case{180, 170, 190, -170}}) {
        EXPECT_FLOAT_EQ(Helpers::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
    // One direction has two results: 0 stays 0 while 360 and 720 give 360. Code that compares
    // normalised angles has to treat both ends as equal.
    EXPECT_FLOAT_EQ(Helpers::NormalizeAngle(-90), 270);
    EXPECT_FLOAT_EQ(Helpers::NormalizeAngle(720), 360) << "exactly 360 stays 360";
    EXPECT_FLOAT_EQ(Helpers::NormalizeAngle(360), 360);
    EXPECT_FLOAT_EQ(Helpers::NormalizeAngle(0), 0);
}

TEST(ListExtensions, MovesAndRotates) {
    std::vector<char> list{'a', 'b', 'c', 'd'};
    // The item at index 2 goes to the front and the items before it move up one place in their old
    // order; those after it stay put.
    ListExtensions::MoveItemAtIndexToFront(list, 2);
    EXPECT_THAT(list, ElementsAre('c', 'a', 'b', 'd'));
    std::vector<char> three{'a', 'b', 'c'};
    ListExtensions::ShiftItemsRight(three);
    EXPECT_THAT(three, ElementsAre('c', 'a', 'b'));
    // An empty list has no last item to wrap round to the front, so the call throws instead of
    // returning quietly.
    std::vector<char> empty;
    EXPECT_THROW(ListExtensions::ShiftItemsRight(empty), std::invalid_argument);
}

/// Hands out fixed bytes and counts them.
class FixedBytes : public Engine::IRandomByteSource {
public:
    explicit FixedBytes(std::deque<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    // The queue must hold at least as many bytes as are asked for, because front() on an empty
    // deque is undefined behaviour.
    void Fill(std::span<uint8_t> out) override {
        for (auto& byte : out) {
            byte = _bytes.front();
            _bytes.pop_front();
            ++drawn;
        }
    }
    // Counts bytes and not calls to Fill, so rejected bytes show up in it too.
    int drawn = 0;

private:
    std::deque<uint8_t> _bytes;
};

TEST(ListExtensions, ShuffleDrawsOneByteAPlaceAndRedrawsBiasedBytes) {
    std::vector<int> single{7};
    FixedBytes none({});
    ListExtensions::Shuffle(single, none);
    EXPECT_EQ(none.drawn, 0) << "one element: nothing drawn";
    EXPECT_THAT(single, ElementsAre(7));

    // n = 3: bytes >= 3 * 85 = 255 are redrawn; 4 % 3 = 1 swaps [1] and [2]; then n = 2: 0 swaps [0]
    // and [1].
    std::vector<int> list{1, 2, 3};
    FixedBytes bytes({255, 4, 0});
    ListExtensions::Shuffle(list, bytes);
    // Three draws serve two places, as 255 is rejected. The swaps turn {1, 2, 3} into {1, 3, 2}
    // and then into {3, 1, 2}.
    EXPECT_EQ(bytes.drawn, 3);
    EXPECT_THAT(list, ElementsAre(3, 1, 2));
}

TEST(ListExtensions, RandomElementIsUniform) {
    Engine::Random random(3);
    std::vector<int> list{0, 1, 2, 3};
    int counts[4] = {};
    for (int draw = 0; draw < 4000; ++draw) ++counts[ListExtensions::RandomElement(list, random)];
    // With 4000 draws at a chance of 1/4 the standard deviation is about 27, so 150 leaves more
    // than five of them as margin.
    for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST(Vector3Extensions, CompareXZIgnoresHeightAndSmoothApproaches) {
    EXPECT_TRUE(Vector3Extensions::CompareXZ({1, 5, 2}, {1, -3, 2}));
    // The comparison has no tolerance: a difference of 0.0001 in z is enough to fail it.
    EXPECT_FALSE(Vector3Extensions::CompareXZ({1, 5, 2}, {1, 5, 2.0001f}));
    EXPECT_EQ(Vector3Extensions::Dec({3, 3, 3}, {1, 2, 3}), glm::vec3(2, 1, 0));
    EXPECT_EQ(Vector3Extensions::Add({1, 1, 1}, {1, 2, 3}), glm::vec3(2, 3, 4));
    glm::vec3 halfway = Vector3Extensions::Smooth({0, 0, 0}, {10, 0, 0}, 0.25f, 0.5f);
    EXPECT_NEAR(halfway.x, 5, 1e-5) << "0.25^0.5 = 0.5 of the way is left";
    // Factor 0 leaves nothing of the way, so the goal is reached at once. Factor 2 would leave
    // twice the way and move off from the goal; the result stays at the start instead.
    EXPECT_EQ(Vector3Extensions::Smooth({0, 0, 0}, {10, 0, 0}, 0, 1), glm::vec3(10, 0, 0));
    EXPECT_EQ(Vector3Extensions::Smooth({0, 0, 0}, {10, 0, 0}, 2, 1), glm::vec3(0, 0, 0))
        << "factor limited to 0";
}

TEST(TransformSerialization, SavesAndLoadsWorldAndLocalPoses) {
    Engine::Runtime runtime;
    Engine::GameObject* parent = runtime.CreateGameObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    Engine::GameObject* child = runtime.CreateGameObject("child", &parent->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalScale({2, 2, 2});
    auto world = Extensions::TransformSerializationExtension::SaveWorld(child->transform());
    auto local = Extensions::TransformSerializationExtension::SaveLocal(child->transform());
    EXPECT_EQ(world->position, glm::vec3(11, 2, 3));
    EXPECT_EQ(local->position, glm::vec3(1, 2, 3));
    EXPECT_EQ(world->localScale, glm::vec3(2, 2, 2));
    // Moving the parent after the snapshots separates the two loads: the world pose must now come
    // out as local (11, 2, 3), while the local pose ignores the parent.
    parent->transform().SetPosition({0, 0, 0});
    Extensions::TransformSerializationExtension::LoadWorld(child->transform(), *world);
    EXPECT_EQ(child->transform().LocalPosition(), glm::vec3(11, 2, 3));
    Extensions::TransformSerializationExtension::LoadLocal(child->transform(), *local);
    EXPECT_EQ(child->transform().LocalPosition(), glm::vec3(1, 2, 3));

    auto copy = TransformCopy::Create(child->transform());
    EXPECT_EQ(copy->localScale, glm::vec3(0)) << "Create leaves the scale zero";
    EXPECT_FALSE(copy->StartPosition);
}

TEST(TransformExtensions, ClearDestroysTheChildrenAtTheEndOfTheFrame) {
    Engine::Runtime runtime;
    Engine::GameObject* parent = runtime.CreateGameObject("parent");
    runtime.CreateGameObject("a", &parent->transform());
    runtime.CreateGameObject("b", &parent->transform());
    Extensions::TransformExtensions::Clear(parent->transform());
    // Until the frame ends the children are still attached, so code running after Clear in the
    // same frame still counts them.
    EXPECT_EQ(parent->transform().ChildCount(), 2u);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(parent->transform().ChildCount(), 0u);
    EXPECT_FALSE(parent->IsDestroyed());
}

TEST(DelayUtils, RunsTheTaskOnceAfterGameTime) {
    Engine::Runtime runtime;
    auto* host = runtime.CreateGameObject("host")->AddComponent<Engine::Component>();
    int calls = 0;
    host->StartCoroutine(Utils::DelayUtils::ExecuteAfterTime(0.2f, [&calls] { ++calls; }));
    runtime.Time().SetTimeScale(0);
    // Sixty frames make one second, five times the delay, yet at time scale 0 no game time passes.
    for (int frame = 0; frame < 60; ++frame) runtime.Frame(1.0f / 60);
    EXPECT_EQ(calls, 0) << "the pause holds it";
    runtime.Time().SetTimeScale(1);
    for (int frame = 0; frame < 60; ++frame) runtime.Frame(1.0f / 60);
    // Another full second has room for several runs of 0.2 s, so a count of 1 shows that the task
    // does not repeat.
    EXPECT_EQ(calls, 1);
}

class MonoBaseTest : public Testing::GameFixture {};

// The using declarations make both members public here, so the test can read what FindPlayer
// stored.
struct Probe : MonoBase {
    using MonoBase::player;
    using MonoBase::vehicleController;
};

TEST_F(MonoBaseTest, FindPlayerCachesTheLiveVehicleAndItsController) {
    MakeWorld("Meadow");
    LoadScene();
    auto* probe = runtime.CreateGameObject("probe")->AddComponent<Probe>();
    EXPECT_FALSE(probe->FindPlayer()) << "no vehicle yet";
    Press(Common::ButtonType::LevelLoadDone);
    // The same probe failed a moment ago, so this also shows that a failed lookup is not
    // remembered.
    ASSERT_TRUE(probe->FindPlayer());
    EXPECT_EQ(probe->player.Get(), Manager().Player());
    EXPECT_NE(probe->vehicleController.Get(), nullptr);
}

}  // namespace
}  // namespace Kestrane

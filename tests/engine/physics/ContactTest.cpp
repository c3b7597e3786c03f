/*
 * Checks what colliders report to game components when they touch: trigger enter, stay and exit,
 * the start of a collision, layer filtering, friction and bounce. A typical test builds its scene
 * with the helpers of the base fixture, advances it with Run, then reads the strings and Collision
 * copies gathered by ContactLog components, or the positions of the bodies. Where a callback has
 * to change the scene and not just record, a Reaction carries a lambda into it. Step counts are
 * chosen to fit the motion, since one frame is one physics step of 0.02 s and a body needs a
 * certain time to fall.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestScene.h"

namespace Engine {
namespace {

using Testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::PhysicsTestScene;

/// Runs a given reaction when its object's collider is entered or hit.
class Reaction : public Component {
public:
    // Either function may stay empty. Calling an empty std::function throws, so both overrides
    // test it first, and a test can disarm a reaction by assigning nullptr.
    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onCollision;
    void OnTriggerEnter(Collider& other) override {
        if (onEnter) onEnter(other);
    }
    void OnCollisionEnter(const Collision& collision) override {
        if (onCollision) onCollision(collision);
    }
};

class ContactTest : public PhysicsTestScene {
protected:
    // The flag is set before a test's first step, so bodies pass through the volume from the
    // beginning.
    GameObject* Volume(const glm::vec3& position, const glm::vec3& size) {
        GameObject* volume = StaticBox("Volume", position, size);
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return volume;
    }
    /// Events of one kind ("enter", ...) without the step numbers.
    static std::vector<std::string> Kinds(const std::vector<std::string>& events) {
        // "enter:Crate@34" becomes "enter:Crate". Without an '@', find gives npos and the whole
        // string is kept.
        std::vector<std::string> kinds;
        for (const std::string& event : events) kinds.push_back(event.substr(0, event.find('@')));
        return kinds;
    }
    // "enter:Crate@34" gives 34. The '@' has to be there: without it npos + 1 wraps to 0 and stoi
    // throws on the leading letters.
    static int StepOf(const std::string& event) { return std::stoi(event.substr(event.find('@') + 1)); }
};

TEST_F(ContactTest, ATriggerReportsEnterThenStayEachStepThenExit) {
    GameObject* volume = Volume(glm::vec3(0, 5, 0), glm::vec3(4, 1, 4));
    auto* volumeLog = volume->AddComponent<ContactLog>();
    // The volume spans y = 4.5 to 5.5. The crate's bottom starts at 7.75 and falls 2.25 m to touch
    // it, after about 34 steps; its top leaves after 3.75 m, about 44 steps. 80 steps cover the
    // whole passage.
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 8, 0), glm::vec3(0.5f));
    auto* crateLog = crate->gameObject().AddComponent<ContactLog>();
    Run(80);

    const auto& events = volumeLog->events;
    // Enter, at least one stay and exit. Stopping here on fewer events also keeps front() and
    // back() off an empty vector.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(Kinds(events).front(), "enter:Crate");
    EXPECT_EQ(Kinds(events).back(), "exit:Crate");
    const int entered = StepOf(events.front());
    // Skips the enter at the front and the exit at the back. Writing i + 1 < size() avoids
    // subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(Kinds({events[i]})[0], "stay:Crate");
        EXPECT_EQ(StepOf(events[i]), entered + static_cast<int>(i)) << "one stay in every step inside";
    }
    // With 11 events and an enter in step 34, the exit belongs to step 44: it takes the place of
    // that step's stay, with no gap before it.
    EXPECT_EQ(StepOf(events.back()), entered + static_cast<int>(events.size()) - 1);
    // The body's own components hear the same story about the volume.
    ASSERT_EQ(crateLog->events.size(), events.size());
    EXPECT_EQ(Kinds(crateLog->events).front(), "enter:Volume");
    EXPECT_THAT(crateLog->collisions, IsEmpty()) << "a trigger volume is no collision";
}

TEST_F(ContactTest, AVolumeCarriedByABodyFeelsStaticSceneryEveryStep) {
    Ground();
    // The wall's near face is at x = 2.75, so the car, half a metre from centre to front, should
    // stop at about x = 2.25.
    GameObject* wall = StaticBox("Wall", glm::vec3(3, 1, 0), glm::vec3(0.5f, 2, 4));
    wall->SetStatic(true);
    Rigidbody* car = DynamicBox("Car", glm::vec3(0, 0.5f, 0));
    auto* carLog = car->gameObject().AddComponent<ContactLog>();
    GameObject* nose = runtime.CreateGameObject("Nose", &car->transform());
    // The nose reaches from 0.5 to 1 m ahead of the car's centre, so it enters the wall when the
    // car is at x = 1.75, before the car's own box hits. It hangs at y = 0.25 to 0.75, clear of
    // the ground, which therefore sends no trigger events.
    nose->transform().SetLocalPosition(glm::vec3(0.75f, 0, 0));
    auto* noseVolume = nose->AddComponent<BoxCollider>();
    noseVolume->SetSize(glm::vec3(0.5f));
    noseVolume->SetIsTrigger(true);
    EXPECT_EQ(noseVolume->AttachedRigidbody(), car);
    PhysicsMaterial ice;
    ice.dynamicFriction = 0;
    // Minimum picks the lower friction of the two touching materials, here 0, so the ground cannot
    // slow the car down.
    ice.frictionCombine = PhysicsMaterialCombine::Minimum;
    car->gameObject().GetComponent<BoxCollider>()->SetMaterial(ice);
    car->SetVelocity(glm::vec3(3, 0, 0));
    Run(60);
    EXPECT_LT(car->transform().Position().x, 2.3f) << "the wall stops the car";
    EXPECT_NEAR(nose->transform().Position().x - car->transform().Position().x, 0.75f, 0.01f);
    std::vector<std::string> volume;
    // The car's log mixes the collisions of its own box with the trigger events of the nose; only
    // the latter are kept here.
    for (const std::string& kind : Kinds(carLog->events)) {
        if (!kind.starts_with("collision")) volume.push_back(kind);
    }
    // At 3 m/s the nose needs about 29 of the 60 steps to reach the wall, which leaves some 30
    // events.
    ASSERT_GT(volume.size(), 20u);
    EXPECT_EQ(volume.front(), "enter:Wall");
    EXPECT_EQ(volume.back(), "stay:Wall") << "still pressed against it";
    EXPECT_EQ(carLog->collisions.size(), 2u) << "the car's own box hit the ground and the wall";
}

TEST_F(ContactTest, EachColliderOfABodyEntersATriggerOnceAndItsBodyHearsOfIt) {
    GameObject* volume = Volume(glm::vec3(0, 0, 0), glm::vec3(6, 2, 6));
    auto* volumeLog = volume->AddComponent<ContactLog>();
    // The body has no collider on its own object. Both shapes sit on child objects, which are
    // still attached to this Rigidbody.
    Rigidbody* car = runtime.CreateGameObject("Car")->AddComponent<Rigidbody>();
    car->transform().SetPosition(glm::vec3(0, 4, 0));
    auto* carLog = car->gameObject().AddComponent<ContactLog>();
    for (const char* name : {"Front", "Back"}) {
        GameObject* part = runtime.CreateGameObject(name, &car->transform());
        // Front goes to z = 1 and Back to z = -1. At equal height they reach the volume in the
        // same step.
        part->transform().SetLocalPosition(glm::vec3(0, 0, name[0] == 'F' ? 1.0f : -1.0f));
        part->AddComponent<BoxCollider>();
    }
    // In 1.2 s the car falls about 7 m, from y = 4 to about -3, while the volume ends at y = -1.
    Run(60);  // in and resting nowhere: it falls through the volume
    auto enters = [](const std::vector<std::string>& events) {
        std::vector<std::string> found;
        for (const std::string& kind : Kinds(events)) {
            if (kind.starts_with("enter")) found.push_back(kind);
        }
        return found;
    };
    // ElementsAre checks order too: within the shared step the volume hears of Front, created
    // first, before Back.
    EXPECT_THAT(enters(volumeLog->events), ElementsAre("enter:Front", "enter:Back"));
    EXPECT_THAT(enters(carLog->events), ElementsAre("enter:Volume", "enter:Volume"))
        << "the body's object hears of each of its colliders";
}

TEST_F(ContactTest, CollisionBeginReportsTheOtherColliderOnceWithTheImpact) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 3, 0));
    auto* crateLog = crate->gameObject().AddComponent<ContactLog>();
    // The fall takes about 36 steps, so the crate then rests for more than 60, in which a repeated
    // report would show up.
    Run(100);

    ASSERT_EQ(crateLog->collisions.size(), 1u) << "begin only, however long it rests";
    const Collision& hit = crateLog->collisions[0];
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    // The ground has a collider but no Rigidbody, so the collision names its object and leaves the
    // body null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, ground);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f) << "from the ground towards the crate";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.15f) << "found a step into the ground";
    EXPECT_EQ(hit.contacts[0].thisCollider, crate->gameObject().GetComponent<BoxCollider>());
    // It fell 2.5 m: about 7 m/s at the impact, stopped by an upward impulse of about m v.
    EXPECT_NEAR(hit.relativeVelocity.y, -7.0f, 0.3f);
    // The impulse is the one received by the object that is told: 1 kg stopped from 7 m/s needs 7
    // N s upwards.
    EXPECT_NEAR(hit.impulse.y, 7.0f, 0.7f);

    ASSERT_EQ(groundLog->collisions.size(), 1u);
    EXPECT_EQ(groundLog->collisions[0].rigidbody, crate);
    // The ground gets the same hit seen from its side, so normal and relative velocity change
    // sign: its own velocity of 0 minus the crate's -7 is 7.
    EXPECT_NEAR(groundLog->collisions[0].contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(groundLog->collisions[0].relativeVelocity.y, 7.0f, 0.3f);
}

TEST_F(ContactTest, TheCollisionMatrixFiltersContactsAndTriggers) {
    const int groundLayer = runtime.Layers().NameToLayer("GROUND");
    const int loose = runtime.Layers().NameToLayer("NOTPLAYER");
    // Switches off this one pair of layers. Default still collides with both, which is why Kept,
    // left on Default, lands on the ground.
    world.CollisionMatrix().SetCollides(loose, groundLayer, false);
    Ground()->SetLayer(groundLayer);
    // The volume lies below the ground and spans x = -2 to 2, so Dropped, half a metre to either
    // side of x = 2, falls right through it. An empty log is thus the work of the matrix and not
    // of a miss.
    GameObject* volume = Volume(glm::vec3(0, -3, 0), glm::vec3(4, 1, 4));
    volume->SetLayer(groundLayer);
    auto* volumeLog = volume->AddComponent<ContactLog>();

    Rigidbody* kept = DynamicBox("Kept", glm::vec3(-2, 2, 0));
    Rigidbody* dropped = DynamicBox("Dropped", glm::vec3(2, 2, 0));
    dropped->gameObject().SetLayer(loose);
    Run(80);
    EXPECT_NEAR(kept->transform().Position().y, 0.5f, 0.03f);
    EXPECT_LT(dropped->transform().Position().y, -3.0f) << "falls through the ground";
    EXPECT_THAT(volumeLog->events, IsEmpty()) << "nor does the volume on GROUND see it";

    // A layer changed at run time counts from the next step.
    kept->gameObject().SetLayer(loose);
    // 0.6 s of free fall is about 1.8 m, which takes Kept from y = 0.5 to about -1.3.
    Run(30);
    EXPECT_LT(kept->transform().Position().y, -0.5f);
}

TEST_F(ContactTest, ABodyAsleepOnTheGroundFallsThroughOnceEitherLayerStopsThemColliding) {
    const int groundLayer = runtime.Layers().NameToLayer("GROUND");
    const int loose = runtime.Layers().NameToLayer("NOTPLAYER");
    world.CollisionMatrix().SetCollides(loose, groundLayer, false);
    // The first pass moves the crate to another layer, the second moves the ground, since either
    // change has to end the contact.
    for (bool groundChanges : {false, true}) {
        GameObject* ground = Ground();
        Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 0.5f, 0));
        // Default collides with both layers; the change makes the pair GROUND and NOTPLAYER.
        ground->SetLayer(groundChanges ? 0 : groundLayer);
        crate->gameObject().SetLayer(groundChanges ? loose : 0);
        Run(200);
        // The precondition of the test: gravity does not move a sleeping body, so a crate still
        // awake would fall without showing that the layer change wakes it.
        ASSERT_TRUE(crate->IsSleeping()) << groundChanges;
        if (groundChanges) {
            ground->SetLayer(groundLayer);
        } else {
            crate->gameObject().SetLayer(loose);
        }
        Run(30);
        EXPECT_LT(crate->transform().Position().y, -0.5f) << (groundChanges ? "the ground's" : "the crate's");
        // The next pass builds its own ground and crate in the same place, so the old pair has to
        // go first.
        runtime.DestroyImmediate(ground);
        runtime.DestroyImmediate(&crate->gameObject());
    }
}

TEST_F(ContactTest, MaterialsSetFrictionAndBounce) {
    // A 20 degree slope needs a friction of tan 20 = 0.36 to hold a box: the default 0.6 does.
    GameObject* slope = StaticBox("Slope", glm::vec3(0, 0, 0), glm::vec3(20, 1, 20));
    slope->transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    const glm::vec3 up = slope->transform().Up();
    // Half the slab plus half the box is 1 m along the slope's normal, so the boxes start in
    // contact with the surface. The offset in x runs across the slope and keeps them side by side.
    Rigidbody* held = DynamicBox("Held", up * 1.0f + glm::vec3(-3, 0, 0));
    Rigidbody* slippery = DynamicBox("Slippery", up * 1.0f + glm::vec3(3, 0, 0));
    for (Rigidbody* box : {held, slippery}) box->transform().SetRotation(slope->transform().Rotation());
    PhysicsMaterial ice;
    ice.dynamicFriction = 0;
    ice.frictionCombine = PhysicsMaterialCombine::Minimum;
    slippery->gameObject().GetComponent<BoxCollider>()->SetMaterial(ice);
    Rigidbody* ball = runtime.CreateGameObject("Ball")->AddComponent<Rigidbody>();
    ball->transform().SetPosition(glm::vec3(30, 1.5f, 0));  // slow enough for a plain contact
    PhysicsMaterial rubber;
    rubber.bounciness = 0.9f;
    // Maximum takes the higher bounciness of the pair, so the floor's own material cannot damp the
    // ball below 0.9.
    rubber.bounceCombine = PhysicsMaterialCombine::Maximum;
    ball->gameObject().AddComponent<SphereCollider>()->SetMaterial(rubber);
    StaticBox("Floor", glm::vec3(30, -0.5f, 0), glm::vec3(4, 1, 4));

    const glm::vec3 heldStart = held->transform().Position();
    const glm::vec3 slipperyStart = slippery->transform().Position();
    float highestBounce = 0;
    for (int step = 0; step < 100; ++step) {
        Run(1);
        // The ball starts at 1.5 m, above the 1 m asked for below, so the first steps have to be
        // left out or the drop itself would pass for a bounce.
        if (step > 30) highestBounce = std::max(highestBounce, ball->transform().Position().y);
    }
    EXPECT_LT(glm::distance(held->transform().Position(), heldStart), 0.1f);
    // Without friction the box slides with g sin 20, about 3.4 m/s², which makes some 6.7 m in the
    // 2 s.
    EXPECT_GT(glm::distance(slippery->transform().Position(), slipperyStart), 2.0f);
    EXPECT_GT(highestBounce, 1.0f) << "the ball comes back up more than half way";
}

TEST_F(ContactTest, CallbacksMayDestroyOrSwitchOffWhatTheyAreToldAbout) {
    GameObject* ground = Ground();
    GameObject* volume = Volume(glm::vec3(-2, 2, 0), glm::vec3(2));
    // Doomed starts inside the volume, so it is destroyed from within the trigger callback before
    // it can reach the ground. That is why the ground logs a single collision.
    volume->AddComponent<Reaction>()->onEnter = [this](Collider& other) {
        runtime.DestroyImmediate(&other.gameObject());
    };
    Rigidbody* doomed = DynamicBox("Doomed", glm::vec3(-2, 2.5f, 0));
    doomed->gameObject().AddComponent<ContactLog>();
    Rigidbody* shy = DynamicBox("Shy", glm::vec3(2, 1, 0));
    auto* shyness = shy->gameObject().AddComponent<Reaction>();
    shyness->onCollision = [shy](const Collision&) { shy->gameObject().SetActive(false); };
    auto* groundLog = ground->AddComponent<ContactLog>();
    Run(60);
    EXPECT_EQ(world.BodyCount(), 0u) << "one destroyed, one switched off";
    // The ground and the volume remain. A collider on an inactive object does not count.
    EXPECT_EQ(world.ColliderCount(), 2u);
    EXPECT_EQ(groundLog->collisions.size(), 1u) << "the ground still hears of the hit that switched Shy off";
    // Disarmed before Shy comes back, or touching the ground again would switch it off once more.
    shyness->onCollision = nullptr;
    shy->gameObject().SetActive(true);
    Run(1);
    EXPECT_EQ(world.BodyCount(), 1u);
}

TEST_F(ContactTest, EachColliderOfABodyKeepsItsOwnLayer) {
    const int groundLayer = runtime.Layers().NameToLayer("GROUND");
    const int loose = runtime.Layers().NameToLayer("NOTPLAYER");
    world.CollisionMatrix().SetCollides(loose, groundLayer, false);
    Ground()->SetLayer(groundLayer);
    // A cube with a second cube hanging below it on a layer that passes through the ground.
    Rigidbody* body = DynamicBox("Body", glm::vec3(0, 3, 0));
    // The child has a collider but no Rigidbody, so it is a second shape of the same body, with a
    // layer of its own.
    GameObject* below = runtime.CreateGameObject("Below", &body->transform());
    below->transform().SetLocalPosition(glm::vec3(0, -1, 0));
    below->AddComponent<BoxCollider>();
    below->SetLayer(loose);
    Run(150);
    // At y = 0.5 the lower cube is wholly inside the ground, which it ignores.
    EXPECT_NEAR(body->transform().Position().y, 0.5f, 0.05f) << "the upper cube rests on the ground";
    below->SetLayer(0);
    // Lifted before the next step, so the lower cube meets the ground from above and not from
    // inside it. Its centre is 1 m below the body's, hence 1.5 at rest.
    body->transform().SetPosition(glm::vec3(0, 3, 0));
    Run(150);
    EXPECT_NEAR(body->transform().Position().y, 1.5f, 0.05f) << "now the lower one does";
}

TEST_F(ContactTest, TheCollisionMatrixLoadsFromTheProjectFile) {
    // The file holds one good pair, one pair with an unknown layer name and a number that is no
    // pair. The temporary ofstream closes at the end of its statement, so Load reads a complete
    // file.
    const auto file = std::filesystem::path(KESTRANE_BINARY_DIR) / "physics_matrix_project.json";
    std::ofstream(file)
        << R"({"collisionMatrix": {"ignore": [["NOTPLAYER", "Default"], ["Nowhere", "GROUND"], 7]}})";
    LayerCollisionMatrix matrix;
    matrix.Load(file, runtime.Layers());
    // NOTPLAYER is layer 9 and Default layer 0. One entry has to work in both directions.
    EXPECT_FALSE(matrix.Collides(9, 0));
    EXPECT_FALSE(matrix.Collides(0, 9));
    EXPECT_TRUE(matrix.Collides(9, 8)) << "the bad entries are skipped";
    EXPECT_TRUE(matrix.Collides(0, 0));

    std::ofstream(file) << R"({"collisionMatrix": [1, 2]})";
    // A collisionMatrix that is an array and not an object changes nothing: the pair ignored above
    // still collides in this fresh matrix.
    LayerCollisionMatrix untouched;
    untouched.Load(file, runtime.Layers());
    EXPECT_TRUE(untouched.Collides(9, 0));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Engine

/*
 * Checks that scene templates written as JSON turn into working physics objects. Each test writes
 * its files into the fixture's folder, loads that folder into the runtime, looks a template up by
 * its name and instantiates it, then steps the world and queries the result. The order matters:
 * the files must exist before LoadTemplates reads the folder, and a template adds no body to the
 * world until a copy of it is made.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PhysicsTestScene.h"
#include "engine/core/SceneData.h"
#include "engine/physics/FixedJoint.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using Testing::PhysicsTestScene;

// Each test has a folder of its own: CTest runs the tests of this fixture side by side, and a shared
// folder let one test load the other's templates.
class SceneDataPhysicsTest : public PhysicsTestScene {
protected:
    void Write(const std::string& name, const std::string& text) {
        Testing::TempFolder::WriteFile(scratch / name, text);
    }
    Testing::TempFolder scratch{"physics-scene-data"};
    // Refers to the path held by scratch, so it must be declared after it: members are initialised
    // in declaration order.
    const std::filesystem::path& folder = scratch.Path();
};

TEST_F(SceneDataPhysicsTest, TemplatesWithBodiesCollidersAndJointsRunWhenCopied) {
    // The lid's centre sits 0.6 above the crate's, half the crate (0.5) plus half the lid (0.1),
    // so the two boxes just touch.
    Write("crate.json", R"({
        "name": "Crate",
        "components": [{"type": "Rigidbody", "mass": 3, "drag": 0.5, "useGravity": true},
                       {"type": "BoxCollider", "size": [1, 1, 1],
                        "material": {"dynamicFriction": 0.2, "bounceCombine": 3}}],
        "children": [{"name": "Lid", "position": [0, 0.6, 0],
                      "components": [{"type": "BoxCollider", "size": [1, 0.2, 1]},
                                     {"type": "Rigidbody", "mass": 0.5},
                                     {"type": "FixedJoint", "connectedBody": ".", "breakForce": 1000}]}]})");
    // A flat square 10 units wide at y = 0, split along the diagonal from vertex 0 to vertex 2.
    // Both triangles wind so that their right-hand normal points up; for the first, (0, 0, 10) x
    // (10, 0, 10) = (0, 100, 0).
    Write("track.json", R"({
        "name": "Track", "layer": 0,
        "components": [{"type": "MeshCollider", "sharedMesh": {
            "vertices": [-5, 0, -5, -5, 0, 5, 5, 0, 5, 5, 0, -5], "triangles": [0, 1, 2, 0, 2, 3]}}]})");
    // One template per file: the lid belongs to Crate and is not counted.
    ASSERT_EQ(SceneData::LoadTemplates(runtime, folder), 2);
    EXPECT_EQ(world.BodyCount(), 0u) << "templates never join the world";

    GameObject* first =
        runtime.Instantiate(*runtime.Templates().Get("Track"), glm::vec3(0), glm::quat(1, 0, 0, 0));
    GameObject* second =
        runtime.Instantiate(*runtime.Templates().Get("Track"), glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(first->GetComponent<MeshCollider>()->SharedMesh(),
              second->GetComponent<MeshCollider>()->SharedMesh());
    GameObject* crate =
        runtime.Instantiate(*runtime.Templates().Get("Crate"), glm::vec3(0, 3, 0), glm::quat(1, 0, 0, 0));
    auto* body = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->Drag(), 0.5f);
    const PhysicsMaterial& material = crate->GetComponent<BoxCollider>()->Material();
    EXPECT_EQ(material.dynamicFriction, 0.2f);
    EXPECT_EQ(material.bounceCombine, PhysicsMaterialCombine::Maximum);
    EXPECT_EQ(material.bounciness, 0.0f) << "unnamed fields keep their defaults";
    auto* joint = crate->transform().GetChild(0).gameObject().GetComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    // The lid has a Rigidbody of its own, yet "." resolves to the one on the crate.
    EXPECT_EQ(joint->ConnectedBody(), body) << "the reference points into the copy";
    EXPECT_EQ(joint->BreakForce(), 1000.0f);

    Run(120);
    // The crate is 1 high and rests on the track at y = 0, so its centre ends at 0.5 and the lid's
    // at 0.5 + 0.6 = 1.1.
    EXPECT_NEAR(body->transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform().GetChild(0).Position().y, 1.1f, 0.03f) << "the lid stays on";
    // Crate and lid are the two bodies; the track pieces have colliders but no Rigidbody.
    EXPECT_EQ(world.BodyCount(), 2u);
    EXPECT_EQ(world.JointCount(), 1u);
    // The second piece spans x from 5 to 15 and the first ends at 5, so at x = 12 only the second
    // can be hit.
    EXPECT_TRUE(world.Raycast(glm::vec3(12, 5, 0), glm::vec3(0, -1, 0))) << "the second track piece collides";
}

TEST_F(SceneDataPhysicsTest, AColliderNamingAComponentBeforeItSharesThatComponentsMesh) {
    // The second collider takes the first one's mesh; one naming a component after it, or one the
    // object lacks, keeps no mesh (and the load goes on).
    Write("ramp.json", R"({
        "name": "Ramp", "layer": 0,
        "components": [{"type": "MeshCollider", "sharedMesh": {
                           "vertices": [-5, 0, -5, -5, 0, 5, 5, 0, 5, 5, 0, -5], "triangles": [0, 1, 2, 0, 2, 3]}},
                       {"type": "MeshCollider", "sharedMesh": "MeshCollider"}],
        "children": [{"name": "Broken", "components": [
                         {"type": "MeshCollider", "sharedMesh": "BoxCollider"},
                         {"type": "BoxCollider"}]}]})");
    ASSERT_EQ(SceneData::LoadTemplates(runtime, folder), 1);
    GameObject* ramp =
        runtime.Instantiate(*runtime.Templates().Get("Ramp"), glm::vec3(0), glm::quat(1, 0, 0, 0));
    std::vector<MeshCollider*> colliders = ramp->GetComponents<MeshCollider>();
    ASSERT_EQ(colliders.size(), 2u);
    // Ruled out first, because two missing meshes would pass the next comparison as equal.
    ASSERT_NE(colliders[0]->SharedMesh(), nullptr);
    EXPECT_EQ(colliders[1]->SharedMesh(), colliders[0]->SharedMesh());
    EXPECT_EQ(ramp->transform().GetChild(0).gameObject().GetComponent<MeshCollider>()->SharedMesh(), nullptr);
    Run(1);
    EXPECT_TRUE(world.Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0)));
}

}  // namespace
}  // namespace Engine

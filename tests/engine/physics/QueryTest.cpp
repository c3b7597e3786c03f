/*
 * Checks the questions a game asks the physics world, Raycast, RaycastAll, RaycastEach, SphereCast
 * and OverlapBox, along with the mesh colliders they run against. Tests place static boxes and
 * meshes built from arrays, then compare collider, distance, point and normal with values worked
 * out from the geometry. A collider can be queried as soon as it is created, enabled or disabled,
 * without a step, but a moved transform or an edited mesh is followed by Run(1) before the next
 * query. Layer masks, the trigger setting and an ignored body narrow what a query may return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "PhysicsTestScene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {
namespace {

using Testing::PhysicsTestScene;

class QueryTest : public PhysicsTestScene {};

// Unit length, so the distances in the hits are metres.
constexpr glm::vec3 Down(0, -1, 0);

TEST_F(QueryTest, AMeshColliderFromArraysHoldsABodyUpAndRaysHitItWithItsNormal) {
    GameObject* track = runtime.CreateGameObject("Track");
    auto mesh = Quad(5);
    track->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    Rigidbody* crate = DynamicBox("Crate", glm::vec3(0, 3, 0));
    Run(100);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.03f);

    // The ray passes 2 m beside the crate, which would otherwise be hit first.
    auto hit = world.Raycast(glm::vec3(2, 5, 2), Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, track->GetComponent<MeshCollider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);

    // Tilt the track 30 degrees about x: the normal tilts with it.
    track->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
    // The step carries the new rotation over to the physics world before the next ray. Turned
    // about x, the up vector becomes (0, cos 30, sin 30), about (0, 0.87, 0.5).
    Run(1);
    hit = world.Raycast(glm::vec3(2, 5, 2), Down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->normal.y, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(hit->normal.z, std::sin(glm::radians(30.0f)), 1e-4f);

    // Changing the arrays rebuilds the shape.
    track->transform().SetRotation(glm::quat(1, 0, 0, 0));
    // The vertices are edited in place, so MarkChanged has to follow to announce it. With the
    // rotation reset, their y of 2 is also the height in the world.
    for (glm::vec3& vertex : mesh->vertices) vertex.y = 2;
    mesh->MarkChanged();
    Run(1);
    hit = world.Raycast(glm::vec3(4, 5, 4), Down);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-4f);
}

TEST_F(QueryTest, CopiesOfAMeshColliderShareOneTreeAndAScaledCopyCollidesAtItsScale) {
    GameObject* piece = runtime.Templates().Create("Piece");
    auto mesh = Quad(5);
    // Raising the sheet to y = 1 makes the scale visible in the hits: the plain copy is met at
    // height 1, the one scaled by 2 at height 2.
    for (glm::vec3& vertex : mesh->vertices) vertex.y = 1;
    mesh->MarkChanged();
    piece->AddComponent<MeshCollider>()->SetSharedMesh(mesh);

    GameObject* plain = runtime.Instantiate(*piece, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    GameObject* scaled = runtime.Instantiate(*piece, glm::vec3(20, 0, 0), glm::quat(1, 0, 0, 0));
    // Twice the size, the copy at x = 20 reaches from x = 10 to 30.
    scaled->transform().SetLocalScale(glm::vec3(2));
    Run(1);

    // Bullet's scaled mesh shape wraps a child shape that holds the triangle tree and adds its own
    // scale. Comparing the child pointers therefore shows whether two colliders share one tree.
    // The cast is valid only for the shape type checked before it.
    auto treeOf = [](GameObject* copy) {
        const btCollisionShape* shape = copy->GetComponent<MeshCollider>()->State()->shape.get();
        EXPECT_EQ(shape->getShapeType(), SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE);
        return static_cast<const btScaledBvhTriangleMeshShape*>(shape)->getChildShape();
    };
    EXPECT_EQ(treeOf(plain), treeOf(scaled));

    auto onPlain = world.Raycast(glm::vec3(0, 5, 0), Down);
    auto onScaled = world.Raycast(glm::vec3(28, 5, 0), Down);  // past the plain copy's 5 m
    ASSERT_TRUE(onPlain && onScaled);
    EXPECT_EQ(onPlain->collider, plain->GetComponent<MeshCollider>());
    EXPECT_NEAR(onPlain->point.y, 1.0f, 1e-4f);
    EXPECT_EQ(onScaled->collider, scaled->GetComponent<MeshCollider>());
    EXPECT_NEAR(onScaled->point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(onScaled->normal.y, 1.0f, 1e-5f);

    // A copy given a mesh of its own leaves the others' tree alone.
    auto other = Quad(1);
    // A quad of 1 m each way, scaled by 2, covers x = 18 to 22. The ray at x = 28 that hit before
    // now has to miss.
    scaled->GetComponent<MeshCollider>()->SetSharedMesh(other);
    Run(1);
    EXPECT_NE(treeOf(plain), treeOf(scaled));
    EXPECT_FALSE(world.Raycast(glm::vec3(28, 5, 0), Down));
}

// A row of rays walks each mesh's tree once for all of them: every ray must still get the very hit
// a ray of its own gets, bit for bit, on a turned mesh, a mesh scaled unevenly, a box on a mesh,
// along a plain mesh's inner edges and through its corners, and off every edge. (A ray exactly along
// a mesh's outer edge or a box's side may hit for a row and miss alone: the two have long differed
// there, so the rays keep clear of those.)
TEST_F(QueryTest, ARowOfRaysHitsExactlyWhatEachRayAloneHits) {
    auto bumps =
        Testing::GridMesh(16, 1.0f, [](int x, int z) { return 0.3f * std::sin(x * 1.7f + z * 0.9f); });
    GameObject* turned = runtime.CreateGameObject("Turned");
    turned->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    turned->AddComponent<MeshCollider>()->SetSharedMesh(bumps);
    GameObject* scaled = runtime.CreateGameObject("Scaled");
    // The shift of 0.1 in z keeps this mesh's outer edges off the rays, which are spaced by 0.25.
    scaled->transform().SetPosition(glm::vec3(30, 0.5f, 0.1f));
    scaled->transform().SetLocalScale(glm::vec3(1.5f, 2, 0.75f));
    scaled->AddComponent<MeshCollider>()->SetSharedMesh(bumps);
    GameObject* plain = runtime.CreateGameObject("Plain");
    plain->transform().SetPosition(glm::vec3(60, 0, 0));
    plain->AddComponent<MeshCollider>()->SetSharedMesh(bumps);
    // The box's sides in z are at 1.6 and 2.6, between two rays each.
    StaticBox("Box", glm::vec3(9, 0.5f, 2.1f), glm::vec3(1, 2, 1));
    Run(1);
    std::vector<glm::vec3> origins;
    std::vector<std::optional<RaycastHit>> hits;
    // The rows at 60 and 60.5 cross the plain mesh along a line of inner edges and through the
    // middle of cells. The one at 45 lies between the scaled and the plain mesh.
    for (float x : {-9.0f, -3.0f, 0.0f, 4.25f, 9.0f, 20.0f, 30.0f, 31.5f, 45.0f, 60.0f, 60.5f}) {
        SCOPED_TRACE(x);
        origins.clear();
        // A quarter is exact in binary, so z reaches 7.75 without rounding and a row has 63 rays.
        // From y = 3 with a range of 5 they end at y = -2, below the bumps.
        for (float z = -7.75f; z <= 7.75f; z += 0.25f) origins.emplace_back(x, 3, z);
        // hits is reused from row to row, so the call has to give it one entry per origin, empty
        // for a miss, and leave nothing of the row before.
        world.RaycastEach(origins, Down, 5, LayerMask::Everything, QueryTriggerInteraction::Ignore, hits);
        ASSERT_EQ(hits.size(), origins.size());
        int hitCount = 0;
        for (size_t ray = 0; ray < origins.size(); ++ray) {
            const auto alone =
                world.Raycast(origins[ray], Down, 5, LayerMask::Everything, QueryTriggerInteraction::Ignore);
            // Ends the test on a mismatch, so that the comparisons below never read an empty hit.
            ASSERT_EQ(hits[ray].has_value(), alone.has_value()) << "z " << origins[ray].z;
            if (!alone) continue;
            ++hitCount;
            EXPECT_EQ(hits[ray]->collider, alone->collider) << "z " << origins[ray].z;
            // Compared without a tolerance on purpose: the shared walk must not change a single
            // result.
            EXPECT_EQ(hits[ray]->distance, alone->distance) << "z " << origins[ray].z;
            EXPECT_EQ(hits[ray]->point, alone->point) << "z " << origins[ray].z;
            EXPECT_EQ(hits[ray]->normal, alone->normal) << "z " << origins[ray].z;
        }
        // Guards against a row that agrees because nothing was hit.
        if (x != 45.0f) {
            EXPECT_GT(hitCount, 0) << "the row crosses a mesh";
        }
    }
}

TEST_F(QueryTest, ABoxSlidesAcrossTheTrianglesOfAFlatMeshWithoutCatchingOnTheirEdges) {
    for (bool flipped : {false, true}) {  // either winding: meshes from arrays may face either way
        auto mesh = Testing::DropSceneGround();
        // Swapping the first two indices of a triangle reverses its winding and so the side it
        // faces.
        if (flipped) {
            for (size_t i = 0; i < mesh->triangles.size(); i += 3)
                std::swap(mesh->triangles[i], mesh->triangles[i + 1]);
        }
        GameObject* track = runtime.CreateGameObject("Track");
        track->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        // At 8 m/s for 2 s the sled goes from x = -10 to about 6, over some 16 cells, and stays on
        // the 24 m ground. Half a metre wide to each side of z = 0.3, it also straddles a grid
        // line all the way.
        Rigidbody* sled = DynamicBox("Sled", glm::vec3(-10, 0.5f, 0.3f));
        PhysicsMaterial ice;
        ice.dynamicFriction = 0;
        // The lower friction of the pair counts, so any loss of speed comes from catching on an
        // edge and not from rubbing.
        ice.frictionCombine = PhysicsMaterialCombine::Minimum;
        sled->gameObject().GetComponent<BoxCollider>()->SetMaterial(ice);
        // Lets the sled settle first, so that the landing does not count as a hop or a loss of
        // speed.
        Run(10);
        sled->SetVelocity(glm::vec3(8, 0, 0));
        float slowest = 8;
        float highest = 0;
        for (int step = 0; step < 100; ++step) {
            Run(1);
            // Both extremes are tracked in every step: a brief snag or hop could be over by the
            // last one.
            slowest = std::min(slowest, sled->Velocity().x);
            highest = std::max(highest, sled->transform().Position().y);
        }
        EXPECT_GT(slowest, 7.8f) << flipped;
        EXPECT_LT(highest, 0.52f) << flipped;
        EXPECT_GT(sled->transform().Position().y, 0.45f) << flipped;
        // The next pass lays its own track in the same place, so this one has to go.
        runtime.DestroyImmediate(track);
        runtime.DestroyImmediate(&sled->gameObject());
    }
}

TEST_F(QueryTest, ABrokenMeshCollidesWithNothing) {
    auto mesh = Quad(5);
    // The quad has vertices 0 to 3, so index 7 points past the array. The second collider has no
    // mesh at all. Both have to be left out of the world without failing.
    mesh->triangles = {0, 1, 7};
    runtime.CreateGameObject("Broken")->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    runtime.CreateGameObject("Empty")->AddComponent<MeshCollider>();
    EXPECT_FALSE(world.Raycast(glm::vec3(0, 5, 0), Down));
}

TEST_F(QueryTest, RaysAndOverlapsSeeOnlyTheLayersOfTheirMask) {
    GameObject* ground = Ground();
    ground->SetLayer(runtime.Layers().NameToLayer("GROUND"));
    GameObject* prop = StaticBox("Prop", glm::vec3(0, 1, 0), glm::vec3(1));
    prop->SetLayer(runtime.Layers().NameToLayer("NOTPLAYER"));
    GameObject* hidden = StaticBox("Hidden", glm::vec3(0, 3, 0), glm::vec3(1));
    // The ray meets Hidden first, with its top at y = 3.5, then Prop at 1.5 and the ground at 0.
    // Each mask below uncovers another of them.
    hidden->SetLayer(LayerMask::IgnoreRaycastLayer);
    const uint32_t groundMask = LayerMask::GetMask(runtime.Layers(), {"GROUND"});

    struct Case {
        uint32_t mask;
        GameObject* expected;
    };
    // Layer 5 holds no object here, so that case expects a miss.
    for (Case c : {Case{groundMask, ground}, Case{LayerMask::DefaultRaycastLayers, prop},
                   Case{LayerMask::Everything, hidden}, Case{LayerMask::Of(5), nullptr}}) {
        auto hit = world.Raycast(glm::vec3(0, 10, 0), Down, 100, c.mask);
        EXPECT_EQ(hit ? &hit->collider->gameObject() : nullptr, c.expected) << c.mask;
    }
    // The ground is 10 m below the origin, so a range of 6.4 m ends well above it.
    EXPECT_FALSE(world.Raycast(glm::vec3(0, 10, 0), Down, 6.4f, groundMask)) << "beyond maxDistance";

    // The default mask leaves out the layer of Hidden. The hits come sorted from near to far.
    auto all = world.RaycastAll(glm::vec3(0, 10, 0), Down);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0].collider->gameObject(), prop);
    EXPECT_EQ(&all[1].collider->gameObject(), ground);

    EXPECT_EQ(world.OverlapBox(glm::vec3(0, 1, 0), glm::vec3(2), glm::quat(1, 0, 0, 0), groundMask).size(),
              1u);
    // The size is given as half extents: 2 around y = 1 reaches up to y = 3 and so into Hidden,
    // which starts at 2.5. Unlike the rays, an overlap without a mask includes that object's
    // layer.
    EXPECT_EQ(world.OverlapBox(glm::vec3(0, 1, 0), glm::vec3(2)).size(), 3u);
    EXPECT_TRUE(world.OverlapBox(glm::vec3(0, 6, 0), glm::vec3(1)).empty());
    // Rotated 45 degrees, a box reaches further along its diagonal.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    // Unturned, the box begins at x = 0.6, a gap of 0.1 from Hidden's side at 0.5. Turned, its
    // half diagonal of 0.71 reaches x = 0.39.
    EXPECT_TRUE(world.OverlapBox(glm::vec3(1.1f, 3, 0), glm::vec3(0.5f)).empty());
    auto corner = world.OverlapBox(glm::vec3(1.1f, 3, 0), glm::vec3(0.5f), turned);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(&corner[0]->gameObject(), hidden);
}

TEST_F(QueryTest, TriggersAreHitUnlessTheQuerySaysOtherwise) {
    GameObject* volume = StaticBox("Volume", glm::vec3(0, 1, 0), glm::vec3(1));
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    EXPECT_TRUE(world.Raycast(glm::vec3(0, 10, 0), Down));
    // An explicit choice in the call beats the world's setting in both directions: Ignore while
    // the world hits triggers, Collide while it does not.
    EXPECT_FALSE(world.Raycast(glm::vec3(0, 10, 0), Down, 100, LayerMask::Everything,
                               QueryTriggerInteraction::Ignore));
    world.SetQueriesHitTriggers(false);
    EXPECT_FALSE(world.Raycast(glm::vec3(0, 10, 0), Down));
    EXPECT_TRUE(world.Raycast(glm::vec3(0, 10, 0), Down, 100, LayerMask::Everything,
                              QueryTriggerInteraction::Collide));
}

TEST_F(QueryTest, ASphereCastStopsWhereTheSphereTouches) {
    GameObject* ground = Ground();
    auto hit = world.SphereCast(glm::vec3(1, 5, 0), 0.5f, Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), ground);
    // The distance is how far the centre travels: from y = 5 down to one radius above the ground
    // is 4.5. The point lies on the surface and not at the centre.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // 0.1 m short of the touch.
    EXPECT_FALSE(world.SphereCast(glm::vec3(1, 5, 0), 0.5f, Down, 4.4f));
    // Layer 8 is GROUND, but this slab was left on Default.
    EXPECT_FALSE(world.SphereCast(glm::vec3(1, 5, 0), 0.5f, Down, 10, LayerMask::Of(8)));

    // A body casting from inside its own shape passes over itself when asked to.
    Rigidbody* car = DynamicBox("Car", glm::vec3(1, 3, 0));
    // The car's top is at y = 3.5, so the centre stops at y = 4. No step runs in this test, so the
    // car stays where it was made.
    hit = world.SphereCast(glm::vec3(1, 5, 0), 0.5f, Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, car);
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f);
    // The last argument names the body to pass over. From its centre, a sphere of 0.25 then goes
    // 2.75 m to the ground.
    hit = world.SphereCast(glm::vec3(1, 3, 0), 0.25f, Down, 10, LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction::UseGlobal, car);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), ground);
    EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);
    hit = world.Raycast(glm::vec3(1, 3, 0), Down, 10, LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction::UseGlobal, car);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
    car->SetDetectCollisions(false);  // at once, not only from the next step
    hit = world.Raycast(glm::vec3(1, 5, 0), Down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), ground);
}

TEST_F(QueryTest, StaticSceneryFollowsItsObjectAndLeavesWhenDisabled) {
    GameObject* piece = StaticBox("Piece", glm::vec3(0, 0, 0), glm::vec3(1));
    EXPECT_TRUE(world.Raycast(glm::vec3(0, 10, 0), Down));
    piece->transform().SetPosition(glm::vec3(5, 0, 0));
    // Moving the object reaches the world with the next step, whereas disabling, enabling and
    // destroying below take effect at once.
    Run(1);
    EXPECT_FALSE(world.Raycast(glm::vec3(0, 10, 0), Down));
    EXPECT_TRUE(world.Raycast(glm::vec3(5, 10, 0), Down));
    piece->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(world.Raycast(glm::vec3(5, 10, 0), Down));
    piece->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(world.Raycast(glm::vec3(5, 10, 0), Down));
    runtime.DestroyImmediate(piece);
    EXPECT_FALSE(world.Raycast(glm::vec3(5, 10, 0), Down));
    EXPECT_EQ(world.ColliderCount(), 0u);
}

// Wheels read their suspension travel from these hits: millimetres of error make a parked car shiver.
TEST_F(QueryTest, RaysHitTheFaceOfALargeBoxWhereItIs) {
    // The top face is at y = 0, so the distance has to equal the height the ray starts from. The
    // slab is 400 m wide to show whether precision suffers with the size of the box, and the
    // tolerance is a tenth of a millimetre.
    StaticBox("Slab", glm::vec3(0, -0.5f, 0), glm::vec3(400, 1, 400));
    for (float x : {0.0f, 1.7f, 13.1f}) {
        for (float height : {0.5f, 1.3f}) {
            auto hit = world.Raycast(glm::vec3(x, height, 0.77f), Down, 2.0f);
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << x << ", " << height;
            EXPECT_NEAR(hit->distance, height, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace Engine

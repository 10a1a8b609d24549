/*
 * Casts rays at box and sphere colliders and checks which are hit, at what distance and in what
 * order. The fixture supplies a world, its physics system and a ray from the origin along +z, so
 * most expected distances are a collider's z less its half depth or radius. Tests then vary the
 * layer, rotation, scale and visibility of the colliders and cast again.
 */
#include "engine/input/Physics.h"

#include "engine/core/World.h"
#include "engine/input/Collider.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class Raycasts : public ::testing::Test {
protected:
    World world;
    Physics& physics = world.System<Physics>();
    const Ray forward{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    // Extra arguments go on to the collider's constructor; with none, a box comes out one unit on
    // each side.
    template <class Shape, class... Args>
    Shape& Place(const char* name, const Vector3& position, Args&&... args) {
        GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Shape>(std::forward<Args>(args)...);
    }
};

TEST_F(Raycasts, NearestHitComesFirst) {
    // Placed out of order on purpose, so sorted hits cannot come from creation order. The near
    // faces are at 5 - 0.5 = 4.5, 10 - 1 = 9 and 20 - 0.5 = 19.5.
    Place<BoxCollider>("Far", {0.0f, 0.0f, 20.0f});
    BoxCollider& near = Place<BoxCollider>("Near", {0.0f, 0.0f, 5.0f});
    Place<SphereCollider>("Middle", {0.0f, 0.0f, 10.0f}, 1.0f);

    const auto hit = physics.Raycast(forward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &near);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 4.5f);

    const std::vector<RaycastHit> all = physics.RaycastAll(forward);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FLOAT_EQ(all[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(all[1].distance, 9.0f);
    EXPECT_FLOAT_EQ(all[2].distance, 19.5f);

    EXPECT_EQ(physics.RaycastAll(forward, 9.5f).size(), 2u) << "max distance cuts off farther hits";
}

TEST_F(Raycasts, LayerMaskFiltersByTheObjectsLayer) {
    BoxCollider& table = Place<BoxCollider>("Table", {0.0f, 0.0f, 5.0f});
    BoxCollider& card = Place<BoxCollider>("Card", {0.0f, 0.0f, 8.0f});
    table.GetGameObject().SetLayer(3);
    card.GetGameObject().SetLayer(8);

    EXPECT_EQ(physics.Raycast(forward, Physics::Infinity, LayerBit(8))->collider, &card);
    // Both layers pass the mask, so distance decides and the table at 5 wins over the card at 8.
    EXPECT_EQ(physics.Raycast(forward, Physics::Infinity, LayerBit(3) | LayerBit(8))->collider, &table);
    EXPECT_FALSE(physics.Raycast(forward, Physics::Infinity, LayerBit(0)).has_value());
    // A layer past the mask's bits yields an empty mask, which matches nothing.
    EXPECT_EQ(LayerBit(32), 0u);
}

TEST_F(Raycasts, SphereAndBoxDifferAtTheCorners) {
    // A ray passing 0.45 from both centre lines in x and y: inside the
    // unit box's corner, outside the inscribed sphere (0.45 * sqrt 2 > 0.5).
    const Ray corner{{0.45f, 0.45f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    BoxCollider& box = Place<BoxCollider>("Box", {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(box.Intersect(corner).has_value());
    // The box has to step aside, or it would answer the corner ray in the ball's place.
    box.SetEnabled(false);
    Place<SphereCollider>("Ball", {0.0f, 0.0f, 5.0f}, 0.5f);
    EXPECT_FALSE(physics.Raycast(corner).has_value());
    // Shows that the ball is there to be hit, so the miss above is due to its shape.
    EXPECT_TRUE(physics.Raycast(forward).has_value());
}

TEST_F(Raycasts, CollidersTurnAndScaleWithTheirObject) {
    // Four units long, so it reaches 2 to either side and covers x = 1.5.
    BoxCollider& plank = Place<BoxCollider>("Plank", {0.0f, 0.0f, 10.0f}, Vector3{4.0f, 0.2f, 0.2f});
    const Ray offCentre{{1.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    EXPECT_TRUE(physics.Raycast(offCentre).has_value());
    plank.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_FALSE(physics.Raycast(offCentre).has_value()) << "turned upright, the plank no longer reaches x = 1.5";
    // Scale acts along the plank's own long axis, which now points up: 4 * 0.2 = 0.8, reaching 0.4
    // from the middle. So 0.5 misses and 0.3 hits.
    plank.GetTransform().SetLocalScale({0.2f, 1.0f, 1.0f});  // now 0.8 long, upright
    EXPECT_FALSE(physics.Raycast({{0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}}).has_value());
    EXPECT_TRUE(physics.Raycast({{0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 1.0f}}).has_value());

    SphereCollider& ball = Place<SphereCollider>("Ball", {5.0f, 0.0f, 10.0f}, 0.5f, Vector3{0.0f, 1.0f, 0.0f});
    // The largest axis sets the radius, 0.5 * 3 = 1.5, while the offset centre rises from y = 1 to
    // y = 3. The ray at that height meets the ball at 10 - 1.5 = 8.5.
    ball.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
    EXPECT_FLOAT_EQ(ball.WorldRadius(), 1.5f);
    const auto hit = physics.Raycast({{5.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit.has_value()) << "the centre moved up with the scale";
    EXPECT_EQ(hit->collider, &ball);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-4f);
}

TEST_F(Raycasts, OnlyShownCollidersCount) {
    BoxCollider& box = Place<BoxCollider>("Box", {0.0f, 0.0f, 5.0f});
    box.GetGameObject().SetActive(false);
    EXPECT_FALSE(physics.Raycast(forward).has_value());
    box.GetGameObject().SetActive(true);
    EXPECT_TRUE(physics.Raycast(forward).has_value());
    world.Destroy(box.GetGameObject());
    world.Step();
    EXPECT_FALSE(physics.Raycast(forward).has_value());
}

TEST_F(Raycasts, RayStartingInsideHitsAtOnceAndShapesBehindAreMissed) {
    Place<SphereCollider>("Around", {0.0f, 0.0f, 0.0f}, 2.0f);
    Place<BoxCollider>("Behind", {0.0f, 0.0f, -10.0f});
    const std::vector<RaycastHit> all = physics.RaycastAll(forward);
    ASSERT_EQ(all.size(), 1u);
    // The distance is 0, where the ray starts, and not 2, where it would leave the sphere.
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f);
}

} // namespace
} // namespace Engine

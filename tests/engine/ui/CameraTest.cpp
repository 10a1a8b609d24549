/*
 * Checks how a camera maps between world, viewport and screen, and which camera counts as the main
 * one. The parameterised tests place a camera by screen size, position and rotation, and then test
 * relations that must hold for any such setup: points survive a round trip, and rays run through
 * the points they come from. Two plain tests add fixed numbers for the screen edges and the rules
 * for choosing the main camera. Every test builds its own World, since both the Screen size and
 * the cameras belong to it.
 */
#include "engine/ui/Camera.h"

#include "engine/core/World.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Engine {
namespace {

// Compares each axis on its own, so a failure names the component that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraCase {
    bool orthographic;
    Vector2 screen;
    Vector3 position;
    Vector3 euler;
    // GoogleTest finds this function by argument lookup and uses it to describe the case when a
    // test fails.
    friend void PrintTo(const CameraCase& c, std::ostream* out) {
        *out << (c.orthographic ? "orthographic " : "perspective ") << c.screen.x << "x" << c.screen.y << " turned "
             << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
protected:
    World world;
    // Declared after world because its initialiser creates the object there; members are
    // constructed in order of declaration.
    Camera& camera = world.CreateObject("Main Camera").AddComponent<Camera>();

    void SetUp() override {
        const CameraCase& given = GetParam();
        // The projection depends on the screen's size and aspect ratio, so the size is set before
        // anything is projected.
        world.System<Screen>().SetSize(given.screen);
        camera.SetOrthographic(given.orthographic);
        camera.GetTransform().SetPosition(given.position);
        camera.GetTransform().SetEulerAngles(given.euler);
    }
};

TEST_P(CameraProjection, WorldAndScreenPointsRoundTrip) {
    const Vector3 forward = camera.GetTransform().Forward();
    const Vector3 right = camera.GetTransform().Right();
    const Vector3 up = camera.GetTransform().Up();
    const Vector3 eye = camera.GetTransform().Position();
    // One point on the axis and two off it, at depths 10, 4 and 25, all in front of the camera.
    // The loop variable hides the fixture's world inside the loop.
    for (const Vector3 world : {eye + forward * 10.0f, eye + forward * 4.0f + right * 1.5f - up * 0.7f,
                                eye + forward * 25.0f - right * 3.0f + up * 2.0f}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        // The z of the screen point carries the depth, without which the way back would have no
        // single answer. The margin is wider because the trip through pixel coordinates costs
        // float precision.
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f);
    }
}

TEST_P(CameraProjection, RayThroughTheScreenCentreRunsAlongForward) {
    const Ray ray = camera.ScreenPointToRay(camera.ScreenSize() * 0.5f);
    ExpectNear(ray.direction, camera.GetTransform().Forward());
    const Vector3 target = camera.GetTransform().Position() + camera.GetTransform().Forward() * 12.0f;
    const Vector3 screen = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(screen.x, camera.ScreenSize().x * 0.5f, 1e-2f);
    EXPECT_NEAR(screen.y, camera.ScreenSize().y * 0.5f, 1e-2f);
    // Screen z is the distance along the forward axis in world units, here 12, and not a
    // normalised depth.
    EXPECT_NEAR(screen.z, 12.0f, 1e-3f);
}

TEST_P(CameraProjection, RaysPassThroughThePointsTheyComeFrom) {
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 target = eye + camera.GetTransform().Forward() * 8.0f + camera.GetTransform().Right() * 1.0f;
    const Vector3 screen = camera.WorldToScreenPoint(target);
    // Only x and y are passed on: the ray has to cover every depth behind that pixel, so the
    // target's own depth is not needed.
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // The target lies on the ray: its offset from the origin runs along the direction.
    const Vector3 offset = target - ray.origin;
    ExpectNear(offset.Normalized(), ray.direction, 1e-3f);
}

// Mixes portrait and landscape screens with both projections. One case turns about all three axes,
// and another looks straight down, where a pitch of 90 degrees makes yaw and roll act about the
// same axis.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraProjection,
    ::testing::Values(CameraCase{false, {1125.0f, 2436.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                      CameraCase{false, {1920.0f, 1080.0f}, {2.0f, 14.0f, -9.0f}, {55.0f, 0.0f, 0.0f}},
                      CameraCase{false, {800.0f, 600.0f}, {-3.0f, 1.0f, 4.0f}, {20.0f, 135.0f, 10.0f}},
                      CameraCase{true, {1125.0f, 2436.0f}, {0.0f, 10.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
                      CameraCase{true, {1024.0f, 768.0f}, {5.0f, 5.0f, -5.0f}, {30.0f, -45.0f, 0.0f}}));

TEST(Camera, FrustumEdgesMapToScreenEdges) {
    World world;
    world.System<Screen>().SetSize({1000.0f, 500.0f});
    Camera& camera = world.CreateObject("Main Camera").AddComponent<Camera>();
    camera.SetFieldOfView(90.0f);
    // At depth 10 a 90 degree view is 20 units tall and, at aspect 2, 40 wide.
    const Vector3 topRight = camera.WorldToScreenPoint({20.0f, 10.0f, 10.0f});
    EXPECT_NEAR(topRight.x, 1000.0f, 1e-2f);
    EXPECT_NEAR(topRight.y, 500.0f, 1e-2f);
    // Viewport coordinates run from 0 to 1 with the origin at the bottom left, and z is again the
    // depth, so this is the corner opposite the one above.
    const Vector3 bottomLeft = camera.ViewportToWorldPoint({0.0f, 0.0f, 10.0f});
    ExpectNear(bottomLeft, {-20.0f, -10.0f, 10.0f});

    camera.SetOrthographic(true);
    // The size is half the view's height: 3 units up and, at aspect 2, 6 units to the side reach
    // the corner. The depth of 50 has no influence in this mode.
    camera.SetOrthographicSize(3.0f);
    const Vector3 corner = camera.WorldToScreenPoint({6.0f, 3.0f, 50.0f});
    EXPECT_NEAR(corner.x, 1000.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 500.0f, 1e-2f);
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstShown) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera& first = world.CreateObject("Overlay Camera").AddComponent<Camera>();
    // Without a tagged camera, the one that exists is used.
    EXPECT_EQ(Camera::Main(world), &first);
    GameObject& tagged = world.CreateObject("Main Camera");
    tagged.SetTag("MainCamera");
    Camera& main = tagged.AddComponent<Camera>();
    // The tag wins although this camera was added later.
    EXPECT_EQ(Camera::Main(world), &main);
    // An inactive object is passed over even when tagged, so the choice falls back to the first
    // camera.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(world), &first);
}

} // namespace
} // namespace Engine

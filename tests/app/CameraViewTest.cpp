/*
 * Checks the renderer's view of the world against the engine's own camera, so that things are
 * drawn where the engine says they are. The parameterised tests run once in perspective and once
 * in orthographic, each building its view from a tilted and slightly turned camera. The last test
 * sets up a perspective view by hand to look at near-plane clipping alone.
 */
#include "app/render/CameraView.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

namespace App {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class CameraViewTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        world.System<Engine::Screen>().SetSize(screen);
        camera.SetOrthographic(GetParam());
        camera.SetFieldOfView(40.0f);
        camera.GetTransform().SetPosition({0.5f, 11.0f, -4.0f});
        camera.GetTransform().SetEulerAngles({68.0f, 5.0f, 0.0f});
    }

    Vector2 screen{540.0f, 960.0f};
    Engine::World world;
    // Declared after the world because members are initialised in order and this one creates its
    // object there.
    Engine::Camera& camera = world.CreateObject("Main Camera").AddComponent<Engine::Camera>();
};

TEST_P(CameraViewTest, PlacesPointsWhereTheEngineCameraDoesWithRowsFromTheTop) {
    const CameraView view = CameraView::Of(camera, screen);
    for (const Vector3 point : {Vector3{0, 0, 0}, Vector3{2.5f, 0.3f, 4.0f}, Vector3{-3.0f, 1.2f, -2.0f}}) {
        const Vector3 expected = camera.WorldToScreenPoint(point);
        const Vector2 window = view.WorldToWindow(point);
        EXPECT_NEAR(window.x, expected.x, 0.05f);
        // The engine counts rows from the bottom and the window from the top: 100 of 960 becomes
        // 860.
        EXPECT_NEAR(window.y, screen.y - expected.y, 0.05f);
        EXPECT_NEAR(view.ToEye(point).z, expected.z, 1e-3f);
    }
}

TEST_P(CameraViewTest, OneWorldUnitCoversThePixelsItProjectsTo) {
    const CameraView view = CameraView::Of(camera, screen);
    const Vector3 point{0.0f, 0.0f, 2.0f};
    const Vector3 eye = view.ToEye(point);
    // A unit step along the eye's own up axis, at the same depth.
    const Vector3 above = camera.GetTransform().Position() + camera.GetTransform().Rotation() * (eye + Vector3{0, 1, 0});
    // Rotation and position undo ToEye, so both points share one depth. The upper one has the
    // smaller row, which keeps the difference positive.
    const float measured = view.WorldToWindow(point).y - view.WorldToWindow(above).y;
    EXPECT_NEAR(view.PixelsPerUnit(eye.z), measured, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraViewTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraView, KeepsOnlyThePartInFrontOfTheNearPlane) {
    const CameraView view =
        CameraView::Perspective({0, 0, 0}, Engine::Quaternion::Identity(), 60.0f, 0.5f, {400.0f, 400.0f});
    // The near plane at 0.5 cuts the two edges that run from -2 to 4, so two new corners join the
    // two at depth 4.
    Polygon3 crossing;
    crossing.Add({-1.0f, 0.0f, -2.0f});
    crossing.Add({1.0f, 0.0f, -2.0f});
    crossing.Add({1.0f, 0.0f, 4.0f});
    crossing.Add({-1.0f, 0.0f, 4.0f});
    const Polygon window = view.ProjectClipped(crossing);
    ASSERT_EQ(window.Count(), 4);
    for (const Vector2& point : window) EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));

    Polygon3 behind;
    behind.Add({-1.0f, 0.0f, -3.0f});
    behind.Add({1.0f, 0.0f, -3.0f});
    behind.Add({0.0f, 1.0f, -1.0f});
    EXPECT_EQ(view.ProjectClipped(behind).Count(), 0);
}

} // namespace
} // namespace App

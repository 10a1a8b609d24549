#include "scenes/TableCamera.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "puzzle/TableGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Huedeck {
namespace {

namespace Table = Main::Scripts::GamePlay::TableGeometry;

class TableCameraTest : public ::testing::TestWithParam<Engine::Vector2> {
protected:
    Engine::World world;
};

TEST_P(TableCameraTest, FramesThePlayAreaBetweenTheInterfaceStrips) {
    const Engine::Vector2 screen = GetParam();
    world.System<Engine::Screen>().SetSize(screen);
    Engine::GameObject& object = world.CreateObject("Main Camera");
    const Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    object.AddComponent<TableCamera>();
    const float strip = screen.x / TableCamera::kReferenceWidth;
    const float lowest = TableCamera::kBottomStripUnits * strip / screen.y;
    const float highest = 1.0f - TableCamera::kTopStripUnits * strip / screen.y;
    const float minZ = Table::kPlayAreaMinZ - TableCamera::kPlayMargin;
    const float maxZ = Table::kPlayAreaMaxZ + TableCamera::kPlayMargin;
    const std::array<Engine::Vector3, 4> corners{{{Table::kVisibleMinX, Table::kTableY, minZ},
                                                  {Table::kVisibleMaxX, Table::kTableY, minZ},
                                                  {Table::kVisibleMinX, Table::kTableY, maxZ},
                                                  {Table::kVisibleMaxX, Table::kTableY, maxZ}}};
    bool fillsWidth = false;
    bool fillsBand = false;
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector3 seen = camera.WorldToViewportPoint(corner);
        EXPECT_GE(seen.x, -1e-3f);
        EXPECT_LE(seen.x, 1.0f + 1e-3f);
        // On screens too short for both strips the table keeps half the screen.
        if (highest - lowest >= 0.5f) {
            EXPECT_GE(seen.y, lowest - 1e-3f) << "a card would rest under the power-up strip";
            EXPECT_LE(seen.y, highest + 1e-3f) << "a card would rest under the star panel";
            fillsBand = fillsBand || std::abs(seen.y - lowest) < 1e-3f || std::abs(seen.y - highest) < 1e-3f;
        }
        fillsWidth = fillsWidth || std::abs(seen.x) < 1e-3f || std::abs(seen.x - 1.0f) < 1e-3f;
    }
    // Not framed from further away than needed: the area fills one way.
    if (highest - lowest >= 0.5f) {
        EXPECT_TRUE(fillsWidth || fillsBand);
    }
    // The far edge of the table is at the top of the screen.
    EXPECT_GT(camera.WorldToViewportPoint({0.0f, 0.0f, Table::kVisibleMaxZ}).y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableCameraTest,
                         ::testing::Values(Engine::Vector2{1125.0f, 2436.0f}, Engine::Vector2{1080.0f, 1920.0f},
                                           Engine::Vector2{1536.0f, 2048.0f}, Engine::Vector2{1920.0f, 1080.0f}));

TEST(TableCameraResizeTest, FollowsTheScreenWhenItChanges) {
    Engine::World world;
    Engine::GameObject& object = world.CreateObject("Main Camera");
    object.AddComponent<Engine::Camera>();
    TableCamera& framing = object.AddComponent<TableCamera>();
    const Engine::Vector3 onPhone = object.GetTransform().Position();
    world.System<Engine::Screen>().SetSize({2000.0f, 2000.0f});
    const Engine::Vector3 afterResize = object.GetTransform().Position();
    EXPECT_NE(afterResize, onPhone);
    // The resize framed it exactly as framing on that screen from scratch does.
    framing.Frame();
    EXPECT_EQ(object.GetTransform().Position(), afterResize);
}

} // namespace
} // namespace Huedeck

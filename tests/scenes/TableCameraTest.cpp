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

TEST_P(TableCameraTest, FramesTheVisibleTableOnEveryScreenShape) {
    world.System<Engine::Screen>().SetSize(GetParam());
    Engine::GameObject& object = world.CreateObject("Main Camera");
    const Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    object.AddComponent<TableCamera>();
    const std::array<Engine::Vector3, 4> corners{{{Table::kVisibleMinX, Table::kTableY, Table::kVisibleMinZ},
                                                  {Table::kVisibleMaxX, Table::kTableY, Table::kVisibleMinZ},
                                                  {Table::kVisibleMinX, Table::kTableY, Table::kVisibleMaxZ},
                                                  {Table::kVisibleMaxX, Table::kTableY, Table::kVisibleMaxZ}}};
    float widest = 0.0f;
    float tallest = 0.0f;
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector3 seen = camera.WorldToViewportPoint(corner);
        EXPECT_GE(seen.x, -1e-3f);
        EXPECT_LE(seen.x, 1.0f + 1e-3f);
        EXPECT_GE(seen.y, -1e-3f);
        EXPECT_LE(seen.y, 1.0f + 1e-3f);
        widest = std::max(widest, std::abs(seen.x - 0.5f));
        tallest = std::max(tallest, std::abs(seen.y - 0.5f));
    }
    // The table fills the screen one way: it is not framed from further than needed.
    EXPECT_NEAR(std::max(widest, tallest), 0.5f, 1e-3f);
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
    object.AddComponent<TableCamera>();
    const float portraitHeight = object.GetTransform().Position().y;
    world.System<Engine::Screen>().SetSize({2000.0f, 2000.0f});
    EXPECT_LT(object.GetTransform().Position().y, portraitHeight);
}

} // namespace
} // namespace Huedeck

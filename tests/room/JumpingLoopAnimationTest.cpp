// The decorative hop: it swells, hops and turns, lands back where and as
// large as it was, and does it again after 1.4 times its hop and a breath,
// whatever the game's time scale.
#include "room/JumpingLoopAnimation.h"

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Main::Scripts::Room {
namespace {

TEST(JumpingLoop, SwellsHopsAndLandsWhereItWasThenHopsAgainInRealTime) {
    Engine::World world;
    // Paused game time: the hop runs on real time all the same.
    world.SetTimeScale(0.0f);
    Engine::GameObject& object = world.CreateObject("Decoration");
    object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    object.AddComponent<JumpingLoopAnimation>();
    const auto at = [&] { return object.GetTransform().LocalPosition(); };
    const auto size = [&] { return object.GetTransform().LocalScale().x; };
    world.RunFor(0.2f);
    EXPECT_GT(size(), 2.0f) << "swelling";
    EXPECT_FLOAT_EQ(at().y, 2.0f);
    world.RunFor(0.45f);
    EXPECT_GT(at().y, 2.2f) << "in the air";
    // Landed, as large as before, before the next hop begins.
    bool rested = false;
    bool again = false;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(Engine::FixedStep);
        const bool atRest = std::abs(at().y - 2.0f) < 1e-3f && std::abs(size() - 2.0f) < 1e-3f;
        if (atRest && world.Time().realtimeSinceStartup > 1.0) rested = true;
        if (rested && size() > 2.01f) again = true;
    }
    EXPECT_TRUE(rested);
    EXPECT_TRUE(again) << "the next hop follows";
    EXPECT_FLOAT_EQ(at().x, 1.0f);
    // Hidden in the air, it is back at rest; shown again, it hops again.
    world.RunFor(0.5f);
    object.SetActive(false);
    EXPECT_FLOAT_EQ(at().y, 2.0f);
    EXPECT_FLOAT_EQ(size(), 2.0f);
    object.SetActive(true);
    world.RunFor(0.2f);
    EXPECT_GT(size(), 2.0f);
}

} // namespace
} // namespace Main::Scripts::Room

/*
 * Checks how a component type finds its one shared instance through a static Instance() call.
 * Tests put boards into a world and compare what Instance() returns with the board they expect.
 * The first successful call searches the loaded scenes and remembers the result, so whether
 * Instance() is called before or after a board is made, hidden or destroyed decides what each test
 * proves.
 */
#include "shell/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

namespace Kiln::Utilities {
namespace {

class Board final : public Singleton<Board> {
public:
    int label = 0;
};

// A singleton built on another component base.
class Panel : public Engine::Component {};
// The second template argument replaces the default base, so the singleton here derives from
// Panel.
class ScorePanel final : public Singleton<ScorePanel, Panel> {};

class SingletonTest : public ::testing::Test {
protected:
    Board& Make(int label) {
        Engine::GameObject& object = world.CreateObject("board " + std::to_string(label));
        Board& board = object.AddComponent<Board>();
        board.label = label;
        return board;
    }

    // Instance() takes no world, so a board remembered from an earlier test must not be returned
    // once its world is gone. The tests that begin by expecting null depend on that.
    Engine::World world;
};

TEST_F(SingletonTest, FindsTheInstanceInTheLoadedScenesAndCachesIt) {
    Board& first = Make(1);
    EXPECT_EQ(Board::Instance(), &first);

    // Hidden but alive: the cached one is still the answer, no new search.
    first.GetGameObject().SetActive(false);
    // This board is active while the first is hidden, so a new search would return this one.
    const Board& second = Make(2);
    EXPECT_EQ(Board::Instance(), &first);
    EXPECT_NE(Board::Instance(), &second);
}

TEST_F(SingletonTest, NeverCreatesAnInstance) {
    const std::size_t before = Engine::Object::LiveCount();
    EXPECT_EQ(Board::Instance(), nullptr);
    EXPECT_EQ(Board::Instance(), nullptr);
    EXPECT_EQ(Engine::Object::LiveCount(), before);
}

// A failed search must not be remembered as the answer.
TEST_F(SingletonTest, WhenNoneExistedYetALaterCallFindsTheNewOne) {
    EXPECT_EQ(Board::Instance(), nullptr);
    const Board& board = Make(1);
    EXPECT_EQ(Board::Instance(), &board);
}

// Instance() is first called once all three exist, so the search picks the winner and not the
// cache.
TEST_F(SingletonTest, TheFirstOfSeveralWins) {
    const Board& first = Make(1);
    Make(2);
    Make(3);
    EXPECT_EQ(Board::Instance(), &first);
}

// Covers three ways to be skipped: own object inactive, component disabled, parent inactive. The
// eligible board is made last, so a search ignoring any of these states would return label 1, 2 or
// 3 instead of 4.
TEST_F(SingletonTest, InactiveOrDisabledOnesAreNotFound) {
    Make(1).GetGameObject().SetActive(false);
    Make(2).SetEnabled(false);
    Engine::GameObject& parent = world.CreateObject("hidden parent");
    world.CreateObject("child", &parent.GetTransform()).AddComponent<Board>().label = 3;
    parent.SetActive(false);
    const Board& active = Make(4);
    ASSERT_NE(Board::Instance(), nullptr);
    EXPECT_EQ(Board::Instance()->label, active.label);
}

TEST_F(SingletonTest, LooksAgainOnceTheCachedOneWasDestroyedWithItsScene) {
    world.RegisterScene("Game", [](Engine::World& w) { w.CreateObject("board").AddComponent<Board>().label = 10; });
    world.RegisterScene("Meta", [](Engine::World& w) { w.CreateObject("board").AddComponent<Board>().label = 20; });
    world.RegisterScene("Empty", [](Engine::World&) {});

    world.LoadScene("Game");
    ASSERT_NE(Board::Instance(), nullptr);
    EXPECT_EQ(Board::Instance()->label, 10);
    world.LoadScene("Meta");
    ASSERT_NE(Board::Instance(), nullptr);
    EXPECT_EQ(Board::Instance()->label, 20);
    world.LoadScene("Empty");
    EXPECT_EQ(Board::Instance(), nullptr);
}

TEST_F(SingletonTest, FindsOnesKeptAliveAcrossSceneLoads) {
    world.RegisterScene("Next", [](Engine::World&) {});
    // Instance() is not called before the load, so the later hit comes from a search that covers
    // kept objects.
    Board& kept = Make(1);
    world.DontDestroyOnLoad(kept.GetGameObject());
    world.LoadScene("Next");
    EXPECT_EQ(Board::Instance(), &kept);
}

TEST_F(SingletonTest, EachTypeHasItsOwnCacheAndAnyComponentBase) {
    const Board& board = Make(1);
    const ScorePanel& panel = world.CreateObject("panel").AddComponent<ScorePanel>();
    EXPECT_EQ(Board::Instance(), &board);
    EXPECT_EQ(ScorePanel::Instance(), &panel);
}

} // namespace
} // namespace Kiln::Utilities

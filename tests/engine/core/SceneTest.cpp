/*
 * Exercises the world's scene loading, the transform hierarchy, events, the random source and the
 * fixed-step accumulator, using real objects and no mocks. The scene tests share a fixture whose
 * world knows two scenes. A load started with LoadSceneAsync advances through world.Step(), so
 * those tests step the world before they look at the outcome. The remaining tests build their own
 * small world or a lone object and check results worked out by hand.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Carries no data; it exists so that FindObjectsOfType has something to count.
struct Marker final : Component {};

class SceneTest : public ::testing::Test {
protected:
    // Registering hands over a builder, and the objects appear when the scene is loaded. Each
    // builder makes one object with one Marker, which the marker count in the kept-objects test
    // relies on.
    SceneTest() {
        world.RegisterScene("Splash", [](World& w) { w.CreateObject("splash thing").AddComponent<Marker>(); });
        world.RegisterScene("Game", [](World& w) { w.CreateObject("game thing").AddComponent<Marker>(); });
    }
    World world;
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.LoadScene("Splash");
    auto load = world.LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    load->SetAllowSceneActivation(false);
    // Ten steps with activation held back: progress has to stop at 0.9 and the old scene has to
    // stay whole, however long the wait.
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(world.FindObject("splash thing"), nullptr);

    load->SetAllowSceneActivation(true);
    world.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveScene().Name(), "Game");
    EXPECT_EQ(world.FindObject("splash thing"), nullptr);
    EXPECT_NE(world.FindObject("game thing"), nullptr);
}

TEST_F(SceneTest, SceneLoadedIsRaisedAfterTheNewObjectsExist) {
    std::string seen;
    // The subscription needs a name that lives through the steps, since a listener leaves with its
    // subscription. If the event were never raised, seen would stay empty and the comparison would
    // fail as well.
    Subscription subscription = world.SceneLoaded.Subscribe([&](Scene& scene) {
        seen = scene.Name() + (world.FindObject("game thing") != nullptr ? " with objects" : " empty");
    });
    world.LoadSceneAsync("Game");
    for (int i = 0; i < 5; ++i) world.Step();
    EXPECT_EQ(seen, "Game with objects");
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndStayFindable) {
    world.LoadScene("Splash");
    GameObject& keeper = world.CreateObject("keeper");
    // Refs are tested after the load because a plain reference could not tell whether its object
    // had been destroyed.
    Ref<Marker> kept = &keeper.AddComponent<Marker>();
    GameObject& child = world.CreateObject("keeper child", &keeper.GetTransform());
    Ref<GameObject> keptChild = &child;
    // The child is not named here, yet it has to move to the persistent scene along with its
    // parent.
    world.DontDestroyOnLoad(keeper);

    world.LoadScene("Game");
    world.Step();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(&keptChild->GetScene(), &world.PersistentScene());
    // Three markers were made in all: splash, keeper and game. The splash one goes with its scene,
    // which leaves two.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u) << "the kept marker and the game scene's";
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    LogCapture capture;
    EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains("Nowhere", LogLevel::Error));
}

TEST(Transform, ParentingKeepsOrDropsTheWorldPlacement) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});

    GameObject& kept = world.CreateObject("kept");
    kept.GetTransform().SetPosition({10.0f, 0.0f, 4.0f});
    // Keeping the world placement means solving for new locals. The offset from the parent is (0,
    // 0, 4); undoing the 90 degree turn gives x = -4, and dividing by the scale of 2 gives -2.
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    const Vector3 world1 = kept.GetTransform().Position();
    EXPECT_NEAR(world1.z, 4.0f, 1e-4f);
    EXPECT_NEAR(kept.GetTransform().LocalPosition().x, -2.0f, 1e-4f) << "forward of a y-turned parent is world x";
    EXPECT_NEAR(kept.GetTransform().LossyScale().x, 1.0f, 1e-4f);

    GameObject& local = world.CreateObject("local");
    local.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    // Keeping the locals lets the object jump: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0)
    // and lands at x = 10 + 2 = 12.
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    const Vector3 placed = local.GetTransform().Position();
    EXPECT_NEAR(placed.x, 12.0f, 1e-4f);
    EXPECT_NEAR(placed.z, 0.0f, 1e-4f);
}

TEST(Transform, SiblingOrderAndPathLookup) {
    World world;
    GameObject& root = world.CreateObject("root");
    GameObject& a = world.CreateObject("a", &root.GetTransform());
    GameObject& b = world.CreateObject("b", &root.GetTransform());
    world.CreateObject("leaf", &b.GetTransform());
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    ASSERT_NE(root.GetTransform().Find("b/leaf"), nullptr);
    EXPECT_EQ(root.GetTransform().Find("b/leaf")->GetGameObject().Name(), "leaf");
    EXPECT_EQ(root.GetTransform().Find("a/leaf"), nullptr);
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
    World world;
    LogCapture capture;
    GameObject& root = world.CreateObject("root");
    GameObject& child = world.CreateObject("child", &root.GetTransform());
    // Accepting this would close a loop, and a walk up the parents would never reach a null.
    root.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("descendant", LogLevel::Error));
}

TEST(Event, ListenersLeaveWithTheirSubscription) {
    Event<int> changed;
    int total = 0;
    {
        Subscription first = changed.Subscribe([&](int value) { total += value; });
        changed.Invoke(2);
    }
    changed.Invoke(5);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(changed.ListenerCount(), 0u);
}

TEST(Event, ListenersMayJoinOrLeaveDuringAnInvoke) {
    Event<> raised;
    int calls = 0;
    Subscription late;
    Subscription self;
    Subscription other;
    self = raised.Subscribe([&] {
        ++calls;
        // The listener drops itself and then goes on using its captures, so the event has to keep
        // the running callable alive until it returns.
        self.Reset();
        other.Reset();
        late = raised.Subscribe([&] { calls += 100; });
    });
    other = raised.Subscribe([&] { calls += 10; });
    raised.Invoke();
    EXPECT_EQ(calls, 1) << "a removed listener is not called; a new one waits for the next invoke";
    raised.Invoke();
    EXPECT_EQ(calls, 101);
}

TEST(Event, SubscriptionMayOutliveItsEvent) {
    Subscription subscription;
    {
        Event<> shortLived;
        subscription = shortLived.Subscribe([] {});
        EXPECT_TRUE(subscription.Active());
    }
    EXPECT_FALSE(subscription.Active());
    subscription.Reset();
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        const int value = a.Range(5, 50);
        EXPECT_EQ(value, b.Range(5, 50));
        EXPECT_GE(value, 5);
        EXPECT_LT(value, 50);
    }
    // The integer range excludes its upper bound, so equal bounds leave nothing to pick from and
    // the lower bound comes back.
    EXPECT_EQ(a.Range(3, 3), 3);
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
}

TEST(FixedStepAccumulator, CarriesRemaindersWithoutDrift) {
    FixedStepAccumulator accumulator;
    int steps = 0;
    // One call adds 0.42 of a step, so a call yields 0 or 1: the third reaches 1.26, returns 1 and
    // carries 0.26 onward.
    for (int i = 0; i < 1000; ++i) steps += accumulator.Add(0.007);
    EXPECT_EQ(steps, 420) << "7 s of wall time is 420 steps of 1/60 s";
    // Ten seconds would be 600 steps. The zero on the next call shows that the excess is dropped
    // and not paid out later.
    EXPECT_EQ(accumulator.Add(10.0), 8) << "a long stall runs at most the cap";
    EXPECT_EQ(accumulator.Add(0.0), 0);
}

} // namespace
} // namespace Engine

/*
 * Checks a pool that makes its copies ahead of time and hands them out by tag in a ring, reusing
 * the oldest even if it is still showing. The fixture loads a scene whose pooler holds three coins
 * and two stars, already made as its children when the load returns. Tests spawn by tag and judge
 * the result by identity, active state and the count that each copy's Shown component keeps.
 * PlacementTest adds a transformed parent to check where the Spawn overloads put a copy. A
 * destroyed object is given a world step before the ring is used again.
 */
#include "framework/ObjectPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kiln::Utilities {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Counts how often its copy was shown: once when made, before it is
// hidden in the pool, and again each time it comes out hidden.
class Shown final : public Engine::Component {
public:
    int times = 0;

protected:
    void OnEnable() override { ++times; }
};

// The builder captures the name by value because it runs later, when the string passed in may be
// gone. Each copy it makes carries a Shown counter.
Engine::Prefab Template(const std::string& name) {
    return {name, [name](Engine::World& world) -> GameObject& {
                GameObject& object = world.CreateObject(name);
                object.AddComponent<Shown>();
                return object;
            }};
}

// Rotations and parent transforms go through float arithmetic, so exact equality would be too
// strict. Comparing axis by axis makes a failure name the axis.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    // The pools are filled in inside the builder, so the pooler finds them when the scene comes
    // up. The reference made there is local to the lambda, so the fixture looks the pooler up by
    // type afterwards.
    ObjectPoolerTest() {
        world.RegisterScene("Game", [](Engine::World& w) {
            auto& made = w.CreateObject("Pooler").AddComponent<ObjectPooler>();
            made.pools = {{"Coin", Template("coin"), 3}, {"Star", Template("star"), 2}};
        });
        world.LoadScene("Game");
        pooler = world.FindObjectOfType<ObjectPooler>();
    }

    // Declared before the world, so it is already in place when the constructor loads the scene.
    Engine::LogCapture log;
    Engine::World world;
    ObjectPooler* pooler = nullptr;
};

// Children follow the order of the pools, then of the copies: indices 0 to 2 are coins, 3 and 4
// are stars. The count is asserted first because the loop uses each index on the list of names
// too.
TEST_F(ObjectPoolerTest, MakesTheScenesPoolsAsHiddenChildrenAtCreation) {
    ASSERT_NE(pooler, nullptr);
    const Transform& holder = pooler->GetTransform();
    ASSERT_EQ(holder.ChildCount(), 5);
    const std::vector<std::string> names = {"coin", "coin", "coin", "star", "star"};
    for (int i = 0; i < holder.ChildCount(); ++i) {
        const GameObject& copy = holder.GetChild(i)->GetGameObject();
        EXPECT_EQ(copy.Name(), names[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(copy.ActiveSelf());
    }
}

// Three coins serve four requests, so the ring gives children 0, 1, 2 and then 0 again, although
// nobody has hidden it.
TEST_F(ObjectPoolerTest, HandsOutTheOldestCopyEvenWhileItStillShows) {
    const Transform& holder = pooler->GetTransform();
    std::vector<GameObject*> spawned;
    for (int i = 0; i < 4; ++i) spawned.push_back(pooler->Spawn("Coin", Vector3::Zero()));

    EXPECT_EQ(spawned[0], &holder.GetChild(0)->GetGameObject());
    EXPECT_EQ(spawned[1], &holder.GetChild(1)->GetGameObject());
    EXPECT_EQ(spawned[2], &holder.GetChild(2)->GetGameObject());
    EXPECT_EQ(spawned[3], spawned[0]) << "the fourth request gets the first copy back";
    EXPECT_TRUE(spawned[3]->ActiveSelf());
    // One showing from its making and one from the first request. The fourth request finds it
    // active, so OnEnable does not run again.
    EXPECT_EQ(spawned[0]->GetComponent<Shown>()->times, 2) << "it was never hidden, so not shown again";

    // A caller hides its copy when the effect ends; it is shown anew when its turn comes.
    spawned[1]->SetActive(false);
    // Child 1 is next in the ring. It was shown when made, at the second request and now, which
    // gives 3.
    EXPECT_EQ(pooler->Spawn("Coin", Vector3::Zero()), spawned[1]);
    EXPECT_TRUE(spawned[1]->ActiveSelf());
    EXPECT_EQ(spawned[1]->GetComponent<Shown>()->times, 3);
}

// With two stars, the spawn in the middle uses up the other one and the third request comes back
// to the first. Spawn sets the placement but leaves the scale of 2 from the earlier use, so a
// caller that changes such state has to reset it.
TEST_F(ObjectPoolerTest, ACopyKeepsWhatItsLastUseLeft) {
    GameObject* copy = pooler->Spawn("Star", Vector3(1.0f, 2.0f, 3.0f));
    copy->GetTransform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    copy->SetActive(false);
    pooler->Spawn("Star", Vector3::Zero());
    ASSERT_EQ(pooler->Spawn("Star", Vector3(5.0f, 0.0f, 0.0f)), copy);
    ExpectNear(copy->GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(ObjectPoolerTest, AnUnknownTagGetsNothingAndCreatesNothing) {
    Transform& parent = world.CreateObject("parent").GetTransform();
    // Read after the parent is made, so the parent does not count as something the failed spawns
    // created.
    const std::size_t live = Engine::Object::LiveCount();
    EXPECT_EQ(pooler->Spawn("Gem", Vector3::Zero()), nullptr);
    EXPECT_EQ(pooler->Spawn("Gem", Vector3::Zero(), Quaternion::Identity()), nullptr);
    EXPECT_EQ(pooler->Spawn("Gem", parent), nullptr);
    EXPECT_EQ(pooler->Spawn("Gem", Vector3::Zero(), parent), nullptr);
    EXPECT_EQ(pooler->Spawn("Gem", Vector3::Zero(), Quaternion::Identity(), parent), nullptr);
    EXPECT_EQ(Engine::Object::LiveCount(), live);
}

TEST_F(ObjectPoolerTest, ATagRegisteredTwiceKeepsTheFirstPoolAndWarnsOnce) {
    // Drops what was logged during loading, so the count below covers this call alone.
    log.Clear();
    pooler->AddToPool("Coin", Template("gem"), 4);
    EXPECT_EQ(log.Count("Pooler: \"Coin\" Tag has already exists! Skipped."), 1);
    EXPECT_EQ(pooler->GetTransform().ChildCount(), 5) << "no copies of the second template";
    // Four requests go once round the three coins and wrap, so a "gem" anywhere in the ring would
    // show.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pooler->Spawn("Coin", Vector3::Zero())->Name(), "coin");
}

// A pool of two gives two different copies and then the first again. The copies are named after
// the template, not the tag.
TEST_F(ObjectPoolerTest, PoolsAddedAtRunTimeServeLikeTheScenesOnes) {
    pooler->AddToPool("Energy", Template("minus one"), 2);
    GameObject* first = pooler->Spawn("Energy", Vector3::Zero());
    GameObject* second = pooler->Spawn("Energy", Vector3::Zero());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Name(), "minus one");
    EXPECT_EQ(pooler->Spawn("Energy", Vector3::Zero()), first);
}

// A size of zero, a negative size and a missing template all end alike: no child is added to the
// scene's five, and spawning by that tag gives null.
TEST_F(ObjectPoolerTest, PoolsThatCannotHoldCopiesHandOutNothing) {
    pooler->AddToPool("Empty", Template("none"), 0);
    pooler->AddToPool("Negative", Template("none"), -3);
    pooler->AddToPool("NoTemplate", Engine::Prefab{}, 3);
    EXPECT_EQ(pooler->GetTransform().ChildCount(), 5);
    for (const char* tag : {"Empty", "Negative", "NoTemplate"}) EXPECT_EQ(pooler->Spawn(tag, Vector3::Zero()), nullptr) << tag;
}

// The ring was children 0, 1, 2. With 0 destroyed the requests give 1, 2 and then 1 again, so a
// dead copy is neither handed out nor answered with null.
TEST_F(ObjectPoolerTest, ACopyDestroyedByItsUserLeavesTheRing) {
    GameObject* first = pooler->Spawn("Coin", Vector3::Zero());
    world.Destroy(*first);
    world.Step();
    GameObject* second = pooler->Spawn("Coin", Vector3::Zero());
    GameObject* third = pooler->Spawn("Coin", Vector3::Zero());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, third);
    EXPECT_EQ(pooler->Spawn("Coin", Vector3::Zero()), second) << "the ring is two copies now";
}

// A parent turned, moved and scaled, so every placement rule shows.
class PlacementTest : public ObjectPoolerTest {
protected:
    // The turn makes the parent's forward differ from the world's, and the offset and scale make
    // local and world positions differ. World (1, 2, 3) lies at (-9, 2, 3) from this parent before
    // turn and scale are undone, so mixing up the two spaces fails the checks.
    PlacementTest() {
        parent.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        parent.SetRotation(Quaternion::Euler(Vector3(0.0f, 90.0f, 0.0f)));
        parent.SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    }
    // The base class has finished loading the scene by the time this runs, so the world is ready
    // for another object.
    Transform& parent = world.CreateObject("parent").GetTransform();
    const Vector3 position{1.0f, 2.0f, 3.0f};
    const Quaternion rotation = Quaternion::Euler(Vector3(0.0f, 0.0f, 45.0f));
};

TEST_F(PlacementTest, AtAPositionKeepsTheCopyUnderThePooler) {
    Transform& placed = pooler->Spawn("Coin", position)->GetTransform();
    ExpectNear(placed.Position(), position);
    EXPECT_EQ(placed.Parent(), &pooler->GetTransform());
}

TEST_F(PlacementTest, AtAPositionAndRotation) {
    Transform& placed = pooler->Spawn("Coin", position, rotation)->GetTransform();
    ExpectNear(placed.Position(), position);
    // Forward alone would miss a turn about its own axis; forward and up together fix the whole
    // orientation.
    ExpectNear(placed.Forward(), rotation * Vector3::Forward());
    ExpectNear(placed.Up(), rotation * Vector3::Up());
}

// With no position given, the copy lands on the parent's origin, at world (10, 0, 0), and takes
// over its facing.
TEST_F(PlacementTest, UnderAParentSitsAtItsOriginFacingItsForward) {
    Transform& placed = pooler->Spawn("Coin", parent)->GetTransform();
    EXPECT_EQ(placed.Parent(), &parent);
    ExpectNear(placed.LocalPosition(), Vector3::Zero());
    ExpectNear(placed.Position(), parent.Position());
    ExpectNear(placed.Forward(), parent.Forward());
}

// The position is read as a world position even though the copy hangs under the parent; only the
// facing comes from the parent.
TEST_F(PlacementTest, AtAPositionUnderAParentKeepsThePositionAndFacesTheParentsForward) {
    Transform& placed = pooler->Spawn("Coin", position, parent)->GetTransform();
    EXPECT_EQ(placed.Parent(), &parent);
    ExpectNear(placed.Position(), position);
    ExpectNear(placed.Forward(), parent.Forward());
}

// Both values are in world space, so the parent's turn, offset and scale must not show in the
// result.
TEST_F(PlacementTest, AtAPositionAndRotationUnderAParentKeepsBoth) {
    Transform& placed = pooler->Spawn("Coin", position, rotation, parent)->GetTransform();
    EXPECT_EQ(placed.Parent(), &parent);
    ExpectNear(placed.Position(), position);
    ExpectNear(placed.Forward(), rotation * Vector3::Forward());
    ExpectNear(placed.Up(), rotation * Vector3::Up());
}

} // namespace
} // namespace Kiln::Utilities

// Transforms keep their world placement between changes. Whatever changes
// (a local value, a world value, the parent, a transform higher up), every
// transform below must read what the parent chain gives, exactly as if it
// had been worked out afresh.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The starting values stand for the space above a root. Scale has to begin at one because it is
// multiplied down the chain; position and rotation rely on their types' defaults being zero and no
// turn.
struct Fresh {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

// The world placement from the locals up the chain, with nothing kept.
Fresh FromTheChain(const Transform& transform) {
    // Collected from the transform up to its root, then walked backwards, because a link can be
    // placed only once everything above it is known.
    std::vector<const Transform*> chain;
    for (const Transform* at = &transform; at != nullptr; at = at->Parent()) chain.push_back(at);
    Fresh placed;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& link = **it;
        // Position comes first, while rotation and scale still describe the links above; otherwise
        // a link's own turn and scale would bend its own offset. For the fixture's card, (0.5, 0,
        // 1) doubles to (1, 0, 2), turns by 30 degrees to about (1.87, 0, 1.23) and lands near
        // (2.87, 2, 4.23).
        placed.position = placed.position + placed.rotation * Vector3::Scale(placed.scale, link.LocalPosition());
        placed.rotation = placed.rotation * link.LocalRotation();
        // Scales multiply axis by axis without regard to the turns between links, and LossyScale
        // is held to the same definition.
        placed.scale = Vector3::Scale(placed.scale, link.LocalScale());
    }
    return placed;
}

void ExpectPlacedByTheChain(const Transform& transform, const std::string& where) {
    const Fresh fresh = FromTheChain(transform);
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    EXPECT_NEAR(position.x, fresh.position.x, 1e-4f) << where;
    EXPECT_NEAR(position.y, fresh.position.y, 1e-4f) << where;
    EXPECT_NEAR(position.z, fresh.position.z, 1e-4f) << where;
    // The dot of two unit quaternions is 1 when they match. The negated quaternion is the same
    // turn but gives -1 and fails here, so the sign has to agree too. The tolerance is loose in
    // angle: a dot of 0.9999 is still about 1.6 degrees apart.
    EXPECT_NEAR(Quaternion::Dot(rotation, fresh.rotation), 1.0f, 1e-4f) << where;
    EXPECT_NEAR(scale.x, fresh.scale.x, 1e-4f) << where;
    EXPECT_NEAR(scale.y, fresh.scale.y, 1e-4f) << where;
    EXPECT_NEAR(scale.z, fresh.scale.z, 1e-4f) << where;
}

// A deck, a card on it and a pip on the card, each read once so that all
// three keep a placement before the change.
class KeptPlacement : public ::testing::Test {
protected:
    KeptPlacement() {
        deck.SetPosition({1.0f, 2.0f, 3.0f});
        deck.SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
        deck.SetLocalScale({2.0f, 2.0f, 2.0f});
        card.SetLocalPosition({0.5f, 0.0f, 1.0f});
        card.SetLocalRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f));
        pip.SetLocalPosition({0.0f, 0.25f, 0.0f});
        ReadAll();
    }
    // Reads for the side effect alone. A transform that was never read may have nothing stored,
    // and then a change that failed to reach it would go unnoticed.
    void ReadAll() {
        for (const Transform* transform : {&deck, &card, &pip, &table}) {
            static_cast<void>(transform->Position());
            static_cast<void>(transform->Rotation());
            static_cast<void>(transform->LossyScale());
        }
    }
    void ExpectAllPlacedByTheChain(const std::string& change) {
        ExpectPlacedByTheChain(deck, change + ", the deck");
        ExpectPlacedByTheChain(card, change + ", the card");
        ExpectPlacedByTheChain(pip, change + ", the pip");
        ExpectPlacedByTheChain(table, change + ", the table");
    }

    // The order of these members matters: the world has to exist before its objects, and a parent
    // before the child that names it. The table stands apart from the chain as a second parent to
    // move the card to.
    World world;
    Transform& table = world.CreateObject("table").GetTransform();
    Transform& deck = world.CreateObject("deck").GetTransform();
    Transform& card = world.CreateObject("card", &deck).GetTransform();
    Transform& pip = world.CreateObject("pip", &card).GetTransform();
};

// The transforms are passed in because the cases are built before any fixture exists, so a case
// cannot capture them.
struct ChangeCase {
    const char* name;
    std::function<void(Transform& table, Transform& deck, Transform& card, Transform& pip)> change;

    // GoogleTest finds this by argument lookup and prints the name on failure; without it the case
    // would be shown as raw bytes.
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
};

class Changes : public KeptPlacement, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(Changes, ReachEveryTransformBelow) {
    GetParam().change(table, deck, card, pip);
    ExpectAllPlacedByTheChain(GetParam().name);
    // And a second change after the first was read.
    ReadAll();
    // Many cases build on the current value, so the second run is a real change: the deck's x goes
    // from 1 to 2 to 3. The two reparenting cases switch instead, first to the table and then to
    // no parent at all.
    GetParam().change(table, deck, card, pip);
    ExpectAllPlacedByTheChain(std::string(GetParam().name) + " twice");
}

// The cases touch the root, the middle and the leaf, through local and world setters, and then the
// parent links themselves. The last argument turns a case's name into the test's name, so names
// have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Transform, Changes,
    ::testing::Values(
        ChangeCase{"RootLocalPosition", [](Transform&, Transform& d, Transform&, Transform&) { d.SetLocalPosition(d.LocalPosition() + Vector3{1, 0, 0}); }},
        ChangeCase{"RootRotation", [](Transform&, Transform& d, Transform&, Transform&) { d.SetRotation(d.Rotation() * Quaternion::Euler(0, 45, 0)); }},
        ChangeCase{"RootEulerAngles", [](Transform&, Transform& d, Transform&, Transform&) { d.SetLocalEulerAngles({0, 0, 20}); }},
        ChangeCase{"RootScale", [](Transform&, Transform& d, Transform&, Transform&) { d.SetLocalScale({1, 3, 0.5f}); }},
        ChangeCase{"MiddleLocalRotation", [](Transform&, Transform&, Transform& c, Transform&) { c.SetLocalRotation(c.LocalRotation() * Quaternion::Euler(0, 0, 15)); }},
        ChangeCase{"MiddleWorldPosition", [](Transform&, Transform&, Transform& c, Transform&) { c.SetPosition(c.Position() + Vector3{0, 1, 0}); }},
        ChangeCase{"LeafWorldRotation", [](Transform&, Transform&, Transform&, Transform& p) { p.SetEulerAngles({0, 90, 0}); }},
        ChangeCase{"LeafForward", [](Transform&, Transform&, Transform&, Transform& p) { p.SetForward({1, 0, 1}); }},
        ChangeCase{"ReparentKeepingTheWorldPlacement", [](Transform& t, Transform&, Transform& c, Transform&) { c.SetParent(c.Parent() == &t ? nullptr : &t, true); }},
        ChangeCase{"ReparentKeepingTheLocalPlacement", [](Transform& t, Transform&, Transform& c, Transform&) { c.SetParent(c.Parent() == &t ? nullptr : &t, false); }},
        ChangeCase{"NewParentMovesAfterwards", [](Transform& t, Transform&, Transform& c, Transform&) {
            c.SetParent(&t, false);
            // The pip is two levels below the table, so the move has to pass through the newly
            // attached card to reach it.
            t.SetLocalPosition(t.LocalPosition() + Vector3{0, 0, 2});
        }},
        ChangeCase{"OldParentMovesAfterwards", [](Transform& t, Transform& d, Transform& c, Transform&) {
            c.SetParent(&t, true);
            // The deck is no longer above the card, so its move must leave the card and pip where
            // the table's chain puts them.
            d.SetLocalPosition(d.LocalPosition() + Vector3{5, 0, 0});
        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptPlacement, WorldValuesSetUnderAParentReadBackAsSet) {
    pip.SetPosition({4.0f, 5.0f, 6.0f});
    // Set after the position and checked together with it, so turning the pip must not shift it.
    pip.SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    const Vector3 position = pip.Position();
    EXPECT_NEAR(position.x, 4.0f, 1e-4f);
    EXPECT_NEAR(position.y, 5.0f, 1e-4f);
    EXPECT_NEAR(position.z, 6.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Dot(pip.Rotation(), Quaternion::Euler(0.0f, 0.0f, 30.0f)), 1.0f, 1e-4f);
    // Moving the card carries the pip with it.
    card.SetLocalPosition(card.LocalPosition() + Vector3{0.0f, 1.0f, 0.0f});
    // The deck turns about y and the card about its own x, but the card's offset is measured in
    // the deck's space, so y stays vertical: 5 + 1 * 2 = 7.
    EXPECT_NEAR(pip.Position().y, 5.0f + 2.0f, 1e-4f) << "one unit of the card is two of the world under the deck's scale";
}

TEST_F(KeptPlacement, ChildrenMadeAndDestroyedUnderAKeptParent) {
    Transform& badge = world.CreateObject("badge", &pip).GetTransform();
    badge.SetLocalPosition({1.0f, 0.0f, 0.0f});
    ExpectPlacedByTheChain(badge, "a child made under a kept parent");
    world.Destroy(card.GetGameObject());
    // The step carries the destruction out. After it the test reads the deck alone, since the
    // card's reference no longer has an object behind it.
    world.Step();
    ExpectPlacedByTheChain(deck, "the deck after its card went");
    // Changing the deck passes the news to its children, so a card still listed there would be
    // reached after its destruction.
    deck.SetLocalPosition({0.0f, 0.0f, 0.0f});
    ExpectPlacedByTheChain(deck, "the deck moved after its card went");
}

} // namespace
} // namespace Engine

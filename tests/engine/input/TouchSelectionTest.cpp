/*
 * Drives the finger selection with simulated taps and checks both the resulting list and the order
 * of its notifications. A tap on a card goes through the input queue, and the facility then
 * updates its list and raises selected, deselected or tapped-nothing events. The fixture writes
 * these events to a journal, so a test can compare a whole sequence instead of single calls. Each
 * tap has to settle before the list or the journal is read.
 */
#include "engine/input/TouchSelection.h"

#include "InputFixture.h"

namespace Engine {
namespace {

class Selection : public InputScene {
protected:
    TouchSelection& selection = world.CreateObject("SelectByFinger").AddComponent<TouchSelection>();
    GameObject& left = Card("Left", {-2.0f, 0.0f, 10.0f});
    GameObject& right = Card("Right", {2.0f, 0.0f, 10.0f});
    std::vector<std::string> journal;

    // The facility and both cards are member initialisers, so they exist before these listeners
    // attach. The listeners capture this and write to the journal, which therefore has to live as
    // long as the fixture does.
    void SetUp() override {
        subscriptions.push_back(selection.Selected.Subscribe(
            [this](Selectable& s) { journal.push_back("selected " + s.GetGameObject().Name()); }));
        subscriptions.push_back(selection.Deselected.Subscribe(
            [this](Selectable& s) { journal.push_back("deselected " + s.GetGameObject().Name()); }));
        subscriptions.push_back(selection.TappedNothing.Subscribe([this] { journal.push_back("nothing"); }));
    }

    // Asserting on the result keeps a tap that found no screen point from passing as a tap that
    // selected nothing. A failed ASSERT leaves this helper only; the calling test runs on.
    void TapOn(const GameObject& object) {
        ASSERT_TRUE(input.TapObject(object));
        Settle();
    }
    std::vector<GameObject*> Selected() {
        std::vector<GameObject*> objects;
        for (const Ref<Selectable>& entry : selection.SelectedObjects()) objects.push_back(&entry->GetGameObject());
        return objects;
    }
};

TEST_F(Selection, TapsSelectInOrderAndReportEachSelection) {
    TapOn(right);
    TapOn(left);
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&right, &left}));
    EXPECT_EQ(journal, (std::vector<std::string>{"selected Right", "selected Left"}));
}

TEST_F(Selection, TappedObjectIsInTheListBeforeListenersHear) {
    std::size_t seen = 0;
    // The listener reads the count during the event itself, so a value of 1 proves that the object
    // was added before the event was raised.
    const Subscription counting = selection.Selected.Subscribe([this, &seen](Selectable&) { seen = selection.SelectedCount(); });
    TapOn(left);
    EXPECT_EQ(seen, 1u);
}

TEST_F(Selection, SecondTapOnASelectedObjectReportsItAgainWithoutAddingIt) {
    TapOn(left);
    TapOn(right);
    TapOn(left);
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&left, &right}));
    EXPECT_EQ(journal, (std::vector<std::string>{"selected Left", "selected Right", "selected Left"}));
}

TEST_F(Selection, ThirdTapIsAcceptedSoListenersCanRefuseIt) {
    GameObject& third = Card("Third", {0.0f, 3.0f, 10.0f});
    const Subscription refusing = selection.Selected.Subscribe([this](Selectable& s) {
        // The facility sets no limit of two itself. The third tap brings the count to 3, the
        // listener takes that object out again from inside the event, and the first two stay in
        // their order.
        if (selection.SelectedCount() > 2) selection.Deselect(s);
    });
    TapOn(left);
    TapOn(right);
    TapOn(third);
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&left, &right}));
    EXPECT_EQ(journal.back(), "deselected Third");
}

TEST_F(Selection, DeselectOneOrAll) {
    TapOn(left);
    TapOn(right);
    journal.clear();
    selection.Deselect(*left.GetComponent<Selectable>());
    // Deselecting an object that is no longer selected does nothing, so the journal holds a single
    // entry for these two calls.
    selection.Deselect(*left.GetComponent<Selectable>());
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&right}));
    TapOn(left);
    // Left was tapped again after Right, so the list is now Right, Left, and the deselections are
    // reported in that order.
    selection.DeselectAll();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"deselected Left", "selected Left", "deselected Right", "deselected Left"}));
}

TEST_F(Selection, TappingEmptyTableOrNothingReportsNothing) {
    GameObject& table = world.CreateObject("Table");
    table.GetTransform().SetPosition({0.0f, -3.0f, 12.0f});
    table.AddComponent<BoxCollider>(Vector3{20.0f, 1.0f, 1.0f});
    TapOn(left);
    TapOn(table);
    // The table has a collider but no Selectable, and this point near the screen's edge meets no
    // card. Both taps report nothing, and Left stays selected.
    Tap({5.0f, screen.Height() - 5.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"selected Left", "nothing", "nothing"}));
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&left})) << "the facility leaves the selection to its listener";
}

TEST_F(Selection, ColliderOnAChildSelectsTheMarkedParent) {
    GameObject& deckCard = world.CreateObject("DeckCard");
    deckCard.AddComponent<Selectable>();
    GameObject& mesh = world.CreateObject("Mesh", &deckCard.GetTransform());
    mesh.GetTransform().SetPosition({0.0f, 3.0f, 10.0f});
    mesh.AddComponent<BoxCollider>();
    // The tap hits the child's collider, but the list must hold the parent that carries the
    // Selectable.
    TapOn(mesh);
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&deckCard}));
}

TEST_F(Selection, DisabledFacilityIgnoresTapsButStillDeselects) {
    TapOn(left);
    selection.SetEnabled(false);
    TapOn(right);
    Tap({5.0f, 5.0f});
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&left}));
    // Disabling stops taps from being handled, yet direct calls still change the list and notify
    // listeners.
    selection.DeselectAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"selected Left", "deselected Left"}));

    selection.SetEnabled(true);
    TapOn(right);
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&right}));
}

TEST_F(Selection, DisabledMarkerCountsAsNothing) {
    left.GetComponent<Selectable>()->SetEnabled(false);
    TapOn(left);
    EXPECT_EQ(journal, (std::vector<std::string>{"nothing"}));
}

TEST_F(Selection, InterfaceAboveTheCardTakesTheTap) {
    Panel("Banner", {2000.0f, 400.0f});
    TapOn(left);
    EXPECT_TRUE(journal.empty()) << "neither selection nor nothing: the interface had the tap";
}

TEST_F(Selection, DraggingAcrossACardIsNoTap) {
    const auto from = input.ScreenPointOf(left);
    ASSERT_TRUE(from.has_value());
    input.DragFromTo(*from, *from + Vector2{200.0f, 0.0f});
    Settle();
    EXPECT_TRUE(journal.empty());
}

TEST_F(Selection, DestroyedObjectsLeaveTheSelection) {
    TapOn(left);
    TapOn(right);
    world.Destroy(left);
    // The step lets the destruction take effect before the list is read.
    world.Step();
    EXPECT_EQ(Selected(), (std::vector<GameObject*>{&right}));
    selection.DeselectAll();
    EXPECT_EQ(journal.back(), "deselected Right");
}

} // namespace
} // namespace Engine

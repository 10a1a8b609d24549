#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The world walks only the components still to start and those whose type
// declares a step, reading flags kept beside its list. These scenarios pin
// the order of calls that walk must keep whichever components it skips.

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// Logs its start and steps; a scenario may hang an action on either.
class Actor : public Component {
public:
    Actor(Journal& journal, std::string label) : log(journal), name(std::move(label)) {}
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Start() override {
        log.push_back(name + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        log.push_back(name + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { log.push_back(name + ".LateUpdate"); }

    Journal& log;
    std::string name;
};

// Adds to its base's Update and calls it.
class Extended final : public Actor {
public:
    using Actor::Actor;

protected:
    void Update() override {
        Actor::Update();
        log.push_back(name + ".Extra");
    }
};

// Declares no step of its own: it has its base's.
class Inherits final : public Actor {
public:
    using Actor::Actor;
};

// Steps the world cannot see from outside the class.
class Private final : public Component {
public:
    explicit Private(Journal& journal) : log(journal) {}

private:
    void Update() override { log.push_back("p.Update"); }
    void LateUpdate() override { log.push_back("p.LateUpdate"); }
    Journal& log;
};

// Starts, and has no step at all.
class StartOnly final : public Component {
public:
    explicit StartOnly(Journal& journal) : log(journal) {}

protected:
    void Start() override { log.push_back("s.Start"); }

private:
    Journal& log;
};

Actor& AddActor(World& world, Journal& journal, const std::string& name) {
    return world.CreateObject(name).AddComponent<Actor>(journal, name);
}

// An object made inactive before its actor is added: it wakes when first shown.
Actor& AddHiddenActor(World& world, Journal& journal, const std::string& name) {
    GameObject& object = world.CreateObject(name);
    object.SetActive(false);
    return object.AddComponent<Actor>(journal, name);
}

TEST(FrameWalk, StepsRunInCreationOrderWhicheverClassDeclaresThem) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    AddActor(world, journal, "a");
    world.CreateObject("s").AddComponent<StartOnly>(journal);
    world.CreateObject("b").AddComponent<Extended>(journal, "b");
    world.CreateObject("c").AddComponent<Inherits>(journal, "c");
    world.CreateObject("p").AddComponent<Private>(journal);

    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "s.Start", "b.Start", "c.Start",                       //
                                "a.Update", "b.Update", "b.Extra", "c.Update", "p.Update",        //
                                "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "p.LateUpdate"}));
}

TEST(FrameWalk, HiddenComponentsStartInTheFrameTheyAreFirstShownInCreationOrder) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    Actor& a = AddHiddenActor(world, journal, "a");
    AddActor(world, journal, "b");
    Actor& c = AddHiddenActor(world, journal, "c");
    world.Step();
    EXPECT_EQ(journal, (Journal{"b.Start", "b.Update", "b.LateUpdate"}));

    journal.clear();
    c.GetGameObject().SetActive(true);
    a.GetGameObject().SetActive(true);
    AddActor(world, journal, "d");
    world.Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "c.Start", "d.Start", "a.Update", "b.Update", "c.Update", "d.Update",  //
                                "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST(FrameWalk, AStartThatShowsOthersStartsThoseAheadOfItNowAndThoseBehindNextFrame) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    Actor& behind = AddHiddenActor(world, journal, "behind");
    Actor& shower = AddActor(world, journal, "shower");
    Actor& ahead = AddHiddenActor(world, journal, "ahead");
    shower.onStart = [&behind, &ahead] {
        behind.GetGameObject().SetActive(true);
        ahead.GetGameObject().SetActive(true);
    };

    world.Step();
    EXPECT_EQ(journal, (Journal{"shower.Start", "ahead.Start", "shower.Update", "ahead.Update",  //
                                "shower.LateUpdate", "ahead.LateUpdate"}))
        << "a component shown too late for this frame's start waits for its start before updating";

    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"behind.Start", "behind.Update", "shower.Update", "ahead.Update",  //
                                "behind.LateUpdate", "shower.LateUpdate", "ahead.LateUpdate"}));
}

TEST(FrameWalk, ComponentsAddedDuringStartWaitForTheNextFrame) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    Actor& spawner = AddActor(world, journal, "spawner");
    spawner.onStart = [&world, &journal] { AddActor(world, journal, "late"); };

    world.Step();
    EXPECT_EQ(journal, (Journal{"spawner.Start", "spawner.Update", "spawner.LateUpdate"}));
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate", "late.LateUpdate"}));
}

TEST(FrameWalk, ComponentsHiddenOrDestroyedEarlierInTheFrameAreSkipped) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    Actor& first = AddActor(world, journal, "first");
    AddActor(world, journal, "keeps");
    Actor& destroyed = AddActor(world, journal, "destroyed");
    Actor& hidden = AddActor(world, journal, "hidden");
    Actor& unstarted = AddActor(world, journal, "unstarted");
    Actor& never = AddActor(world, journal, "never");
    world.Destroy(never);
    first.onStart = [&world, &unstarted] { world.Destroy(unstarted); };
    first.onUpdate = [&world, &destroyed, &hidden] {
        world.Destroy(destroyed);
        hidden.GetGameObject().SetActive(false);
    };

    world.Step();
    EXPECT_EQ(journal, (Journal{"first.Start", "keeps.Start", "destroyed.Start", "hidden.Start",  //
                                "first.Update", "keeps.Update", "first.LateUpdate", "keeps.LateUpdate"}));
}

TEST(FrameWalk, TheWalkKeepsItsOrderOnceDestroyedComponentsAreSwept) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    Actor& a = AddActor(world, journal, "a");
    Actor& b = AddActor(world, journal, "b");
    AddActor(world, journal, "c");
    Actor& d = AddHiddenActor(world, journal, "d");
    world.Step();
    world.Destroy(b.GetGameObject());
    world.Step();

    journal.clear();
    d.GetGameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(journal, (Journal{"d.Start", "a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));

    world.Destroy(a.GetGameObject());
    world.Step();
    journal.clear();
    AddActor(world, journal, "e");
    world.Step();
    EXPECT_EQ(journal, (Journal{"e.Start", "c.Update", "d.Update", "e.Update", "c.LateUpdate", "d.LateUpdate", "e.LateUpdate"}));
}

TEST(FrameWalk, ASceneLoadedFromAnUpdateEndsTheOldSceneForTheRestOfTheFrame) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    world.RegisterScene("next", [&journal](World& built) { AddActor(built, journal, "next"); });
    Actor& loader = AddActor(world, journal, "loader");
    world.DontDestroyOnLoad(loader.GetGameObject());
    AddActor(world, journal, "old");
    Actor& keeper = AddActor(world, journal, "keeper");
    world.DontDestroyOnLoad(keeper.GetGameObject());
    world.Step();

    journal.clear();
    bool load = true;
    loader.onUpdate = [&world, &load] {
        if (!load) return;
        load = false;
        world.LoadScene("next");
    };
    world.Step();
    EXPECT_EQ(journal, (Journal{"loader.Update", "keeper.Update", "loader.LateUpdate", "keeper.LateUpdate"}));

    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"next.Start", "loader.Update", "keeper.Update", "next.Update",  //
                                "loader.LateUpdate", "keeper.LateUpdate", "next.LateUpdate"}));
}

} // namespace
} // namespace Engine

/*
 * Checks when the lifecycle calls of a component happen and in what order, by having a recorder
 * append each call to a journal that is then compared as a whole. Waking, showing and hiding are
 * logged at once, starts and updates during a world step, and destruction at the end of one. Tests
 * therefore look at the journal both before and after stepping. The rest covers references to
 * destroyed objects, delayed destruction and lookup by type.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Records every lifecycle call into a shared journal.
class Recorder final : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = "r") : log(journal), name(std::move(label)) {}
    // A builder can set this only after AddComponent has returned. Awake copies it to seenInAwake,
    // so that field tells whether Awake ran before or after the builder's assignment, and -1 means
    // it has not run.
    int setByBuilder = 0;
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = setByBuilder; log.push_back(name + ".Awake"); }
    void OnEnable() override { log.push_back(name + ".OnEnable"); }
    void Start() override { log.push_back(name + ".Start"); }
    void Update() override { log.push_back(name + ".Update"); }
    void LateUpdate() override { log.push_back(name + ".LateUpdate"); }
    void OnDisable() override { log.push_back(name + ".OnDisable"); }
    void OnDestroy() override { log.push_back(name + ".OnDestroy"); }

private:
    // Held by reference, so several recorders can write into one journal and the order between
    // their calls is kept.
    std::vector<std::string>& log;
    std::string name;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, RunsCreationShownStartUpdateHiddenDestroyedInOrder) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    GameObject& object = world.CreateObject("thing");
    object.AddComponent<Recorder>(journal);
    // The object is active, so both calls are made while the component is being added, before any
    // step.
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));

    world.Step();
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));

    journal.clear();
    // The step taken while hidden logs nothing. Once shown again the recorder goes straight on to
    // Update, because Start runs only once in its life.
    object.SetActive(false);
    world.Step();
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(journal, (Journal{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));

    journal.clear();
    world.Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // The object still gets its full updates in this frame; hiding and destroying follow after
    // LateUpdate.
    world.Step();
    EXPECT_EQ(journal, (Journal{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsWakeOnlyWhenFirstShown) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.GetTransform());
    // Hidden before the recorder is added, so Awake is held back although the child itself is set
    // active.
    parent.SetActive(false);
    child.AddComponent<Recorder>(journal);
    world.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Showing the parent wakes the child at once, without a step; Start is left for the next
    // frame.
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
}

TEST(Lifecycle, ConstructionBatchLetsBuildersSetFieldsBeforeAwake) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    world.RegisterPrefab({"card", [&journal](World& w) -> GameObject& {
                              GameObject& object = w.CreateObject("card");
                              // The field is assigned after AddComponent returns, so the 7 seen in
                              // Awake proves that Instantiate holds Awake back until then. An
                              // object created directly is woken inside AddComponent.
                              object.AddComponent<Recorder>(journal).setByBuilder = 7;
                              return object;
                          }});
    GameObject& clone = world.Instantiate(*world.FindPrefab("card"), {1.0f, 2.0f, 3.0f}, Quaternion::Identity());
    EXPECT_EQ(clone.GetComponent<Recorder>()->seenInAwake, 7);
    EXPECT_EQ(clone.GetTransform().Position(), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable"}));
}

TEST(Lifecycle, ReferencesReadEmptyOnceTheObjectIsDestroyed) {
    Journal journal;
    World world;
    GameObject& object = world.CreateObject("gone");
    Ref<Recorder> component = &object.AddComponent<Recorder>(journal);
    Ref<GameObject> reference = &object;
    world.Destroy(object);
    EXPECT_TRUE(reference) << "still there until the end of the frame";
    world.Step();
    // Both the reference to the object and the one to its component turn empty, though only the
    // object was passed to Destroy.
    EXPECT_FALSE(reference);
    EXPECT_FALSE(component);
    // A fresh object may reuse the slot; the old reference must stay empty.
    GameObject& fresh = world.CreateObject("fresh");
    EXPECT_FALSE(reference);
    EXPECT_EQ(Ref<GameObject>(&fresh).Get(), &fresh);
}

TEST(Lifecycle, DestroyingAParentDestroysChildrenAndHidesAllBeforeDestroying) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.GetTransform());
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    Ref<GameObject> childRef = &child;
    // Drops the Awake and OnEnable lines written while the objects were being built.
    journal.clear();
    world.Destroy(parent);
    world.Step();
    // The step logs starts and updates before it destroys anything. Taking those lines out leaves
    // only the order of the teardown to compare.
    journal.erase(std::remove_if(journal.begin(), journal.end(),
                                 [](const std::string& line) { return line.find("Update") != std::string::npos ||
                                                                      line.find("Start") != std::string::npos; }),
                  journal.end());
    // Parent and child are both hidden before either is destroyed, so no OnDestroy here runs while
    // the other object is still enabled.
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST(Lifecycle, DelayedDestructionWaitsGameTime) {
    World world;
    Ref<GameObject> object = &world.CreateObject("timed");
    world.Destroy(*object, 0.5f);
    // The checks at 0.45 s and 0.55 s lie on either side of the delay, several frames apart, so
    // the result does not hang on the exact frame.
    world.RunFor(0.45f);
    EXPECT_TRUE(object);
    world.RunFor(0.1f);
    EXPECT_FALSE(object);
}

TEST(Lifecycle, ComponentsCreatedDuringUpdateStartNextFrame) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    struct Spawner final : Component {
        explicit Spawner(Journal& j) : log(j) {}
        Journal& log;
        bool spawned = false;
        void Update() override {
            // Without this flag each step would spawn another recorder and the second comparison
            // would not match.
            if (spawned) return;
            spawned = true;
            GetWorld().CreateObject("late").AddComponent<Recorder>(log, "late");
        }
    };
    world.CreateObject("spawner").AddComponent<Spawner>(journal);
    world.Step();
    // Created in the middle of a frame, the recorder wakes at once but gets no Start, Update or
    // LateUpdate before the next step.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, FindObjectsOfTypeReturnsActiveComponentsInCreationOrder) {
    Journal journal;  // outlives the world, which logs while it shuts down
    World world;
    auto& first = world.CreateObject("a").AddComponent<Recorder>(journal, "a");
    GameObject& hidden = world.CreateObject("b");
    hidden.AddComponent<Recorder>(journal, "b");
    hidden.SetActive(false);
    auto& third = world.CreateObject("c").AddComponent<Recorder>(journal, "c");
    // The hidden recorder is left out and the other two keep the order in which they were created.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&first, &third}));
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &first);
    // Passing true counts inactive components as well, which brings the hidden one back.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 3u);
}

} // namespace
} // namespace Engine

/*
 * Runs the frame loop and controls when components wake, start, update and die. New components
 * wait in addedThisFrame until RunStarts gives each a slot in updateList; walkStates runs parallel
 * to that list, and unstarted, updaters and lateUpdaters hold slot numbers into it. Destroying a
 * component only nulls its slot, and SweepUpdateList closes the gaps outside any walk, so slots
 * stay put while they are walked. Destroy requests queue until EndFrame drains them, whereas
 * unloading a scene destroys its objects at once. Scenes own the objects; the update list holds
 * plain pointers, which must be removed before a component is freed.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Each new world saves the old value in previousCurrent and takes its place.
World* currentWorld = nullptr;

// What the start and update walks filter on, kept beside each entry of the
// update list (World::walkStates).
constexpr std::uint8_t kShown = 1U << 0U;
constexpr std::uint8_t kStarted = 1U << 1U;
constexpr std::uint8_t kLeaving = 1U << 2U;  // destroy was asked, or it left the list
// A component runs when shown and started are set and leaving is not: 1 + 2 = 3 passes, while a
// leaving one gives 7 and fails.
constexpr std::uint8_t kRunsMask = kShown | kStarted | kLeaving;
constexpr std::uint8_t kRuns = kShown | kStarted;

std::uint8_t WalkStateOf(bool shown, bool started, bool leaving) {
    const unsigned state = (shown ? kShown : 0U) | (started ? kStarted : 0U) | (leaving ? kLeaving : 0U);
    return static_cast<std::uint8_t>(state);
}

// Marks a walk of the update list as under way for as long as it lives.
class WalkScope {
public:
    // The destructor clears the flag instead of restoring an earlier value, so walks must not
    // nest.
    explicit WalkScope(bool& flag) : walking(flag) { walking = true; }
    ~WalkScope() { walking = false; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    bool& walking;
};
} // namespace

World::World()
    : routines(clock),
      activeScene(std::make_unique<Scene>("Untitled")),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      previousCurrent(currentWorld) {
    currentWorld = this;
}

World::~World() {
    // Scenes go first, while routines and systems still exist: DestroyNow stops routines, and
    // OnDestroy handlers may still reach a system.
    UnloadScene(*activeScene);
    UnloadScene(*persistentScene);
    routines.StopAll();
    systems.clear();
    systemsByType.clear();
    if (currentWorld == this) currentWorld = previousCurrent;
}

World* World::Current() noexcept { return currentWorld; }

void World::Step(float unscaledDeltaTime) {
    // A negative step counts as zero, so time does not run backwards. A step of 0.02 at time scale
    // 0.5 adds 0.01 to game time and 0.02 to unscaled time.
    const float step = std::max(0.0f, unscaledDeltaTime);
    clock.unscaledDeltaTime = step;
    clock.deltaTime = step * timeScale;
    clock.timeScale = timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += step;
    clock.realtimeSinceStartup += step;
    ++clock.frameCount;

    TickSystems(FramePhase::Input);
    // Comes before the updates, so a shown component can get Start and its first Update in the
    // same frame.
    RunStarts();
    RunUpdates(false);
    routines.ResumeReady();
    TickSystems(FramePhase::Tweens);
    RunUpdates(true);
    EndFrame();
}

void World::RunFor(float seconds, float step) {
    // Rounded to the nearest whole frame, so a quotient just under 10 still gives 10 frames; 1
    // second in steps of 0.3 gives 3.
    const auto frames = static_cast<long>(std::lround(seconds / step));
    for (long i = 0; i < frames; ++i) Step(step);
}

void World::SetTimeScale(float scale) {
    // Zero freezes game time while unscaled time goes on. The clock's deltaTime follows only at
    // the next Step.
    timeScale = std::max(0.0f, scale);
    clock.timeScale = timeScale;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->GetGameObject().GetScene() : *activeScene;
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    // Taken before ownership passes to the scene; moving the unique_ptr leaves the object at its
    // address.
    GameObject& created = *object;
    scene.Adopt(std::move(object));
    if (parent != nullptr) {
        // Linked directly, as a new object is in no sibling list yet and has no world placement to
        // keep.
        created.transform.parent = parent;
        parent->children.push_back(&created.transform);
    } else {
        scene.roots.push_back(&created.transform);
    }
    return created;
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // Due on the scaled clock, so the delay stands still at time scale 0. Asked at time 5 with
        // a delay of 2, it falls due in the first EndFrame at time 7 or later.
        delayedDestroys.push_back({&object, clock.time + delaySeconds});
        return;
    }
    MarkForDestruction(object);
}

void World::Destroy(Component& component) {
    if (component.destroyRequested) return;
    // Set at once so that the walks skip the component for the rest of the frame and a repeated
    // request queues nothing.
    component.destroyRequested = true;
    NoteWalkState(component);
    componentDestroyQueue.emplace_back(&component);
}

void World::MarkForDestruction(GameObject& object) {
    if (object.destroyRequested) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Only the objects are flagged, not their components, which go on updating until EndFrame. The
    // top object alone is queued, because DestroyNow collects the subtree again.
    for (GameObject* member : subtree) member->destroyRequested = true;
    destroyQueue.emplace_back(&object);
}

// Lists each object ahead of its descendants; DestroyNow depends on this when it releases in
// reverse.
void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform.children) CollectSubtree(child->GetGameObject(), out);
}

void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Flagged up front, so a handler that calls Destroy without a delay on a member of this
    // subtree queues nothing.
    for (GameObject* member : subtree) member->destroyRequested = true;
    // Hidden first, all of them, then destroyed: no OnDestroy sees a
    // sibling that still runs.
    for (GameObject* member : subtree) {
        for (auto& component : member->components) component->Hide();
    }
    for (GameObject* member : subtree) {
        for (auto& component : member->components) {
            component->destroyRequested = true;
            NoteWalkState(*component);
            // A component that was never awakened gets no OnDestroy.
            if (component->awakened) component->OnDestroy();
            routines.StopAllOwnedBy(component.get());
        }
    }
    // Must run while the parent pointer is still set, since SiblingList picks the list by it.
    // Links inside the subtree are left alone, as they go with it.
    std::erase(object.transform.SiblingList(), &object.transform);
    object.transform.parent = nullptr;
    object.transform.MarkWorldStale();
    // Children first, so that no object outlives the parent it points at.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* member = *it;
        for (auto& component : member->components) {
            LeaveUpdateList(*component);
        }
        // The object is freed at the end of each pass, after its components have left the update
        // list.
        const std::unique_ptr<GameObject> released = member->scene->Release(*member);
    }
}

void World::DestroyComponentNow(Component& component) {
    component.destroyRequested = true;
    NoteWalkState(component);
    component.Hide();
    if (component.awakened) component.OnDestroy();
    routines.StopAllOwnedBy(&component);
    // Must precede the erase below, which frees the component while the update list would still
    // point at it.
    LeaveUpdateList(component);
    auto& owned = component.owner->components;
    std::erase_if(owned, [&component](const std::unique_ptr<Component>& entry) { return entry.get() == &component; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Acts on the top of the tree, so a call on a child carries its whole tree over.
    GameObject& root = object.transform.Root().GetGameObject();
    if (&root.GetScene() == persistentScene.get()) return;
    // Done before the move, while root.scene still names the old scene.
    std::erase(root.scene->roots, &root.transform);
    MoveToScene(root, *persistentScene);
    persistentScene->roots.push_back(&root.transform);
}

void World::MoveToScene(GameObject& object, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) target.Adopt(member->scene->Release(*member));
}

void World::RegisterPrefab(Prefab prefab) {
    // Copied because the prefab itself is moved on the next line. Registering a name again
    // replaces the earlier prefab.
    std::string name = prefab.name;
    prefabs[std::move(name)] = std::move(prefab);
}

const Prefab* World::FindPrefab(const std::string& name) const {
    const auto found = prefabs.find(name);
    return found == prefabs.end() ? nullptr : &found->second;
}

GameObject& World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // Lives until the return, so Awake finds the clone already parented and placed. Inside an
    // outer batch, waking waits for that one to end.
    const ConstructionBatch batch(*this);
    GameObject& clone = prefab.build(*this);
    if (parent != nullptr) clone.transform.SetParent(parent, false);
    // World space even under a parent; SetPosition converts it to local.
    clone.transform.SetPosition(position);
    clone.transform.SetRotation(rotation);
    return clone;
}

GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    const ConstructionBatch batch(*this);
    GameObject& clone = prefab.build(*this);
    if (parent != nullptr) clone.transform.SetParent(parent, false);
    return clone;
}

World::ConstructionBatch::ConstructionBatch(World& owner) : world(owner) { ++world.constructionDepth; }

World::ConstructionBatch::~ConstructionBatch() {
    // Only the outermost batch wakes anything: a prefab cloned inside a scene builder takes the
    // depth from 2 to 1 and leaves its components waiting.
    if (--world.constructionDepth > 0) return;
    // Index loop: components created here may add more, which wake at once.
    std::vector<Ref<Component>> waiting;
    // An Awake below may clone a prefab, whose own batch refills awaitingAwake; the swap keeps
    // that list apart from the one walked here.
    waiting.swap(world.awaitingAwake);
    for (const Ref<Component>& reference : waiting) {
        Component* component = reference.Get();
        if (component == nullptr || component->destroyRequested) continue;
        // Components on inactive objects are passed over and not queued again here.
        if (!component->owner->ActiveInHierarchy()) continue;
        component->RunAwake();
        component->Show();
    }
}

void World::Register(Component& component) {
    component.creationSerial = nextCreationSerial++;
    // Kept out of updateList, which may be under a walk, until the next RunStarts.
    addedThisFrame.push_back(&component);
}

void World::Awaken(Component& component) {
    if (constructionDepth > 0) {
        awaitingAwake.emplace_back(&component);
        return;
    }
    if (!component.owner->ActiveInHierarchy()) return;
    component.RunAwake();
    component.Show();
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders[name] = std::move(builder); }

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered and cannot be loaded");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name);
    sceneLoads.push_back(operation);
    return operation;
}

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered and cannot be loaded");
        return;
    }
    ActivateScene(name);
    // Does nothing when called from inside a walk; EndFrame then closes the gaps.
    SweepUpdateList();
}

void World::AdvanceSceneLoads() {
    if (sceneLoads.empty()) return;
    // Loads advance one at a time in request order, so one that may not activate yet holds back
    // those behind it.
    SceneLoadOperation& operation = *sceneLoads.front();
    if (operation.progress < 0.9f) {
        // Loading takes a couple of frames, as a real background load would.
        operation.progress = std::min(0.9f, operation.progress + 0.45f);
        return;
    }
    if (!operation.allowActivation) return;
    // Shares ownership before the erase, since the caller may have dropped its pointer and the
    // name is still needed.
    const std::shared_ptr<SceneLoadOperation> finished = sceneLoads.front();
    sceneLoads.erase(sceneLoads.begin());
    ActivateScene(finished->sceneName);
    finished->progress = 1.0f;
    finished->done = true;
}

void World::ActivateScene(const std::string& name) {
    UnloadScene(*activeScene);
    activeScene = std::make_unique<Scene>(name);
    {
        // The inner scope ends the batch before SceneLoaded is raised, so listeners find the
        // objects awake unless an outer batch is open.
        const ConstructionBatch batch(*this);
        sceneBuilders.at(name)(*this);
    }
    SceneLoaded.Invoke(*activeScene);
}

void World::UnloadScene(Scene& scene) {
    // Copied because each DestroyNow removes its root from scene.roots.
    const std::vector<Transform*> roots = scene.roots;
    for (Transform* root : roots) DestroyNow(root->GetGameObject());
}

void World::JoinUpdateList() {
    for (Component* component : addedThisFrame) {
        const auto slot = static_cast<std::uint32_t>(updateList.size());
        component->updateSlot = slot;
        updateList.push_back(component);
        walkStates.push_back(0);
        // Needs the list entry and updateSlot in place, as it checks one against the other.
        NoteWalkState(*component);
        unstarted.push_back(slot);
        if (component->declaresUpdate) updaters.push_back(slot);
        if (component->declaresLateUpdate) lateUpdaters.push_back(slot);
    }
    addedThisFrame.clear();
}

void World::NoteWalkState(const Component& component) {
    const std::size_t slot = component.updateSlot;
    // A component still in addedThisFrame, or one that has left with slot SIZE_MAX, has no entry
    // to write; joining copies its state later.
    if (slot >= updateList.size() || updateList[slot] != &component) return;
    walkStates[slot] = WalkStateOf(component.shown, component.started, component.destroyRequested);
}

void World::RunStarts() {
    // Components added during a Start join next frame's walk, not this one.
    JoinUpdateList();
    const WalkScope walk(walkingUpdateList);
    std::size_t kept = 0;
    const std::size_t count = unstarted.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = unstarted[i];
        const std::uint8_t state = walkStates[slot];
        if ((state & kLeaving) != 0) continue;
        // A hidden component starts on the first frame it is shown.
        if ((state & kShown) == 0) {
            // Hidden ones are packed to the front for the next frame. With slots 4, 7 and 9 and
            // only 7 hidden, 4 and 9 start and the list shrinks to 7.
            unstarted[kept++] = slot;
            continue;
        }
        Component* component = updateList[slot];
        // Set before the call, because Start may hide the component and NoteWalkState then copies
        // this flag.
        component->started = true;
        walkStates[slot] = state | kStarted;
        component->Start();
    }
    unstarted.resize(kept);
}

void World::RunUpdates(bool late) {
    const WalkScope walk(walkingUpdateList);
    // These slots hold for the whole walk: joining happens only in RunStarts, and a sweep is
    // refused while walkingUpdateList is set.
    const std::vector<std::uint32_t>& phase = late ? lateUpdaters : updaters;
    const std::size_t count = phase.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = phase[i];
        // Read at each step: an earlier component's step may hide or destroy this one.
        if ((walkStates[slot] & kRunsMask) != kRuns) continue;
        // Not null here, as LeaveUpdateList sets kLeaving whenever it nulls an entry, and the test
        // above rejects that.
        Component* component = updateList[slot];
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
    }
}

void World::EndFrame() {
    routines.ResumeEndOfFrame();
    for (auto& delayed : delayedDestroys) {
        if (delayed.atTime > clock.time) continue;
        // Goes into destroyQueue, so the object is destroyed by the loop below in this same frame.
        if (GameObject* object = delayed.object.Get()) MarkForDestruction(*object);
        delayed.object.Reset();
    }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& delayed) { return !delayed.object; });
    // Destroying may ask for more destruction (OnDestroy handlers): drain.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Ref<GameObject>> objects;
        // Swapped out because handlers may add to the queue while this batch is walked.
        objects.swap(destroyQueue);
        for (const auto& reference : objects) {
            // Gives null when the object already went with an earlier entry's subtree.
            if (GameObject* object = reference.Get()) DestroyNow(*object);
        }
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue);
        for (const auto& reference : components) {
            if (Component* component = reference.Get()) DestroyComponentNow(*component);
        }
    }
    AdvanceSceneLoads();
    // Last, so that gaps left by a scene change are closed in the same pass.
    SweepUpdateList();
}

void World::LeaveUpdateList(Component& component) {
    const std::size_t slot = component.updateSlot;
    if (slot < updateList.size() && updateList[slot] == &component) {
        updateList[slot] = nullptr;
        walkStates[slot] = kLeaving;
        updateListHasGaps = true;
    }
    component.updateSlot = SIZE_MAX;
    // A component destroyed before it joined is still waiting here and would otherwise be joined
    // after being freed.
    std::erase(addedThisFrame, &component);
}

void World::SweepUpdateList() {
    // Most frames destroy nothing; the list of thousands is then left as it is.
    if (!updateListHasGaps || walkingUpdateList) return;
    updateListHasGaps = false;
    // Slot numbers change below, so the three slot lists are rebuilt from nothing.
    unstarted.clear();
    updaters.clear();
    lateUpdaters.clear();
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* component = updateList[i];
        if (component == nullptr) continue;
        // Packing in place works because kept never exceeds i. For A, null, C, the last moves from
        // slot 2 to 1 and both arrays shrink to 2.
        updateList[kept] = component;
        walkStates[kept] = walkStates[i];
        component->updateSlot = kept;
        if (!component->started) unstarted.push_back(kept);
        if (component->declaresUpdate) updaters.push_back(kept);
        if (component->declaresLateUpdate) lateUpdaters.push_back(kept);
        ++kept;
    }
    updateList.resize(kept);
    walkStates.resize(kept);
}

GameObject* World::FindObject(const std::string& name) const {
    std::vector<const Transform*> stack;
    for (const Scene* scene : {activeScene.get(), persistentScene.get()}) {
        // Pushed in reverse so that siblings pop in their own order. The persistent scene is
        // pushed last and therefore searched first.
        for (auto it = scene->roots.rbegin(); it != scene->roots.rend(); ++it) stack.push_back(*it);
    }
    while (!stack.empty()) {
        const Transform* at = stack.back();
        stack.pop_back();
        GameObject& object = at->GetGameObject();
        // Skips the whole subtree, as its children are not pushed.
        if (!object.activeSelf) continue;
        if (object.name == name && !object.destroyRequested) return &object;
        for (auto it = at->children.rbegin(); it != at->children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void World::ForEachComponent(const std::function<void(Component&)>& visit) const {
    for (Component* component : updateList) {
        if (component != nullptr && !component->destroyRequested) visit(*component);
    }
    // Includes components that have not joined yet; coming after the joined ones, they keep
    // creation order.
    for (Component* component : addedThisFrame) {
        if (!component->destroyRequested) visit(*component);
    }
}

void World::NotifyFocus(bool hasFocus) {
    ForEachComponent([hasFocus](Component& component) {
        if (component.shown) component.OnApplicationFocus(hasFocus);
    });
}

void World::NotifyPause(bool paused) {
    ForEachComponent([paused](Component& component) {
        if (component.shown) component.OnApplicationPause(paused);
    });
}

void World::NotifyQuit() {
    ForEachComponent([](Component& component) {
        if (component.shown) component.OnApplicationQuit();
    });
}

void World::AddSystem(std::type_index type, FramePhase phase, std::unique_ptr<FrameSystem> system) {
    // A plain pointer taken before the move; the systems vector owns the object, whose address
    // stays the same as the vector grows.
    systemsByType[type] = system.get();
    systems.emplace_back(phase, std::move(system));
}

void World::TickSystems(FramePhase phase) {
    // Fixed before the loop, so a system added during a tick waits for the next pass of its phase.
    // Indexing stays valid if that addition reallocates the vector.
    const std::size_t count = systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (systems[i].first == phase) systems[i].second->Tick(*this);
    }
}

} // namespace Engine

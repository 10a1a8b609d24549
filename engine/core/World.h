#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class World;

// A template: a builder that makes an object (with children and
// components) on demand. Cloning runs the builder and places the result.
struct Prefab {
    std::string name;
    std::function<GameObject&(World&)> build;
    [[nodiscard]] bool Valid() const { return static_cast<bool>(build); }
};

using SceneBuilder = std::function<void(World&)>;

// An asynchronous scene load. Its progress rises to 0.9 while the scene
// loads and stops there until activation is allowed; then, at the end of a
// frame, the old scene is replaced and IsDone turns true.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string scene) : sceneName(std::move(scene)) {}
    [[nodiscard]] float Progress() const noexcept { return progress; }
    [[nodiscard]] bool IsDone() const noexcept { return done; }
    [[nodiscard]] bool AllowSceneActivation() const noexcept { return allowActivation; }
    void SetAllowSceneActivation(bool allow) noexcept { allowActivation = allow; }
    [[nodiscard]] const std::string& SceneName() const noexcept { return sceneName; }

private:
    friend class World;
    std::string sceneName;
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
};

// A part of the engine run at a fixed point of every frame (input, tweens).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Tick(World& world) = 0;
};

enum class FramePhase { Input, Tweens };

// The running game: clock, scenes, objects, the frame loop and its systems.
// One frame runs clock, input, start, update, routines, tweens, late update
// and end of frame, in that order. Constructing a World makes it current.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world made most recently and still alive, or nullptr.
    [[nodiscard]] static World* Current() noexcept;

    // Runs one frame with the given unscaled step.
    void Step(float unscaledDeltaTime = FixedStep);
    // Runs frames until the given unscaled seconds have passed.
    void RunFor(float seconds, float step = FixedStep);

    [[nodiscard]] const FrameTime& Time() const noexcept { return clock; }
    void SetTimeScale(float scale);
    [[nodiscard]] int TargetFrameRate() const noexcept { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    [[nodiscard]] Engine::Random& Random() noexcept { return random; }
    [[nodiscard]] RoutineScheduler& Routines() noexcept { return routines; }

    // Objects. New objects join the active scene at its root, or the parent.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object (and its children) for destruction at the end of
    // this frame, or after the delay in seconds of game time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    // Keeps a root object alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Templates. Cloning runs as one construction batch: every component is
    // created and shown only once the whole clone exists.
    void RegisterPrefab(Prefab prefab);
    [[nodiscard]] const Prefab* FindPrefab(const std::string& name) const;
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Holds back Awake and OnEnable of components added while it lives, then
    // runs them in creation order; lets builders set fields first.
    class ConstructionBatch {
    public:
        explicit ConstructionBatch(World& owner);
        ~ConstructionBatch();
        ConstructionBatch(const ConstructionBatch&) = delete;
        ConstructionBatch& operator=(const ConstructionBatch&) = delete;

    private:
        World& world;
    };

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const { return sceneBuilders.contains(name); }
    // Starts loading a registered scene; the operation reports its progress.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene now (start-up and tests).
    void LoadScene(const std::string& name);
    [[nodiscard]] Scene& ActiveScene() noexcept { return *activeScene; }
    [[nodiscard]] Scene& PersistentScene() noexcept { return *persistentScene; }
    // Raised after a scene was activated and its objects created and shown.
    Event<Scene&> SceneLoaded;

    // The first active, enabled component of type T in the loaded scenes, in creation order.
    template <class T>
    [[nodiscard]] T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachComponent([&found](Component& component) {
            if (found == nullptr && component.IsActiveAndEnabled()) found = dynamic_cast<T*>(&component);
        });
        return found;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachComponent([&found, includeInactive](Component& component) {
            if (!includeInactive && !component.IsActiveAndEnabled()) return;
            if (auto* match = dynamic_cast<T*>(&component)) found.push_back(match);
        });
        return found;
    }
    // The first active object with this name in the loaded scenes, or nullptr.
    [[nodiscard]] GameObject* FindObject(const std::string& name) const;

    // Application notifications, passed to every shown component.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void NotifyQuit();

    // Systems: engine parts ticked at a fixed phase of the frame. System<T>()
    // creates T (constructed from World&) on first use; T names its phase
    // as a static member `phase`.
    template <class T>
    T& System() {
        if (auto* existing = FindSystem<T>()) return *existing;
        auto created = std::make_unique<T>(*this);
        T& system = *created;
        AddSystem(std::type_index(typeid(T)), T::phase, std::move(created));
        return system;
    }
    template <class T>
    [[nodiscard]] T* FindSystem() const {
        const auto found = systemsByType.find(std::type_index(typeid(T)));
        return found == systemsByType.end() ? nullptr : static_cast<T*>(found->second);
    }

    // State the game keeps for as long as this world runs (tunables, the
    // level gate's events, pools): T is made with its default constructor
    // on first use and destroyed with the world, so every world starts from
    // the defaults and nothing of one run leaks into the next.
    template <class T>
    [[nodiscard]] T& State() {
        const std::type_index type(typeid(T));
        auto found = states.find(type);
        if (found == states.end()) found = states.emplace(type, std::make_shared<T>()).first;
        return *static_cast<T*>(found->second.get());
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Moves an object and its descendants into another scene's ownership.
    void MoveToScene(GameObject& object, Scene& target);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);

    void AddSystem(std::type_index type, FramePhase phase, std::unique_ptr<FrameSystem> system);
    void TickSystems(FramePhase phase);
    void ForEachComponent(const std::function<void(Component&)>& visit) const;

    void Register(Component& component);
    void Awaken(Component& component);
    void MarkForDestruction(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunStarts();
    void RunUpdates(bool late);
    void EndFrame();
    void AdvanceSceneLoads();
    void ActivateScene(const std::string& name);
    void UnloadScene(Scene& scene);
    void JoinUpdateList();
    // Copies what the walk filters on from the component to its place in
    // the list; called whenever it is shown, hidden or marked for destruction.
    void NoteWalkState(const Component& component);
    // A destroyed component leaves the update list: a null mark the sweep removes.
    void LeaveUpdateList(Component& component);
    void SweepUpdateList();

    FrameTime clock;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    Engine::Random random;
    RoutineScheduler routines;

    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders;
    std::map<std::string, Prefab, std::less<>> prefabs;
    std::vector<std::shared_ptr<SceneLoadOperation>> sceneLoads;

    // Every component, in creation order; destroyed ones leave a null mark
    // that the end of the frame sweeps.
    std::vector<Component*> updateList;
    // Beside each entry, whether it is shown, started or leaving: the walks
    // filter thousands of components on these without touching one.
    std::vector<std::uint8_t> walkStates;
    // Places in the list, in creation order: those not started yet, and
    // those whose type declares Update or LateUpdate. Most components
    // declare neither, and most start in their first frame.
    std::vector<std::uint32_t> unstarted;
    std::vector<std::uint32_t> updaters;
    std::vector<std::uint32_t> lateUpdaters;
    bool updateListHasGaps = false;
    // A walk is under way: a scene loaded from inside it leaves its gaps to
    // the end of the frame rather than move the places being walked.
    bool walkingUpdateList = false;
    std::vector<Component*> addedThisFrame;
    std::vector<Ref<Component>> awaitingAwake;
    int constructionDepth = 0;
    std::uint64_t nextCreationSerial = 1;

    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double atTime;
    };
    std::vector<DelayedDestroy> delayedDestroys;

    std::map<std::type_index, FrameSystem*> systemsByType;
    std::vector<std::pair<FramePhase, std::unique_ptr<FrameSystem>>> systems;

    World* previousCurrent = nullptr;
    // The scenes are unloaded before it goes, so their objects may read it to the last.
    std::map<std::type_index, std::shared_ptr<void>> states;
};

// The running world's T (World::State): the state of the game that runs now.
// Throws std::logic_error when no world runs.
template <class T>
[[nodiscard]] T& CurrentState() {
    World* world = World::Current();
    if (world == nullptr) throw std::logic_error("no world runs to hold the game's state");
    return world->State<T>();
}

} // namespace Engine

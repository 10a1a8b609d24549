#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a game object. The engine calls, in this order:
// Awake once (creation), OnEnable whenever it becomes shown, Start once
// before its first Update, Update and LateUpdate every frame while shown,
// OnDisable whenever it is hidden and OnDestroy once at the end. Hiding or
// destroying a component stops the routines it started. A class that
// declares no Update or LateUpdate costs those walks nothing.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& GetGameObject() const { return *owner; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;

    // The component's own switch; it runs only when enabled and its object
    // is active in the hierarchy.
    [[nodiscard]] bool Enabled() const noexcept { return enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    // Destroy was asked for this component or its object.
    [[nodiscard]] bool IsBeingDestroyed() const noexcept { return destroyRequested; }
    // Order of creation across the whole world; earlier components update first.
    [[nodiscard]] std::uint64_t CreationSerial() const noexcept { return creationSerial; }

    // Starts a routine owned by this component: it runs at once up to its
    // first wait, then resumes once per frame until it ends or is stopped.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    // Whether T keeps Component's empty Update (or LateUpdate): name lookup
    // through T finds Component's own only when no class between them
    // declares one. An override the engine cannot see (private to T) reads
    // as declared, so a doubt always means the step is called.
    template <class T>
    static constexpr bool KeepsEmptyUpdate() {
        return requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
    }
    template <class T>
    static constexpr bool KeepsEmptyLateUpdate() {
        return requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
    }

    void RunAwake();
    void Show();
    void Hide();

    GameObject* owner = nullptr;
    std::uint64_t creationSerial = 0;
    std::size_t updateSlot = SIZE_MAX;  // position in the world's update list
    int routineCount = 0;
    bool enabled = true;
    bool awakened = false;
    bool shown = false;
    bool started = false;
    bool destroyRequested = false;
    // Set by AddComponent from the type; the world walks in a phase only
    // the components that declare its step.
    bool declaresUpdate = true;
    bool declaresLateUpdate = true;
};

} // namespace Engine

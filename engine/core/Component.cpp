/*
 * Moves a component between shown and hidden and ties its routines to that state. SetEnabled calls
 * Show or Hide only for an awakened component in an active object; both do nothing when the state
 * already fits, so OnEnable and OnDisable alternate.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

World& Component::GetWorld() const { return owner->GetWorld(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Here only the flag changes; Show checks it again when called later.
    if (!awakened || destroyRequested || !owner->ActiveInHierarchy()) return;
    if (value) {
        Show();
    } else {
        Hide();
    }
}

bool Component::IsActiveAndEnabled() const { return enabled && owner != nullptr && owner->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        // A hidden component would stop it again at once; say so instead.
        Log::Warning("Routine not started: " + owner->Name() + " is not active");
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { GetWorld().Routines().StopAllOwnedBy(this); }

void Component::RunAwake() {
    if (awakened) return;
    // Set first so that a nested call can't run Awake twice.
    awakened = true;
    Awake();
}

void Component::Show() {
    if (shown || !enabled || destroyRequested) return;
    // Set before OnEnable runs, so a component that disables itself there still passes the check
    // in Hide and gets its OnDisable.
    shown = true;
    GetWorld().NoteWalkState(*this);
    OnEnable();
}

void Component::Hide() {
    if (!shown) return;
    shown = false;
    GetWorld().NoteWalkState(*this);
    OnDisable();
    GetWorld().Routines().StopAllOwnedBy(this);
}

} // namespace Engine

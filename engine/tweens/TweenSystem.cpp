/*
 * Creates tweens and lets callers look up, control and end them through handles of slot and
 * generation. A new record waits in `pending` until MergePending moves it to `active`, unless a
 * sequence has taken it. Calls on a handle pass through Look, Find or FindTopLevel, each stricter
 * than the one before, and do nothing or return a neutral value when the handle is stale. Killing
 * only marks a record; Sweep later returns it to the pool, so list walks and child links stay
 * valid while callbacks run.
 */
#include "engine/tweens/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/tweens/TweenValues.h"

#include <algorithm>
#include <limits>

namespace Engine {

using namespace Detail;

namespace {
constexpr std::uint32_t AliveAndPlaying = TweenFlag::Alive | TweenFlag::Playing;

// The flag tells whether a callback is set, so the record can be tested without reading its
// extras, as KillSlot does. The cases must stay in step with CallbackOf.
std::uint32_t CallbackFlag(CallbackSlot which) {
    switch (which) {
    case CallbackSlot::Start: return TweenFlag::HasStart;
    case CallbackSlot::Update: return TweenFlag::HasUpdate;
    case CallbackSlot::StepComplete: return TweenFlag::HasStepComplete;
    case CallbackSlot::Complete: return TweenFlag::HasComplete;
    case CallbackSlot::Kill: break;
    }
    return TweenFlag::HasKill;
}

TweenCallback& CallbackOf(TweenExtras& extras, CallbackSlot which) {
    switch (which) {
    case CallbackSlot::Start: return extras.onStart;
    case CallbackSlot::Update: return extras.onUpdate;
    case CallbackSlot::StepComplete: return extras.onStepComplete;
    case CallbackSlot::Complete: return extras.onComplete;
    case CallbackSlot::Kill: break;
    }
    return extras.onKill;
}
} // namespace

TweenSystem::TweenSystem(World& owner) : world(owner) {}

// Returns nullptr after logging when no World is running, so callers have to check the result.
TweenSystem* TweenSystem::Current() {
    World* current = World::Current();
    if (current == nullptr) {
        Log::Error("Tweens need a running World");
        return nullptr;
    }
    return &current->System<TweenSystem>();
}

// Records killed while pending move over as well, because Sweep releases only what it finds in
// `active`. Nested ones are released through their sequence instead.
void TweenSystem::MergePending() {
    for (const std::uint32_t slot : pending) {
        TweenRecord& record = pool.Record(slot);
        record.flags &= ~TweenFlag::Pending;
        // A tween added to a sequence belongs to it, not to this list.
        if ((record.flags & TweenFlag::Nested) == 0) active.push_back(slot);
    }
    pending.clear();
}

// Packs the live slots to the front in their old order and drops the NoSlot holes on the way: 4,
// NoSlot, 7 (dead), 9 becomes 4, 9. Writing in place works because `kept` never passes the slot
// being read.
void TweenSystem::Sweep() {
    if (!sweepNeeded) return;
    sweepNeeded = false;
    std::size_t kept = 0;
    for (const std::uint32_t slot : active) {
        if (slot == NoSlot) continue;
        if ((pool.Record(slot).flags & TweenFlag::Alive) != 0) {
            active[kept++] = slot;
        } else {
            Release(slot);
        }
    }
    active.resize(kept);
}

// Frees the nested records first, as they are in no list of their own and are reached only through
// these links.
void TweenSystem::Release(std::uint32_t slot) {
    std::uint32_t child = pool.Extras(slot).firstChild;
    while (child != NoSlot) {
        // Read before the child is released, since the pool resets its extras and the link with
        // them.
        const std::uint32_t next = pool.Extras(child).next;
        Release(child);
        child = next;
    }
    const TweenRecord& record = pool.Record(slot);
    // The path and curve indices have to be used before pool.Release wipes the record, or their
    // store entries would stay taken.
    if (record.path != NoSlot) paths.Release(record.path);
    if (record.curve != NoSlot) curves.Release(record.curve);
    pool.Release(slot);
}

TweenRef TweenSystem::Create(TweenKind kind, float duration, ObjectId target) {
    const std::uint32_t slot = pool.Acquire();
    TweenRecord& record = pool.Record(slot);
    record.kind = kind;
    record.SetDuration(duration);
    record.target = target;
    // Added to the Alive bit that Acquire has set. A new tween plays by itself and is killed once
    // complete, unless those flags are changed.
    record.flags |= TweenFlag::Playing | TweenFlag::Pending | TweenFlag::AutoKill;
    // A timeline keeps its children's timing unless asked otherwise.
    if (kind == TweenKind::Sequence) record.ease = Ease::Linear;
    pending.push_back(slot);
    return {slot, record.generation};
}

// The path is taken from the store on first use and kept for later calls; Release gives it back.
CatmullRomPath& TweenSystem::PathOf(std::uint32_t slot) {
    TweenRecord& record = pool.Record(slot);
    if (record.path == NoSlot) record.path = paths.Acquire();
    return paths[record.path];
}

// Leaves a tween in its float lane, so it suits queries that do not need the clock. A nested tween
// whose target is gone reads as stale, but is left for its sequence to end.
TweenRecord* TweenSystem::Look(const TweenRef& tween) {
    TweenRecord* record = pool.Find(tween.slot, tween.generation);
    if (record == nullptr || !TargetGone(*record)) return record;
    // The target went since the last step: the tween is over, silently.
    if ((record->flags & TweenFlag::Nested) == 0) KillSlot(tween.slot, true);
    return nullptr;
}

// While a tween is in a lane, its clock and total live there. Taking it out first lets callers
// read the current time and change the record directly.
TweenRecord* TweenSystem::Find(const TweenRef& tween) {
    TweenRecord* record = Look(tween);
    if (record != nullptr && (record->flags & TweenFlag::InLane) != 0) LeaveLane(tween.slot);
    return record;
}

TweenRecord* TweenSystem::FindTopLevel(const TweenRef& tween) {
    TweenRecord* record = Find(tween);
    if (record == nullptr || (record->flags & TweenFlag::Nested) == 0) return record;
    Log::Warning("A tween inside a sequence is controlled through its sequence");
    return nullptr;
}

bool TweenSystem::IsActive(const TweenRef& tween) { return Look(tween) != nullptr; }

// Only the outermost record decides, so a nested tween that has reached its own end still reads as
// playing while its sequence runs.
bool TweenSystem::IsPlaying(const TweenRef& tween) {
    std::uint32_t slot = tween.slot;
    const TweenRecord* record = Look(tween);
    if (record == nullptr) return false;
    // A nested tween plays while its outermost sequence does.
    while ((record->flags & TweenFlag::Nested) != 0) {
        slot = pool.Extras(slot).parent;
        record = &pool.Record(slot);
    }
    return (record->flags & TweenFlag::Playing) != 0 && (record->flags & TweenFlag::CompleteFired) == 0;
}

// A top-level tween with AutoKill is killed once it completes, so its handle then reads stale and
// this returns false. The answer is lasting only for tweens kept alive.
bool TweenSystem::IsComplete(const TweenRef& tween) {
    const TweenRecord* record = Look(tween);
    return record != nullptr && (record->flags & TweenFlag::CompleteFired) != 0;
}

// Uses Find rather than Look because the total must be current. With delay 1, duration 2, 3 loops
// and a total of 6, 5 seconds are played. That is the result with loops included; without them,
// two finished loops are taken off, leaving 1.
float TweenSystem::Elapsed(const TweenRef& tween, bool includeLoops) {
    const TweenRecord* record = Find(tween);
    if (record == nullptr) return 0.0f;
    // The total can be below the delay, or negative before a nested tween's place; both read as 0.
    const double played = std::max(0.0, record->total - record->delay);
    const double full = static_cast<double>(Duration(tween, true));
    if (includeLoops) return static_cast<float>(std::min(played, full));
    // At the very end the last loop reads as full rather than as 0 seconds into another one.
    if (played >= full) return record->duration;
    const double loopsDone = record->completedLoops * static_cast<double>(record->duration);
    return static_cast<float>(played - loopsDone);
}

// The delay is not part of the result. Endless tweens give infinity, which also leaves Elapsed
// without an upper limit for them.
float TweenSystem::Duration(const TweenRef& tween, bool includeLoops) {
    const TweenRecord* record = Look(tween);
    if (record == nullptr) return 0.0f;
    if (!includeLoops) return record->duration;
    if (record->loops < 0) return std::numeric_limits<float>::infinity();
    return record->duration * static_cast<float>(record->loops);
}

int TweenSystem::CompletedLoops(const TweenRef& tween) {
    const TweenRecord* record = Look(tween);
    return record != nullptr ? record->completedLoops : 0;
}

void TweenSystem::Pause(const TweenRef& tween) {
    if (TweenRecord* record = FindTopLevel(tween)) record->flags &= ~TweenFlag::Playing;
}

void TweenSystem::Play(const TweenRef& tween) {
    TweenRecord* record = FindTopLevel(tween);
    // A completed tween that was kept alive is not set playing again from its end.
    if (record == nullptr || (record->flags & TweenFlag::CompleteFired) != 0) return;
    record->flags |= TweenFlag::Playing;
}

void TweenSystem::Restart(const TweenRef& tween) { RewindTopLevel(tween, true); }

void TweenSystem::Rewind(const TweenRef& tween) { RewindTopLevel(tween, false); }

// Restart and Rewind differ only in the Playing flag left behind. The new playId shows anyone who
// remembered the old one that this run is over.
void TweenSystem::RewindTopLevel(const TweenRef& tween, bool play) {
    TweenRecord* record = FindTopLevel(tween);
    if (record == nullptr) return;
    RewindRecord(tween.slot);
    ++record->playId;
    if (play) {
        record->flags |= TweenFlag::Playing;
    } else {
        record->flags &= ~TweenFlag::Playing;
    }
}

void TweenSystem::Complete(const TweenRef& tween) {
    if (FindTopLevel(tween) != nullptr) CompleteSlot(tween.slot);
}

// Shared by the handle calls and the walks over many tweens. The end is given in total time, delay
// included: delay 0.5, duration 2 and 3 loops give 6.5.
void TweenSystem::CompleteSlot(std::uint32_t slot) {
    const TweenRecord& record = pool.Record(slot);
    // An endless tween has no end to jump to.
    if (record.loops < 0) return;
    MoveTo(slot, record.delay + static_cast<double>(record.duration) * record.loops, false);
    FinishIfComplete(slot);
}

void TweenSystem::Kill(const TweenRef& tween, bool complete) {
    if (FindTopLevel(tween) == nullptr) return;
    if (complete) CompleteSlot(tween.slot);
    // Still needed after completing, for endless tweens and those without AutoKill. For one that
    // is dead already it does nothing.
    KillSlot(tween.slot, false);
}

void TweenSystem::Goto(const TweenRef& tween, float position, bool andPlay) {
    TweenRecord* record = FindTopLevel(tween);
    if (record == nullptr) return;
    // The position is counted from the end of the delay, so 0 is the start of the first loop.
    // Negative positions are treated as 0.
    MoveTo(tween.slot, record->delay + static_cast<double>(std::max(0.0f, position)), true);
    if (andPlay) {
        record->flags |= TweenFlag::Playing;
    } else {
        record->flags &= ~TweenFlag::Playing;
    }
}

// Marks the record dead but keeps its data and links until Sweep. A second call on the same slot
// returns at the Alive test.
void TweenSystem::KillSlot(std::uint32_t slot, bool silent) {
    TweenRecord& record = pool.Record(slot);
    if ((record.flags & TweenFlag::Alive) == 0) return;
    // Back in `active`, where the sweep releases it.
    if ((record.flags & TweenFlag::InLane) != 0) LeaveLane(slot);
    // Cleared before the callback runs, so a callback that kills its own tween again finds it dead
    // and cannot recurse.
    record.flags &= ~AliveAndPlaying;
    ++record.playId;
    sweepNeeded = true;
    // Nested records die with their sequence; their handles read stale at once.
    for (std::uint32_t child = pool.Extras(slot).firstChild; child != NoSlot; child = pool.Extras(child).next) {
        KillSlot(child, true);
    }
    if (silent || (record.flags & TweenFlag::HasKill) == 0) return;
    // Moved out to a local, so the callable being run no longer depends on the record's storage.
    TweenCallback callback = std::move(pool.Extras(slot).onKill);
    if (callback) callback();
}

// Alive is tested with CompleteFired because a callback may have killed the tween on its way to
// the end. Without AutoKill the record stays alive but stopped, so its handle can still restart
// it.
void TweenSystem::FinishIfComplete(std::uint32_t slot) {
    TweenRecord& record = pool.Record(slot);
    constexpr std::uint32_t done = TweenFlag::Alive | TweenFlag::CompleteFired;
    if ((record.flags & done) != done) return;
    if ((record.flags & TweenFlag::AutoKill) != 0) {
        KillSlot(slot, false);
    } else {
        record.flags &= ~TweenFlag::Playing;
    }
}

void TweenSystem::SetEase(const TweenRef& tween, Ease ease) {
    if (TweenRecord* record = Find(tween)) {
        record->ease = ease;
        // The curve's store entry is kept for a later curve and goes back when the record is
        // released.
        record->flags &= ~TweenFlag::UsesCurve;
    }
}

// The curve is copied into the store, so the caller's object need not outlive the call. Setting
// another one reuses the same entry.
void TweenSystem::SetEase(const TweenRef& tween, const AnimationCurve& curve) {
    TweenRecord* record = Find(tween);
    if (record == nullptr) return;
    if (record->curve == NoSlot) record->curve = curves.Acquire();
    curves[record->curve] = curve;
    record->flags |= TweenFlag::UsesCurve;
}

void TweenSystem::SetDelay(const TweenRef& tween, float seconds) {
    if (TweenRecord* record = Find(tween)) record->delay = std::max(0.0f, seconds);
}

void TweenSystem::SetLoops(const TweenRef& tween, int loops, LoopType type) {
    TweenRecord* record = Find(tween);
    if (record == nullptr) return;
    // Any negative count becomes -1 and 0 becomes 1, so -5 is endless and code that multiplies by
    // the loops never meets 0.
    record->loops = loops < 0 ? -1 : std::max(1, loops);
    record->loopType = type;
}

// For a name, the stored value is the interned key, so matching by name later compares numbers
// rather than text.
void TweenSystem::SetId(const TweenRef& tween, const TweenId& id) {
    if (Find(tween) == nullptr) return;
    TweenExtras& extras = pool.Extras(tween.slot);
    extras.idKind = id.GetKind();
    extras.idValue = id.Value();
    if (id.GetKind() != TweenId::Kind::Name) return;
    // Names are interned: a name's first use allocates, later uses do not.
    const auto found = names.find(id.Name());
    if (found != names.end()) {
        extras.idValue = found->second;
        return;
    }
    // The table's size is the next unused key: with two names stored, the third gets 2. This
    // relies on names not being erased, or a key could be given out twice.
    const auto key = static_cast<std::uint32_t>(names.size());
    names.emplace(std::string(id.Name()), key);
    extras.idValue = key;
}

void TweenSystem::SetTarget(const TweenRef& tween, ObjectId target) {
    if (TweenRecord* record = Find(tween)) record->target = target;
}

void TweenSystem::SetFlag(const TweenRef& tween, std::uint32_t flag, bool on) {
    TweenRecord* record = Find(tween);
    if (record == nullptr) return;
    if (on) {
        record->flags |= flag;
    } else {
        record->flags &= ~flag;
    }
}

void TweenSystem::From(const TweenRef& tween, bool relative) {
    TweenRecord* record = Find(tween);
    // Only a tween whose start values are not read yet can be turned around.
    if (record == nullptr || (record->flags & TweenFlag::Captured) != 0) return;
    if (!HasEndValue(record->kind)) {
        Log::Warning("From() only turns around tweens between two values");
        return;
    }
    // The current value must be read before the ends can be swapped. If that fails, the tween
    // keeps its direction.
    if (!Capture(tween.slot)) return;
    ReverseForFrom(*record, relative);
    // The target jumps to the start at once, as if the tween had begun.
    ApplyValue(*record, pool.Extras(tween.slot), paths, Eased(*record, 0.0f), 0);
}

// Passing an empty callable removes the callback. The flag and the callable change together, since
// KillSlot trusts a clear flag to mean there is nothing to call.
void TweenSystem::SetCallback(const TweenRef& tween, CallbackSlot which, TweenCallback&& callback) {
    TweenRecord* record = Find(tween);
    if (record == nullptr) return;
    const std::uint32_t flag = CallbackFlag(which);
    if (callback) {
        record->flags |= flag;
    } else {
        record->flags &= ~flag;
    }
    CallbackOf(pool.Extras(tween.slot), which) = std::move(callback);
}

} // namespace Engine

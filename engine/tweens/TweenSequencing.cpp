// Building sequences: placing tweens and callbacks on a timeline.
#include "engine/core/Log.h"
#include "engine/tweens/TweenSystem.h"

#include <algorithm>

namespace Engine {

using namespace Detail;

// The building window closes when MergePending clears Pending, which it does for nested records
// too.
TweenRecord* TweenSystem::FindBuildingSequence(const TweenRef& sequence) {
    TweenRecord* record = Find(sequence);
    if (record == nullptr || record->kind != TweenKind::Sequence) return nullptr;
    // A started timeline keeps its layout, and a nested one is laid out
    // already: both would otherwise jump under the playhead.
    if ((record->flags & TweenFlag::Pending) == 0 || (record->flags & TweenFlag::Nested) != 0) {
        Log::Error("A sequence is built in the frame it is made, before it is nested or starts");
        return nullptr;
    }
    return record;
}

// Both handles are checked before anything changes, so a refused call leaves the sequence and the
// tween as they were.
void TweenSystem::Insert(const TweenRef& sequence, float at, const TweenRef& tween) {
    if (FindBuildingSequence(sequence) == nullptr) return;
    TweenRecord* child = Find(tween);
    if (child == nullptr) return;
    if (tween.slot == sequence.slot || (child->flags & TweenFlag::Pending) == 0 || (child->flags & TweenFlag::Nested) != 0) {
        Log::Error("Only a tween made this frame and not yet in a sequence can join one");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays its loop once");
        child->loops = 1;
    }
    Place(sequence.slot, tween.slot, at);
    // Clamped the same way as the start in Place, so a following Join begins exactly with this
    // tween. Callbacks go through Place directly and leave this value alone.
    pool.Extras(sequence.slot).lastInsert = std::max(0.0f, at);
}

// The new tween starts at the end of the whole timeline, not of the tween added last: after
// children ending at 3 and then 2 seconds, it starts at 3.
void TweenSystem::Append(const TweenRef& sequence, const TweenRef& tween) {
    if (const TweenRecord* record = Find(sequence)) Insert(sequence, record->duration, tween);
}

void TweenSystem::Join(const TweenRef& sequence, const TweenRef& tween) {
    if (Find(sequence) != nullptr) Insert(sequence, pool.Extras(sequence.slot).lastInsert, tween);
}

// Links the child into the sequence's sorted list and stretches the timeline to hold it. The
// caller must have checked that the child is in no sequence yet, since its old links are
// overwritten.
void TweenSystem::Place(std::uint32_t sequence, std::uint32_t child, float at) {
    TweenRecord& childRecord = pool.Record(child);
    TweenExtras& childExtras = pool.Extras(child);
    childRecord.flags |= TweenFlag::Nested;
    childExtras.parent = sequence;
    childExtras.sequenceStart = std::max(0.0f, at);

    // Keep children in timeline order; equal starts stay in insertion order.
    TweenExtras& extras = pool.Extras(sequence);
    // The search runs back from the tail, so appending takes no walk. With starts 0, 1, 1, a child
    // at 1 goes last, and one at 0.5 goes between the 0 and the first 1.
    std::uint32_t before = extras.lastChild;
    while (before != NoSlot && pool.Extras(before).sequenceStart > childExtras.sequenceStart) before = pool.Extras(before).previous;
    const std::uint32_t after = before == NoSlot ? extras.firstChild : pool.Extras(before).next;
    childExtras.previous = before;
    childExtras.next = after;
    if (before == NoSlot) {
        extras.firstChild = child;
    } else {
        pool.Extras(before).next = child;
    }
    if (after == NoSlot) {
        extras.lastChild = child;
    } else {
        pool.Extras(after).previous = child;
    }

    TweenRecord& record = pool.Record(sequence);
    // The timeline only grows here. A child at 1 with delay 0.5, duration 2 and 3 loops has a span
    // of 6.5, so the sequence lasts at least 7.5 seconds.
    record.SetDuration(std::max(record.duration, childExtras.sequenceStart + childRecord.Span()));
}

// The gap is just extra duration with no record behind it: 2 seconds plus 0.5 makes the next
// Append start at 2.5.
void TweenSystem::AppendInterval(const TweenRef& sequence, float seconds) {
    if (TweenRecord* record = FindBuildingSequence(sequence)) record->SetDuration(record->duration + std::max(0.0f, seconds));
}

void TweenSystem::PrependInterval(const TweenRef& sequence, float seconds) {
    TweenRecord* record = FindBuildingSequence(sequence);
    if (record == nullptr) return;
    const float shift = std::max(0.0f, seconds);
    TweenExtras& extras = pool.Extras(sequence.slot);
    // Every child moves by the same amount, so the order holds and no links need changing.
    for (std::uint32_t child = extras.firstChild; child != NoSlot; child = pool.Extras(child).next) {
        pool.Extras(child).sequenceStart += shift;
    }
    // Join must still line up with the same tween after the shift.
    extras.lastInsert += shift;
    record->SetDuration(record->duration + shift);
}

void TweenSystem::InsertCallback(const TweenRef& sequence, float at, TweenCallback&& callback) {
    // Checked before Create, so a refused call leaves no stray record in `pending`.
    if (FindBuildingSequence(sequence) == nullptr) return;
    // A callback is an instant record whose completion is the call.
    const TweenRef point = Create(TweenKind::Callback, 0.0f, ObjectId{});
    SetCallback(point, CallbackSlot::Complete, std::move(callback));
    Place(sequence.slot, point.slot, at);
}

// The callback goes at the current end. Equal starts keep insertion order, so it comes after
// children already placed at that time.
void TweenSystem::AppendCallback(const TweenRef& sequence, TweenCallback&& callback) {
    if (const TweenRecord* record = Find(sequence)) InsertCallback(sequence, record->duration, std::move(callback));
}

} // namespace Engine

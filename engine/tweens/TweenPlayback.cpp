// How a tween record moves to a point in time: start values, loops,
// eases, sequences and the callbacks that fire on the way.
#include "engine/tweens/TweenSystem.h"
#include "engine/tweens/TweenValues.h"

#include <cmath>
#include <utility>

namespace Engine {

using namespace Detail;

namespace {
constexpr std::uint32_t AliveAndPlaying = TweenFlag::Alive | TweenFlag::Playing;

// Where a time after the delay falls: which loop, how far into it, how
// many loops are over and whether the end was reached.
struct LoopPosition {
    int loop = 0;
    float progress = 0.0f;
    int completedLoops = 0;
    bool reached = false;
};

LoopPosition Locate(const TweenRecord& record, double time) {
    const bool endless = record.loops < 0;
    if (record.inverseDuration <= 0.0f) {
        const int loops = endless ? 1 : record.loops;
        return {loops - 1, 1.0f, loops, true};
    }
    double cycles = time * static_cast<double>(record.inverseDuration);
    // Snap to a loop's end, so that a 0.2 s tween ends in its 12th frame.
    const double nearest = std::round(cycles);
    if (std::fabs(cycles - nearest) < LoopSnap) cycles = nearest;
    if (!endless && cycles >= static_cast<double>(record.loops)) return {record.loops - 1, 1.0f, record.loops, true};
    const int loop = static_cast<int>(cycles);
    return {loop, static_cast<float>(cycles - loop), loop, false};
}

bool Unchanged(const TweenRecord& record, std::uint32_t playId) {
    return (record.flags & TweenFlag::Alive) != 0 && record.playId == playId;
}
} // namespace

void TweenSystem::Tick(World& frameWorld) {
    MergePending();
    const FrameTime& time = frameWorld.Time();
    // The walk covers the list as it is before the lanes run: a tween that
    // leaves a lane from now on joins the end of the list with its step of
    // the frame taken, tweens made by callbacks wait in `pending`, and
    // killed ones are swept afterwards.
    const std::size_t count = active.size();
    AdvanceLanes(time);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = active[i];
        if (slot == NoSlot) continue;
        TweenRecord& record = pool.Record(slot);
        if ((record.flags & AliveAndPlaying) != AliveAndPlaying) continue;
        if (TargetGone(record)) {
            KillSlot(slot, true);
            continue;
        }
        const float step = (record.flags & TweenFlag::Unscaled) != 0 ? time.unscaledDeltaTime : time.deltaTime;
        Advance(slot, record, step);
        // The lanes have had their step: one that enters now plays from the next frame.
        if ((record.flags & AliveAndPlaying) == AliveAndPlaying && EnterLane(slot, record, step)) {
            active[i] = NoSlot;
            sweepNeeded = true;
        }
    }
    Sweep();
}

void TweenSystem::Advance(std::uint32_t slot, TweenRecord& record, float step) {
    const double total = record.total + step;
    if (AdvanceWithinLoop(slot, record, step, total)) return;
    MoveTo(slot, total, false);
    FinishIfComplete(slot);
}

bool TweenSystem::AdvanceWithinLoop(std::uint32_t slot, TweenRecord& record, float step, double total) {
    constexpr std::uint32_t needed = TweenFlag::Captured | TweenFlag::StartFired;
    constexpr std::uint32_t looked = needed | TweenFlag::HasUpdate | TweenFlag::HasStepComplete | TweenFlag::CompleteFired;
    if ((record.flags & looked) != needed || record.kind == TweenKind::Sequence) return false;
    const float loopTime = record.loopTime + step;
    const float linear = loopTime * record.inverseDuration;
    // Loop ends, and anything near them, take the long way with its callbacks.
    if (!(linear < 1.0f - LoopSnapFloat)) return false;
    record.total = total;
    record.loopTime = loopTime;
    const int loop = record.completedLoops;
    const bool backwards = record.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float eased = Eased(record, backwards ? 1.0f - linear : linear);
    const int cycle = record.loopType == LoopType::Incremental ? loop : 0;
    if (record.kind == TweenKind::Float) {
        // The bulk of all tweens: one value, straight to its setter.
        const float value = record.from[0] + record.change[0] * (static_cast<float>(cycle) + eased);
        if (record.setter) record.setter(&value);
        return true;
    }
    ApplyValue(record, pool.Extras(slot), paths, eased, cycle);
    return true;
}

bool TweenSystem::TargetGone(const TweenRecord& record) const noexcept {
    return !record.target.IsNull() && Object::Resolve(record.target) == nullptr;
}

float TweenSystem::Eased(const TweenRecord& record, float progress) const {
    if ((record.flags & TweenFlag::UsesCurve) == 0) return EaseFunctionOf(record.ease)(progress);
    const AnimationCurve& curve = curves[record.curve];
    return curve.Evaluate(progress * curve.EndTime());
}

bool TweenSystem::Capture(std::uint32_t slot) {
    TweenRecord& record = pool.Record(slot);
    if (!CaptureStart(record, pool.Extras(slot), paths, world.Random())) return false;
    record.flags |= TweenFlag::Captured;
    return true;
}

bool TweenSystem::Fire(std::uint32_t slot, TweenCallback TweenExtras::*callback, std::uint32_t flag, std::uint32_t playId) {
    TweenRecord& record = pool.Record(slot);
    TweenExtras& extras = pool.Extras(slot);
    if ((record.flags & flag) != 0 && extras.*callback) {
        // Held outside the record while it runs: the callback may replace
        // itself or end its tween without destroying the code that runs.
        TweenCallback running = std::move(extras.*callback);
        running();
        if (!(extras.*callback) && (record.flags & TweenFlag::Alive) != 0) extras.*callback = std::move(running);
    }
    return Unchanged(record, playId);
}

void TweenSystem::MoveTo(std::uint32_t slot, double total, bool silent) {
    TweenRecord& record = pool.Record(slot);
    const bool forward = total >= record.total;
    record.total = total;
    // A new play id per move: a callback that moves this record again
    // (completes, restarts, kills it) makes this older move stop.
    const std::uint32_t playId = ++record.playId;
    const double time = total - record.delay;
    if (time < 0.0) {
        if ((record.flags & TweenFlag::StartFired) != 0) {
            RewindRecord(slot);
            record.total = total;
        }
        return;
    }
    if ((record.flags & TweenFlag::Captured) == 0 && !Capture(slot)) return;
    if (forward && (record.flags & TweenFlag::StartFired) == 0) {
        record.flags |= TweenFlag::StartFired;
        if (!silent && !Fire(slot, &TweenExtras::onStart, TweenFlag::HasStart, playId)) return;
    }
    const LoopPosition at = Locate(record, time);
    record.loopTime = at.progress * record.duration;
    ApplyAt(slot, at.loop, at.progress, silent);
    if (!Unchanged(record, playId)) return;
    const bool notify = forward && !silent;
    if (notify && !Fire(slot, &TweenExtras::onUpdate, TweenFlag::HasUpdate, playId)) return;
    while (notify && record.completedLoops < at.completedLoops) {
        ++record.completedLoops;
        if (!Fire(slot, &TweenExtras::onStepComplete, TweenFlag::HasStepComplete, playId)) return;
    }
    record.completedLoops = at.completedLoops;
    if (!at.reached) {
        record.flags &= ~TweenFlag::CompleteFired;
        return;
    }
    if ((record.flags & TweenFlag::CompleteFired) != 0) return;
    record.flags |= TweenFlag::CompleteFired;
    if (!silent) Fire(slot, &TweenExtras::onComplete, TweenFlag::HasComplete, playId);
}

void TweenSystem::ApplyAt(std::uint32_t slot, int loop, float progress, bool silent) {
    TweenRecord& record = pool.Record(slot);
    const bool backwards = record.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float eased = Eased(record, backwards ? 1.0f - progress : progress);
    if (record.kind == TweenKind::Sequence) {
        PositionSequence(slot, loop, eased * record.duration, silent);
        return;
    }
    const int cycle = record.loopType == LoopType::Incremental ? loop : 0;
    ApplyValue(record, pool.Extras(slot), paths, eased, cycle);
}

void TweenSystem::PositionSequence(std::uint32_t slot, int loop, float time, bool silent) {
    const TweenRecord& record = pool.Record(slot);
    TweenExtras& extras = pool.Extras(slot);
    const std::uint32_t playId = record.playId;
    if (extras.appliedLoop >= 0 && loop > extras.appliedLoop) {
        // Finish the loop the playhead left (a backward yoyo loop ends at
        // the timeline's start), then start the new one from the top.
        const bool leftBackwards = record.loopType == LoopType::Yoyo && (extras.appliedLoop % 2) == 1;
        SetChildren(slot, leftBackwards ? 0.0f : record.duration, silent);
        if (!Unchanged(record, playId)) return;
        if (record.loopType != LoopType::Yoyo) RewindChildren(slot);
    } else if (extras.appliedLoop >= 0 && loop < extras.appliedLoop) {
        RewindChildren(slot);
    }
    extras.appliedLoop = loop;
    SetChildren(slot, time, silent);
}

void TweenSystem::SetChildren(std::uint32_t slot, float time, bool silent) {
    TweenExtras& extras = pool.Extras(slot);
    const bool forward = time >= extras.sequenceTime;
    extras.sequenceTime = time;
    const std::uint32_t playId = pool.Record(slot).playId;
    // Forwards in timeline order, backwards in reverse, so that of two
    // steps on the same property the one the playhead reaches last wins.
    std::uint32_t child = forward ? extras.firstChild : extras.lastChild;
    while (child != NoSlot) {
        const TweenExtras& childExtras = pool.Extras(child);
        const std::uint32_t following = forward ? childExtras.next : childExtras.previous;
        if (!TargetGone(pool.Record(child))) MoveTo(child, time - childExtras.sequenceStart, silent);
        if (!Unchanged(pool.Record(slot), playId)) return;
        child = following;
    }
}

void TweenSystem::RewindChildren(std::uint32_t slot) {
    for (std::uint32_t child = pool.Extras(slot).lastChild; child != NoSlot; child = pool.Extras(child).previous) {
        RewindRecord(child);
    }
}

void TweenSystem::RewindRecord(std::uint32_t slot) {
    TweenRecord& record = pool.Record(slot);
    if (record.kind == TweenKind::Sequence) {
        RewindChildren(slot);
        TweenExtras& extras = pool.Extras(slot);
        extras.appliedLoop = -1;
        extras.sequenceTime = 0.0f;
    } else if ((record.flags & TweenFlag::Captured) != 0) {
        ApplyValue(record, pool.Extras(slot), paths, Eased(record, 0.0f), 0);
    }
    record.total = 0.0;
    record.loopTime = 0.0f;
    record.completedLoops = 0;
    record.flags &= ~(TweenFlag::StartFired | TweenFlag::CompleteFired);
}

} // namespace Engine

// How running float tweens move between the general path and the float
// lanes, and how the lanes take their frame.
#include "engine/tweens/TweenSystem.h"

namespace Engine {

using namespace Detail;

namespace {
constexpr std::uint32_t AliveAndPlaying = TweenFlag::Alive | TweenFlag::Playing;

float StepOf(const TweenRecord& record, const FrameTime& time) {
    return (record.flags & TweenFlag::Unscaled) != 0 ? time.unscaledDeltaTime : time.deltaTime;
}
} // namespace

bool TweenSystem::EnterLane(std::uint32_t slot, TweenRecord& record, float step) {
    return EnterLane(slot, record, step, pool.Extras(slot).value);
}

bool TweenSystem::EnterLane(std::uint32_t slot, TweenRecord& record, float step, float* value) {
    // Started and captured, with no per-frame callback and no curve: the
    // frame of such a tween is a clock, an ease and a store.
    constexpr std::uint32_t needed = TweenFlag::Captured | TweenFlag::StartFired;
    constexpr std::uint32_t looked = needed | TweenFlag::HasUpdate | TweenFlag::HasStepComplete | TweenFlag::CompleteFired |
                                     TweenFlag::UsesCurve | TweenFlag::Nested | TweenFlag::InLane;
    if ((record.flags & looked) != needed || record.kind != TweenKind::Float || record.inverseDuration <= 0.0f) return false;
    // A step that reaches the loop's end takes the general path.
    if (!((record.loopTime + step) * record.inverseDuration < 1.0f - LoopSnapFloat)) return false;
    if (value == nullptr && !record.setter) return false;
    const int loop = record.completedLoops;
    const bool backwards = record.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const bool incremental = record.loopType == LoopType::Incremental && loop > 0;
    LaneTween tween;
    tween.slot = slot;
    tween.clock = record.loopTime;
    tween.inverseDuration = record.inverseDuration;
    tween.from = incremental ? record.from[0] + record.change[0] * static_cast<float>(loop) : record.from[0];
    tween.change = record.change[0];
    tween.value = value;
    tween.setter = value == nullptr ? &record.setter : nullptr;
    tween.target = record.target;
    const bool unscaled = (record.flags & TweenFlag::Unscaled) != 0;
    record.lane = FloatLanes::LaneOf(record.ease, backwards, value != nullptr, unscaled);
    record.laneEntry = lanes.Add(record.lane, tween);
    record.flags |= TweenFlag::InLane;
    return true;
}

void TweenSystem::LeaveLane(std::uint32_t slot) {
    TakeOutOfLane(slot);
    active.push_back(slot);
}

void TweenSystem::TakeOutOfLane(std::uint32_t slot) {
    TweenRecord& record = pool.Record(slot);
    const LaneSpot spot{record.lane, record.laneEntry};
    // The record's clock and total stood still while the lane played.
    record.total += lanes.Played(spot) - lanes.PlayedAtEntry(spot);
    record.loopTime = lanes.Clock(spot);
    const std::uint32_t moved = lanes.Remove(spot);
    if (moved != NoSlot) pool.Record(moved).laneEntry = spot.entry;
    record.flags &= ~TweenFlag::InLane;
    record.laneEntry = NoSlot;
}

void TweenSystem::AdvanceLanes(const FrameTime& time) {
    const std::uint64_t destroyed = Object::DestroyedCount();
    if (lanes.Size() > 0 && destroyed != seenDestroyed) {
        leaving.clear();
        lanes.FindGoneTargets(leaving);
        // From the back, so that swap-remove moves no tween still listed.
        for (auto at = leaving.rbegin(); at != leaving.rend(); ++at) KillSlot(lanes.SlotAt(*at), true);
    }
    seenDestroyed = destroyed;
    if (lanes.Size() == 0) return;
    passing.clear();
    leaving.clear();
    lanes.Advance(time.deltaTime, time.unscaledDeltaTime, leaving);
    for (auto at = leaving.rbegin(); at != leaving.rend(); ++at) {
        const std::uint32_t slot = lanes.SlotAt(*at);
        // In `active` again, where global operations from callbacks find it.
        passing.push_back({slot, lanes.ValueAt(*at), active.size()});
        TakeOutOfLane(slot);
        active.push_back(slot);
    }
    lanes.EndStep(time.deltaTime, time.unscaledDeltaTime);
    // Past its loop's end a tween goes back into a lane at once, while its
    // record is at hand, unless its last loop ended or a callback changed it.
    // A callback may have killed or completed it already: then it stays in
    // `active` for the sweep. Callbacks on the way may take more tweens out
    // of the lanes; those have had their step already.
    for (const Passing& tween : passing) {
        TweenRecord& record = pool.Record(tween.slot);
        const float step = StepOf(record, time);
        if ((record.flags & AliveAndPlaying) == AliveAndPlaying) Advance(tween.slot, record, step);
        const bool running = (record.flags & AliveAndPlaying) == AliveAndPlaying && !TargetGone(record);
        if (running && EnterLane(tween.slot, record, step, tween.value)) {
            active[tween.activeIndex] = NoSlot;
            sweepNeeded = true;
        }
    }
}

void TweenSystem::LeaveLanesMatching(const TweenId* filter, std::uint64_t nameKey) {
    if (lanes.Size() == 0) return;
    matched.clear();
    lanes.ForEach([&](const LaneSpot&, std::uint32_t slot) {
        if (filter == nullptr || Matches(slot, *filter, nameKey)) matched.push_back(slot);
    });
    for (const std::uint32_t slot : matched) LeaveLane(slot);
}

} // namespace Engine

#include "engine/tweens/FloatLanes.h"

#include "engine/tweens/EaseShapes.h"

#include <utility>

namespace Engine::Detail {

namespace {
// The last linear progress a lane plays; from there on the loop's end is near.
constexpr float LastInLoop = 1.0f - LoopSnapFloat;

// One lane's frame, with its ease, direction and store fixed at compile
// time. The arrays come as plain pointers, held in registers through the
// loop: stores through a vector's data would make the compiler reload it.
template <EaseFunction Shape, bool Backwards, bool ToValue>
void AdvanceLane(float* clocks, const float* inverseDurations, const float* froms, const float* changes, void* const* outs,
                 std::size_t count, float step, std::uint8_t lane, std::vector<LaneSpot>& leaving) {
    for (std::size_t i = 0; i < count; ++i) {
        const float clock = clocks[i] + step;
        const float linear = clock * inverseDurations[i];
        if (!(linear < LastInLoop)) {
            leaving.push_back({lane, static_cast<std::uint32_t>(i)});
            continue;
        }
        clocks[i] = clock;
        const float value = froms[i] + changes[i] * Shape(Backwards ? 1.0f - linear : linear);
        if constexpr (ToValue) {
            *static_cast<float*>(outs[i]) = value;
        } else {
            (*static_cast<ValueSetter*>(outs[i]))(&value);
        }
    }
}

using Advancer = void (*)(float*, const float*, const float*, const float*, void* const*, std::size_t, float, std::uint8_t,
                          std::vector<LaneSpot>&);

// The lane loops by (ease, backwards, plain float), in lane-number order.
template <std::size_t... Eases>
constexpr std::array<Advancer, EaseCount * 4> MakeAdvancers(std::index_sequence<Eases...>) {
    std::array<Advancer, EaseCount * 4> table{};
    std::size_t at = 0;
    for (const auto& four : {std::array<Advancer, 4>{
             &AdvanceLane<EaseShapes::All[Eases], false, false>, &AdvanceLane<EaseShapes::All[Eases], false, true>,
             &AdvanceLane<EaseShapes::All[Eases], true, false>, &AdvanceLane<EaseShapes::All[Eases], true, true>}...}) {
        for (const Advancer advancer : four) table[at++] = advancer;
    }
    return table;
}

constexpr std::array<Advancer, EaseCount * 4> Advancers = MakeAdvancers(std::make_index_sequence<EaseCount>{});
} // namespace

void FloatLanes::Lane::Reserve(std::size_t capacity) {
    clock.reserve(capacity);
    inverseDuration.reserve(capacity);
    from.reserve(capacity);
    change.reserve(capacity);
    out.reserve(capacity);
    slot.reserve(capacity);
    target.reserve(capacity);
    playedAtEntry.reserve(capacity);
}

std::uint8_t FloatLanes::LaneOf(Ease ease, bool backwards, bool toValue, bool unscaled) noexcept {
    const auto index = static_cast<std::size_t>(ease) < EaseCount ? static_cast<std::uint8_t>(ease) : std::uint8_t{0};
    return static_cast<std::uint8_t>(index * 8 + (backwards ? BackwardsBit : 0) + (toValue ? ValueBit : 0) +
                                     (unscaled ? UnscaledBit : 0));
}

std::uint32_t FloatLanes::Add(std::uint8_t lane, const LaneTween& tween) {
    Lane& into = lanes[lane];
    if (!into.inUse) {
        into.inUse = true;
        used.push_back(lane);
    }
    into.clock.push_back(tween.clock);
    into.inverseDuration.push_back(tween.inverseDuration);
    into.from.push_back(tween.from);
    into.change.push_back(tween.change);
    into.out.push_back(tween.value != nullptr ? static_cast<void*>(tween.value) : static_cast<void*>(tween.setter));
    into.slot.push_back(tween.slot);
    into.target.push_back(tween.target);
    into.playedAtEntry.push_back(into.played);
    ++size;
    // A yoyo's loops alternate between a lane and its mirror: growing both
    // at once keeps the way back from allocating later.
    Lane& mirror = lanes[lane ^ BackwardsBit];
    if (mirror.slot.capacity() < into.slot.capacity()) mirror.Reserve(into.slot.capacity());
    return static_cast<std::uint32_t>(into.slot.size() - 1);
}

std::uint32_t FloatLanes::Remove(const LaneSpot& spot) {
    Lane& lane = lanes[spot.lane];
    const std::size_t last = lane.slot.size() - 1;
    const std::size_t at = spot.entry;
    std::uint32_t moved = NoSlot;
    if (at != last) {
        lane.clock[at] = lane.clock[last];
        lane.inverseDuration[at] = lane.inverseDuration[last];
        lane.from[at] = lane.from[last];
        lane.change[at] = lane.change[last];
        lane.out[at] = lane.out[last];
        lane.slot[at] = lane.slot[last];
        lane.target[at] = lane.target[last];
        lane.playedAtEntry[at] = lane.playedAtEntry[last];
        moved = lane.slot[at];
    }
    lane.clock.pop_back();
    lane.inverseDuration.pop_back();
    lane.from.pop_back();
    lane.change.pop_back();
    lane.out.pop_back();
    lane.slot.pop_back();
    lane.target.pop_back();
    lane.playedAtEntry.pop_back();
    --size;
    return moved;
}

void FloatLanes::Advance(float scaledStep, float unscaledStep, std::vector<LaneSpot>& leaving) {
    for (const std::uint8_t number : used) {
        Lane& lane = lanes[number];
        if (lane.slot.empty()) continue;
        const float step = (number & UnscaledBit) != 0 ? unscaledStep : scaledStep;
        Advancers[number / 2](lane.clock.data(), lane.inverseDuration.data(), lane.from.data(), lane.change.data(),
                              lane.out.data(), lane.slot.size(), step, number, leaving);
    }
}

void FloatLanes::EndStep(float scaledStep, float unscaledStep) {
    for (const std::uint8_t number : used) {
        lanes[number].played += (number & UnscaledBit) != 0 ? unscaledStep : scaledStep;
    }
}

void FloatLanes::FindGoneTargets(std::vector<LaneSpot>& gone) const {
    for (const std::uint8_t number : used) {
        const std::vector<ObjectId>& targets = lanes[number].target;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!targets[i].IsNull() && Object::Resolve(targets[i]) == nullptr) {
                gone.push_back({number, static_cast<std::uint32_t>(i)});
            }
        }
    }
}

} // namespace Engine::Detail

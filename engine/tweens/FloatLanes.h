#pragma once

#include "engine/core/Object.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Detail {

// A running float tween in the middle of a loop, as a lane takes it in.
struct LaneTween {
    std::uint32_t slot = NoSlot;  // its record
    float clock = 0.0f;           // seconds into the loop
    float inverseDuration = 0.0f;
    float from = 0.0f;            // the value at the loop's start (incremental loops included)
    float change = 0.0f;
    float* value = nullptr;       // a plain float to write, or
    ValueSetter* setter = nullptr;  // the record's setter to call
    ObjectId target;              // its destruction ends the tween
};

// Where a lane tween sits.
struct LaneSpot {
    std::uint8_t lane = 0;
    std::uint32_t entry = 0;
};

// The dense path of the tween engine: running float tweens between their
// loop ends, packed structure-of-arrays and grouped in lanes by what their
// frame does (ease, direction, how the value is written, scaled or real
// time), so that one lane's loop inlines its ease and reads nothing else.
// A tween leaves its lane by swap-remove; loop ends, callbacks and every
// other kind of tween stay with the general path. The arrays keep their
// capacity, so taking tweens in and out allocates nothing once warm.
class FloatLanes {
public:
    static constexpr std::size_t LaneCount = EaseCount * 8;
    // Lane numbers: the ease times 8, plus these bits.
    static constexpr std::uint8_t BackwardsBit = 4;
    static constexpr std::uint8_t ValueBit = 2;
    static constexpr std::uint8_t UnscaledBit = 1;

    FloatLanes() { used.reserve(LaneCount); }

    // The lane of a tween with this ease, playing backwards (a yoyo's odd
    // loops) or not, writing a plain float or calling a setter, in real or game time.
    [[nodiscard]] static std::uint8_t LaneOf(Ease ease, bool backwards, bool toValue, bool unscaled) noexcept;

    // Takes a tween in; returns its entry in the lane.
    std::uint32_t Add(std::uint8_t lane, const LaneTween& tween);
    // Takes a tween out by moving the lane's last one into its place.
    // Returns the slot of the tween that moved there, or NoSlot.
    std::uint32_t Remove(const LaneSpot& spot);

    [[nodiscard]] std::uint32_t SlotAt(const LaneSpot& spot) const { return lanes[spot.lane].slot[spot.entry]; }
    // The plain float a tween writes, or nullptr when it calls a setter.
    [[nodiscard]] float* ValueAt(const LaneSpot& spot) const {
        return (spot.lane & ValueBit) != 0 ? static_cast<float*>(lanes[spot.lane].out[spot.entry]) : nullptr;
    }
    [[nodiscard]] float Clock(const LaneSpot& spot) const { return lanes[spot.lane].clock[spot.entry]; }
    // Game or real seconds the lane has played, for a tween's total time.
    [[nodiscard]] double Played(const LaneSpot& spot) const { return lanes[spot.lane].played; }
    // What Played() read when the tween came in.
    [[nodiscard]] double PlayedAtEntry(const LaneSpot& spot) const { return lanes[spot.lane].playedAtEntry[spot.entry]; }

    // Advances every lane by its step, writing the values. A tween whose
    // step would reach its loop's end (or come near it) is not advanced: it
    // is listed in `leaving`, lane by lane in rising entry order, for the
    // general path. Call EndStep after taking the leaving tweens out.
    void Advance(float scaledStep, float unscaledStep, std::vector<LaneSpot>& leaving);
    // Adds the step to every lane's played time.
    void EndStep(float scaledStep, float unscaledStep);

    // Every tween whose target was destroyed.
    void FindGoneTargets(std::vector<LaneSpot>& gone) const;
    // Calls visit(spot, slot) for every tween, lane by lane.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const std::uint8_t lane : used) {
            const std::vector<std::uint32_t>& slots = lanes[lane].slot;
            for (std::size_t i = 0; i < slots.size(); ++i) visit(LaneSpot{lane, static_cast<std::uint32_t>(i)}, slots[i]);
        }
    }
    [[nodiscard]] std::size_t Size() const noexcept { return size; }

private:
    // What the loop reads and writes first, then what only taking a tween
    // out reads.
    struct Lane {
        std::vector<float> clock;
        std::vector<float> inverseDuration;
        std::vector<float> from;
        std::vector<float> change;
        std::vector<void*> out;  // float* or ValueSetter*, as the lane says
        std::vector<std::uint32_t> slot;
        std::vector<ObjectId> target;
        std::vector<double> playedAtEntry;
        double played = 0.0;
        bool inUse = false;

        void Reserve(std::size_t capacity);
    };

    std::array<Lane, LaneCount> lanes;
    std::vector<std::uint8_t> used;  // lanes that ever held a tween
    std::size_t size = 0;
};

} // namespace Engine::Detail

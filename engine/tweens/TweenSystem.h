#pragma once

#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tweens/CatmullRomPath.h"
#include "engine/tweens/FloatLanes.h"
#include "engine/tweens/SlotStore.h"
#include "engine/tweens/TweenId.h"
#include "engine/tweens/TweenPool.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace Detail {
// A tween's slot and the generation it had when the tween was made.
struct TweenRef {
    std::uint32_t slot = NoSlot;
    std::uint32_t generation = 0;
    friend constexpr bool operator==(const TweenRef&, const TweenRef&) = default;
};

// Which callback of a tween a setter fills.
enum class CallbackSlot : std::uint8_t { Start, Update, StepComplete, Complete, Kill };
} // namespace Detail

// The tween engine of one World, advanced in the frame's tween step. Tween
// records live in a chunked pool; tweens made before the step advance in
// it the same frame, tweens made during it (from callbacks) first advance
// next frame, and killed tweens are only marked and swept after the walk,
// so callbacks may create, complete and kill tweens freely. Running float
// tweens between loop ends advance in float lanes; any control or setting
// takes a tween out of its lane first, so the rest of the engine sees its
// record up to date. Order within a frame: the lanes go first (a laned
// tween reaching a loop's end takes that step, callbacks and all, on the
// general path before the walk), then the general walk steps each other
// tween once, in the order they joined it, so no laned write of a frame
// lands after a callback of the walk. Two tweens driving the same value at once do not
// keep their start order (the game completes or kills the older one
// first). Gameplay code uses the Tween and Sequence handles and the Tweens
// shortcuts.
class TweenSystem final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Tweens;

    explicit TweenSystem(World& owner);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween system of the current world, made on first use; nullptr (and an error line) without a world.
    [[nodiscard]] static TweenSystem* Current();

    void Tick(World& world) override;

    // Building, for the shortcuts: a new playing record of a kind, owned by
    // nothing yet, and its storage.
    [[nodiscard]] Detail::TweenRef Create(Detail::TweenKind kind, float duration, ObjectId target);
    [[nodiscard]] Detail::TweenRecord& Record(std::uint32_t slot) noexcept { return pool.Record(slot); }
    [[nodiscard]] Detail::TweenExtras& Extras(std::uint32_t slot) noexcept { return pool.Extras(slot); }
    // The path of a path record, acquired from the path pool on first use.
    [[nodiscard]] CatmullRomPath& PathOf(std::uint32_t slot);

    // Handle queries and controls. Every one checks the handle first: on a
    // stale handle queries read "not active" and controls do nothing.
    [[nodiscard]] bool IsActive(const Detail::TweenRef& tween);
    [[nodiscard]] bool IsPlaying(const Detail::TweenRef& tween);
    [[nodiscard]] bool IsComplete(const Detail::TweenRef& tween);
    [[nodiscard]] float Elapsed(const Detail::TweenRef& tween, bool includeLoops);
    [[nodiscard]] float Duration(const Detail::TweenRef& tween, bool includeLoops);
    [[nodiscard]] int CompletedLoops(const Detail::TweenRef& tween);
    void Pause(const Detail::TweenRef& tween);
    void Play(const Detail::TweenRef& tween);
    void Restart(const Detail::TweenRef& tween);
    void Rewind(const Detail::TweenRef& tween);
    void Complete(const Detail::TweenRef& tween);
    void Kill(const Detail::TweenRef& tween, bool complete);
    void Goto(const Detail::TweenRef& tween, float position, bool andPlay);

    // Handle settings.
    void SetEase(const Detail::TweenRef& tween, Ease ease);
    void SetEase(const Detail::TweenRef& tween, const AnimationCurve& curve);
    void SetDelay(const Detail::TweenRef& tween, float seconds);
    void SetLoops(const Detail::TweenRef& tween, int loops, LoopType type);
    void SetId(const Detail::TweenRef& tween, const TweenId& id);
    void SetTarget(const Detail::TweenRef& tween, ObjectId target);
    void SetFlag(const Detail::TweenRef& tween, std::uint32_t flag, bool on);
    void From(const Detail::TweenRef& tween, bool relative);
    void SetCallback(const Detail::TweenRef& tween, Detail::CallbackSlot which, TweenCallback&& callback);

    // Sequence building, only in the frame the sequence and its tweens were made.
    void Insert(const Detail::TweenRef& sequence, float at, const Detail::TweenRef& tween);
    void Append(const Detail::TweenRef& sequence, const Detail::TweenRef& tween);
    void Join(const Detail::TweenRef& sequence, const Detail::TweenRef& tween);
    void AppendInterval(const Detail::TweenRef& sequence, float seconds);
    void PrependInterval(const Detail::TweenRef& sequence, float seconds);
    void InsertCallback(const Detail::TweenRef& sequence, float at, TweenCallback&& callback);
    void AppendCallback(const Detail::TweenRef& sequence, TweenCallback&& callback);

    // Operations on every top-level tween with an id, or with an object as
    // id or target. Each returns how many tweens it reached.
    int Complete(const TweenId& idOrTarget);
    int Kill(const TweenId& idOrTarget, bool complete);
    [[nodiscard]] bool IsTweening(const TweenId& idOrTarget);
    int CompleteAll();
    int KillAll(bool complete);
    // Kills every tween without any callback (scene changes).
    void Clear();
    // Top-level tweens and sequences alive (playing, paused or kept after completing).
    [[nodiscard]] std::size_t ActiveCount() const noexcept;
    // Top-level tweens and sequences playing.
    [[nodiscard]] std::size_t PlayingCount() const noexcept;
    // Tweens advancing in the float lanes now (for tests and benchmarks).
    [[nodiscard]] std::size_t LanedCount() const noexcept { return lanes.Size(); }

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    // Playback (TweenPlayback.cpp).
    void Advance(std::uint32_t slot, Detail::TweenRecord& record, float step);
    bool AdvanceWithinLoop(std::uint32_t slot, Detail::TweenRecord& record, float step, double total);
    void MoveTo(std::uint32_t slot, double total, bool silent);
    void ApplyAt(std::uint32_t slot, int loop, float progress, bool silent);
    void PositionSequence(std::uint32_t slot, int loop, float time, bool silent);
    void SetChildren(std::uint32_t slot, float time, bool silent);
    void RewindChildren(std::uint32_t slot);
    void RewindRecord(std::uint32_t slot);
    [[nodiscard]] float Eased(const Detail::TweenRecord& record, float progress) const;
    bool Capture(std::uint32_t slot);
    bool Fire(std::uint32_t slot, TweenCallback Detail::TweenExtras::*callback, std::uint32_t flag, std::uint32_t playId);
    [[nodiscard]] bool TargetGone(const Detail::TweenRecord& record) const noexcept;

    // Float lanes (TweenLanes.cpp).
    // Moves a running float tween whose next step stays inside its loop into its lane.
    bool EnterLane(std::uint32_t slot, Detail::TweenRecord& record, float step);
    // The same when the plain float it writes (or nullptr) is known.
    bool EnterLane(std::uint32_t slot, Detail::TweenRecord& record, float step, float* value);
    // Brings a lane tween's record up to date and hands it back to the general path.
    void LeaveLane(std::uint32_t slot);
    // The first half of that: the record up to date and out of the lane, in no list yet.
    void TakeOutOfLane(std::uint32_t slot);
    // Kills lane tweens whose target went, advances the lanes, then gives
    // the tweens that reached a loop's end their step on the general path.
    void AdvanceLanes(const FrameTime& time);
    // Takes every lane tween that matches (all of them without a filter) out of its lane.
    void LeaveLanesMatching(const TweenId* filter, std::uint64_t nameKey);

    // Lifecycle (TweenSystem.cpp).
    // The live record a handle names, out of its lane, or nullptr.
    [[nodiscard]] Detail::TweenRecord* Find(const Detail::TweenRef& tween);
    // The same for questions a lane tween's record answers as it is.
    [[nodiscard]] Detail::TweenRecord* Look(const Detail::TweenRef& tween);
    [[nodiscard]] Detail::TweenRecord* FindTopLevel(const Detail::TweenRef& tween);
    [[nodiscard]] Detail::TweenRecord* FindBuildingSequence(const Detail::TweenRef& sequence);
    void RewindTopLevel(const Detail::TweenRef& tween, bool play);
    void CompleteSlot(std::uint32_t slot);
    void KillSlot(std::uint32_t slot, bool silent);
    void FinishIfComplete(std::uint32_t slot);
    void Place(std::uint32_t sequence, std::uint32_t child, float at);
    void Release(std::uint32_t slot);
    void MergePending();
    void Sweep();
    [[nodiscard]] bool Matches(std::uint32_t slot, const TweenId& id, std::uint64_t nameKey) const;
    template <class Action>
    int ForEachTopLevel(const TweenId* filter, Action action);
    // Top-level records with every `required` flag and no `excluded` one.
    [[nodiscard]] std::size_t CountTopLevel(std::uint32_t required, std::uint32_t excluded) const noexcept;

    World& world;
    Detail::TweenPool pool;
    SlotStore<CatmullRomPath> paths;
    SlotStore<AnimationCurve> curves;
    // Top-level records off the lanes, in start order (those back from a lane
    // at the end); NoSlot where one entered a lane.
    std::vector<std::uint32_t> active;
    std::vector<std::uint32_t> pending;  // made since the last tween step
    bool sweepNeeded = false;            // something was killed or entered a lane since the last sweep
    Detail::FloatLanes lanes;
    // A lane tween at its loop's end, on its way through the general path.
    struct Passing {
        std::uint32_t slot = Detail::NoSlot;
        float* value = nullptr;
        std::size_t activeIndex = 0;
    };
    std::vector<Passing> passing;             // out of a lane at a loop's end this frame
    std::vector<Detail::LaneSpot> leaving;    // scratch: lane tweens at a loop's end or with their target gone
    std::vector<std::uint32_t> matched;       // scratch: lane tweens a global operation reaches
    std::uint64_t seenDestroyed = 0;          // Object::DestroyedCount() when lane targets were last checked
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> names;
};

} // namespace Engine

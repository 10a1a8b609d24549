#pragma once

#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/TweenId.h"
#include "engine/tweens/TweenSystem.h"
#include "engine/tweens/TweenTypes.h"

#include <utility>

namespace Engine {

class Transform;
struct TweenCompletion;
struct TweenKillWait;

// Names one tween or sequence. Cheap to copy; every copy names the same
// tween. Once the tween is killed (auto-kill kills it when it completes)
// the handle reads inactive and its controls do nothing, even after the
// slot was reused. A handle must not outlive the World of its tween.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* owner, const Detail::TweenRef& tween) : system(owner), ref(tween) {}

    // Alive: not killed yet. A kept tween (auto-kill off) stays active after completing.
    [[nodiscard]] bool IsActive() const { return system != nullptr && system->IsActive(ref); }
    // Playing and not at its end.
    [[nodiscard]] bool IsPlaying() const { return system != nullptr && system->IsPlaying(ref); }
    // At its end, with its end values applied.
    [[nodiscard]] bool IsComplete() const { return system != nullptr && system->IsComplete(ref); }
    // Seconds played after the delay, with or without the loops already played.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const { return system != nullptr ? system->Elapsed(ref, includeLoops) : 0.0f; }
    // Seconds of one loop, or of all loops (infinite for endless loops).
    [[nodiscard]] float Duration(bool includeLoops = true) const { return system != nullptr ? system->Duration(ref, includeLoops) : 0.0f; }
    [[nodiscard]] int CompletedLoops() const { return system != nullptr ? system->CompletedLoops(ref) : 0; }

    // Controls. Tweens inside a sequence are controlled through the sequence.
    void Pause() const { if (system != nullptr) system->Pause(ref); }
    // Resumes a paused tween; a completed one stays complete (use Restart).
    void Play() const { if (system != nullptr) system->Play(ref); }
    // Back to the start values (before the delay) and playing.
    void Restart() const { if (system != nullptr) system->Restart(ref); }
    // Back to the start values (before the delay) and paused.
    void Rewind() const { if (system != nullptr) system->Rewind(ref); }
    // Jumps to the end values and runs the completion callbacks; no effect on endless loops.
    void Complete() const { if (system != nullptr) system->Complete(ref); }
    // Stops the tween where it is (or at its end, with complete), running only its kill callback.
    void Kill(bool complete = false) const { if (system != nullptr) system->Kill(ref, complete); }
    // Sends the tween to a time after its delay, loops included, without callbacks.
    void Goto(float position, bool andPlay = false) const { if (system != nullptr) system->Goto(ref, position, andPlay); }

    // Awaitables for routines: `co_await tween.WaitForCompletion();` ends
    // when the tween completes or is killed; WaitForKill when it is killed.
    [[nodiscard]] TweenCompletion WaitForCompletion() const;
    [[nodiscard]] TweenKillWait WaitForKill() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class Sequence;
    TweenSystem* system = nullptr;
    Detail::TweenRef ref;
};

// The fluent settings shared by tweens and sequences; each returns the
// handle again so that settings chain. Settings belong to the frame the
// tween is made in: a tween added to a sequence keeps the timing it had.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // An easing shape (tweens default to OutQuad, sequences to Linear).
    Self SetEase(Ease ease) const { return Apply([ease](TweenSystem& s, const Detail::TweenRef& r) { s.SetEase(r, ease); }); }
    // A curve over 0..1 as the easing (copied into the tween's pooled curve).
    Self SetEase(const AnimationCurve& curve) const {
        return Apply([&curve](TweenSystem& s, const Detail::TweenRef& r) { s.SetEase(r, curve); });
    }
    // Seconds before the first loop starts (and before start values are read).
    Self SetDelay(float seconds) const {
        return Apply([seconds](TweenSystem& s, const Detail::TweenRef& r) { s.SetDelay(r, seconds); });
    }
    // Number of loops, -1 for endless.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Apply([loops, type](TweenSystem& s, const Detail::TweenRef& r) { s.SetLoops(r, loops, type); });
    }
    // The id that global Complete, Kill and IsTweening look for.
    Self SetId(const TweenId& id) const {
        return Apply([&id](TweenSystem& s, const Detail::TweenRef& r) { s.SetId(r, id); });
    }
    // The object whose destruction kills the tween silently; it also matches global operations.
    Self SetTarget(const Object& target) const {
        return Apply([id = target.Id()](TweenSystem& s, const Detail::TweenRef& r) { s.SetTarget(r, id); });
    }
    // True: advance by real time, unaffected by the time scale.
    Self SetUpdate(bool unscaled) const { return Flag(Detail::TweenFlag::Unscaled, unscaled); }
    // False: keep the tween after it completes, for Restart, Rewind and Goto.
    Self SetAutoKill(bool autoKill) const { return Flag(Detail::TweenFlag::AutoKill, autoKill); }
    // True: the target is an offset from the start value.
    Self SetRelative(bool relative = true) const { return Flag(Detail::TweenFlag::Relative, relative); }
    // Plays from the target value to the current one instead, jumping to
    // the target value at once; relative: from the current value plus it.
    Self From(bool relative = false) const {
        return Apply([relative](TweenSystem& s, const Detail::TweenRef& r) { s.From(r, relative); });
    }

    // Callbacks. Their captures must fit TweenCallableCapacity (48 bytes).
    template <class F>
    Self OnStart(F&& callback) const { return Callback(Detail::CallbackSlot::Start, std::forward<F>(callback)); }
    template <class F>
    Self OnUpdate(F&& callback) const { return Callback(Detail::CallbackSlot::Update, std::forward<F>(callback)); }
    template <class F>
    Self OnStepComplete(F&& callback) const { return Callback(Detail::CallbackSlot::StepComplete, std::forward<F>(callback)); }
    template <class F>
    Self OnComplete(F&& callback) const { return Callback(Detail::CallbackSlot::Complete, std::forward<F>(callback)); }
    template <class F>
    Self OnKill(F&& callback) const { return Callback(Detail::CallbackSlot::Kill, std::forward<F>(callback)); }

protected:
    template <class Change>
    Self Apply(Change change) const {
        if (system != nullptr) change(*system, ref);
        return static_cast<const Self&>(*this);
    }
    Self Flag(std::uint32_t flag, bool on) const {
        return Apply([flag, on](TweenSystem& s, const Detail::TweenRef& r) { s.SetFlag(r, flag, on); });
    }
    template <class F>
    Self Callback(Detail::CallbackSlot which, F&& callback) const {
        TweenCallback stored(std::forward<F>(callback));
        if (system != nullptr) system->SetCallback(ref, which, std::move(stored));
        return static_cast<const Self&>(*this);
    }
};

// A tween made by one of the Tweens shortcuts.
class Tween final : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;
};

// A timeline of tweens and callbacks: appended steps run one after the
// other, joined ones start with the step before, inserted ones at a time.
// The tweens it takes must be fresh (made this frame, not in another
// sequence); the sequence owns them from then on and plays them with their
// own delays, loops and eases, and it is built in the frame it is made.
class Sequence final : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // Adds a tween at the end of the timeline.
    Sequence Append(const TweenHandle& tween) const { return Build(&TweenSystem::Append, tween); }
    // Adds a tween starting with the tween added before it.
    Sequence Join(const TweenHandle& tween) const { return Build(&TweenSystem::Join, tween); }
    // Adds a tween at a time of the timeline.
    Sequence Insert(float at, const TweenHandle& tween) const {
        if (system != nullptr) system->Insert(ref, at, Ref(tween));
        return *this;
    }
    // Lengthens the timeline by an empty stretch at its end.
    Sequence AppendInterval(float seconds) const {
        if (system != nullptr) system->AppendInterval(ref, seconds);
        return *this;
    }
    // Shifts everything by an empty stretch at the start.
    Sequence PrependInterval(float seconds) const {
        if (system != nullptr) system->PrependInterval(ref, seconds);
        return *this;
    }
    // Calls back when the playhead reaches the end of the timeline as it is now.
    template <class F>
    Sequence AppendCallback(F&& callback) const {
        TweenCallback stored(std::forward<F>(callback));
        if (system != nullptr) system->AppendCallback(ref, std::move(stored));
        return *this;
    }
    // Calls back when the playhead reaches a time of the timeline.
    template <class F>
    Sequence InsertCallback(float at, F&& callback) const {
        TweenCallback stored(std::forward<F>(callback));
        if (system != nullptr) system->InsertCallback(ref, at, std::move(stored));
        return *this;
    }

private:
    static Detail::TweenRef Ref(const TweenHandle& tween) { return tween.ref; }
    Sequence Build(void (TweenSystem::*add)(const Detail::TweenRef&, const Detail::TweenRef&), const TweenHandle& tween) const {
        if (system != nullptr) (system->*add)(ref, Ref(tween));
        return *this;
    }
};

// Waits until a tween completes or is killed (a stale handle ends the wait at once).
struct TweenCompletion final : WaitAwaitable<TweenCompletion> {
    explicit TweenCompletion(const TweenHandle& awaited) : tween(awaited) {}
    [[nodiscard]] bool await_ready() const { return Over(); }
    bool IsDone(const FrameTime&) override { return Over(); }
    [[nodiscard]] bool Over() const { return !tween.IsActive() || tween.IsComplete(); }
    TweenHandle tween;
};

// Waits until a tween is killed, which auto-kill does when it completes.
struct TweenKillWait final : WaitAwaitable<TweenKillWait> {
    explicit TweenKillWait(const TweenHandle& awaited) : tween(awaited) {}
    [[nodiscard]] bool await_ready() const { return !tween.IsActive(); }
    bool IsDone(const FrameTime&) override { return !tween.IsActive(); }
    TweenHandle tween;
};

inline TweenCompletion TweenHandle::WaitForCompletion() const { return TweenCompletion(*this); }
inline TweenKillWait TweenHandle::WaitForKill() const { return TweenKillWait(*this); }

} // namespace Engine

#pragma once

#include "engine/core/Random.h"
#include "engine/tweens/CatmullRomPath.h"
#include "engine/tweens/SlotStore.h"
#include "engine/tweens/TweenRecord.h"

namespace Engine::Detail {

// Reads a record's start value from its target (or getter) and works out
// the change to its end value. False when the target is gone.
bool CaptureStart(TweenRecord& record, TweenExtras& extras, SlotStore<CatmullRomPath>& paths, Random& random);

// Writes a record's value at an eased progress; cycle counts the loops
// already played, which incremental loops add on top.
void ApplyValue(TweenRecord& record, TweenExtras& extras, const SlotStore<CatmullRomPath>& paths, float eased, int cycle);

// True for kinds that tween between a start and an end value, the ones
// From() can turn around.
[[nodiscard]] bool HasEndValue(TweenKind kind) noexcept;

// Turns a captured record around: it will play from its target value (or
// the captured value plus the target, when relative) to the captured value.
void ReverseForFrom(TweenRecord& record, bool relative);

} // namespace Engine::Detail

// Operations on every tween with an id or target, and the counts.
#include "engine/tweens/TweenSystem.h"

namespace Engine {

using namespace Detail;

namespace {
// A name no tween has ever carried: nothing can match it.
constexpr std::uint64_t UnknownName = ~std::uint64_t{0};
} // namespace

// A query by object matches in two ways, by the id set on the tween or by its target, so it also
// finds tweens that were never given an id. Names compare by interned key, which the caller looks
// up once for the whole walk.
bool TweenSystem::Matches(std::uint32_t slot, const TweenId& id, std::uint64_t nameKey) const {
    const TweenExtras& extras = pool.Extras(slot);
    switch (id.GetKind()) {
    case TweenId::Kind::None: return false;
    case TweenId::Kind::Name: return extras.idKind == TweenId::Kind::Name && extras.idValue == nameKey;
    case TweenId::Kind::Pointer: return extras.idKind == TweenId::Kind::Pointer && extras.idValue == id.Value();
    case TweenId::Kind::Object: break;
    }
    if (extras.idKind == TweenId::Kind::Object && extras.idValue == id.Value()) return true;
    // Null is ruled out before packing, so a tween without a target matches no object id this way.
    const ObjectId target = pool.Record(slot).target;
    return !target.IsNull() && TweenId::Pack(target) == id.Value();
}

template <class Action>
int TweenSystem::ForEachTopLevel(const TweenId* filter, Action action) {
    std::uint64_t nameKey = UnknownName;
    if (filter != nullptr && filter->GetKind() == TweenId::Kind::Name) {
        const auto found = names.find(filter->Name());
        // SetId enters every name it stores in this table, so a missing name ends the query before
        // any tween leaves its lane.
        if (found == names.end()) return 0;
        nameKey = found->second;
    }
    // Matching tweens in float lanes return to `active` here. This has to come before the list
    // sizes are read, or the walk would miss them.
    LeaveLanesMatching(filter, nameKey);
    int reached = 0;
    // By index, with the sizes fixed first: actions run callbacks, which
    // may make new tweens (they join `pending`, after these).
    const auto visit = [&](const std::vector<std::uint32_t>& list, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t slot = list[i];
            if (slot == NoSlot) continue;
            const TweenRecord& record = pool.Record(slot);
            // A killed slot stays listed until the sweep, and a nested one is handled through its
            // sequence.
            if ((record.flags & TweenFlag::Alive) == 0 || (record.flags & TweenFlag::Nested) != 0) continue;
            if (TargetGone(record)) {
                // Silent, so no kill callback runs, and the tween is not counted as reached.
                KillSlot(slot, true);
                continue;
            }
            if (filter != nullptr && !Matches(slot, *filter, nameKey)) continue;
            if (action(slot)) ++reached;
        }
    };
    visit(active, active.size());
    visit(pending, pending.size());
    return reached;
}

// CompleteSlot leaves endless tweens untouched, so they are not counted.
int TweenSystem::Complete(const TweenId& idOrTarget) {
    return ForEachTopLevel(&idOrTarget, [this](std::uint32_t slot) {
        const bool endless = pool.Record(slot).loops < 0;
        CompleteSlot(slot);
        return !endless;
    });
}

int TweenSystem::Kill(const TweenId& idOrTarget, bool complete) {
    return ForEachTopLevel(&idOrTarget, [this, complete](std::uint32_t slot) {
        if (complete) CompleteSlot(slot);
        // With AutoKill, completing has already killed the slot. KillSlot then returns early, and
        // the kill callback does not run twice.
        KillSlot(slot, false);
        return true;
    });
}

// A paused tween still counts, since only reaching the end rules it out. The walk is not
// read-only: it takes matching tweens out of their lanes and kills those whose target is gone.
bool TweenSystem::IsTweening(const TweenId& idOrTarget) {
    return ForEachTopLevel(&idOrTarget, [this](std::uint32_t slot) {
               return (pool.Record(slot).flags & TweenFlag::CompleteFired) == 0;
           }) > 0;
}

int TweenSystem::CompleteAll() {
    return ForEachTopLevel(nullptr, [this](std::uint32_t slot) {
        const bool endless = pool.Record(slot).loops < 0;
        CompleteSlot(slot);
        return !endless;
    });
}

int TweenSystem::KillAll(bool complete) {
    return ForEachTopLevel(nullptr, [this, complete](std::uint32_t slot) {
        if (complete) CompleteSlot(slot);
        KillSlot(slot, false);
        return true;
    });
}

void TweenSystem::Clear() {
    ForEachTopLevel(nullptr, [this](std::uint32_t slot) {
        // Silent, so kill callbacks do not run. The slots themselves go back to the pool in Sweep.
        KillSlot(slot, true);
        return true;
    });
}

// Being const, this reads lane tweens in place and skips those with a lost target instead of
// killing them.
std::size_t TweenSystem::CountTopLevel(std::uint32_t required, std::uint32_t excluded) const noexcept {
    std::size_t count = 0;
    const auto counts = [&](std::uint32_t slot) {
        const TweenRecord& record = pool.Record(slot);
        return (record.flags & required) == required && (record.flags & excluded) == 0 && !TargetGone(record);
    };
    for (const auto* list : {&active, &pending}) {
        for (const std::uint32_t slot : *list) {
            if (slot != NoSlot && counts(slot)) ++count;
        }
    }
    lanes.ForEach([&](const LaneSpot&, std::uint32_t slot) {
        if (counts(slot)) ++count;
    });
    return count;
}

std::size_t TweenSystem::ActiveCount() const noexcept { return CountTopLevel(TweenFlag::Alive, TweenFlag::Nested); }

// Alive and Playing make the mask 3. A paused record has only bit 1 of it, so the test gives 1,
// not 3, and it is left out.
std::size_t TweenSystem::PlayingCount() const noexcept {
    return CountTopLevel(TweenFlag::Alive | TweenFlag::Playing, TweenFlag::Nested | TweenFlag::CompleteFired);
}

} // namespace Engine

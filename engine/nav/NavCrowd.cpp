/*
 * Moves walkers over a navigation mesh with a Detour crowd, and keeps a Slot beside each agent,
 * under the same index, for the caller's parameters, the settled path status, the remaining
 * distance and the stall timers. A walker is added, given a destination with RequestMove, and
 * advanced by Update, which steps the crowd, refreshes each used slot and then looks for walkers
 * that make no headway. Those get parameters without neighbour avoidance for a while. Position and
 * RemainingDistance answer from the slot, while Velocity and Status ask the crowd.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/nav/RecastBuild.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {

namespace {
// Infinity for a distance not known, so that a check such as "remaining below 0.5" does not take
// the walker for arrived.
constexpr float Unknown = std::numeric_limits<float>::infinity();
// Below this a walker's avoidance ranges collapse to nothing.
constexpr float MinRadius = 0.05f;
// Two walkers meeting in a passage too narrow for both, or one walking
// into another that stands in a doorway, would wait on each other for
// ever, or creep as avoidance slows them to a crawl. A walker that makes
// good less than StallShare of its top speed over StallSeconds passes
// through the others, and they through it, until PassThroughSeconds after
// they came apart. Within SlowingDistance of its end a walker slows down
// on purpose and is never stalled.
constexpr float StallSeconds = 1.0f;
constexpr float StallShare = 0.25f;
constexpr float PassThroughSeconds = 1.0f;
constexpr float SlowingDistance = 1.0f;

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams ToDetour(const NavAgentParams& params, float maxRadius, bool passThrough) {
    dtCrowdAgentParams detour;
    // Fields not set below stay zero, among them the query filter type, which selects the filter 0
    // that the constructor sets up.
    std::memset(&detour, 0, sizeof(detour));
    // Held to the mesh's agent radius at most. The inner max keeps the upper bound from falling
    // below MinRadius, which std::clamp does not allow.
    detour.radius = std::clamp(params.radius, MinRadius, std::max(MinRadius, maxRadius));
    detour.height = std::max(params.height, MinRadius);
    detour.maxAcceleration = std::max(params.acceleration, 0.0f);
    detour.maxSpeed = std::max(params.speed, 0.0f);
    // Ranges as in Recast's own demo: look for neighbours a few strides
    // ahead, shortcut corners over a longer reach. A walker passing
    // through looks for no neighbours, so it neither avoids nor pushes.
    detour.collisionQueryRange = passThrough ? 0.0f : detour.radius * 12.0f;
    detour.pathOptimizationRange = detour.radius * 30.0f;
    // No separation: two walkers heading at each other would have it
    // cancel their speed exactly and stand face to face.
    detour.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE;
    return detour;
}
} // namespace

// Memory from dtAllocCrowd has to go back through dtFreeCrowd, not through delete.
void NavCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const noexcept { dtFreeCrowd(crowd); }

NavCrowd::NavCrowd(NavMesh& navMesh, int maxAgents) : mesh(navMesh) {
    crowd.reset(dtAllocCrowd());
    // A failed setup drops the crowd and leaves `slots` empty; Add and Update test for the missing
    // crowd.
    if (!crowd || maxAgents < 1 || !crowd->init(maxAgents, mesh.Settings().agentRadius, &mesh.DetourMesh())) {
        crowd.reset();
        return;
    }
    // Limits the agents' path searches to polygons that carry the walk flag.
    crowd->getEditableFilter(0)->setIncludeFlags(NavBuild::WalkFlag);
    slots.resize(static_cast<std::size_t>(maxAgents));
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::InUse(int slot) const {
    return slot >= 0 && slot < MaxAgents() && slots[static_cast<std::size_t>(slot)].used;
}

int NavCrowd::Add(const Vector3& position, const NavAgentParams& params) {
    if (!crowd) return NoSlot;
    const std::optional<Vector3> placed = mesh.SamplePosition(position);
    if (!placed) return NoSlot;
    const dtCrowdAgentParams detour = ToDetour(params, mesh.Settings().agentRadius, false);
    // Passes x, y and z as an array of three floats, so Vector3 has to keep them adjacent and in
    // this order.
    const int slot = crowd->addAgent(&placed->x, &detour);
    if (slot < 0 || slot >= MaxAgents()) return NoSlot;
    // Replaces the whole slot, so no timer or status of an earlier walker carries over. The
    // position is the one the crowd settled on.
    slots[static_cast<std::size_t>(slot)] = Slot{.used = true, .params = params, .position = ToVector(crowd->getAgent(slot)->npos)};
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (!InUse(slot)) return;
    crowd->removeAgent(slot);
    slots[static_cast<std::size_t>(slot)] = Slot{};
}

void NavCrowd::SetParams(int slot, const NavAgentParams& params) {
    if (!InUse(slot)) return;
    slots[static_cast<std::size_t>(slot)].params = params;
    PushParams(slot);
}

void NavCrowd::PushParams(int slot) {
    const Slot& state = slots[static_cast<std::size_t>(slot)];
    // Takes the pass-through state into account, so changing a walker's speed while it passes
    // through others does not switch avoidance back on.
    const dtCrowdAgentParams detour = ToDetour(state.params, mesh.Settings().agentRadius, state.passingThrough > 0.0f);
    crowd->updateAgentParameters(slot, &detour);
}

bool NavCrowd::RequestMove(int slot, const Vector3& destination) {
    if (!InUse(slot)) return false;
    Slot& state = slots[static_cast<std::size_t>(slot)];
    Vector3 nearest;
    const NavPolyRef target = mesh.NearestPolygon(destination, nearest);
    if (target == 0 || !crowd->requestMoveTarget(slot, target, &nearest.x)) {
        // Drops the earlier target too, or the walker would go on to its old destination after a
        // refused request. The crowd then reports no target, so `rejected` is what keeps the
        // status Invalid.
        crowd->resetMoveTarget(slot);
        state.rejected = true;
        state.settled = NavPathStatus::Invalid;
        state.remaining = Unknown;
        return false;
    }
    state.rejected = false;
    state.settled = NavPathStatus::Pending;
    state.remaining = Unknown;
    return true;
}

void NavCrowd::ResetMove(int slot) {
    if (!InUse(slot)) return;
    crowd->resetMoveTarget(slot);
    Slot& state = slots[static_cast<std::size_t>(slot)];
    state.rejected = false;
    state.settled = NavPathStatus::None;
    state.remaining = 0.0f;
}

void NavCrowd::Update(float deltaTime) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!crowd || !(deltaTime > 0.0f)) return;
    crowd->update(deltaTime, nullptr);
    for (int slot = 0; slot < MaxAgents(); ++slot) {
        if (!InUse(slot)) continue;
        // Settle goes first because WatchProgress judges by the remaining distance it refreshes.
        Settle(slot);
        WatchProgress(slot, deltaTime);
    }
}

// Tells whether this walker overlaps another, and lets each one it overlaps pass through as well;
// otherwise the other would still avoid and push.
bool NavCrowd::LetThrough(int slot) {
    const Slot& state = slots[static_cast<std::size_t>(slot)];
    bool overlapping = false;
    for (int other = 0; other < MaxAgents(); ++other) {
        if (other == slot || !InUse(other)) continue;
        Slot& near = slots[static_cast<std::size_t>(other)];
        const Vector3 apart = near.position - state.position;
        const float reach = state.params.radius + near.params.radius;
        // Distance is taken on the ground plane and compared squared: radii of 0.5 and 0.5 reach
        // 1, and an offset of 0.6 in x and z gives 0.72, an overlap. The height test leaves out
        // walkers on another floor.
        if (apart.x * apart.x + apart.z * apart.z >= reach * reach || std::fabs(apart.y) >= state.params.height) continue;
        overlapping = true;
        if (near.passingThrough > 0.0f) continue;
        near.passingThrough = PassThroughSeconds;
        PushParams(other);
    }
    return overlapping;
}

void NavCrowd::WatchProgress(int slot, float deltaTime) {
    Slot& state = slots[static_cast<std::size_t>(slot)];
    if (state.passingThrough > 0.0f) {
        // The countdown stands still while walkers overlap, so the full time runs from the moment
        // they part.
        if (LetThrough(slot)) return;
        state.passingThrough -= deltaTime;
        // Pushed once the time has run out, which gives the walker its avoidance back.
        if (state.passingThrough <= 0.0f) PushParams(slot);
        return;
    }
    const bool walking = (state.settled == NavPathStatus::Complete || state.settled == NavPathStatus::Partial) &&
                         state.params.speed > 0.0f && state.remaining > SlowingDistance;
    if (!walking) {
        // Ends the current window, so time spent waiting or slowing down is not counted against
        // the walker later.
        state.watchedFor = 0.0f;
        return;
    }
    // Zero marks the start of a new window, from which progress is measured.
    if (state.watchedFor == 0.0f) state.watchedFrom = state.remaining;
    state.watchedFor += deltaTime;
    if (state.watchedFor < StallSeconds) return;
    // At speed 2 over 1 second the walker has to gain 0.25 * 2 * 1 = 0.5. Going from 10 to 9.7
    // gains 0.3 and counts as stalled. A detour that lengthens the path gives a negative gain and
    // counts too.
    const bool stalled = state.watchedFrom - state.remaining < StallShare * state.params.speed * state.watchedFor;
    state.watchedFor = 0.0f;
    if (!stalled) return;
    state.passingThrough = PassThroughSeconds;
    PushParams(slot);
}

NavPathStatus NavCrowd::CrowdStatus(int slot) const {
    const dtCrowdAgent& agent = *crowd->getAgent(slot);
    switch (agent.targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
        case DT_CROWDAGENT_TARGET_VELOCITY:
            return NavPathStatus::None;
        case DT_CROWDAGENT_TARGET_FAILED:
            return NavPathStatus::Invalid;
        case DT_CROWDAGENT_TARGET_VALID:
            // A path that could not reach the target ends on another polygon than the one
            // requested, which makes it partial.
            return agent.corridor.getLastPoly() == agent.targetRef ? NavPathStatus::Complete : NavPathStatus::Partial;
        default:
            // A replan keeps walking the old corridor; only a new request is news.
            return agent.targetReplan ? slots[static_cast<std::size_t>(slot)].settled : NavPathStatus::Pending;
    }
}

void NavCrowd::Settle(int slot) {
    const dtCrowdAgent& agent = *crowd->getAgent(slot);
    Slot& state = slots[static_cast<std::size_t>(slot)];
    // Puts the agent's position onto the surface of the polygon it stands on.
    state.position = mesh.ClosestPointOn(agent.corridor.getFirstPoly(), ToVector(agent.npos));
    // After a refused request the crowd has no target and would report None, overwriting the
    // Invalid that RequestMove stored.
    if (!state.rejected) SettleRemaining(slot);
}

void NavCrowd::SettleRemaining(int slot) {
    Slot& state = slots[static_cast<std::size_t>(slot)];
    state.settled = CrowdStatus(slot);
    switch (state.settled) {
        case NavPathStatus::None:
            state.remaining = 0.0f;
            return;
        case NavPathStatus::Pending:
        case NavPathStatus::Invalid:
            state.remaining = Unknown;
            return;
        case NavPathStatus::Complete:
        case NavPathStatus::Partial:
            break;
    }
    const dtCrowdAgent& agent = *crowd->getAgent(slot);
    const dtPathCorridor& corridor = agent.corridor;
    // Measured along the corridor of polygons rather than straight to the target, so a walker
    // behind a wall is not taken to be close.
    state.remaining = mesh.CorridorLength(ToVector(agent.npos), ToVector(corridor.getTarget()),
                                          {corridor.getPath(), static_cast<std::size_t>(corridor.getPathCount())});
}

Vector3 NavCrowd::Position(int slot) const { return InUse(slot) ? slots[static_cast<std::size_t>(slot)].position : Vector3{}; }

// Read live from the crowd, whereas Position holds what the last Update or Add stored.
Vector3 NavCrowd::Velocity(int slot) const { return InUse(slot) ? ToVector(crowd->getAgent(slot)->vel) : Vector3{}; }

NavPathStatus NavCrowd::Status(int slot) const {
    if (!InUse(slot)) return NavPathStatus::None;
    const Slot& state = slots[static_cast<std::size_t>(slot)];
    // Asks the crowd instead of returning `settled`, which is the value from the last Update and
    // serves here only while a path is being replanned.
    return state.rejected ? NavPathStatus::Invalid : CrowdStatus(slot);
}

float NavCrowd::RemainingDistance(int slot) const {
    if (!InUse(slot)) return 0.0f;
    return slots[static_cast<std::size_t>(slot)].remaining;
}

} // namespace Engine

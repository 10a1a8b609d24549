#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

#include <memory>
#include <vector>

class dtCrowd;

namespace Engine {

// How one walker moves: its size (for keeping apart from other walkers)
// and its top speed and acceleration, in units and units per second.
struct NavAgentParams {
    float radius = 0.25f;
    float height = 1.6f;
    float speed = 1.5f;
    float acceleration = 8.0f;
};

// The walkers on one mesh, moved together by Detour's crowd: each follows
// its path corridor, steers round corners and keeps clear of the others.
// Every pool (agents, path queue, search nodes, corridors) is allocated
// when the crowd is made; adding, moving and updating allocate nothing.
class NavCrowd {
public:
    static constexpr int NoSlot = -1;

    // `mesh` must outlive the crowd.
    NavCrowd(NavMesh& mesh, int maxAgents);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // False when Detour could not allocate its pools.
    [[nodiscard]] bool Valid() const noexcept { return crowd != nullptr; }
    [[nodiscard]] int MaxAgents() const noexcept { return static_cast<int>(slots.size()); }

    // Places a walker at the mesh point nearest to `position` and returns
    // its slot; NoSlot when the crowd is full or no mesh is near enough.
    [[nodiscard]] int Add(const Vector3& position, const NavAgentParams& params);
    void Remove(int slot);
    void SetParams(int slot, const NavAgentParams& params);

    // Asks for a path to the mesh point nearest to `destination`; it is
    // planned during the next Update. False, and the walker's old request
    // dropped, when the destination is not on the mesh.
    bool RequestMove(int slot, const Vector3& destination);
    // Drops the walker's request: it slows to a halt where it is.
    void ResetMove(int slot);

    // Plans waiting paths and moves every walker by `deltaTime` seconds.
    void Update(float deltaTime);

    [[nodiscard]] Vector3 Position(int slot) const;
    [[nodiscard]] Vector3 Velocity(int slot) const;
    [[nodiscard]] NavPathStatus Status(int slot) const;
    // Along the path as of the last Update; infinity while a new request
    // is pending or when there is no path, 0 without a request.
    [[nodiscard]] float RemainingDistance(int slot) const;

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const noexcept;
    };
    // What the crowd's own state does not keep.
    struct Slot {
        bool used = false;
        // The last destination asked for was off the mesh.
        bool rejected = false;
        NavAgentParams params;
        // Detour replans a path now and then on its own; meanwhile the
        // walker reports the status it had.
        NavPathStatus settled = NavPathStatus::None;
        float remaining = 0.0f;
        // Where the walker stands, on its polygon's surface: Detour's own
        // position keeps the last height when its height query misses at
        // a polygon's very edge, which on a ramp leaves it floating.
        Vector3 position;
        // Progress: the distance left when watching began and for how
        // long it has been watched; how much longer it passes through
        // other walkers once clear of them.
        float watchedFrom = 0.0f;
        float watchedFor = 0.0f;
        float passingThrough = 0.0f;
    };

    [[nodiscard]] bool InUse(int slot) const;
    [[nodiscard]] NavPathStatus CrowdStatus(int slot) const;
    void Settle(int slot);
    void SettleRemaining(int slot);
    void WatchProgress(int slot, float deltaTime);
    // Lets every walker the given one overlaps pass through too; whether any.
    bool LetThrough(int slot);
    void PushParams(int slot);

    NavMesh& mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<Slot> slots;
};

} // namespace Engine

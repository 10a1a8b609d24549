#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshGeometry.h"

namespace TestRooms {

// A two-storey room in metres: a 12 x 8 ground floor, an upper floor over
// its back-left corner at 2.4 m, a 1.5 m wide ramp climbing from the right
// to the upper floor along the back wall, a table, a sofa, a pillar, a bed
// upstairs, and a raised stage that no ramp reaches.
struct TwoStoreyRoom {
    static constexpr float UpperHeight = 2.4f;
    // The ramp: from its foot at x = RampFootX up to the upper floor's edge
    // at x = RampTopX, between z = RampMinZ and the back wall.
    static constexpr float RampFootX = 10.5f;
    static constexpr float RampTopX = 6.0f;
    static constexpr float RampMinZ = 6.5f;
    static constexpr float RampMaxZ = 8.0f;

    // The box of each obstacle, and the stage.
    static constexpr Engine::Vector3 TableMin{3.0f, 0.0f, 1.5f}, TableMax{5.0f, 0.8f, 3.0f};
    static constexpr Engine::Vector3 SofaMin{7.5f, 0.0f, 0.5f}, SofaMax{9.5f, 0.9f, 1.5f};
    static constexpr Engine::Vector3 PillarMin{6.5f, 0.0f, 3.0f}, PillarMax{7.0f, 2.4f, 3.5f};
    static constexpr Engine::Vector3 BedMin{1.0f, 2.4f, 6.0f}, BedMax{3.0f, 3.0f, 7.8f};
    static constexpr Engine::Vector3 StageMin{9.5f, 0.0f, 3.0f}, StageMax{11.5f, 0.9f, 5.0f};

    // Places on the mesh, and the two ends of the longest walk.
    static constexpr Engine::Vector3 GroundFrontLeft{0.5f, 0.0f, 0.5f};
    static constexpr Engine::Vector3 GroundMiddle{6.0f, 0.0f, 2.0f};
    static constexpr Engine::Vector3 UpperFarLeft{0.5f, UpperHeight, 5.5f};
    static constexpr Engine::Vector3 UpperMiddle{4.0f, UpperHeight, 5.6f};
    static constexpr Engine::Vector3 StageMiddle{10.5f, 0.9f, 4.0f};

    [[nodiscard]] static Engine::NavMeshGeometry Geometry() {
        Engine::NavMeshGeometry geometry;
        geometry.AddFloor(0.0f, 0.0f, 12.0f, 8.0f, 0.0f);
        geometry.AddFloor(0.0f, 5.0f, RampTopX, 8.0f, UpperHeight);
        const float rampZ = (RampMinZ + RampMaxZ) * 0.5f;
        geometry.AddRamp({RampFootX, 0.0f, rampZ}, {RampTopX, UpperHeight, rampZ}, RampMaxZ - RampMinZ);
        geometry.AddBox(TableMin, TableMax);
        geometry.AddBox(SofaMin, SofaMax);
        geometry.AddBox(PillarMin, PillarMax);
        geometry.AddBox(BedMin, BedMax);
        // The stage: a platform, too high to step onto, too low to walk under.
        geometry.AddFloor(StageMin.x, StageMin.z, StageMax.x, StageMax.z, StageMax.y);
        return geometry;
    }

    // Whether a ground-plane point lies inside the ramp's footprint.
    [[nodiscard]] static bool OverRamp(const Engine::Vector3& p, float margin = 0.05f) {
        return p.x >= RampTopX - margin && p.x <= RampFootX + margin && p.z >= RampMinZ - margin && p.z <= RampMaxZ + margin;
    }
    // The ramp's surface height at a distance along x.
    [[nodiscard]] static float RampHeight(float x) { return UpperHeight * (RampFootX - x) / (RampFootX - RampTopX); }
    // Whether a point stands inside one of the obstacles' footprints.
    [[nodiscard]] static bool InsideObstacle(const Engine::Vector3& p) {
        const auto inside = [&p](const Engine::Vector3& min, const Engine::Vector3& max) {
            return p.x > min.x && p.x < max.x && p.z > min.z && p.z < max.z && p.y >= min.y - 0.1f && p.y <= max.y + 0.1f;
        };
        return inside(TableMin, TableMax) || inside(SofaMin, SofaMax) || inside(PillarMin, PillarMax) ||
               inside(BedMin, BedMax) || inside({StageMin.x, 0.0f, StageMin.z}, {StageMax.x, 0.5f, StageMax.z});
    }
};

} // namespace TestRooms

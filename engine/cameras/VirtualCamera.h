#pragma once

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <cstdint>
#include <vector>

namespace Engine {

class VirtualCamera;

// A camera rig: a place and a lens that the main camera takes while the rig
// is live (see CameraBrain). Its placement is its transform's world position
// and rotation; the lens gives both a field of view and an orthographic
// size, and the main camera uses the one its own mode needs.
//
// While shown, a rig stands for the live place; the live rig is the shown
// one with the highest priority, and among equals the one shown last.
class VirtualCamera final : public Component {
public:
    [[nodiscard]] int Priority() const noexcept { return priority; }
    void SetPriority(int value) { priority = value; }
    // Vertical field of view in degrees, kept within 1..179 as the camera keeps it.
    [[nodiscard]] float FieldOfView() const noexcept { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the visible height in world units, above zero.
    [[nodiscard]] float OrthographicSize() const noexcept { return orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    // Rises every time a rig is shown: the later shown wins a tie in priority.
    [[nodiscard]] std::uint64_t ShownSerial() const noexcept { return shownSerial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority = 10;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    std::uint64_t shownSerial = 0;
};

// The rigs shown now, world-scoped (`world.System<CameraRigs>()`). It has
// no work of its own per frame; rigs join when shown and leave when hidden.
class CameraRigs final : public FrameSystem {
public:
    static constexpr FramePhase phase = FramePhase::Input;

    explicit CameraRigs(World& /*world*/) {}
    void Tick(World& /*world*/) override {}

    // The rig that should be live now, or nullptr when none is shown.
    [[nodiscard]] VirtualCamera* Live() const;
    [[nodiscard]] const std::vector<VirtualCamera*>& Shown() const noexcept { return shown; }

private:
    friend class VirtualCamera;
    std::uint64_t Add(VirtualCamera& rig);
    void Remove(VirtualCamera& rig);

    std::vector<VirtualCamera*> shown;
    std::uint64_t nextSerial = 1;
};

} // namespace Engine

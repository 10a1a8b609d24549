/*
 * Bounds the lens values of camera rigs and picks the live rig among those enabled. Enabling
 * registers a rig and stores the serial it gets back, which Live uses to settle ties in priority.
 */
#include "engine/cameras/VirtualCamera.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void VirtualCamera::SetFieldOfView(float degrees) {
    fieldOfView = std::isfinite(degrees) ? std::clamp(degrees, 1.0f, 179.0f) : 60.0f;
}

void VirtualCamera::SetOrthographicSize(float halfHeight) {
    // Infinity passes the comparison and would blend into a NaN.
    orthographicSize = std::isfinite(halfHeight) && halfHeight > Mathf::Epsilon ? halfHeight : 5.0f;
}

void VirtualCamera::OnEnable() { shownSerial = GetWorld().System<CameraRigs>().Add(*this); }

void VirtualCamera::OnDisable() { GetWorld().System<CameraRigs>().Remove(*this); }

std::uint64_t CameraRigs::Add(VirtualCamera& rig) {
    if (std::find(shown.begin(), shown.end(), &rig) == shown.end()) shown.push_back(&rig);
    // A rig already listed isn't added twice but still gets a new, higher serial.
    return nextSerial++;
}

void CameraRigs::Remove(VirtualCamera& rig) { std::erase(shown, &rig); }

VirtualCamera* CameraRigs::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* rig : shown) {
        // The serial decides, not the list order: priorities 10, 20, 20 with serials 3, 1, 2 yield
        // the third rig.
        if (best == nullptr || rig->Priority() > best->Priority() ||
            (rig->Priority() == best->Priority() && rig->ShownSerial() > best->ShownSerial())) {
            best = rig;
        }
    }
    return best;
}

} // namespace Engine

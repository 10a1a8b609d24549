#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace App {

// What the painter's sort knows of one solid: its world bounding box, the
// depth of its centre along the view and the window rectangle it covers.
struct DepthItem {
    Engine::Vector3 boundsMin;
    Engine::Vector3 boundsMax;
    float depth = 0.0f;
    Engine::Rect windowRect;
};

// Orders solids back to front so that drawing them in turn hides what lies
// behind. Depth of centres alone fails for flat things of different sizes
// (a long card over a short one, a card over the table), so pairs that
// overlap on the window are ordered by a plane that separates their boxes:
// whichever lies on the eye's side of it is drawn later. Pairs no plane
// separates (a card turning through another) fall back to centre depth.
// The scratch lists are kept between frames, so sorting allocates nothing
// once warm.
class PaintersOrder {
public:
    // Fills `order` with item indices, farthest first.
    void Sort(const std::vector<DepthItem>& items, const Engine::Vector3& eye, std::vector<int>& order);

private:
    std::vector<int> byDepth;
    std::vector<int> pending;
    std::vector<std::uint8_t> drawn;
    // behind[i * n + j]: item i must be drawn before item j.
    std::vector<std::uint8_t> behind;
};

// Whether a is drawn before b because a plane between their boxes puts b on
// the eye's side: +1 a first, -1 b first, 0 when no axis separates them.
[[nodiscard]] int SeparatedOrder(const DepthItem& a, const DepthItem& b, const Engine::Vector3& eye);

} // namespace App

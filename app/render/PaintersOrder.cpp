#include "app/render/PaintersOrder.h"

#include <algorithm>
#include <numeric>

namespace App {

using Engine::Vector3;

namespace {
// Boxes that merely touch (a card resting on the table) count as apart.
constexpr float kTouching = 1e-4f;

float Component(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

bool RectsOverlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

int SeparatedOrder(const DepthItem& a, const DepthItem& b, const Vector3& eye) {
    // The vertical axis first: on a table most things are stacked.
    for (const int axis : {1, 2, 0}) {
        const float aMin = Component(a.boundsMin, axis);
        const float aMax = Component(a.boundsMax, axis);
        const float bMin = Component(b.boundsMin, axis);
        const float bMax = Component(b.boundsMax, axis);
        const float at = Component(eye, axis);
        if (aMax <= bMin + kTouching) return at > (aMax + bMin) * 0.5f ? 1 : -1;
        if (bMax <= aMin + kTouching) return at > (bMax + aMin) * 0.5f ? -1 : 1;
    }
    return 0;
}

void PaintersOrder::Sort(const std::vector<DepthItem>& items, const Vector3& eye, std::vector<int>& order) {
    const int count = static_cast<int>(items.size());
    order.clear();
    byDepth.resize(static_cast<std::size_t>(count));
    std::iota(byDepth.begin(), byDepth.end(), 0);
    // Equal depths keep their given order; a plain sort with the index as
    // tie-breaker does that without the scratch buffer a stable sort takes.
    std::sort(byDepth.begin(), byDepth.end(), [&items](int a, int b) {
        const float depthA = items[static_cast<std::size_t>(a)].depth;
        const float depthB = items[static_cast<std::size_t>(b)].depth;
        return depthA != depthB ? depthA > depthB : a < b;
    });

    const auto n = static_cast<std::size_t>(count);
    behind.assign(n * n, 0);
    pending.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!RectsOverlap(items[i].windowRect, items[j].windowRect)) continue;
            const int separated = SeparatedOrder(items[i], items[j], eye);
            if (separated > 0) {
                behind[i * n + j] = 1;
                ++pending[j];
            } else if (separated < 0) {
                behind[j * n + i] = 1;
                ++pending[i];
            }
        }
    }
    // Kahn's walk, always taking the farthest item that nothing still
    // undrawn must cover; a cycle (boxes tangled by turning) is broken by
    // taking the farthest item left.
    drawn.assign(n, 0);
    for (int step = 0; step < count; ++step) {
        int chosen = -1;
        for (const int candidate : byDepth) {
            const auto c = static_cast<std::size_t>(candidate);
            if (drawn[c] == 0 && pending[c] == 0) {
                chosen = candidate;
                break;
            }
        }
        if (chosen < 0) {
            for (const int candidate : byDepth) {
                if (drawn[static_cast<std::size_t>(candidate)] == 0) {
                    chosen = candidate;
                    break;
                }
            }
        }
        const auto c = static_cast<std::size_t>(chosen);
        drawn[c] = 1;
        order.push_back(chosen);
        for (std::size_t j = 0; j < n; ++j) {
            if (behind[c * n + j] != 0 && pending[j] > 0) --pending[j];
        }
    }
}

} // namespace App

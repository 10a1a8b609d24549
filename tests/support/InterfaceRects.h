#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "framework/ScreenLayout.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

using NamedRect = std::pair<std::string, Engine::Rect>;

// Whether two screen rectangles share more than a hair of area.
inline bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0.5f && height > 0.5f;
}

// Whether inner lies within outer, give or take a pixel.
inline bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    constexpr float slack = 1.0f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// The pieces of a scene's interface that stand beside the table or the
// room: every laid-out element that takes an edge of the screen (but the
// bonus header, which takes the star panel's place by turns) and the
// currency strip's counters, as the screen shows them now.
inline std::vector<NamedRect> InterfaceRects(const Engine::World& world, const Kiln::UI::ScreenLayout& layout) {
    std::vector<NamedRect> rects;
    for (const auto& entry : layout.Entries()) {
        const Kiln::UI::LayoutSpot& spot = layout.Mode() == Kiln::UI::LayoutMode::Wide ? entry.wide : entry.portrait;
        if (spot.edge == Kiln::UI::LayoutEdge::None || !entry.element) continue;
        if (entry.element->GetGameObject().Name() == "BonusLevelHeader") continue;
        rects.emplace_back(entry.element->GetGameObject().Name(), layout.SpotRect(entry));
    }
    for (const char* name : {"MoneyCounter", "StarCounter", "EnergyBarHolder", "EnergyTimer"}) {
        const Engine::GameObject* found = world.FindObject(name);
        if (found == nullptr) continue;
        rects.emplace_back(name, Engine::RectTransform::Of(*found)->ScreenRect());
    }
    return rects;
}

// The pairs of pieces that overlap, and the pieces cut by the screen's
// edges, as readable lines; empty when the interface is clean.
inline std::vector<std::string> LayoutFaults(const std::vector<NamedRect>& rects, Engine::Vector2 screen) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!Inside(rects[i].second, {0.0f, 0.0f, screen.x, screen.y})) faults.push_back(rects[i].first + " is cut at the edge");
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            if (Overlap(rects[i].second, rects[j].second)) faults.push_back(rects[i].first + " overlaps " + rects[j].first);
        }
    }
    return faults;
}

} // namespace TestSupport

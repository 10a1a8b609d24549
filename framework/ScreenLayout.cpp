/*
 * Fits a canvas to the screen's shape and puts registered elements in their portrait or wide
 * spots. Apply runs on enabling and on each resize while enabled: it picks the mode and canvas
 * scale first, since placing depends on both, then places the entries and raises Applied. FreeRect
 * works in pixels from the spots, and not from the elements' live positions, and calls Apply
 * itself when the screen size has changed since the last one.
 */
#include "framework/ScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace Kiln::UI {

LayoutMode ScreenLayout::ModeFor(Engine::Vector2 screen) {
    // A square screen already has room for columns beside the table.
    return screen.x >= screen.y ? LayoutMode::Wide : LayoutMode::Portrait;
}

void ScreenLayout::Add(Engine::RectTransform& element, LayoutSpot portrait, LayoutSpot wide) {
    // Placed for the current mode, which is Portrait until the first Apply; that Apply then places
    // it again if the screen is wide.
    entries.push_back({&element, portrait, wide});
    Place(entries.back());
}

float ScreenLayout::BannerHeight() const {
    const Engine::Canvas* laid = canvas.Get();
    if (laid == nullptr) return 0.0f;
    // The strip is a share of the screen in pixels, and dividing by the scale factor turns it into
    // units: 2436 pixels of height give 200 units at scale 1 and 100 at scale 2.
    return BannerShare * laid->ScreenSize().y / laid->ScaleFactor();
}

const LayoutSpot& ScreenLayout::SpotOf(const Entry& entry) const {
    return mode == LayoutMode::Wide ? entry.wide : entry.portrait;
}

Engine::Vector2 ScreenLayout::CanvasCentreOf(const Entry& entry) const {
    const Engine::Canvas* laid = canvas.Get();
    if (laid == nullptr) return {};
    const LayoutSpot& spot = SpotOf(entry);
    const Engine::Vector2 size = laid->Size();
    // Measured from the canvas's middle. On a 1125 x 2436 canvas, anchor {0.5, 1} with offset {0,
    // -100} gives {0, 1118}.
    Engine::Vector2 centre{(spot.anchor.x - 0.5f) * size.x + spot.offset.x, (spot.anchor.y - 0.5f) * size.y + spot.offset.y};
    // The anchor's y plays no part here. On the same canvas with a 200 unit banner, an offset of
    // 90 gives -1218 + 200 + 90 = -928.
    if (spot.aboveBanner) centre.y = -0.5f * size.y + BannerHeight() + spot.offset.y;
    return centre;
}

Engine::Rect ScreenLayout::SpotRect(const Entry& entry) const {
    const Engine::Canvas* laid = canvas.Get();
    const Engine::RectTransform* element = entry.element.Get();
    if (laid == nullptr || element == nullptr) return {};
    const Engine::Vector2 half = element->Size() * (0.5f * SpotOf(entry).scale);
    const Engine::Vector2 centre = CanvasCentreOf(entry);
    return Engine::Rect::FromCorners(laid->CanvasToScreen(centre - half), laid->CanvasToScreen(centre + half));
}

void ScreenLayout::Place(const Entry& entry) const {
    Engine::RectTransform* element = entry.element.Get();
    if (element == nullptr || !canvas) return;
    const LayoutSpot& spot = SpotOf(entry);
    element->SetAnchor(spot.anchor);
    const Engine::Vector2 size = canvas->Size();
    // The anchored position counts from the anchor, so the anchor's own height is taken off again:
    // -928 with a bottom anchor becomes -928 + 1218 = 290, the banner plus the offset.
    const Engine::Vector2 fromAnchor{spot.offset.x,
                                     spot.aboveBanner ? CanvasCentreOf(entry).y - (spot.anchor.y - 0.5f) * size.y : spot.offset.y};
    element->SetAnchoredPosition(fromAnchor);
    element->GetTransform().SetLocalScale({spot.scale, spot.scale, 1.0f});
}

void ScreenLayout::FitCanvas() {
    Engine::Canvas* laid = canvas.Get();
    if (laid == nullptr) return;
    const Engine::Vector2 screen = laid->ScreenSize();
    mode = ModeFor(screen);
    const Engine::Vector2 box = mode == LayoutMode::Wide ? WideBox : PortraitBox;
    // The axis with less room per unit sets the scale; the other gets the extra units.
    const bool widthBinds = screen.x / box.x <= screen.y / box.y;
    laid->SetReferenceResolution(box);
    laid->SetMatchWidthOrHeight(widthBinds ? 0.0f : 1.0f);
}

void ScreenLayout::Apply() {
    if (!canvas) return;
    FitCanvas();
    for (const Entry& entry : entries) Place(entry);
    // Recorded before Applied is raised, so that a handler calling FreeRect finds the sizes equal
    // and does not start Apply again.
    appliedFor = canvas->ScreenSize();
    Applied.Invoke();
}

Engine::Rect ScreenLayout::FreeRect() {
    Engine::Canvas* laid = canvas.Get();
    if (laid == nullptr) return {};
    if (!(laid->ScreenSize() == appliedFor)) Apply();
    const Engine::Vector2 screen = laid->ScreenSize();
    // The margin is given in canvas units, but the rectangles compared below are in pixels.
    const float margin = FreeMargin * laid->ScaleFactor();
    float left = 0.0f;
    float right = screen.x;
    float bottom = BannerHeight() * laid->ScaleFactor() + margin;
    float top = screen.y;
    for (const Entry& entry : entries) {
        const Engine::Rect taken = SpotRect(entry);
        switch (SpotOf(entry).edge) {
        // With a bottom-left origin, `taken.y` is the element's lower edge. Where several elements
        // share an edge, the one reaching furthest in decides.
        case LayoutEdge::Top: top = std::min(top, taken.y - margin); break;
        case LayoutEdge::Bottom: bottom = std::max(bottom, taken.y + taken.height + margin); break;
        case LayoutEdge::Left: left = std::max(left, taken.x + taken.width + margin); break;
        case LayoutEdge::Right: right = std::min(right, taken.x - margin); break;
        case LayoutEdge::None: break;
        }
    }
    // At least one pixel each way, even when the elements leave no room between them.
    return {left, bottom, std::max(right - left, 1.0f), std::max(top - bottom, 1.0f)};
}

void ScreenLayout::Awake() {
    if (!canvas) canvas = GetGameObject().GetComponent<Engine::Canvas>();
}

void ScreenLayout::OnEnable() {
    resized = GetWorld().System<Engine::Screen>().Resized.Subscribe([this](Engine::Vector2) { Apply(); });
    // Resizes are not heard while disabled, so the layout is brought up to date at once.
    Apply();
}

void ScreenLayout::OnDisable() { resized.Reset(); }

} // namespace Kiln::UI

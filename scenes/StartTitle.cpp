/*
 * Places the title and its hint as one group in the larger gap above or below the piles. Place
 * converts the piles' and the free area's screen rectangles to canvas units, picks the gap, then
 * derives one scale and two heights from it. It runs on enable and again whenever the camera
 * raises Framed, since its results hold only for that framing.
 */
#include "scenes/StartTitle.h"

#include "scenes/TableCamera.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ScreenLayout.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/TableFootprint.h"

#include <algorithm>

namespace Huedeck {

namespace {
// Finds a descendant by its path and gives its rectangle, or nullptr when the path leads nowhere,
// so Place can give up before moving anything.
Engine::RectTransform* Element(const Engine::Transform& under, const char* path) {
    const Engine::Transform* found = under.Find(path);
    return found != nullptr ? Engine::RectTransform::Of(found->GetGameObject()) : nullptr;
}
} // namespace

void StartTitle::OnEnable() {
    if (TableCamera* framing = camera.Get()) framed = framing->Framed.Subscribe([this] { Place(); });
    // Placed once by hand as well, because the camera may have framed the level before this
    // subscription existed.
    Place();
}

void StartTitle::OnDisable() { framed.Reset(); }

void StartTitle::Place() {
    const TableCamera* framing = camera.Get();
    const Main::Scripts::GamePlay::LevelGenerator* built = level.Get();
    Kiln::UI::ScreenLayout* interface = layout.Get();
    // Without level data there are no piles to avoid, so the title stays where it is. TableCamera
    // frames again once the data exists, and its Framed event brings control back here.
    if (framing == nullptr || built == nullptr || built->LevelData() == nullptr || interface == nullptr) return;
    const Engine::Canvas* canvas = interface->canvas.Get();
    Engine::RectTransform* title = Element(GetTransform(), "FullscreenTapToStart/LevelPanel");
    Engine::RectTransform* hint = Element(GetTransform(), "FullscreenTapToStart/TapToStartText");
    if (canvas == nullptr || title == nullptr || hint == nullptr) return;

    // In canvas units: the piles, the top of the table's free area, the banner's top.
    const Engine::Rect piles = framing->ScreenRectOf(Main::Scripts::GamePlay::TableGeometry::GatheredBounds(*built->LevelData()));
    const Engine::Rect free = interface->FreeRect();
    const float pilesTop = canvas->ScreenToCanvas({0.0f, piles.y + piles.height}).y + Clearance;
    const float pilesBottom = canvas->ScreenToCanvas({0.0f, piles.y}).y - Clearance;
    const float freeTop = canvas->ScreenToCanvas({0.0f, free.y + free.height}).y;
    // Canvas heights are measured from the centre, so the bottom edge lies at minus half the
    // height.
    const float floor = -0.5f * canvas->Size().y + interface->BannerHeight() + Clearance;
    const float above = freeTop - pilesTop;
    const float below = pilesBottom - floor;
    const bool goAbove = above > below;
    const float gapTop = goAbove ? freeTop : pilesBottom;
    // At least 1, even when the piles leave no room on either side and the gap comes out negative.
    const float gap = std::max(goAbove ? above : below, 1.0f);

    const float titleHeight = title->Size().y;
    const float hintHeight = hint->Size().y;
    const float group = titleHeight + hintHeight;
    // A group 500 high in a gap of 400 gets 0.8; in a gap of 200 it would get 0.4, so it stays at
    // 0.55 and overruns the gap.
    const float shrink = std::clamp(gap / group, LeastScale, 1.0f);
    const float middle = gapTop - 0.5f * gap;
    // With gapTop 900, gap 400, a title of 300, a hint of 200 and shrink 0.8, the middle is 700,
    // titleY 780 and hintY 580: the title spans 900 to 660 and the hint 660 to 500, touching and
    // filling the gap.
    const float titleY = middle + 0.5f * group * shrink - 0.5f * titleHeight * shrink;
    const float hintY = titleY - 0.5f * (titleHeight + hintHeight) * shrink;
    // The title and the text stand in the area that covers the canvas, so a canvas point is their place.
    title->SetAnchor({0.5f, 0.5f});
    title->SetAnchoredPosition({0.0f, titleY});
    title->GetTransform().SetLocalScale({shrink, shrink, 1.0f});
    hint->SetAnchor({0.5f, 0.5f});
    hint->SetAnchoredPosition({0.0f, hintY});
    hint->GetTransform().SetLocalScale({shrink, shrink, 1.0f});
}

} // namespace Huedeck

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Kiln::UI {

// The two arrangements of a screen's interface. Portrait: counters along
// the top, the level's panels below them, the power-ups in a row above the
// banner. Wide (landscape phones, tablets held sideways, desktop windows):
// the same top strip, the rest in columns down both sides, the table in the
// middle.
enum class LayoutMode { Portrait, Wide };

// Which side of the screen an element takes from the table: the table's
// free area lies beyond that element, away from the named edge.
enum class LayoutEdge { None, Top, Bottom, Left, Right };

// Where an element stands in one arrangement: its centre at `offset` from
// the point `anchor` of its parent (which covers the whole canvas), drawn
// at `scale`. With `aboveBanner` the offset's y counts from the top of the
// banner strip instead, so that a row along the bottom clears the banner
// whatever the screen's height.
struct LayoutSpot {
    Engine::Vector2 anchor{0.5f, 0.5f};
    Engine::Vector2 offset{};
    float scale = 1.0f;
    bool aboveBanner = false;
    LayoutEdge edge = LayoutEdge::None;
};

// Lays a scene's interface out for the screen it is on. It sizes the
// canvas so that the arrangement's box of canvas units fits the screen
// (a wider or taller screen gets more units, never smaller lettering than
// the box allows), puts every registered element in its spot for the
// arrangement the screen's shape calls for, and says which rectangle of the
// screen the interface leaves free for the table.
//
// It sits on the canvas's object; the scene builder registers the elements
// it places. Elements must be children of an element that covers the whole
// canvas, with a centred pivot, so that a spot is a canvas position.
class ScreenLayout final : public Engine::Component {
public:
    // The least canvas, in units, each arrangement is laid out in: a phone
    // held upright shows at least 1125 x 2000 units, a wide screen at least
    // 2000 x 1125.
    static constexpr Engine::Vector2 PortraitBox{1125.0f, 2000.0f};
    static constexpr Engine::Vector2 WideBox{2000.0f, 1125.0f};
    // The banner strip the ad manager keeps along the bottom edge: this
    // share of the screen's height, whatever its width.
    static constexpr float BannerShare = 200.0f / 2436.0f;
    // Room kept between the table's free area and the interface around it.
    static constexpr float FreeMargin = 24.0f;
    // Where a prompt about 1000 units tall stands on a wide screen: shrunk
    // and lowered to fit between the top strip and the banner.
    static constexpr LayoutSpot WidePrompt{{0.5f, 0.5f}, {0.0f, -40.0f}, 0.76f};

    // One element in its spots.
    struct Entry {
        Engine::Ref<Engine::RectTransform> element;
        LayoutSpot portrait;
        LayoutSpot wide;
    };

    // The canvas laid out; wired by the scene builder.
    Engine::Ref<Engine::Canvas> canvas;

    // Places the element in `portrait` or `wide` from now on, at once.
    void Add(Engine::RectTransform& element, LayoutSpot portrait, LayoutSpot wide);

    // The arrangement for a screen of this size in pixels.
    [[nodiscard]] static LayoutMode ModeFor(Engine::Vector2 screen);
    // The arrangement shown now.
    [[nodiscard]] LayoutMode Mode() const noexcept { return mode; }
    // The banner strip's height in canvas units on the current screen.
    [[nodiscard]] float BannerHeight() const;
    // The screen rectangle (pixels, bottom-left origin) the interface leaves
    // for the table: inside the elements that take an edge, a margin away
    // from them, above the banner. Laid out for the current screen first.
    [[nodiscard]] Engine::Rect FreeRect();
    // Where an element's spot puts it on the screen now (pixels,
    // bottom-left origin), at its spot's scale whatever it is animating.
    [[nodiscard]] Engine::Rect SpotRect(const Entry& entry) const;
    [[nodiscard]] const std::vector<Entry>& Entries() const noexcept { return entries; }

    // Fits the canvas and places every element for the current screen.
    void Apply();

    // Raised after every Apply, once the elements stand in their spots.
    Engine::Event<> Applied;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitCanvas();
    void Place(const Entry& entry) const;
    [[nodiscard]] const LayoutSpot& SpotOf(const Entry& entry) const;
    [[nodiscard]] Engine::Vector2 CanvasCentreOf(const Entry& entry) const;

    std::vector<Entry> entries;
    Engine::Subscription resized;
    Engine::Vector2 appliedFor{-1.0f, -1.0f};
    LayoutMode mode = LayoutMode::Portrait;
};

} // namespace Kiln::UI

#pragma once

#include "puzzle/TableFootprint.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace Engine {
class GameObject;
}
namespace Kiln::UI {
class ScreenLayout;
}
namespace Main::Scripts::GamePlay {
class LevelGenerator;
}

namespace Huedeck {

// Keeps the game scene's camera above the table, looking straight down
// with the far edge of the table at the top of the screen, so that the
// level's decks use the table: their rectangle at rest fills a good share
// of the screen area the interface leaves free (kWidthShare of its width or
// kHeightShare of its height, whichever binds first), centred in it, with
// no card wider than a quarter of the screen, what the level shows beside
// them (the piles before the start, the cards fanned out at the end, the
// pins) inside the free area, and the cards opened aside for a selection
// on the screen above the banner, if over the interface for a moment. It
// follows the screen and the interface when they change, and keeps the
// table surface under the whole view.
class TableCamera final : public Engine::Component {
public:
    // Vertical field of view in degrees.
    static constexpr float kFieldOfView = 40.0f;
    // The share of the free area's width, or height, the decks fill.
    static constexpr float kWidthShare = 0.8f;
    static constexpr float kHeightShare = 0.72f;
    // A card is never drawn wider than this share of the screen's width.
    static constexpr float kMostCardShare = 0.25f;
    // Room round what the level shows for lifted cards and the pins' heads.
    static constexpr float kPlayMargin = 0.3f;

    // Wired by the scene: the level whose decks are framed, the interface
    // layout whose free area they are framed in (the whole screen without
    // one), and the table surface kept under the view.
    Engine::Ref<Main::Scripts::GamePlay::LevelGenerator> level;
    Engine::Ref<Kiln::UI::ScreenLayout> layout;
    Engine::Ref<Engine::GameObject> table;

    // Places the camera for the current screen, interface and level.
    void Frame();

    // The screen rectangle (pixels, bottom-left origin) a rectangle of the
    // table shows in, as framed now.
    [[nodiscard]] Engine::Rect ScreenRectOf(const Main::Scripts::GamePlay::TableGeometry::TableRect& area) const;
    // Screen pixels per table unit at the table's height, as framed now.
    [[nodiscard]] float PixelsPerUnit() const noexcept { return pixelsPerUnit; }

    // Raised after every framing.
    Engine::Event<> Framed;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What is framed: the decks at rest and everything the level shows.
    struct Subject {
        Main::Scripts::GamePlay::TableGeometry::TableRect decks;
        Main::Scripts::GamePlay::TableGeometry::TableRect reach;
        Main::Scripts::GamePlay::TableGeometry::TableRect open;
    };
    [[nodiscard]] Subject SubjectNow() const;
    [[nodiscard]] Engine::Rect FreeArea() const;
    [[nodiscard]] float ScaleFor(const Subject& subject, const Engine::Rect& free, Engine::Vector2 screen) const;
    void CoverView(Engine::Vector2 screen);

    Engine::Subscription resized;
    Engine::Subscription laidOut;
    bool framedLevel = false;
    float pixelsPerUnit = 1.0f;
};

} // namespace Huedeck

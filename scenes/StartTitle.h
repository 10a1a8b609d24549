#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Kiln::UI {
class ScreenLayout;
}
namespace Main::Scripts::GamePlay {
class LevelGenerator;
}

namespace Huedeck {

class TableCamera;

// Keeps the tap-to-start title ("LevelPanel", with "TapToStartText" below
// it, on the game screen's "FullscreenTapToStart" area) off the face-down
// decks: the two stand together, centred in the larger of the gaps above
// and below the decks' piles on the table, shrunk if the gap is short.
// It follows the camera's framing, so a new screen shape moves them too.
class StartTitle final : public Engine::Component {
public:
    // Room kept between the title and the piles or the interface, in canvas units.
    static constexpr float Clearance = 30.0f;
    // The title's group is never shrunk below this.
    static constexpr float LeastScale = 0.55f;

    Engine::Ref<TableCamera> camera;
    Engine::Ref<Main::Scripts::GamePlay::LevelGenerator> level;
    Engine::Ref<Kiln::UI::ScreenLayout> layout;

    // Places the title for the current framing.
    void Place();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription framed;
};

} // namespace Huedeck

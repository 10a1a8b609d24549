#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Main::Scripts::UserInterface {

// The game screen's skip button. For now it only shows and hides; the skip
// itself (a rewarded video in regular levels, free in bonus levels) and the
// attention shake come with the power-ups, which extend this class.
class SkipButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Button> btn;
    // Decorations shown and hidden with the button.
    Engine::Ref<Engine::GameObject> bar1;
    Engine::Ref<Engine::GameObject> bar2;

    // Shows or hides the button with its decorations; on level 1 it stays hidden.
    void SetButton(bool value);
};

} // namespace Main::Scripts::UserInterface

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "shell/FeatureTunables.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Kiln::UI::InGame {
class InGameUI;
}
namespace Kiln::UI {
class AdventureUI;
}
namespace Main::Scripts::FTUE {
class FtueHandlerUI;
}
namespace Main::Scripts::UserInterface {
class RoomUI;
}

namespace Kiln::UI {

// The interface root of every scene. It holds the screens of all scenes,
// found among its children on first use, shows the screen of the scene kind
// last requested, and carries the flag prompts raise while they are open.
//
// Each screen's accessor is defined beside the screen it returns, so this
// root depends on no game area and an area that adds a screen adds its accessor.
// IsEnabledDebugUser, set from remote configuration, comes with the tunables
// (UIManagerTunables).
class UIManager final : public Engine::Component {
public:
    // What the debug controls do. The root reaches no game area, so the
    // scene that holds it says; a control without an action does nothing.
    struct DebugActions {
        std::function<void()> adsToggle;
        std::function<void()> addTenStars;
        std::function<void()> timeScale;
    };

    // Set by a prompt while it is open; map and room taps are ignored meanwhile.
    bool promptOpen = false;
    DebugActions debugActions;

    // The game screen, or nullptr with the log line "InGameUI missing !".
    [[nodiscard]] InGame::InGameUI* InGameUI();
    // The adventure screen, or nullptr with the log line "AdventureUI missing !".
    [[nodiscard]] UI::AdventureUI* AdventureUI();
    // The tutorials' fingers and texts, or nullptr with the log line "FtueHandlerUI missing!".
    [[nodiscard]] Main::Scripts::FTUE::FtueHandlerUI* FtueHandlerUI();
    // The room's part of the screen, or nullptr with the log line "RoomUI missing !".
    [[nodiscard]] Main::Scripts::UserInterface::RoomUI* RoomUI();

    // The first screen of type T among the children, inactive ones included,
    // cached once found. When there is none, the message goes to the log.
    template <class T>
    [[nodiscard]] T* Screen(std::string_view missingMessage) {
        Engine::Ref<Engine::Component>& cached = screens[std::type_index(typeid(T))];
        if (auto* found = dynamic_cast<T*>(cached.Get())) return found;
        T* found = GetGameObject().GetComponentInChildren<T>(true);
        if (found == nullptr) {
            Engine::Log::Info(missingMessage);
            return nullptr;
        }
        cached = found;
        return found;
    }

protected:
    void Start() override;

private:
    void ShowScreenOfLoadedScene();
    // The "Ads Toggle", "Add 10 Star" and "Time Scale" buttons down the left edge.
    void AddDebugControls();

    std::unordered_map<std::type_index, Engine::Ref<Engine::Component>> screens;
    std::vector<Engine::Subscription> debugClicks;
};

} // namespace Kiln::UI

#pragma once

#include "economy/CurrencyDisplay.h"
#include "economy/CurrencyUI.h"
#include "economy/EnergyBar.h"
#include "economy/EnergyBarTimer.h"
#include "economy/OutOfEnergyPrompt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/RealTimeClock.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "framework/ObjectPooler.h"
#include "framework/UIManager.h"
#include "tests/economy/EconomyTestSupport.h"

#include <functional>
#include <memory>
#include <string>

namespace EconomyTest {

// A scene holding the currency display as the game builds it, on a fresh
// store and a manual wall clock. `Prepare` runs before the scene is
// built, for saved values the display reads when it starts.
class CurrencyScene : public StoreTest {
protected:
    CurrencyScene() {
        auto manual = std::make_unique<Engine::ManualRealTimeClock>();
        clock = manual.get();
        Engine::Services::Set<Engine::RealTimeClock>(std::move(manual));
    }
    ~CurrencyScene() override { Engine::Services::Remove<Engine::RealTimeClock>(); }

    // Builds the scene with the display, on an interface root when asked,
    // and runs its first frame.
    void Open(const std::function<void(Engine::World&)>& extra = {}, bool withRoot = false) {
        world.RegisterScene("Scene", [this, extra, withRoot](Engine::World& w) {
            Engine::Canvas& canvas = Engine::CreateCanvas(w, "Interface");
            root = withRoot ? &canvas.GetGameObject().AddComponent<Kiln::UI::UIManager>() : nullptr;
            auto& pooler = w.CreateObject("ObjectPooler").AddComponent<Kiln::Utilities::ObjectPooler>();
            display = &Kiln::UI::Currency::BuildCurrencyDisplay(w, canvas.GetTransform(), pooler, root);
            if (extra) extra(w);
        });
        world.LoadScene("Scene");
        world.Step();
    }

    void RunFor(float seconds) { world.RunFor(seconds); }

    [[nodiscard]] std::string MoneyText() const { return display->moneyText->GetText(); }
    [[nodiscard]] std::string StarText() const { return display->starText->GetText(); }
    [[nodiscard]] Main::Scripts::UserInterface::EnergyBar& Bar() const { return *display->EnergyBar; }
    [[nodiscard]] Main::Scripts::UserInterface::OutOfEnergyPrompt& Prompt() const { return *display->OutOfEnergyPrompt; }
    [[nodiscard]] std::string EnergyText() const { return Bar().energyText->GetText(); }

    // Shown copies of a pool among the children of `parent`.
    [[nodiscard]] static int ShownCopies(const Engine::Transform& parent, const std::string& name) {
        int count = 0;
        for (const Engine::Transform* child : parent.Children()) {
            const Engine::GameObject& object = child->GetGameObject();
            if (object.Name() == name && object.ActiveSelf()) ++count;
        }
        return count;
    }

    Engine::LogCapture log;
    Engine::ManualRealTimeClock* clock = nullptr;
    Engine::Screen& screen = world.System<Engine::Screen>();
    Engine::Input& input = world.System<Engine::Input>();
    Kiln::UI::Currency::CurrencyUI* display = nullptr;
    Kiln::UI::UIManager* root = nullptr;
};

} // namespace EconomyTest

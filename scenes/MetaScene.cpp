#include "scenes/Scenes.h"

#include "scenes/DebugControls.h"
#include "scenes/InterfaceParts.h"

#include "economy/CurrencyDisplay.h"
#include "engine/ui/Camera.h"
#include "engine/ui/InterfaceBuilder.h"
#include "framework/ObjectPooler.h"
#include "framework/UIManager.h"
#include "map/AdventureUI.h"

namespace Huedeck::Scenes {

using namespace InterfaceParts;

void BuildMetaScene(Engine::World& world) {
    Engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Camera>().SetBackgroundColor({0.2f, 0.16f, 0.22f, 1.0f});

    Engine::Canvas& canvas = Engine::CreateCanvas(world, "Interface");
    auto& root = canvas.GetGameObject().AddComponent<Kiln::UI::UIManager>();
    Engine::RectTransform& screenRect = Cover(world, "AdventureUI", canvas.GetTransform());
    auto& screen = screenRect.GetGameObject().AddComponent<Kiln::UI::AdventureUI>();
    Label(Place(world, "Title", screenRect.GetTransform(), {0.5f, 1.0f}, {0.0f, -300.0f}, {1000.0f, 160.0f}), "YOUR ROOM",
          96.0f);
    screen.playButton = &PushButton(
        world, Place(world, "PlayButton", screenRect.GetTransform(), {0.5f, 0.0f}, {0.0f, 360.0f}, {560.0f, 190.0f}), "PLAY",
        88.0f);
    auto& pooler = world.CreateObject("ObjectPooler").AddComponent<Kiln::Utilities::ObjectPooler>();
    root.debugActions = GameDebugActions(world, &Kiln::UI::Currency::BuildCurrencyDisplay(world, canvas.GetTransform(), pooler, &root));
}

} // namespace Huedeck::Scenes

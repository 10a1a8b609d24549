/*
 * Turns an existing element into a push button by painting it touchable, adding the Button and
 * covering it with a caption child.
 */
#include "scenes/InterfaceParts.h"

namespace Huedeck::InterfaceParts {

Engine::Button& PushButton(Engine::World& world, Engine::RectTransform& element, std::string caption, float fontSize) {
    Paint(element, kButtonColor, true);
    Engine::Button& button = element.GetGameObject().AddComponent<Engine::Button>();
    Label(Cover(world, "Caption", element.GetTransform()), std::move(caption), fontSize);
    return button;
}

} // namespace Huedeck::InterfaceParts

#include "framework/InterfaceParts.h"

#include "engine/ui/InterfaceBuilder.h"
#include "framework/BouncyButton.h"

namespace Kiln::UI::Parts {

Engine::RectTransform& Place(Engine::World& world, const std::string& name, Engine::Transform& parent,
                             Engine::Vector2 anchor, Engine::Vector2 offset, Engine::Vector2 size) {
    Engine::RectTransform& element = Engine::CreateElement(world, name, parent, size);
    element.SetAnchor(anchor);
    element.SetSize(size);
    element.SetAnchoredPosition(offset);
    return element;
}

Engine::RectTransform& Cover(Engine::World& world, const std::string& name, Engine::Transform& parent) {
    Engine::RectTransform& element = Engine::CreateElement(world, name, parent);
    element.StretchToParent();
    return element;
}

Engine::Image& Paint(Engine::RectTransform& element, Engine::Color color, bool blocksTouches, const std::string& sprite) {
    Engine::Image& image = element.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(blocksTouches);
    return image;
}

Engine::Text& Label(Engine::RectTransform& element, std::string text, float fontSize, Engine::Color color) {
    Engine::Text& label = element.GetGameObject().AddComponent<Engine::Text>(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(true);
    return label;
}

BouncyButton& Bouncy(Engine::World& world, Engine::RectTransform& element, std::string caption, float fontSize,
                     Engine::Color color) {
    Paint(element, color, true);
    BouncyButton& button = element.GetGameObject().AddComponent<BouncyButton>();
    Label(Cover(world, "Caption", element.GetTransform()), std::move(caption), fontSize);
    return button;
}

} // namespace Kiln::UI::Parts

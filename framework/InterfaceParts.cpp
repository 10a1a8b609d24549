/*
 * Builds interface elements from small steps: Place and Cover create and position an element,
 * Paint and Label add an image or a text to an existing one, and Icon and Bouncy combine these.
 * The caption helpers come last, because they measure the element's size and the caption's font
 * size to set a sign and a text side by side. Nothing is remembered between calls; callers work on
 * through the returned references.
 */
#include "framework/InterfaceParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InterfaceBuilder.h"
#include "framework/BouncyButton.h"

#include <algorithm>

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

Engine::Text& OutlinedLabel(Engine::RectTransform& element, std::string text, float fontSize, Engine::Color color) {
    Engine::Text& label = Label(element, std::move(text), fontSize, color);
    // The outline grows with the lettering but never gets thinner than 3 units: size 96 gets 6.72,
    // while size 36 would get 2.52 and is raised to 3.
    label.SetOutline(std::max(3.0f, fontSize * 0.07f), Ink);
    return label;
}

Engine::Image& Icon(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                    Engine::Vector2 offset, float size, const std::string& sprite, Engine::Color color) {
    Engine::Image& image = Paint(Place(world, name, parent, anchor, offset, {size, size}), color, false, sprite);
    image.SetPreserveAspect(true);
    return image;
}

BouncyButton& Bouncy(Engine::World& world, Engine::RectTransform& element, std::string caption, float fontSize,
                     Engine::Color color) {
    // The face takes the touches for the button. The caption's object must keep the name
    // "Caption", because CaptionOf finds it by that name.
    Paint(element, color, true);
    BouncyButton& button = element.GetGameObject().AddComponent<BouncyButton>();
    Label(Cover(world, "Caption", element.GetTransform()), std::move(caption), fontSize);
    return button;
}


Engine::Text& CaptionOf(const BouncyButton& button) {
    // Neither lookup is checked, so the button must still have its "Caption" child with a text on
    // it.
    return *button.GetTransform().Find("Caption")->GetGameObject().GetComponent<Engine::Text>();
}

Engine::GameObject& IconCaption(Engine::World& world, Engine::RectTransform& element, Engine::Text& caption,
                                const std::string& sprite, std::string_view widest) {
    // The sign and the caption stand side by side as one group centred on
    // the face. Bold capitals run about 0.68 of their size wide.
    const Engine::Vector2 size = element.Size();
    // On a 300 x 120 face with font size 60 and `widest` "400", the sign is min(67.2, 75) = 67.2,
    // the gap about 12.1 and the text 3 * 60 * 0.68 = 122.4, a group of about 201.7.
    const float sign = std::min(size.y * 0.56f, caption.FontSize() * 1.25f);
    const float gap = sign * 0.18f;
    // Measured from `widest` and not from the current caption, so the sign stays put when the
    // caption changes. The text gets at most what the sign and the gap leave of the face.
    const float textWidth = std::min(static_cast<float>(widest.size()) * caption.FontSize() * 0.68f, size.x - sign - gap);
    const float group = sign + gap + textWidth;
    Engine::RectTransform& text = *Engine::RectTransform::Of(caption.GetGameObject());
    text.SetAnchor(Centre);
    // The box is 0.4 of the font size wider than the estimate, as slack for wider letters; its
    // centre is still worked out from the estimate alone.
    text.SetSize({textWidth + caption.FontSize() * 0.4f, size.y});
    text.SetAnchoredPosition({-group * 0.5f + sign + gap + textWidth * 0.5f, 0.0f});
    Engine::Image& icon = Icon(world, sprite + "Icon", element.GetTransform(), Centre, {-group * 0.5f + sign * 0.5f, 0.0f},
                               sign, sprite);
    return icon.GetGameObject();
}

Engine::GameObject& VideoCaption(Engine::World& world, Engine::RectTransform& element, Engine::Text& caption,
                                 std::string_view widest) {
    return IconCaption(world, element, caption, "Video", widest);
}

Engine::GameObject& CoinCaption(Engine::World& world, Engine::RectTransform& element, Engine::Text& caption,
                                std::string_view widest) {
    return IconCaption(world, element, caption, "Coin", widest);
}

} // namespace Kiln::UI::Parts

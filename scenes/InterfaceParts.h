#pragma once

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

// Small builders for the scenes' interface elements. Positions are canvas
// units of the 1125 x 2436 portrait layout, relative to the anchor point of
// the parent's rect that each builder is given.
namespace Huedeck::InterfaceParts {

// The game's interface colours.
inline constexpr Engine::Color kPanelColor{0.09f, 0.11f, 0.18f, 0.92f};
inline constexpr Engine::Color kButtonColor{0.98f, 0.62f, 0.16f, 1.0f};
inline constexpr Engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr Engine::Color kGrey{0.45f, 0.47f, 0.52f, 1.0f};

// An element of the given size pinned to `anchor` of its parent (0..1 each
// way) at `offset` from that point.
Engine::RectTransform& Place(Engine::World& world, const std::string& name, Engine::Transform& parent,
                             Engine::Vector2 anchor, Engine::Vector2 offset, Engine::Vector2 size);
// An element covering its parent edge to edge.
Engine::RectTransform& Cover(Engine::World& world, const std::string& name, Engine::Transform& parent);

// A plain shape filling the element; touches stop at it only when `blocksTouches`.
Engine::Image& Paint(Engine::RectTransform& element, Engine::Color color, bool blocksTouches,
                     const std::string& sprite = "RoundedRect");
// A text filling the element.
Engine::Text& Label(Engine::RectTransform& element, std::string text, float fontSize,
                    Engine::Color color = kTextColor);
// A push button with a caption, filling the element.
Engine::Button& PushButton(Engine::World& world, Engine::RectTransform& element, std::string caption,
                           float fontSize);

} // namespace Huedeck::InterfaceParts

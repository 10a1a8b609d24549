#pragma once

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Kiln::UI {
class BouncyButton;
}

// Small builders for interface elements, shared by every area that lays out
// panels. Positions are canvas units of the 1125 x 2436 portrait layout,
// relative to the anchor point of the parent's rect each builder is given.
namespace Kiln::UI::Parts {

inline constexpr Engine::Vector2 Centre{0.5f, 0.5f};
inline constexpr Engine::Vector2 Top{0.5f, 1.0f};
inline constexpr Engine::Vector2 TopLeft{0.0f, 1.0f};
inline constexpr Engine::Vector2 TopRight{1.0f, 1.0f};
inline constexpr Engine::Vector2 Bottom{0.5f, 0.0f};

// The game's interface colours.
inline constexpr Engine::Color PanelColor{0.09f, 0.11f, 0.18f, 0.92f};
inline constexpr Engine::Color ButtonColor{0.98f, 0.62f, 0.16f, 1.0f};
inline constexpr Engine::Color VideoColor{0.22f, 0.72f, 0.36f, 1.0f};
inline constexpr Engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Gold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr Engine::Color Grey{0.45f, 0.47f, 0.52f, 1.0f};
inline constexpr Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.6f};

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
Engine::Text& Label(Engine::RectTransform& element, std::string text, float fontSize, Engine::Color color = TextColor);
// A bouncy button filling the element, with a caption ("Caption") over its face.
BouncyButton& Bouncy(Engine::World& world, Engine::RectTransform& element, std::string caption, float fontSize,
                     Engine::Color color = ButtonColor);

} // namespace Kiln::UI::Parts

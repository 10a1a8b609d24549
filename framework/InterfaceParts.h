#pragma once

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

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
inline constexpr Engine::Color PanelColor{0.09f, 0.11f, 0.18f, 1.0f};
inline constexpr Engine::Color ButtonColor{0.98f, 0.62f, 0.16f, 1.0f};
inline constexpr Engine::Color VideoColor{0.22f, 0.72f, 0.36f, 1.0f};
inline constexpr Engine::Color TextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Gold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr Engine::Color Grey{0.45f, 0.47f, 0.52f, 1.0f};
inline constexpr Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Engine::Color Ink{0.149f, 0.090f, 0.200f, 1.0f};
inline constexpr Engine::Color Night{0.102f, 0.122f, 0.200f, 1.0f};
// Under an icon image: objects keep their own colours, glyphs show white.
inline constexpr Engine::Color IconWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The type scale, in canvas units (README, "Look").
namespace Type {
inline constexpr float Display = 150.0f;
inline constexpr float Title = 120.0f;
inline constexpr float Heading = 96.0f;
inline constexpr float Label = 72.0f;
inline constexpr float Button = 60.0f;
inline constexpr float Body = 48.0f;
inline constexpr float Caption = 36.0f;
} // namespace Type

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
// A text with an Ink outline, for lettering that stands on the table or a picture.
Engine::Text& OutlinedLabel(Engine::RectTransform& element, std::string text, float fontSize,
                            Engine::Color color = TextColor);
// A vector icon (one of the sprite names in the README's "Look") of the
// given square size, pinned like Place; it takes no touches.
Engine::Image& Icon(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                    Engine::Vector2 offset, float size, const std::string& sprite, Engine::Color color = IconWhite);
// A bouncy button filling the element, with a caption ("Caption") over its face.
BouncyButton& Bouncy(Engine::World& world, Engine::RectTransform& element, std::string caption, float fontSize,
                     Engine::Color color = ButtonColor);
// A rewarded button's face: the Video sign ("VideoIcon") before the
// caption, the two centred together on the element as wide as `widest`
// (the longest caption it will show) needs. Returns the sign, which the
// button's spinner hides until a video can be shown.
Engine::GameObject& VideoCaption(Engine::World& world, Engine::RectTransform& element, Engine::Text& caption,
                                 std::string_view widest);
// The same with a coin ("CoinIcon") before a price.
Engine::GameObject& CoinCaption(Engine::World& world, Engine::RectTransform& element, Engine::Text& caption,
                                std::string_view widest = "400");
// The same with any icon sprite; its object is named sprite + "Icon".
Engine::GameObject& IconCaption(Engine::World& world, Engine::RectTransform& element, Engine::Text& caption,
                                const std::string& sprite, std::string_view widest);
// The caption text of a button made by Bouncy.
[[nodiscard]] Engine::Text& CaptionOf(const BouncyButton& button);

} // namespace Kiln::UI::Parts

#pragma once

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/InterfaceParts.h"

#include <string>

// Small builders for the scenes' interface elements. Positions are canvas
// units of the 1125 x 2436 portrait layout, relative to the anchor point of
// the parent's rect that each builder is given. The element builders are
// the framework's, shared with the areas that build their own panels.
namespace Huedeck::InterfaceParts {

// The game's interface colours.
inline constexpr Engine::Color kPanelColor = Kiln::UI::Parts::PanelColor;
inline constexpr Engine::Color kButtonColor = Kiln::UI::Parts::ButtonColor;
inline constexpr Engine::Color kTextColor = Kiln::UI::Parts::TextColor;
inline constexpr Engine::Color kGold = Kiln::UI::Parts::Gold;
inline constexpr Engine::Color kGrey = Kiln::UI::Parts::Grey;

using Kiln::UI::Parts::Cover;
using Kiln::UI::Parts::Label;
using Kiln::UI::Parts::OutlinedLabel;
using Kiln::UI::Parts::Paint;
using Kiln::UI::Parts::Place;

// A push button with a caption, filling the element.
Engine::Button& PushButton(Engine::World& world, Engine::RectTransform& element, std::string caption,
                           float fontSize);

} // namespace Huedeck::InterfaceParts

#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Engine {

class Button;
class GameObject;
class Text;
class World;

// Draw orders of the desktop adverts: the banner strip just above the
// game's own banner backdrop (1004), the full-screen adverts above everything.
inline constexpr int AdBannerSortOrder = 1005;
inline constexpr int AdScreenSortOrder = 32000;

// A full-screen advert as interface objects, so any front-end that draws
// the interface shows it and scripted runs can tap it by name: the canvas
// "AdScreen" with a backdrop that takes every touch, a title, the close
// button "AdCloseButton" and, for videos, the seconds left in "AdCountdown".
struct AdScreen {
    Ref<GameObject> root;
    Ref<Button> close;
    Ref<Text> countdown;  // empty for interstitials
};

// Builds an advert screen, kept alive across scene loads (an advert outlives
// the scene it was shown over), in the given world.
[[nodiscard]] AdScreen BuildAdScreen(World& world, const std::string& title, bool withCountdown);

// Builds the banner: the canvas "AdBanner" with a strip along the bottom
// edge of the screen, kept alive across scene loads.
[[nodiscard]] Ref<GameObject> BuildAdBanner(World& world);

// Writes whole seconds left, rounded up, into a countdown label.
void ShowSecondsLeft(Text& countdown, int seconds);

} // namespace Engine

#pragma once

namespace Engine {
class GameObject;
}
namespace Kiln::UI::Currency {
class CurrencyUI;
}

// How the level-end panels hand their stars to the player.
namespace Main::Scripts::UserInterface::StarCredit {

// Flies a star picture into the star counter, which credits one star as the
// flight starts; without a counter the star is credited at once and the
// picture hidden.
void FlyToStars(Kiln::UI::Currency::CurrencyUI* currency, Engine::GameObject& star);

// Credits one of a won level's stars (with its picture's flight when there
// is a picture) and takes it out of the pending "earned_star_count" in the
// same step, so that a game closed now never pays it twice.
void CreditEarnedStar(Kiln::UI::Currency::CurrencyUI* currency, Engine::GameObject* star);

// Nothing of the won level is pending any more.
void ClearPending();

} // namespace Main::Scripts::UserInterface::StarCredit

#include "puzzle/SkipButton.h"

#include "shell/PlayerPrefKeys.h"

namespace Main::Scripts::UserInterface {

void SkipButton::SetButton(bool value) {
    // The first level teaches the game; skipping it would skip the lesson.
    const bool shown = value && PlayerPrefKeys::CurrentLevel() != 1;
    if (Engine::Button* button = btn.Get()) button->GetGameObject().SetActive(shown);
    if (Engine::GameObject* bar = bar1.Get()) bar->SetActive(shown);
    if (Engine::GameObject* bar = bar2.Get()) bar->SetActive(shown);
}

} // namespace Main::Scripts::UserInterface

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Graphic;
}

namespace Main::Scripts::UserInterface {

// The "-1" that drops from the energy meter when energy is spent: shown, it
// turns fully opaque and fades out over 0.7 s, frame by frame.
class NegativeOneIcon final : public Engine::Component {
public:
    static constexpr float FadeSeconds = 0.7f;

    // The graphics that fade together.
    std::vector<Engine::Ref<Engine::Graphic>> graphicsList;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetAlpha(float alpha) const;

    float elapsed = 0.0f;
};

} // namespace Main::Scripts::UserInterface

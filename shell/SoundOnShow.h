#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Component.h"

namespace Kiln::Audio {

// Plays an effect each time its object is shown: a prompt or panel that
// sounds as it opens, set up where the prompt is built, so the prompt's own
// code makes no call for it.
class SoundOnShow final : public Engine::Component {
public:
    Engine::SoundEffect effect = Engine::SoundEffect::PromptOpen;

protected:
    void OnEnable() override;
};

} // namespace Kiln::Audio

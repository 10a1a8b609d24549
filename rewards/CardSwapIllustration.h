#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Main::Scripts::UserInterface {

// The prompts' looping picture of a move: two cards fly past each other
// along mirrored arcs, trade sizes and angles, and the one arriving is
// drawn on top; then they fly back the other way round. Rays turn behind
// them. It plays only while its object is shown.
class CardSwapIllustration final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> card1;
    Engine::Ref<Engine::GameObject> card2;
    // Passing through these two parents reorders the cards among their siblings.
    Engine::Ref<Engine::GameObject> topCardParent;
    Engine::Ref<Engine::GameObject> bottomCardParent;
    Engine::Ref<Engine::GameObject> sunBurst;

    // Starts the loop from where the cards are now, ending a running one.
    void Play();
    // Ends the loop and the rays' turning; a flight under way still lands.
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

private:
    Engine::Routine AnimateCards();
    // One swap: both cards fly along mirrored arcs (bent by `bend`) and
    // trade scales, then trade angles, and `front` ends drawn on top.
    Engine::Routine SwapCards(float bend, float afterMove, Engine::Ref<Engine::GameObject> front,
                              Engine::Ref<Engine::GameObject> back);

    Engine::RoutineHandle running;
};

} // namespace Main::Scripts::UserInterface

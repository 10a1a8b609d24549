#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Main::Scripts::Managers {
class SimsManager;
}

namespace Main::Scripts::Room {

class Item;

// Furniture takes no taps while a resident is being dressed: entering the
// residents' upgrade mode closes the item, leaving it opens it again.
class ItemFurniture final : public Engine::Component {
public:
    Engine::Ref<Item> item;
    Engine::Ref<Managers::SimsManager> sims;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription entered;
    Engine::Subscription left;
};

} // namespace Main::Scripts::Room

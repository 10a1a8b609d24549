#pragma once

namespace Main::Scripts::Room {

// A tap target in the room: the room's ray caster calls it when a press
// lands on its object (or on a part of it, see Raycaster).
class IInteractable {
public:
    virtual void OnInteract() = 0;

protected:
    ~IInteractable() = default;
};

} // namespace Main::Scripts::Room

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Main::Scripts::Room {
class Item;
}

namespace Main::Scripts::Sims {

// Keeps a rest place at the height of the furniture it belongs with, which
// changes with the furniture's level (a mattress on the floor, then a bed
// on its frame): the place stands `aboveSurface` over the top of the
// furniture's shown model at the surface point, so that a resident sits on
// the seat or lies on the bed whatever the furniture looks like. Only the
// furniture's parts at most MostSurfaceHeight above the floor are read, so
// a shelf or lamp above the seat is no surface.
class SeatOnFurniture final : public Engine::Component {
public:
    static constexpr float MostSurfaceHeight = 0.8f;

    Engine::Ref<Room::Item> furniture;
    // Where the resident's weight rests, in room space (x, z).
    float surfaceX = 0.0f;
    float surfaceZ = 0.0f;
    // The floor the furniture stands on.
    float floorY = 0.0f;
    // The place's height over the surface (negative: the feet of a sitter
    // stand below the seat).
    float aboveSurface = 0.0f;

    // Puts the place at its height over the furniture's model shown now.
    void Fit();
    // The top of the furniture's shown model at the surface point, if any part is there.
    [[nodiscard]] bool SurfaceHeight(float& height) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Subscription upgraded;
};

} // namespace Main::Scripts::Sims

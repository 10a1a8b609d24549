#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Placement.h"

#include "engine/math/Color.h"
#include "engine/ui/Material.h"

#include <string_view>

namespace App {

// The pattern a table surface shows under its colour.
enum class TablePattern {
    // One smooth surface (baize, a plain material).
    Plain,
    // Boards running away from the player, with staggered joints and grain.
    Planks,
};

// How a table material looks: a colour in the middle of the screen fading
// to a darker one at the edges, soft clouds of lighter and darker patches,
// and maybe boards.
struct TableLook {
    Engine::Color centre;
    Engine::Color edge;
    TablePattern pattern = TablePattern::Plain;
    // Width of a board, in world units.
    float patternSize = 1.0f;
    // How much boards differ in brightness from one another.
    float patternVariation = 0.0f;
    // The seams between boards and the lines of their grain.
    Engine::Color seam;
    // How much the soft clouds brighten or darken the surface.
    float mottle = 0.0f;
    // The clouds' size, in world units.
    float mottleSize = 1.5f;
};

// Whether the material dresses a table ("TableWood", "TableFelt", "TableSlate", any "Table..." name).
[[nodiscard]] bool IsTableMaterial(const Engine::Material& material);

// The look of a table material: warm oak boards for "TableWood", green
// baize with a soft pool of light for "TableFelt", a dark blue-grey slate
// slab with cloudy veining for "TableSlate", and the material's own colour
// for other names.
[[nodiscard]] TableLook TableLookFor(const Engine::Material& material);

// Paints the unit square at local height surfaceHeight (0 for a plane, 0.5
// for the top of a cube) of a surface placed in the world with the look,
// seen through the camera: a grid of cells whose corners carry the screen
// vignette and the clouds, with seams and grain on boards.
void PaintTable(DrawList& list, const CameraView& view, const Placement& placement, const TableLook& look,
                float surfaceHeight);

} // namespace App

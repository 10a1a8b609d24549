#pragma once

#include "app/render/CameraView.h"
#include "app/render/DrawList.h"
#include "app/render/Placement.h"

#include "engine/math/Color.h"
#include "engine/ui/Material.h"

#include <string_view>

namespace App {

// The pattern a table surface shows under its colour.
enum class TablePattern { Plain, Planks, Tiles };

// How a table material looks: a colour in the middle of the screen fading
// to a darker one at the edges, and a pattern of boards or tiles.
struct TableLook {
    Engine::Color centre;
    Engine::Color edge;
    TablePattern pattern = TablePattern::Plain;
    // Width of a board or tile, in world units.
    float patternSize = 1.0f;
    // How much boards or tiles differ in brightness from one another.
    float patternVariation = 0.0f;
    Engine::Color seam;
};

// Whether the material dresses a table ("TableWood", "TableFelt", "TableSlate", any "Table..." name).
[[nodiscard]] bool IsTableMaterial(const Engine::Material& material);

// The look of a table material: warm boards for "TableWood", green baize
// for "TableFelt", dark tiles for "TableSlate", and the material's own
// colour for other names.
[[nodiscard]] TableLook TableLookFor(const Engine::Material& material);

// Paints the unit square at local height surfaceHeight (0 for a plane, 0.5
// for the top of a cube) of a surface placed in the world with the look,
// seen through the camera: a grid of cells whose corners carry the screen
// vignette, with seams between boards or tiles.
void PaintTable(DrawList& list, const CameraView& view, const Placement& placement, const TableLook& look,
                float surfaceHeight);

} // namespace App

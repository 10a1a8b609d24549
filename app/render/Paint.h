#pragma once

#include "app/render/DrawList.h"
#include "app/render/Polygon.h"

namespace App {

// Convex fills in window pixels. Every edge gets a feathered fringe (an
// outer ring fading to nothing) so that shapes look smooth without
// multisampling.

// Fills the polygon with one colour.
void FillConvex(DrawList& list, const Polygon& polygon, Rgba8 color, float feather = 1.0f);

// Fills the polygon with a colour per corner (colors holds Count() entries).
void FillConvex(DrawList& list, const Polygon& polygon, const Rgba8* colors, float feather = 1.0f);

// Fills the band between an outline and an inset copy of it (the same
// number of corners, in the same order): a rim, with a colour per corner on
// either side, feathered outside only. What lies inside the inner outline
// is left alone, so a shape with a shaded rim costs little more than its rim.
void FillBand(DrawList& list, const Polygon& outer, const Polygon& inner, const Rgba8* outerColors,
              const Rgba8* innerColors, float feather = 1.0f);

// A soft blob: solid inside the polygon pulled in by half the blur, fading
// to nothing at half the blur outside it (drop shadows).
void FillSoft(DrawList& list, const Polygon& polygon, Rgba8 color, float blur);

// A fan from a centre point to the rim (a lit ball, a radial glow): the
// colour runs from centreColor to rimColor.
void FillRadial(DrawList& list, Engine::Vector2 centre, Rgba8 centreColor, const Polygon& rim, Rgba8 rimColor,
                float feather = 1.0f);

// A fan from a centre point to an outline every corner of is seen from
// there (a star, a gear), with a colour per corner of the outline (colors
// holds outline.Count() entries); feathered along the outline only.
void FillFan(DrawList& list, Engine::Vector2 centre, Rgba8 centreColor, const Polygon& outline, const Rgba8* colors,
             float feather = 1.0f);

// Fills the strip between two polylines of `count` points each (the two
// sides of a thick stroke), with a colour per pair of points; feathered
// along both sides and across both ends.
void FillStrip(DrawList& list, const Engine::Vector2* left, const Engine::Vector2* right, const Rgba8* colors, int count,
               float feather = 1.0f);

// Fills an axis-aligned rectangle in one colour, edges crisp.
void FillRect(DrawList& list, const Engine::Rect& rect, Rgba8 color);

// Fills an axis-aligned rectangle with round corners in one colour: the
// straight parts as rectangles, the corners as feathered quarter discs.
void FillRoundedRect(DrawList& list, const Engine::Rect& rect, float radius, Rgba8 color);

// Fills an outline that every corner of is seen from the centre (a star):
// a fan from the centre, feathered along the outline only.
void FillStarShaped(DrawList& list, Engine::Vector2 centre, const Polygon& outline, Rgba8 color, float feather = 1.0f);

// A straight stroke of the given width with square ends.
void StrokeLine(DrawList& list, Engine::Vector2 from, Engine::Vector2 to, float width, Rgba8 color);

} // namespace App

#pragma once

#include "engine/math/Color.h"

namespace LevelTools {

// Linear-light RGB with the sRGB primaries, components nominally in 0..1.
struct LinearRgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// A colour in OKLab: L is lightness (0 black, 1 white), a runs green to red,
// b runs blue to yellow. Euclidean distance approximates perceived difference.
struct OkLab {
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// The sRGB transfer curve: an encoded component to linear light.
[[nodiscard]] double SrgbToLinear(double encoded);
// The inverse sRGB transfer curve: linear light to an encoded component.
[[nodiscard]] double LinearToSrgb(double linear);

// Decodes an sRGB colour (as level files and the renderer hold them) to linear light.
[[nodiscard]] LinearRgb DecodeSrgb(const Engine::Color& srgb);
// Encodes linear light to an opaque sRGB colour, clamping each component to 0..1 first.
[[nodiscard]] Engine::Color EncodeSrgb(const LinearRgb& linear);

// Björn Ottosson's OKLab from linear sRGB, with his published matrices.
[[nodiscard]] OkLab LinearToOkLab(const LinearRgb& linear);
// Linear sRGB from OKLab, the exact inverse of LinearToOkLab (unclamped).
[[nodiscard]] LinearRgb OkLabToLinear(const OkLab& lab);

// OKLab from its polar form: lightness, chroma and hue angle in degrees.
[[nodiscard]] OkLab OkLabFromLch(double lightness, double chroma, double hueDegrees);

// Euclidean distance in OKLab.
[[nodiscard]] double Distance(const OkLab& first, const OkLab& second);

// True when every component lies in 0..1 within the tolerance, so the colour
// can be shown without clipping.
[[nodiscard]] bool InGamut(const LinearRgb& linear, double tolerance = 1e-6);

} // namespace LevelTools

/*
 * Converts colours between encoded sRGB, linear light and OKLab, and measures distance and gamut.
 * Encoded colours pass through linear light on the way to OKLab and back, because the matrices
 * apply to linear components only. The functions are pure and keep no state.
 */
#include "tools/levels/lib/ColorSpace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LevelTools {

double SrgbToLinear(double encoded) {
    // A straight segment near black, a power curve above it: 0.5 decodes to about 0.214.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
    // The threshold is the decoding one seen from the other side: 0.0031308 * 12.92 is about
    // 0.04045.
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

LinearRgb DecodeSrgb(const Engine::Color& srgb) {
    // Alpha is dropped here, and EncodeSrgb writes 1.
    return {SrgbToLinear(srgb.r), SrgbToLinear(srgb.g), SrgbToLinear(srgb.b)};
}

Engine::Color EncodeSrgb(const LinearRgb& linear) {
    const auto encode = [](double component) {
        return static_cast<float>(LinearToSrgb(std::clamp(component, 0.0, 1.0)));
    };
    return {encode(linear.r), encode(linear.g), encode(linear.b), 1.0f};
}

OkLab LinearToOkLab(const LinearRgb& c) {
    // cbrt accepts negative sums, which out-of-gamut colours can give; pow with a fractional
    // exponent would return NaN.
    const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
    const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
    const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb OkLabToLinear(const OkLab& lab) {
    const double l = std::pow(lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3.0);
    const double m = std::pow(lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3.0);
    const double s = std::pow(lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3.0);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

OkLab OkLabFromLch(double lightness, double chroma, double hueDegrees) {
    // Hue 90 with chroma 0.1 gives a near 0 and b 0.1.
    const double radians = hueDegrees * std::numbers::pi / 180.0;
    return {lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
}

double Distance(const OkLab& first, const OkLab& second) {
    return std::hypot(first.L - second.L, first.a - second.a, first.b - second.b);
}

bool InGamut(const LinearRgb& linear, double tolerance) {
    const auto inside = [tolerance](double component) {
        // The tolerance absorbs rounding: 1.0000005 still passes at the default 1e-6.
        return component >= -tolerance && component <= 1.0 + tolerance;
    };
    return inside(linear.r) && inside(linear.g) && inside(linear.b);
}

} // namespace LevelTools

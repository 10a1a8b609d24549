#include "tools/levels/lib/ColorVision.h"

#include <algorithm>

namespace LevelTools {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Dichromacy at severity 1.0 from Machado, Oliveira and Fernandes, "A
// Physiologically-based Model for Simulation of Color Vision Deficiency"
// (IEEE TVCG, 2009). The matrices act on linear RGB; every row sums to one,
// so greys stay grey.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

LinearRgb Apply(const Matrix& m, const LinearRgb& c) {
    const auto row = [&c](const std::array<double, 3>& r) {
        // A display cannot show what falls outside 0..1, so neither can the viewer.
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0, 1.0);
    };
    return {row(m[0]), row(m[1]), row(m[2])};
}

} // namespace

std::string_view VisionName(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return "normal";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Tritanopia:
        return "tritanopia";
    }
    return "unknown";
}

LinearRgb Simulate(const LinearRgb& linear, Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return linear;
    case Vision::Deuteranopia:
        return Apply(kDeuteranopia, linear);
    case Vision::Protanopia:
        return Apply(kProtanopia, linear);
    case Vision::Tritanopia:
        return Apply(kTritanopia, linear);
    }
    return linear;
}

OkLab Perceived(const Engine::Color& srgb, Vision vision) { return LinearToOkLab(Simulate(DecodeSrgb(srgb), vision)); }

} // namespace LevelTools

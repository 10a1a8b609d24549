#include "economy/MeterTexts.h"

#include <algorithm>
#include <cstdio>

namespace Main::Scripts::UserInterface {

// Both texts are written into a small buffer: they change every second and
// every fill update, and fit a short string without touching the heap.

std::string EnergyText(int current, int maximum) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%d/%d", current, maximum);
    return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

std::string CountdownText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

} // namespace Main::Scripts::UserInterface

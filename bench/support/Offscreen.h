#pragma once

#include "app/sdl/Display.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

namespace Bench {

// The display a frame benchmark draws into offscreen; none (and the
// benchmark skipped with the reason) when it cannot be opened.
inline std::unique_ptr<App::Display> OpenOffscreen(benchmark::State& state, int width, int height) {
    auto opened = App::Display::Open(width, height, true);
    if (auto* display = std::get_if<std::unique_ptr<App::Display>>(&opened)) return std::move(*display);
    state.SkipWithError("no offscreen display");
    return nullptr;
}

} // namespace Bench

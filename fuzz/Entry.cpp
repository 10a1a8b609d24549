// libFuzzer's entry point for one target, chosen at build time with
// HUEDECK_FUZZ_TARGET. A Violation escapes as an uncaught exception, which
// libFuzzer reports as a crash and saves the input that caused it.
#include "engine/core/Log.h"
#include "fuzz/Targets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Warnings about bad input are expected by the million; printing them
    // would be all the fuzzer does.
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HUEDECK_FUZZ_TARGET({data, size});
    return 0;
}

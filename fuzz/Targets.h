#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

// The fuzz targets: each takes any bytes, runs them through the code that
// reads such input in the game, and checks what must hold for every input.
// They are plain functions so that two drivers share them: libFuzzer
// (fuzz/Entry.cpp, a clang build with HUEDECK_FUZZ) searches for inputs,
// and the ordinary test programs replay every input ever found
// (tests/fuzz), with no clang needed.
namespace Fuzz {

// A property that failed for the input: a fault, as a crash would be.
class Violation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Level files: load as a bonus list (a text naming "levels") or else as a
// level; a level that loads writes back to a file that loads as the same
// level (to the file's four decimals) and writes the same bytes again; the
// validator judges it without tripping.
void LevelFile(std::span<const std::uint8_t> data);

// Remote values: the integer lists, both JSON documents with their write
// round trips, and the text as a whole remote config file (when it is an
// object) or else as the value of each structured key, applied by the
// remote-config manager as at launch.
void RemoteValues(std::span<const std::uint8_t> data);

// Stored values: focus moments, journey reports, numbers as the displays
// show them, and rows of any kind and value read back through the save.
void SavedValues(std::span<const std::uint8_t> data);

// Script files of the front-end, line by line.
void ScriptLines(std::span<const std::uint8_t> data);

} // namespace Fuzz

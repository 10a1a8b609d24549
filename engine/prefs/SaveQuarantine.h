#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Where an unusable save went, or why it could not be moved.
struct QuarantineResult {
    std::filesystem::path movedTo; // empty when the save could not be moved
    std::string failure;
};

// Moves an unusable save file, with its -wal and -shm companions, to
// "<file>.corrupt-<UTC time>" beside it so that the player's data is kept
// for inspection and a fresh save can take its place. An earlier copy is
// never replaced: a second move in the same second gets a numbered name.
[[nodiscard]] QuarantineResult QuarantineSave(const std::filesystem::path& file);

} // namespace Engine

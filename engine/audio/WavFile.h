#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// A mono 16-bit PCM track as a WAV file reads and writes it.
struct WavTrack {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Writes a mono 16-bit PCM WAV file. False when the file cannot be written.
[[nodiscard]] bool WriteWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate);

// Reads a file WriteWav wrote (or any mono 16-bit PCM WAV); nothing when it
// is missing, damaged or of another format.
[[nodiscard]] std::optional<WavTrack> ReadWav(const std::filesystem::path& path);

} // namespace Engine

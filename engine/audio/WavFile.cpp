/*
 * Turns 16-bit mono samples into the bytes of a WAV file and back. Writing builds the whole file
 * in memory, header first, and sends it to disk in one call. Reading loads the whole file, finds
 * the format and data chunks by their ids, and decodes samples only once the format has passed its
 * checks. Both directions share one pair of little-endian helpers.
 */
#include "engine/audio/WavFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace Engine {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kMono = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::size_t kHeaderSize = 44;

// WAV is little-endian throughout, whatever the machine is.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::uint32_t GetLittle(std::string_view in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    // The step through unsigned char stops a byte such as 0xFF from being sign-extended over the
    // higher bits. Bytes 34 12 (hex) give 0x1234. The caller must make sure that at + bytes lies
    // within the view.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

std::string Header(std::size_t sampleCount, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(sampleCount * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string header = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data. Two
    // samples give 4 data bytes and a size of 40.
    PutLittle(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    PutLittle(header, kFormatChunkSize, 4);
    PutLittle(header, kPcm, 2);
    PutLittle(header, kMono, 2);
    PutLittle(header, rate, 4);
    PutLittle(header, rate * kMono * kBitsPerSample / 8, 4);
    PutLittle(header, kMono * kBitsPerSample / 8, 2);
    PutLittle(header, kBitsPerSample, 2);
    header += "data";
    PutLittle(header, dataBytes, 4);
    return header;
}

// The byte offset and size of the chunk with this id, searching from the first chunk after "WAVE".
std::optional<std::pair<std::size_t, std::size_t>> FindChunk(std::string_view file, std::string_view id) {
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::size_t size = GetLittle(file, at + 4, 4);
        if (file.substr(at, 4) == id) {
            if (at + 8 + size > file.size()) return std::nullopt;
            return std::pair{at + 8, size};
        }
        // An odd-sized chunk is followed by a padding byte that its size doesn't count: a 5-byte
        // chunk at 12 puts the next one at 26.
        at += 8 + size + (size & 1u);
    }
    return std::nullopt;
}

} // namespace

bool WriteWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate) {
    std::string bytes = Header(samples.size(), sampleRate);
    bytes.reserve(kHeaderSize + samples.size() * 2);
    for (const std::int16_t sample : samples) PutLittle(bytes, static_cast<std::uint16_t>(sample), 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a failed write to light while it can still be reported.
    return static_cast<bool>(out.flush());
}

std::optional<WavTrack> ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string_view view(file);
    if (view.size() < 12 || view.substr(0, 4) != "RIFF" || view.substr(8, 4) != "WAVE") return std::nullopt;
    const auto format = FindChunk(view, "fmt ");
    const auto data = FindChunk(view, "data");
    // At least 16 format bytes keep the reads below, up to f + 15, inside the chunk.
    if (!format || !data || format->second < kFormatChunkSize) return std::nullopt;
    const std::size_t f = format->first;
    if (GetLittle(view, f, 2) != kPcm || GetLittle(view, f + 2, 2) != kMono || GetLittle(view, f + 14, 2) != kBitsPerSample) {
        return std::nullopt;
    }
    WavTrack track;
    track.sampleRate = static_cast<int>(GetLittle(view, f + 4, 4));
    track.samples.resize(data->second / 2);
    for (std::size_t i = 0; i < track.samples.size(); ++i) {
        track.samples[i] = static_cast<std::int16_t>(GetLittle(view, data->first + 2 * i, 2));
    }
    return track;
}

} // namespace Engine

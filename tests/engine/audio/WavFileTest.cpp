/*
 * Checks that WriteWav and ReadWav agree with each other and with the WAV layout on disk. The raw
 * bytes are compared as well as the round trip, since a writer and reader sharing the same mistake
 * would still agree. Unreadable input and an impossible target must give an empty or false result.
 */
#include "engine/audio/WavFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Engine {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavFileTest, WritesAMono16BitPcmFileThatReadsBackTheSamePlayback) {
    const TestSupport::TempFolder folder;
    const auto path = folder.path / "track.wav";
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    ASSERT_TRUE(WriteWav(path, samples, 44100));

    const std::string bytes = Bytes(path);
    // A 44-byte header and two bytes per sample: seven samples make 58 bytes.
    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(36, 4), "data");
    // Little-endian sample rate 44100 = 0x0000AC44 and 16 bits per sample.
    EXPECT_EQ(bytes.substr(24, 4), std::string("\x44\xAC\x00\x00", 4));
    // The explicit length keeps the zero byte, which would otherwise end the string.
    EXPECT_EQ(bytes.substr(34, 2), std::string("\x10\x00", 2));

    const auto track = ReadWav(path);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->sampleRate, 44100);
    EXPECT_EQ(track->samples, samples);
}

TEST(WavFileTest, MissingOrDamagedFilesReadAsNothing) {
    const TestSupport::TempFolder folder;
    EXPECT_FALSE(ReadWav(folder.path / "absent.wav"));
    const auto cut = folder.path / "cut.wav";
    ASSERT_TRUE(WriteWav(cut, std::vector<std::int16_t>(100, 7), 44100));
    // Thirty bytes end inside the 44-byte header, so even the format cannot be read in full.
    std::filesystem::resize_file(cut, 30);
    EXPECT_FALSE(ReadWav(cut));
    const auto text = folder.path / "text.wav";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadWav opens it.
    std::ofstream(text) << "this is not a sound file at all, only words";
    EXPECT_FALSE(ReadWav(text));
}

TEST(WavFileTest, AFolderThatDoesNotExistCannotBeWritten) {
    const TestSupport::TempFolder folder;
    EXPECT_FALSE(WriteWav(folder.path / "no" / "such" / "folder.wav", std::vector<std::int16_t>(4, 0), 44100));
}

} // namespace
} // namespace Engine

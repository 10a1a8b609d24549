#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace App {

// Frame times of a run, for the figures --stats prints: the median and
// the worst, with room reserved up front so recording allocates nothing.
class FrameStats {
public:
    explicit FrameStats(std::size_t expectedFrames = 1 << 16) { millis.reserve(expectedFrames); }

    // One frame's work (logic and drawing) in milliseconds.
    void Add(double milliseconds);
    // Frames skipped because nothing on screen changed.
    void AddSkipped() noexcept { ++skipped; }

    [[nodiscard]] std::size_t Count() const noexcept { return millis.size(); }
    [[nodiscard]] std::int64_t Skipped() const noexcept { return skipped; }
    // The median frame time; 0 before any frame.
    [[nodiscard]] double Median() const;
    [[nodiscard]] double Worst() const;

private:
    std::vector<double> millis;
    std::int64_t skipped = 0;
};

// The most memory the process has held at once, in megabytes (its peak
// resident set).
[[nodiscard]] double PeakMemoryMegabytes();

} // namespace App

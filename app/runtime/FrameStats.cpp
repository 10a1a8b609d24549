#include "app/runtime/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>

namespace App {

void FrameStats::Add(double milliseconds) {
    // Past the reserve the oldest half is dropped rather than growing in a long session.
    if (millis.size() == millis.capacity() && !millis.empty()) millis.erase(millis.begin(), millis.begin() + static_cast<std::ptrdiff_t>(millis.size() / 2));
    millis.push_back(milliseconds);
}

double FrameStats::Median() const {
    if (millis.empty()) return 0.0;
    std::vector<double> sorted = millis;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

double FrameStats::Worst() const { return millis.empty() ? 0.0 : *std::max_element(millis.begin(), millis.end()); }

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace App

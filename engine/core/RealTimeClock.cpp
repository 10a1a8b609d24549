/*
 * Produces Unix seconds and calendar fields from the system clock, a hand-set value or a world's
 * frame clock. The manual and frame clocks floor their seconds, add a fixed offset and convert
 * through DateTimeFromUnixSeconds, while the system clock asks the C library for local time.
 * RealTime picks the clock anew on each call, so a newly installed one takes effect at the next
 * call.
 */
#include "engine/core/RealTimeClock.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/core/World.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Engine {

std::string LocalDateTime::ToString() const {
    std::string text;
    WriteTo(text);
    return text;
}

void LocalDateTime::WriteTo(std::string& into) const {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    // snprintf returns the length it wanted, or a negative value on error; the clamp keeps the
    // count within 0 to 31.
    into.assign(text, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

double SystemRealTimeClock::Now() const {
    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return sinceEpoch.count();
}

// If the conversion to local time fails, the result is in UTC.
LocalDateTime SystemRealTimeClock::LocalNow() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form: the C library's shared result buffer is not ours to use.
    if (localtime_r(&now, &local) == nullptr) return DateTimeFromUnixSeconds(now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime ManualRealTimeClock::LocalNow() const {
    // A bare cast rounds towards zero: -0.5 would become second 0 instead of -1.
    return DateTimeFromUnixSeconds(static_cast<long long>(std::floor(now)) + offset);
}

double FrameRealTimeClock::Now() const { return start + world.Time().realtimeSinceStartup; }

LocalDateTime FrameRealTimeClock::LocalNow() const {
    return DateTimeFromUnixSeconds(static_cast<long long>(std::floor(Now())) + offset);
}

LocalDateTime DateTimeFromUnixSeconds(long long seconds) {
    using namespace std::chrono;
    const sys_seconds moment{std::chrono::seconds(seconds)};
    // Flooring keeps the remainder non-negative before 1970: second -1 gives 1969-12-31 and
    // 23:59:59.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{moment - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}

RealTimeClock& RealTime() {
    // The registry owns this clock, so the reference dies when the service is replaced or removed.
    if (auto* installed = Services::Find<RealTimeClock>()) return *installed;
    static SystemRealTimeClock fallback;
    return fallback;
}

} // namespace Engine

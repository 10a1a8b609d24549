#pragma once

#include <string>

namespace Engine {

class World;

// A calendar date and time of day, as a clock on the wall shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "YYYY-MM-DD HH:MM:SS", the form log lines and saved texts use.
    [[nodiscard]] std::string ToString() const;
    // The same text written over `into`, reusing its room: a text kept and
    // rewritten every few seconds allocates only the first time.
    void WriteTo(std::string& into) const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Wall and calendar time, for the few features that measure time across
// pauses and launches (journey durations, time stamps, time spent away).
// Everything that moves still runs on the frame clock (FrameTime); this
// one is reached through RealTime(), so tests and the simulator can install
// a clock they drive instead of the operating system's.
class RealTimeClock {
public:
    virtual ~RealTimeClock() = default;

    // Seconds since 1970-01-01 00:00 UTC, with a fraction.
    [[nodiscard]] virtual double Now() const = 0;
    // The local date and time at this moment.
    [[nodiscard]] virtual LocalDateTime LocalNow() const = 0;
};

// The operating system's clock and time zone.
class SystemRealTimeClock final : public RealTimeClock {
public:
    [[nodiscard]] double Now() const override;
    [[nodiscard]] LocalDateTime LocalNow() const override;
};

// A clock that moves only when told to: tests and the simulator step it
// beside the frame clock, so real-time rules play out without waiting.
class ManualRealTimeClock final : public RealTimeClock {
public:
    // 2024-01-01 00:00:00 UTC: any fixed moment serves, a recent one keeps
    // time stamps looking like real ones.
    static constexpr double DefaultStart = 1704067200.0;

    // Starts at `startSeconds` (Unix seconds); local time is UTC shifted by
    // `utcOffsetSeconds`.
    explicit ManualRealTimeClock(double startSeconds = DefaultStart, int utcOffsetSeconds = 0)
        : now(startSeconds), offset(utcOffsetSeconds) {}

    [[nodiscard]] double Now() const override { return now; }
    [[nodiscard]] LocalDateTime LocalNow() const override;

    // Jumps to a moment, forwards or back, as a user changing the device clock would.
    void Set(double seconds) noexcept { now = seconds; }
    // Moves on by `seconds`.
    void Advance(double seconds) noexcept { now += seconds; }

private:
    double now;
    int offset;
};

// Real time that runs with a world's unscaled frame clock from a fixed
// start: the simulator's, whose seconds are simulated frames, so real-time
// rules see exactly the time the simulation has played. The world must
// outlive the clock.
class FrameRealTimeClock final : public RealTimeClock {
public:
    explicit FrameRealTimeClock(const World& played, double startSeconds = ManualRealTimeClock::DefaultStart,
                                int utcOffsetSeconds = 0)
        : world(played), start(startSeconds), offset(utcOffsetSeconds) {}

    [[nodiscard]] double Now() const override;
    [[nodiscard]] LocalDateTime LocalNow() const override;

private:
    const World& world;
    double start;
    int offset;
};

// The calendar date and time of Unix second `seconds` (fraction dropped).
[[nodiscard]] LocalDateTime DateTimeFromUnixSeconds(long long seconds);

// The clock the game reads: the one installed in Services, or, when the
// program installed none, the operating system's.
[[nodiscard]] RealTimeClock& RealTime();

} // namespace Engine

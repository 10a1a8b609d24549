/*
 * Sets a damaged save aside by renaming it and its SQLite companions to one unused name in the
 * same folder. The name is settled first, then the save moves, then the companions. The first
 * rename that fails ends the work and its message goes back to the caller.
 */
#include "engine/prefs/SaveQuarantine.h"

#include <array>
#include <ctime>
#include <system_error>

namespace Engine {

namespace {
// SQLite keeps the uncheckpointed commits and the shared index in these
// files; a stale -wal left beside a fresh save would be replayed into it.
constexpr std::array<const char*, 2> companionSuffixes = {"-wal", "-shm"};

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    // Eight date digits, T, six time digits and Z make 16 characters, well inside the buffer of
    // 32.
    const auto length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), length);
}

// A name is free only if its companion names are free too, since a rename would replace a file
// already there. symlink_status does not follow links, so even a dangling link counts as taken.
bool Taken(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) return true;
    for (const char* suffix : companionSuffixes) {
        if (std::filesystem::exists(std::filesystem::symlink_status(path.string() + suffix, error))) return true;
    }
    return false;
}

std::filesystem::path FreeQuarantineName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path candidate = base;
    // The first name has no number; if it is taken, "-2" is tried, then "-3".
    for (int number = 2; Taken(candidate); ++number) {
        candidate = base + "-" + std::to_string(number);
    }
    return candidate;
}

// Moves one companion when it exists; an absent one is not a failure.
std::string MoveCompanion(const std::filesystem::path& file, const std::filesystem::path& target, const char* suffix) {
    const std::filesystem::path from = file.string() + suffix;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) return {};
    std::filesystem::rename(from, target.string() + suffix, error);
    return error ? "cannot move " + from.string() + ": " + error.message() : std::string();
}
} // namespace

QuarantineResult QuarantineSave(const std::filesystem::path& file) {
    const auto target = FreeQuarantineName(file);
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) return {{}, "cannot move " + file.string() + " to " + target.string() + ": " + error.message()};
    for (const char* suffix : companionSuffixes) {
        if (auto failure = MoveCompanion(file, target, suffix); !failure.empty()) {
            // movedTo stays empty although the save itself has moved, so the caller does not start
            // a fresh save beside the companion left behind.
            return {{}, "moved " + file.string() + " to " + target.string() + " but " + failure};
        }
    }
    return {target, {}};
}

} // namespace Engine

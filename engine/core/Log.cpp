/*
 * Each line takes one route: to the innermost LogCapture if one exists, otherwise through the
 * quiet and verbose filters to standard error. The captures form a stack linked by their outer
 * pointers, with shared file-level state holding its top, so they must be destroyed in reverse
 * order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace Engine {

namespace {
LogCapture* activeCapture = nullptr;
bool quietOutput = false;
bool verboseOutput = false;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (activeCapture != nullptr) {
        activeCapture->entries.push_back({level, std::string(text)});
        return;
    }
    // Quiet wins over verbose and also mutes warnings and errors.
    if (quietOutput || (level == LogLevel::Info && !verboseOutput)) return;
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetVerbose(bool verbose) { verboseOutput = verbose; }

void Log::SetQuiet(bool quiet) { quietOutput = quiet; }

LogCapture::LogCapture() : outer(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = outer; }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& entry : entries) {
        if (entry.level == level && entry.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& entry : entries) {
        if (entry.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

} // namespace Engine

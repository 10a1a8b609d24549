#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// One line handed to the engine log.
struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine log: plain lines for developers, written to standard error:
// warnings and errors by default, every line when verbose. Tests install a
// LogCapture to read what was logged, whatever its level.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also writes the information lines (a program's --verbose).
    static void SetVerbose(bool verbose);
    // Silences the standard-error output altogether (benchmarks and fuzzing
    // keep their own output clean this way); captures still receive lines.
    static void SetQuiet(bool quiet);
};

// Records every line logged while it exists; captures nest, the innermost
// one receives the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const noexcept { return entries; }
    // True when some captured line of the given level contains the text.
    [[nodiscard]] bool Contains(std::string_view text, LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] int Count(std::string_view text) const;
    void Clear() noexcept { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
    LogCapture* outer;
};

} // namespace Engine

#pragma once

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <concepts>
#include <functional>
#include <ostream>
#include <sstream>
#include <string_view>

namespace Engine {
class Component;
class GameObject;
} // namespace Engine

namespace Kiln::Utilities {

// A value the debug log can print: anything with a stream output operator.
template <class T>
concept DebugLoggable = requires(std::ostream& stream, const T& value) {
    { stream << value } -> std::convertible_to<std::ostream&>;
};

// The object a debug line is about; its name leads the line.
class LogContext {
public:
    LogContext(const Engine::GameObject& object);
    LogContext(const Engine::Component& component);

    [[nodiscard]] std::string_view Name() const noexcept { return name; }

private:
    std::string_view name;
};

// Small helpers of the in-house framework: delayed calls, and the
// switchable debug log: development lines (the saved-state setters' lines
// among them) that go to the engine log only while the log is switched on,
// and cost nothing but a flag test while it is off, as in the shipped game.
class Helper {
public:
    // Runs `action` once after `delay` seconds of game time, as a routine of
    // `owner`, so hiding or destroying the owner cancels it; the handle
    // cancels it too. The wait comes from the pooled waits.
    static Engine::RoutineHandle InvokeAction(Engine::Component& owner, std::function<void()> action, float delay);

    // Switches the debug log on or off; it starts off.
    static void SetLogEnabled(bool enabled) noexcept;
    [[nodiscard]] static bool IsLogEnabled() noexcept;

    // Writes the values one after another, with no separator, as one line.
    template <DebugLoggable... Values>
        requires(sizeof...(Values) <= 4)
    static void Log(const Values&... values) {
        Emit(Engine::LogLevel::Info, nullptr, values...);
    }
    // The same line, led by the name of the object it is about.
    template <DebugLoggable... Values>
        requires(sizeof...(Values) <= 4)
    static void Log(const LogContext& context, const Values&... values) {
        Emit(Engine::LogLevel::Info, &context, values...);
    }

    // A debug line at warning level.
    template <DebugLoggable... Values>
        requires(sizeof...(Values) <= 4)
    static void LogWarning(const Values&... values) {
        Emit(Engine::LogLevel::Warning, nullptr, values...);
    }
    template <DebugLoggable... Values>
        requires(sizeof...(Values) <= 4)
    static void LogWarning(const LogContext& context, const Values&... values) {
        Emit(Engine::LogLevel::Warning, &context, values...);
    }

    // A debug line at error level.
    template <DebugLoggable... Values>
        requires(sizeof...(Values) <= 4)
    static void LogError(const Values&... values) {
        Emit(Engine::LogLevel::Error, nullptr, values...);
    }
    template <DebugLoggable... Values>
        requires(sizeof...(Values) <= 4)
    static void LogError(const LogContext& context, const Values&... values) {
        Emit(Engine::LogLevel::Error, &context, values...);
    }

private:
    template <class... Values>
    static void Emit(Engine::LogLevel level, const LogContext* context, const Values&... values) {
        if (!IsLogEnabled()) return;
        std::ostringstream line;
        line << std::boolalpha;
        ((line << values), ...);
        Write(level, context, line.view());
    }

    static void Write(Engine::LogLevel level, const LogContext* context, std::string_view text);
};

} // namespace Kiln::Utilities

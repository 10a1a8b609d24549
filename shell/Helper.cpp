#include "shell/Helper.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace Kiln::Utilities {

namespace {
// Off unless a developer or a test switches it on: the shipped game writes
// none of these lines.
bool logEnabled = false;
} // namespace

LogContext::LogContext(const Engine::GameObject& object) : name(object.Name()) {}

LogContext::LogContext(const Engine::Component& component) : LogContext(component.GetGameObject()) {}

void Helper::SetLogEnabled(bool enabled) noexcept { logEnabled = enabled; }

bool Helper::IsLogEnabled() noexcept { return logEnabled; }

void Helper::Write(Engine::LogLevel level, const LogContext* context, std::string_view text) {
    if (context == nullptr) {
        Engine::Log::Write(level, text);
        return;
    }
    std::string line = "[";
    line.append(context->Name()).append("] ").append(text);
    Engine::Log::Write(level, line);
}

} // namespace Kiln::Utilities

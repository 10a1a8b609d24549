/*
 * Turns each vibration request into one information line in the engine log.
 */
#include "engine/services/LogVibration.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace Engine {

void LogVibration::Pulse(PulseType type) { Log::Info("Vibration pulse: " + std::string(PulseTypeName(type))); }

void LogVibration::StartContinuous(float intensity, float sharpness, float duration) {
    char line[96];
    // The output is cut to 95 characters and a terminator, so very large floats shorten the line
    // rather than overrun the buffer.
    std::snprintf(line, sizeof line, "Vibration continuous: intensity %.2f, sharpness %.2f, %.2f s",
                  static_cast<double>(intensity), static_cast<double>(sharpness), static_cast<double>(duration));
    Log::Info(line);
}

void LogVibration::Stop() { Log::Info("Vibration stopped"); }

} // namespace Engine

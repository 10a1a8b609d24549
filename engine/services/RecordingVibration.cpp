/*
 * Answers questions about the recorded calls by scanning the whole list each time.
 */
#include "engine/services/RecordingVibration.h"

#include <algorithm>

namespace Engine {

std::vector<PulseType> RecordingVibration::Pulses() const {
    std::vector<PulseType> pulses;
    for (const VibrationCall& call : calls) {
        // Other kinds carry the default Selection in this field, so without the check they would
        // appear as pulses.
        if (call.kind == VibrationCall::Kind::Pulse) pulses.push_back(call.pulse);
    }
    return pulses;
}

int RecordingVibration::Count(VibrationCall::Kind kind) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [kind](const VibrationCall& call) { return call.kind == kind; }));
}

} // namespace Engine

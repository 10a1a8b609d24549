#include "engine/services/Vibration.h"

namespace Engine {

std::string_view PulseTypeName(PulseType type) {
    switch (type) {
    case PulseType::Selection: return "Selection";
    case PulseType::Success: return "Success";
    case PulseType::Warning: return "Warning";
    case PulseType::Failure: return "Failure";
    case PulseType::LightImpact: return "LightImpact";
    case PulseType::MediumImpact: return "MediumImpact";
    case PulseType::HeavyImpact: return "HeavyImpact";
    case PulseType::RigidImpact: return "RigidImpact";
    case PulseType::SoftImpact: return "SoftImpact";
    }
    return "Unknown";
}

} // namespace Engine

#pragma once

#include <cctype>
#include <string>

namespace TestSupport {

// A parameterised case's description as a test name: letters and digits
// kept, everything else an underscore.
inline std::string CaseName(const std::string& description) {
    std::string name;
    for (const char c : description) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

} // namespace TestSupport

#pragma once

#include <string>
#include <string_view>

namespace Kiln {

// The product's identity: names, version and icon. The splash screen shows
// the icon and the product name in upper case. Copies take every field.
struct GameConfigsSO {
    static constexpr std::string_view CONFIGSFILEPATH = "GameConfigs";

    std::string companyName;
    std::string teamID;
    std::string productName;
    std::string bundleID;
    std::string version;
    int buildNo = 0;
    // The name of the icon picture.
    std::string icon;

    // The "GameConfigs" asset the program installed in the engine's service
    // registry at start-up, or nullptr when there is none.
    [[nodiscard]] static GameConfigsSO* GetGameConfigsSO();
};

} // namespace Kiln

#pragma once

namespace Main::Scripts::FTUE {

// The tutorial's fingers; the value is the finger's index in
// FtueHandlerUI::fingers.
enum class FtueFingerType {
    lvl1First = 0,
    lvl1Second = 1,
    roomCouch = 2,
    playBtn = 3,
    helpPowerUp = 4,
    undoPowerUp = 5,
};

// The tutorial's texts; the value is the text's index in FtueHandlerUI::texts.
enum class FtueTextType {
    lvl1First = 0,
    lvl1Second = 1,
    roomCouch = 2,
    // Shown together with the adventure screen's dimming background.
    gainToUpgrade = 3,
};

inline constexpr int kFtueFingerCount = 6;
inline constexpr int kFtueTextCount = 4;

} // namespace Main::Scripts::FTUE

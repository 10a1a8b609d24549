#pragma once

#include <string>

namespace Main::Scripts::UserInterface {

// The energy meter's text, current + "/" + maximum, for example "65/70".
[[nodiscard]] std::string EnergyText(int current, int maximum);

// The regeneration countdown: whole minutes (two digits at least, more when
// there are more), a colon, two digits of seconds, so 900 reads "15:00",
// 599 "09:59", 5 "00:05" and 6000 "100:00". A negative count reads as 0.
[[nodiscard]] std::string CountdownText(int seconds);

} // namespace Main::Scripts::UserInterface

#pragma once

#include <optional>
#include <string>
#include <string_view>

// The stored journey event ("User_Journey-Latest_Report"): "Journey_" +
// journey number + "_Started" or "_Completed", for example Journey_3_Started.
struct UserJourneyReport {
    // The number between the first and the second underscore; 1 when that is 0 or less.
    int journey = 1;
    // The journey was started and had not completed when the report was written.
    bool started = false;

    // The report of a stored text; nothing when its second piece is not a
    // whole number (a damaged or foreign value).
    [[nodiscard]] static std::optional<UserJourneyReport> Parse(std::string_view text);
    // The stored text of a journey event.
    [[nodiscard]] static std::string Started(int journey);
    [[nodiscard]] static std::string Completed(int journey);
};

// The journey number as analytics writes it: at least three digits, "004".
[[nodiscard]] std::string JourneyNumberText(int journey);

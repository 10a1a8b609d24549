/*
 * Converts journey events between their stored text and a number with a started flag, and formats
 * journey numbers for analytics.
 */
#include "ads/UserJourneyReport.h"

#include <charconv>
#include <cstdio>

std::optional<UserJourneyReport> UserJourneyReport::Parse(std::string_view text) {
    const auto first = text.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(first + 1);
    // Without a second underscore the piece runs to the end: "Journey_12" gives 12, not started.
    const std::string_view piece = rest.substr(0, rest.find('_'));
    int number = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return UserJourneyReport{number > 0 ? number : 1, text.find("_Started") != std::string_view::npos};
}

std::string UserJourneyReport::Started(int journey) { return "Journey_" + std::to_string(journey) + "_Started"; }

std::string UserJourneyReport::Completed(int journey) { return "Journey_" + std::to_string(journey) + "_Completed"; }

std::string JourneyNumberText(int journey) {
    // The longest int takes 11 characters, so it fits with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", journey);
    return text;
}

/*
 * Checks colour families against the distance, lightness and opacity rules and collects a message
 * for what breaks them. CheckColorRules first tests each family alone, then each pair of families,
 * and the helpers append to one shared problems list. Colours are converted to OKLab as a given
 * vision perceives them before they are compared, so the same distance code serves normal and
 * simulated vision.
 */
#include "tools/levels/lib/ColorRules.h"

#include "tools/levels/lib/ColorVision.h"

#include <cstdio>
#include <limits>

namespace LevelTools {
namespace {

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string FamilyName(const FamilyColors& family) { return "colour family " + std::to_string(family.mainColorID); }

std::vector<OkLab> PerceivedSteps(const FamilyColors& family, Vision vision) {
    std::vector<OkLab> seen;
    seen.reserve(family.steps.size());
    for (const Engine::Color& color : family.steps) {
        seen.push_back(Perceived(color, vision));
    }
    return seen;
}

void CheckOpaque(const FamilyColors& family, std::vector<std::string>& problems) {
    for (std::size_t step = 0; step < family.steps.size(); ++step) {
        // An exact comparison: an alpha even slightly below 1 is reported.
        if (family.steps[step].a != 1.0f) {
            problems.push_back(FamilyName(family) + ": step " + std::to_string(step) + " is not opaque");
        }
    }
}

void CheckSteadyLightness(const FamilyColors& family, std::vector<std::string>& problems) {
    const std::vector<OkLab> seen = PerceivedSteps(family, Vision::Normal);
    // With two steps there is a single change, which has no other to disagree with.
    if (seen.size() < 3) {
        return;
    }
    // The first pair sets the direction for the whole family. Lightness 0.9, 0.7, 0.8 counts as
    // falling, so the rise from step 1 to step 2 is reported.
    const bool falling = seen[1].L < seen[0].L;
    for (std::size_t step = 1; step < seen.size(); ++step) {
        const double change = seen[step].L - seen[step - 1].L;
        if (change == 0.0 || (change < 0.0) != falling) {
            problems.push_back(FamilyName(family) + ": lightness does not " + (falling ? "fall" : "rise") +
                               " from step " + std::to_string(step - 1) + " to step " + std::to_string(step));
            // Only the first break is reported, so a family adds at most one lightness message.
            return;
        }
    }
}

void CheckStepDistances(const FamilyColors& family, std::vector<std::string>& problems) {
    for (const Vision vision : kAllVisions) {
        const std::vector<OkLab> seen = PerceivedSteps(family, vision);
        // Starts at 1 to look back at the previous step; a family with no steps or one has no pair
        // to test.
        for (std::size_t step = 1; step < seen.size(); ++step) {
            const double distance = Distance(seen[step - 1], seen[step]);
            if (distance < kMinStepDistance) {
                problems.push_back(FamilyName(family) + ": steps " + std::to_string(step - 1) + " and " +
                                   std::to_string(step) + " are " + Fixed(distance) + " apart in " +
                                   std::string(VisionName(vision)) + " vision (need " + Fixed(kMinStepDistance) +
                                   ")");
            }
        }
    }
}

struct ClosestPair {
    // Infinity lets the first measured pair win, and when either family is empty it stays, so no
    // distance limit is broken.
    double distance = std::numeric_limits<double>::infinity();
    std::size_t firstStep = 0;
    std::size_t secondStep = 0;
};

ClosestPair FindClosestPair(const std::vector<OkLab>& first, const std::vector<OkLab>& second) {
    ClosestPair closest;
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (std::size_t j = 0; j < second.size(); ++j) {
            const double distance = Distance(first[i], second[j]);
            // Strictly less, so among equal distances the earliest pair of steps is kept.
            if (distance < closest.distance) {
                closest = {distance, i, j};
            }
        }
    }
    return closest;
}

void CheckFamiliesApart(const FamilyColors& first, const FamilyColors& second, std::vector<std::string>& problems) {
    const std::string pair = "colour families " + std::to_string(first.mainColorID) + " and " +
                             std::to_string(second.mainColorID);
    for (const Vision vision : kAllVisions) {
        const double needed = vision == Vision::Normal ? kMinFamilyDistance : kMinFamilyDistanceSimulated;
        // Only the closest pair is tested, which gives at most one message per vision however many
        // steps come too near each other.
        const ClosestPair closest = FindClosestPair(PerceivedSteps(first, vision), PerceivedSteps(second, vision));
        if (closest.distance < needed) {
            problems.push_back(pair + ": step " + std::to_string(closest.firstStep) + " and step " +
                               std::to_string(closest.secondStep) + " are " + Fixed(closest.distance) + " apart in " +
                               std::string(VisionName(vision)) + " vision (need " + Fixed(needed) + ")");
        }
    }
    // The loop above copes with empty families, but the main card check reads steps[0].
    if (first.steps.empty() || second.steps.empty()) {
        return;
    }
    const double mainDistance =
        Distance(Perceived(first.steps[0], Vision::Normal), Perceived(second.steps[0], Vision::Normal));
    // Stricter than the rule for arbitrary cards: main cards 0.06 apart satisfy kMinFamilyDistance
    // (0.05) but fail here (0.07).
    if (mainDistance < kMinMainCardDistance) {
        problems.push_back(pair + ": the main cards are " + Fixed(mainDistance) + " apart (need " +
                           Fixed(kMinMainCardDistance) + ")");
    }
}

} // namespace

std::vector<std::string> CheckColorRules(std::span<const FamilyColors> families) {
    std::vector<std::string> problems;
    for (const FamilyColors& family : families) {
        CheckOpaque(family, problems);
        CheckSteadyLightness(family, problems);
        CheckStepDistances(family, problems);
    }
    for (std::size_t i = 0; i < families.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a family with itself: three
        // families give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < families.size(); ++j) {
            CheckFamiliesApart(families[i], families[j], problems);
        }
    }
    return problems;
}

} // namespace LevelTools

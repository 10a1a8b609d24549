/*
 * Answers both review steps with operations that are already finished, so a caller's first IsDone
 * poll succeeds and no frame is spent waiting.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr const char* desktopToken = "desktop-review";
} // namespace

ReviewRequest LoggingReviewService::RequestReviewFlow() {
    Log::Info("Review flow requested (desktop: no store to ask)");
    auto request = std::make_shared<ReviewOperation<ReviewRequestResult>>();
    // The empty error code is what makes Succeeded true.
    request->Finish({desktopToken, {}});
    return request;
}

ReviewLaunch LoggingReviewService::LaunchReviewFlow(const std::string& token) {
    Log::Info("Review flow launched with token " + token + " (desktop: no dialog)");
    auto launch = std::make_shared<ReviewOperation<ReviewLaunchResult>>();
    launch->Finish({});
    return launch;
}

} // namespace Engine

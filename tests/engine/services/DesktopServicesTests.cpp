#include "engine/services/ReviewService.h"
#include "engine/services/SocialSdk.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LoggingSocialSdk, InitialisesAtOnceWithSuccessAndLogsActivation) {
    const LogCapture log;
    LoggingSocialSdk sdk;
    EXPECT_FALSE(sdk.IsInitialized());
    bool answered = false;
    // The callback runs before Init returns, so the local variable it captures by reference is
    // still alive.
    sdk.Init([&answered](bool succeeded) { answered = succeeded; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.ActivateApp();
    EXPECT_TRUE(log.Contains("app activated"));
}

TEST(LoggingReviewService, AnswersBothStepsAtOnceWithSuccess) {
    const LogCapture log;
    LoggingReviewService review;
    const ReviewRequest request = review.RequestReviewFlow();
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->GetResult().Succeeded());
    EXPECT_FALSE(request->GetResult().token.empty());

    // The second step takes the token from the first, so the request must have succeeded before
    // this call.
    const ReviewLaunch launch = review.LaunchReviewFlow(request->GetResult().token);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_TRUE(launch->GetResult().Succeeded());
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST(ScriptedReviewService, OperationsStayPendingUntilTheTestFinishesThem) {
    ScriptedReviewService review;
    const ReviewRequest request = review.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    // The handle obtained earlier sees this result, since both refer to the same operation. An
    // error code with an empty token counts as failure.
    review.LastRequest()->Finish({{}, "PLAY_STORE_NOT_FOUND"});
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->GetResult().Succeeded());
    EXPECT_EQ(request->GetResult().errorCode, "PLAY_STORE_NOT_FOUND");
}

} // namespace
} // namespace Engine

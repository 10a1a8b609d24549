#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Engine {

// The store's answer to a review request: a token to launch the review
// flow with, or the name of the store's error code.
struct ReviewRequestResult {
    std::string token;
    std::string errorCode;
    [[nodiscard]] bool Succeeded() const noexcept { return errorCode.empty(); }
};

// How a launched review flow ended: empty on success, else the error code's name.
struct ReviewLaunchResult {
    std::string errorCode;
    [[nodiscard]] bool Succeeded() const noexcept { return errorCode.empty(); }
};

// A store operation in flight. The caller polls IsDone once per frame (a
// routine waits on it); the store finishes it, possibly frames later. Both
// hold it shared, so either may let go first.
template <class Result>
class ReviewOperation {
public:
    [[nodiscard]] bool IsDone() const noexcept { return done; }
    // The outcome; meaningful once IsDone is true.
    [[nodiscard]] const Result& GetResult() const noexcept { return result; }
    void Finish(Result outcome) {
        result = std::move(outcome);
        done = true;
    }

private:
    Result result;
    bool done = false;
};

using ReviewRequest = std::shared_ptr<ReviewOperation<ReviewRequestResult>>;
using ReviewLaunch = std::shared_ptr<ReviewOperation<ReviewLaunchResult>>;

// The store's in-app review facility: first ask for a review flow, then
// launch it with the token the answer carried.
class ReviewService {
public:
    virtual ~ReviewService() = default;

    [[nodiscard]] virtual ReviewRequest RequestReviewFlow() = 0;
    [[nodiscard]] virtual ReviewLaunch LaunchReviewFlow(const std::string& token) = 0;
};

// The desktop facility: no store to ask, so it logs and answers at once
// with success.
class LoggingReviewService final : public ReviewService {
public:
    [[nodiscard]] ReviewRequest RequestReviewFlow() override;
    [[nodiscard]] ReviewLaunch LaunchReviewFlow(const std::string& token) override;
};

// The facility for tests: hands out operations that the test finishes when
// and how it likes, and remembers the last ones and the launched token.
class ScriptedReviewService final : public ReviewService {
public:
    [[nodiscard]] ReviewRequest RequestReviewFlow() override {
        lastRequest = std::make_shared<ReviewOperation<ReviewRequestResult>>();
        return lastRequest;
    }
    [[nodiscard]] ReviewLaunch LaunchReviewFlow(const std::string& token) override {
        launchedToken = token;
        lastLaunch = std::make_shared<ReviewOperation<ReviewLaunchResult>>();
        return lastLaunch;
    }

    [[nodiscard]] const ReviewRequest& LastRequest() const noexcept { return lastRequest; }
    [[nodiscard]] const ReviewLaunch& LastLaunch() const noexcept { return lastLaunch; }
    [[nodiscard]] const std::string& LaunchedToken() const noexcept { return launchedToken; }

private:
    ReviewRequest lastRequest;
    ReviewLaunch lastLaunch;
    std::string launchedToken;
};

} // namespace Engine

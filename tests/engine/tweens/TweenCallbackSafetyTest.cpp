/*
 * Changes the tween engine from inside its own callbacks: tweens are made, killed, completed,
 * cleared, restarted and given new callbacks while a step is under way. The callbacks reach local
 * handles and values by reference and run as Frames or Seconds steps the fixture's world. The
 * checks then read those locals, the handles and ActiveCount to see what the step left behind.
 */
#include "TweenFixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using CallbackSafety = TweenFixture;

TEST_F(CallbackSafety, ATweenMadeInACallbackFirstAdvancesNextFrame) {
    float chained = 0.0f;
    TweenValue(1.0f, 0.5f).OnComplete([&chained] {
        Tweens::To([&chained] { return chained; }, [&chained](float v) { chained = v; }, 60.0f, 1.0f).SetEase(Ease::Linear);
    });
    // Half a second is 30 frames, and the callback runs in the last of them. The chained tween
    // covers 60 units in 1 s, so one further frame brings it to 1.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(chained, 0.0f) << "made during the tween step";
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    Frames(1);
    EXPECT_NEAR(chained, 1.0f, 1e-4f);
}

TEST_F(CallbackSafety, KillingItselfOrOthersFromCallbacksIsSafe) {
    float other = 0.0f;
    const Tween victim = Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 1.0f, 1.0f);
    int updates = 0;
    // Declared before it is assigned so that the lambda can capture it by reference; the callback
    // first runs in Frames, when the handle is already filled in.
    Tween self;
    self = TweenValue(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        victim.Kill();
        self.Kill();
    });
    Frames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(CallbackSafety, KillingATweenLaterInTheWalkStopsIt) {
    float later = 0.0f;
    Tween second;
    // Made first, so stepped first: it kills the second tween in frame 1 before that one has
    // written anything.
    TweenValue(1.0f, 1.0f).OnUpdate([&second] { second.Kill(); });
    second = Tweens::To([&later] { return later; }, [&later](float v) { later = v; }, 1.0f, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(later, 0.0f);
}

TEST_F(CallbackSafety, CompletingAndClearingFromCallbacksIsSafe) {
    std::vector<std::string> calls;
    float other = 0.0f;
    Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 2.0f, 5.0f)
        .SetId("other")
        .OnComplete([&calls] { calls.push_back("other complete"); });
    TweenValue(1.0f, 0.1f).OnComplete([&calls] {
        calls.push_back("first complete");
        // The other tween lasts 5 s, so only this call can bring it to 2 within the test. Its
        // completion has to be reported before Clear drops all tweens.
        Tweens::Complete("other");
        Tweens::Clear();
    });
    Seconds(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first complete", "other complete"}));
    EXPECT_FLOAT_EQ(other, 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(CallbackSafety, RestartingAKeptTweenFromItsCompletionReplaysIt) {
    int rounds = 0;
    Tween tween;
    tween = TweenValue(1.0f, 0.25f).SetAutoKill(false).OnComplete([&] {
        // Rounds 1 and 2 restart the tween and round 3 leaves it complete; three rounds of 0.25 s
        // fit well within the 2 s.
        if (++rounds < 3) tween.Restart();
    });
    Seconds(2.0f);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(CallbackSafety, ACallbackMayReplaceItselfWhileItRuns) {
    std::vector<std::string> calls;
    Tween tween;
    tween = TweenValue(1.0f, 1.0f).OnUpdate([&calls, &tween, note = std::string("first")] {
        calls.push_back(note);
        tween.OnUpdate([&calls] { calls.push_back("second"); });
        // Reads the captured string after the replacement, so the running callable must outlive
        // the call that replaced it.
        calls.push_back(note + " still alive");
    });
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first still alive", "second"}));
}

TEST_F(CallbackSafety, SequenceKilledByItsOwnStepStopsAtOnce) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence;
    sequence = Tweens::Sequence()
                   .Append(Tweens::To([&a] { return a; }, [&a](float v) { a = v; }, 1.0f, 0.1f).OnComplete([&sequence] {
                       sequence.Kill();
                   }))
                   .Join(Tweens::To([&b] { return b; }, [&b](float v) { b = v; }, 1.0f, 0.1f));
    // The kill comes from the first step's completion, before the joined step gets its final move,
    // so b stays short of 1.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_LT(b, 1.0f) << "the joined step after it was not moved again";
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(CallbackSafety, CallbacksKeepLargeStateBehindAPointer) {
    // Captures are limited to six pointers; larger state is reached through one.
    struct Big {
        std::string text = std::string(200, 'x');
        int calls = 0;
    } big;
    TweenValue(1.0f, 0.1f).OnComplete([&big] { ++big.calls; });
    Seconds(0.2f);
    EXPECT_EQ(big.calls, 1);
    static_assert(sizeof(std::string) + sizeof(void*) <= TweenCallableCapacity);
}

} // namespace
} // namespace Engine

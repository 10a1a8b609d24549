/*
 * Builds sequences of tweens over plain floats, steps the world for a given time and checks where
 * each float stands. The steps are mostly linear, so an expected value is the share of the step's
 * time that has passed. Callbacks write to a journal with their frame number, which shows their
 * order as well as their time. A sequence takes steps only in the frame it is made, so each test
 * builds its timeline before it steps the world.
 */
#include "TweenFixture.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// A sequence over three plain values, with a journal of what happened when.
class Sequences : public TweenFixture {
protected:
    // The getter and the setter hold target by reference, so the float must live for as long as
    // the tween may run.
    Tween Linear(float& target, float to, float duration) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, to, duration).SetEase(Ease::Linear);
    }
    // Notes an event with the number of the frame it happened in.
    auto Note(std::string what) {
        // The closure owns its text, and the frame number is read when the event fires, not when
        // the note is made.
        return [this, what = std::move(what)]() { journal.push_back(what + "@" + std::to_string(world.Time().frameCount)); };
    }

    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> journal;
};

TEST_F(Sequences, AppendedStepsRunOneAfterAnotherAndJoinedOnesTogether) {
    const Sequence sequence = Tweens::Sequence()
                                  .Append(Linear(a, 1.0f, 0.5f))
                                  .Join(Linear(b, 1.0f, 0.25f))
                                  .Append(Linear(c, 1.0f, 0.5f));
    // The join starts with a at 0 s and, being shorter, adds no time. So c starts at 0.5 s, when a
    // ends, and the total is 0.5 + 0.5 = 1 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    Seconds(0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, InsertIntervalsAndCallbacksLandOnTheirTimes) {
    // 60 frames a second: 0.5 s is frame 30.
    Tweens::Sequence()
        .AppendCallback(Note("begin"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("half"))
        .Append(Linear(a, 1.0f, 0.5f).OnComplete(Note("a done")))
        .InsertCallback(0.25f, Note("quarter"))
        .Insert(0.0f, Linear(b, 1.0f, 0.25f).OnComplete(Note("b done")))
        .PrependInterval(0.5f)
        .OnComplete(Note("sequence done"));
    Seconds(2.0f);
    // The interval prepended last moves all that was already placed by 30 frames, so the callback
    // at 0.25 s goes from frame 15 to 45. The final step ends at 1.5 s, frame 90. Where events
    // share a frame, a tween's completion comes before the callback at that time, and a step's
    // completion before its sequence's.
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@30", "b done@45", "quarter@45", "half@60", "a done@90",
                                                 "sequence done@90"}));
}

TEST_F(Sequences, NestedTweensKeepTheirOwnLoopsAndEases) {
    const Sequence sequence = Tweens::Sequence()
                                  .Append(Linear(a, 1.0f, 0.3f).SetLoops(2, LoopType::Yoyo))
                                  .Append(Tweens::To([this] { return b; }, [this](float v) { b = v; }, 1.0f, 0.6f)
                                              .SetEase(Ease::InQuad));
    // Two loops of 0.3 s plus 0.6 s. At 0.9 s b has had half its time, and 0.5 squared is 0.25.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.2f);
    Seconds(0.45f);
    EXPECT_NEAR(a, 0.5f, 1e-3f) << "halfway back in its second loop";
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_NEAR(b, 0.25f, 1e-3f) << "in-quad at half time";
}

TEST_F(Sequences, RestartLoopsRewindEveryStepBeforeTheNextRound) {
    int completions = 0;
    Tweens::Sequence()
        .Append(Linear(a, 1.0f, 0.5f).OnComplete([&completions] { ++completions; }))
        .Append(Linear(b, 1.0f, 0.5f))
        .SetLoops(3, LoopType::Restart);
    // A quarter second into the second round: a is half way again and b's turn hasn't come.
    Seconds(1.25f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0.0f) << "rewound to its start for the second round";
    // This brings the total to 3 s, the end of the third round. The step's own completion callback
    // runs once in each round.
    Seconds(1.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completions, 3);
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    std::vector<int> stepsAtEnds;
    Tweens::Sequence()
        .Append(Linear(a, 1.0f, 0.5f))
        .Append(Linear(b, 1.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    // The second loop runs back from 1 s, so at 1.25 s the playhead stands at 0.75 s, with a done
    // and b half way. At 1.75 s it stands at 0.25 s, with b back at its start.
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(Sequences, CallbacksFireWhenThePlayheadPassesThemForwards) {
    int calls = 0;
    Tweens::Sequence().AppendInterval(1.0f).InsertCallback(0.5f, [&calls] { ++calls; }).SetLoops(3, LoopType::Yoyo);
    // The playhead passes the callback at 0.5 s, 1.5 s and 2.5 s, and the middle pass goes
    // backwards.
    Seconds(3.5f);
    EXPECT_EQ(calls, 2) << "the first and third loops play forwards";
}

TEST_F(Sequences, NestedDelaysShiftTheirTweenOnTheTimeline) {
    const Sequence sequence = Tweens::Sequence().Append(Linear(a, 1.0f, 0.5f).SetDelay(0.5f)).Append(Linear(b, 1.0f, 0.5f));
    // A nested delay counts towards its step's length: 0.5 + 0.5 s for a, then 0.5 s for b, which
    // therefore starts at 1 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(Sequences, UnscaledSequencePlaysItsTweensInRealTime) {
    // Only the sequence is set to unscaled time; its step must follow it, or a time scale of 0
    // would hold a still.
    Tweens::Sequence().Append(Linear(a, 1.0f, 0.5f)).SetUpdate(true);
    world.SetTimeScale(0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

TEST_F(Sequences, SequenceEaseShapesTheWholeTimeline) {
    // The ease bends the playhead itself: at 0.5 s it stands at 0.5 squared, 0.25 s, and the
    // linear step shows that time.
    Tweens::Sequence().Append(Linear(a, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.25f, 1e-3f);
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
    const Sequence inner = Tweens::Sequence().Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f));
    // Join places c at the start of the step appended last, here the inner sequence at 0.5 s. At
    // 1.25 s both are 0.75 s in, which is half way through b.
    Tweens::Sequence().AppendInterval(0.5f).Append(inner).Join(Linear(c, 1.0f, 1.0f));
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_NEAR(c, 0.75f, 1e-3f);
}

TEST_F(Sequences, CompleteJumpsEveryStepToItsEndInTimelineOrder) {
    const Sequence sequence = Tweens::Sequence()
                                  .Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("a")))
                                  .Append(Linear(b, 2.0f, 1.0f).OnComplete(Note("b")))
                                  .AppendCallback(Note("end"))
                                  .SetId("card");
    Frames(1);
    Tweens::Complete("card");
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    // The callbacks run inside the Complete call, with no further step, so all three notes carry
    // frame 1.
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1", "end@1"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, KillingTheSequenceEndsItsTweensAndNestedOnesAreNotControlledAlone) {
    const Tween step = Linear(a, 1.0f, 1.0f).SetId("inner");
    const Sequence sequence = Tweens::Sequence().Append(step);
    EXPECT_EQ(Tweens::Complete("inner"), 0) << "global operations reach top-level tweens only";
    LogCapture log;
    // A nested tween refuses to be killed: the call logs a message and the step runs on until its
    // sequence is killed.
    step.Kill();
    Seconds(0.5f);
    EXPECT_TRUE(log.Contains("controlled through its sequence"));
    EXPECT_TRUE(step.IsActive());
    EXPECT_TRUE(step.IsPlaying()) << "it plays while its sequence plays";
    sequence.Kill();
    EXPECT_FALSE(step.IsActive());
    const float stoppedAt = a;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a, stoppedAt);
}

TEST_F(Sequences, RefusesTweensThatAlreadyStartedAndLateAdditions) {
    const Tween running = Linear(a, 1.0f, 1.0f);
    const Sequence sequence = Tweens::Sequence().AppendInterval(1.0f);
    // After one step the first tween can no longer be nested and the sequence can no longer grow,
    // so both attempts below are refused with a message.
    Frames(1);
    LogCapture log;
    Tweens::Sequence().Append(running);
    EXPECT_TRUE(log.Contains("made this frame"));
    sequence.Append(Linear(b, 1.0f, 1.0f));
    EXPECT_TRUE(log.Contains("built in the frame it is made"));
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f) << "the refused tween runs on its own";
}

TEST_F(Sequences, EndlessTweenInsideASequencePlaysOnce) {
    LogCapture log;
    // An endless step would leave the steps after it no start time, so it counts as one loop of
    // 0.5 s.
    const Sequence sequence = Tweens::Sequence().Append(Linear(a, 1.0f, 0.5f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("plays its loop once"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
}

TEST_F(Sequences, KeptSequenceReplaysFromTheStart) {
    // A wiggle built once, kept paused and replayed on demand.
    const Sequence wiggle = Tweens::Sequence()
                                .Append(Linear(a, 10.0f, 0.2f))
                                .Append(Linear(a, -5.0f, 0.1f))
                                .Append(Linear(a, 0.0f, 0.05f))
                                .SetAutoKill(false);
    // Paused before the first step, so the five frames leave a at 0. With auto-kill off the
    // sequence outlives its end, and Restart has something to replay.
    wiggle.Pause();
    Frames(5);
    EXPECT_FLOAT_EQ(a, 0.0f);
    for (int round = 0; round < 2; ++round) {
        wiggle.Restart();
        // The steps take 0.2 + 0.1 + 0.05 s: the first stop is at the peak of 10, the second at
        // the end of the last step.
        Seconds(0.2f);
        EXPECT_NEAR(a, 10.0f, 1e-3f);
        Seconds(0.15f);
        EXPECT_NEAR(a, 0.0f, 1e-3f);
        EXPECT_TRUE(wiggle.IsComplete());
    }
}

} // namespace
} // namespace Engine

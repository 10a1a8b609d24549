/*
 * Checks an animator that turns named bools into states, cross-fades between their poses and
 * writes the result to the parts of a figure. The fixture builds a person, notes how its parts are
 * turned at rest and adds the animator; a test then sets bools or calls Play and steps the world,
 * which is when the change shows. DegreesFrom compares a part with the pose a motion gives at a
 * time, and LargestTurn compares two poses to find a jump. The last tests build their own figures
 * or controllers, for a missing part, a pet and a machine without states.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/anim/TestFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Engine {
namespace {

constexpr AnimatorParameterId Walk = Animator::StringToHash("Walk");
constexpr AnimatorParameterId Idle1 = Animator::StringToHash("Idle1");
constexpr AnimatorParameterId Idle2 = Animator::StringToHash("Idle2");
constexpr AnimatorParameterId Cheer = Animator::StringToHash("Cheer");
// The text has to be spelled as the controller spells it, and the state name read back below is
// "Siting" too. Another spelling gives another id, which SetBool refuses.
constexpr AnimatorParameterId Sitting = Animator::StringToHash("Siting");
constexpr float Fade = 0.25f;
constexpr int FadeFrames = 15;  // 0.25 s at 60 frames a second

// Relies on the controller holding its states in the order of FigureMotion, so that a motion's
// value is also its state index.
int StateOf(FigureMotion motion) { return static_cast<int>(motion); }

// A person with the room's figure controller, stepped by a world.
class PersonAnimator : public ::testing::Test {
protected:
    void SetUp() override {
        figure = &TestFigures::Person(world);
        for (const std::string_view name : PersonPartNames) {
            GameObject* part = Find(name);
            ASSERT_NE(part, nullptr) << name;
            // Taken before the animator is added, because from its first step on the parts show a
            // pose and no longer their rest rotation.
            rest[Index(name)] = part->GetTransform().LocalRotation();
        }
        animator = &figure->AddComponent<Animator>(MakeFigureController(FigureKind::Person, Fade));
    }

    // A name that is not in the list gives the index past its end, which must not be used on rest
    // or a pose.
    static int Index(std::string_view name) {
        return static_cast<int>(std::find(PersonPartNames.begin(), PersonPartNames.end(), name) - PersonPartNames.begin());
    }
    GameObject* Find(std::string_view name) const { return FindUnder(figure->GetTransform(), name); }
    // Searches depth first and returns the first match. The root itself is not compared, and null
    // means that no descendant has the name.
    static GameObject* FindUnder(const Transform& root, std::string_view name) {
        for (const Transform* child : root.Children()) {
            if (child->GetGameObject().Name() == name) return &child->GetGameObject();
            if (GameObject* found = FindUnder(*child, name)) return found;
        }
        return nullptr;
    }
    // How far the part's transform is from showing the motion's pose at a time.
    float DegreesFrom(std::string_view name, FigureMotion motion, float time) const {
        Pose pose;
        FigureClip(FigureKind::Person, motion)(time, pose);
        const Quaternion shown = Find(name)->GetTransform().LocalRotation();
        // A pose holds turns relative to rest, so the expected rotation is the rest rotation with
        // the pose's applied on top. Comparing with the pose alone would fail for a part that is
        // turned at rest.
        return Quaternion::Angle(shown, rest[Index(name)] * pose[Index(name)].rotation);
    }
    // The largest turn of any part between two poses.
    static float LargestTurn(const Pose& a, const Pose& b) {
        float largest = 0.0f;
        for (int part = 0; part < MaxFigureParts; ++part) largest = std::max(largest, Quaternion::Angle(a[part].rotation, b[part].rotation));
        return largest;
    }

    World world;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    std::array<Quaternion, PersonPartCount> rest{};
};

TEST(AnimatorParameters, IdsComeFromTheNameAlone) {
    static_assert(Animator::StringToHash("Walk") == AnimatorParameter("Walk"));
    std::vector<AnimatorParameterId> ids;
    for (const std::string_view name : FigureMotionNames) ids.push_back(Animator::StringToHash(name));
    // Sorting puts equal ids side by side, which is what adjacent_find needs to notice a clash.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every motion has its own id";
    EXPECT_NE(Animator::StringToHash("walk"), Walk) << "names are case-sensitive";
}

TEST_F(PersonAnimator, SetsAndReadsBoolsByIdAndRefusesUnknownOnes) {
    EXPECT_FALSE(animator->GetBool(Walk));
    EXPECT_TRUE(animator->SetBool(Walk, true));
    EXPECT_TRUE(animator->GetBool(Walk));
    EXPECT_TRUE(animator->SetBool(Walk, false));
    EXPECT_FALSE(animator->GetBool(Walk));
    // An unknown id is refused by the false that SetBool returns, and reading it gives false as
    // well, so HasParameter is what tells it from a bool that is off.
    const AnimatorParameterId unknown = Animator::StringToHash("Dance");
    EXPECT_FALSE(animator->HasParameter(unknown));
    EXPECT_FALSE(animator->SetBool(unknown, true));
    EXPECT_FALSE(animator->GetBool(unknown));
}

TEST_F(PersonAnimator, StartsIdleAndPosesThePartsFromTheFirstFrame) {
    world.Step();
    EXPECT_EQ(animator->BoundPartCount(), PersonPartCount);
    EXPECT_EQ(animator->CurrentStateName(), "Idle1");
    EXPECT_FALSE(animator->IsInTransition());
    for (const std::string_view part : PersonPartNames) {
        EXPECT_LT(DegreesFrom(part, FigureMotion::Idle1, animator->StateTime()), 0.01f) << part;
    }
}

TEST_F(PersonAnimator, ABoolCrossFadesIntoItsStateAndReachesItsPoseAfterTheFade) {
    world.Step();
    animator->SetBool(Walk, true);
    world.Step();
    ASSERT_EQ(animator->CurrentState(), StateOf(FigureMotion::Walk));
    EXPECT_TRUE(animator->IsInTransition());

    // Half way the legs are between standing and walking.
    for (int frame = 1; frame < FadeFrames / 2; ++frame) world.Step();
    // Six steps after the one that began the fade, 0.1 of its 0.25 seconds have passed, so the leg
    // must still be measurably away from the walking pose.
    const float towardWalk = DegreesFrom("UpperLegL", FigureMotion::Walk, animator->StateTime());
    EXPECT_GT(towardWalk, 0.5f);
    EXPECT_GT(animator->TransitionProgress(), 0.3f);
    EXPECT_LT(animator->TransitionProgress(), 0.7f);

    // One frame past the fade, so float rounding of its length cannot matter.
    for (int frame = FadeFrames / 2; frame <= FadeFrames + 1; ++frame) world.Step();
    EXPECT_FALSE(animator->IsInTransition());
    // Since the bool was set there have been 1 + 6 + 10 = 17 steps. The first enters the state at
    // time 0 and the other sixteen advance it to 16/60, which is the fade plus one frame.
    EXPECT_NEAR(animator->StateTime(), Fade + 1.0f / 60.0f, 1e-3f);
    for (const std::string_view part : PersonPartNames) {
        EXPECT_LT(DegreesFrom(part, FigureMotion::Walk, animator->StateTime()), 0.01f) << part;
    }
}

TEST_F(PersonAnimator, ABoolFlippedMidFadeFadesOnWithoutAJumpAndSettlesOnTheNewState) {
    world.RunFor(1.0f);
    animator->SetBool(Walk, true);
    Pose last = animator->CurrentPose();
    float largestStep = 0.0f;
    for (int frame = 0; frame < FadeFrames / 2; ++frame) {
        world.Step();
        largestStep = std::max(largestStep, LargestTurn(last, animator->CurrentPose()));
        last = animator->CurrentPose();
    }
    ASSERT_TRUE(animator->IsInTransition());

    // Both bools change before the same step, so the animator goes straight from the unfinished
    // walk to the cheer. The new fade has to start from the mixed pose on show; starting from a
    // full walking or idle pose would make the parts jump.
    animator->SetBool(Walk, false);
    animator->SetBool(Cheer, true);
    world.Step();
    EXPECT_EQ(animator->CurrentState(), StateOf(FigureMotion::Cheer));
    EXPECT_LT(animator->TransitionProgress(), 0.1f) << "a new fade starts";
    largestStep = std::max(largestStep, LargestTurn(last, animator->CurrentPose()));
    EXPECT_LT(largestStep, 8.0f) << "no part jumps";

    for (int frame = 0; frame < FadeFrames; ++frame) world.Step();
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_LT(DegreesFrom("UpperArmL", FigureMotion::Cheer, animator->StateTime()), 0.01f);
    EXPECT_LT(DegreesFrom("UpperLegR", FigureMotion::Cheer, animator->StateTime()), 0.01f);
}

TEST_F(PersonAnimator, TurningBackMidFadeReturnsSmoothlyToWhereItCameFrom) {
    world.RunFor(1.0f);
    animator->SetBool(Walk, true);
    for (int frame = 0; frame < FadeFrames / 2; ++frame) world.Step();
    const Pose before = animator->CurrentPose();
    animator->SetBool(Walk, false);
    animator->SetBool(Idle1, true);
    // Idle1 is the state still being faded out here, so this covers going back to the source of a
    // fade rather than on to a third state.
    world.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle1");
    EXPECT_LT(LargestTurn(before, animator->CurrentPose()), 5.0f);
    for (int frame = 0; frame < FadeFrames; ++frame) world.Step();
    EXPECT_LT(DegreesFrom("UpperLegL", FigureMotion::Idle1, animator->StateTime()), 0.01f);
}

TEST_F(PersonAnimator, ABoolSwitchedOffAndOnBetweenFramesChangesNothing) {
    world.Step();
    animator->SetBool(Walk, true);
    for (int frame = 0; frame < 5; ++frame) world.Step();
    const float progress = animator->TransitionProgress();
    // Bools are acted on when the world steps, so this off and on is never seen. Had it restarted
    // the fade, the progress would drop back towards 0 instead of growing.
    animator->SetBool(Walk, false);
    animator->SetBool(Walk, true);
    world.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_GT(animator->TransitionProgress(), progress) << "the same fade goes on";
}

// With both bools on, each state has a reason to be entered from the other. The rule is that a
// state is kept while its own bool stays on, here for 120 frames or eight fades. Once Idle2 is
// switched off, the bool still waiting takes over on the next step.
TEST_F(PersonAnimator, TwoBoolsLeftOnDoNotFlipTheFigureBackAndForth) {
    world.Step();
    animator->SetBool(Idle2, true);
    world.Step();
    animator->SetBool(Sitting, true);
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        ASSERT_EQ(animator->CurrentStateName(), "Idle2") << "frame " << frame;
    }
    animator->SetBool(Idle2, false);
    world.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Siting");
}

// The tall figure's hips come to rest at 0.9 and the default one's at 0.45. The tolerance doubles
// along with the height. Play is used so that no fade is mixed into the heights after one step.
TEST_F(PersonAnimator, SittingLowersTheHipsInProportionToTheFigure) {
    GameObject& tall = TestFigures::Person(world, 1.8f);
    Animator& tallAnimator = tall.AddComponent<Animator>(MakeFigureController(FigureKind::Person, Fade));
    animator->Play(StateOf(FigureMotion::Sitting));
    tallAnimator.Play(StateOf(FigureMotion::Sitting));
    world.Step();
    const float hips = Find("Hips")->GetTransform().LocalPosition().y;
    const float tallHips = FindUnder(tall.GetTransform(), "Hips")->GetTransform().LocalPosition().y;
    EXPECT_NEAR(hips, 0.45f, 0.02f);
    EXPECT_NEAR(tallHips, 0.9f, 0.04f);
}

TEST_F(PersonAnimator, PlayJumpsWithoutAFadeAndSpeedZeroHoldsThePose) {
    world.Step();
    animator->Play(StateOf(FigureMotion::Cheer));
    world.Step();
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_LT(DegreesFrom("UpperArmR", FigureMotion::Cheer, animator->StateTime()), 0.01f);

    animator->SetSpeed(0.0f);
    // The world goes on for a second after this, so an unchanged pose shows that the state's time
    // stands still at speed 0.
    const Pose held = animator->CurrentPose();
    world.RunFor(1.0f);
    EXPECT_LT(LargestTurn(held, animator->CurrentPose()), 1e-4f);
}

// The walk is played on the spot. The comparison is exact, so the animator may not write to the
// figure's own transform even by a rounding error.
TEST_F(PersonAnimator, WalkingAndPosingMoveOnlyTheParts) {
    figure->GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    animator->SetBool(Walk, true);
    world.RunFor(1.0f);
    EXPECT_EQ(figure->GetTransform().Position(), (Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_EQ(figure->GetTransform().Rotation(), Quaternion::Identity());
}

TEST(AnimatorFigure, AMissingPartIsReportedAndTheRestStillMove) {
    World world;
    LogCapture log;
    // The last argument names the part to leave out. The log has to be listening before the
    // animator is added and run, or the warning could be missed.
    GameObject& figure = TestFigures::Person(world, 0.9f, "Head");
    Animator& animator = figure.AddComponent<Animator>(MakeFigureController(FigureKind::Person));
    animator.SetBool(Walk, true);
    world.RunFor(1.0f);
    EXPECT_TRUE(log.Contains("Animator of 'Person' has no part named 'Head'", LogLevel::Warning));
    EXPECT_EQ(animator.BoundPartCount(), PersonPartCount - 1);
    const Transform* leg = figure.GetTransform().Find("Hips/UpperLegL");
    ASSERT_NE(leg, nullptr);
    EXPECT_GT(Quaternion::Angle(leg->LocalRotation(), Quaternion::Identity()), 1.0f);
}

TEST(AnimatorFigure, APetPlaysItsOwnPoses) {
    World world;
    GameObject& pet = TestFigures::Pet(world);
    Animator& animator = pet.AddComponent<Animator>(MakeFigureController(FigureKind::Pet));
    // The same motion values index the pet's states, so StateOf serves both kinds of figure.
    animator.Play(StateOf(FigureMotion::Sleeping));
    world.Step();
    EXPECT_EQ(animator.BoundPartCount(), PetPartCount);
    const Transform* body = pet.GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->LocalPosition().y, 0.3f * 0.5f) << "lying down";
}

// The one valid transition shows that the refusals come from the bad state or parameter. State 0
// is the one that exists, so 5 fails as a target and 3 as a source. The final counts prove that
// refused transitions are not kept and that adding "On" twice makes one parameter.
TEST(AnimatorControllerBuild, RefusesTransitionsToUnknownStatesOrParameters) {
    LogCapture log;
    AnimatorController controller(FigureKind::Person);
    const AnimatorParameterId on = controller.AddBool("On");
    const int state = controller.AddState("Only", FigureClip(FigureKind::Person, FigureMotion::Idle1));
    EXPECT_TRUE(controller.AddAnyStateTransition(state, {{on, true}}, 0.1f));
    EXPECT_FALSE(controller.AddAnyStateTransition(5, {{on, true}}, 0.1f));
    EXPECT_FALSE(controller.AddTransition(3, state, {{on, true}}, 0.1f));
    EXPECT_FALSE(controller.AddAnyStateTransition(state, {{Animator::StringToHash("Off"), true}}, 0.1f));
    EXPECT_EQ(controller.AddBool("On"), on);
    EXPECT_EQ(controller.ParameterCount(), 1);
    EXPECT_EQ(controller.Transitions().size(), 1u);
    EXPECT_TRUE(log.Contains("Animator transition refused", LogLevel::Error));
}

// Without states the current state still reads 0, so that value alone does not prove that state 0
// exists. A null controller must also get through a step and report no transition.
TEST(AnimatorControllerBuild, AnEmptyMachineStillAnswers) {
    World world;
    GameObject& figure = TestFigures::Person(world);
    Animator& animator = figure.AddComponent<Animator>(std::make_shared<AnimatorController>(FigureKind::Person));
    world.RunFor(0.5f);
    EXPECT_EQ(animator.CurrentState(), 0);
    EXPECT_FALSE(animator.SetBool(Walk, true));
    Animator& none = figure.AddComponent<Animator>(nullptr);
    world.Step();
    EXPECT_FALSE(none.IsInTransition());
}

} // namespace
} // namespace Engine

/*
 * Checks the motion clips on their own, without an animator or a world. A clip is a function that
 * fills a pose for a given time, and PoseOf calls it on a fresh pose. The parameterised tests put
 * each motion of both figures through general rules: unit rotations, small offsets, no jumps and a
 * look of its own. The later tests check where particular parts point in particular motions,
 * mostly by turning a rest direction with the part's rotation.
 */
#include "engine/anim/FigureMotions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

const Vector3 Down{0.0f, -1.0f, 0.0f};

Pose PoseOf(FigureKind kind, FigureMotion motion, float time) {
    Pose pose;
    FigureClip(kind, motion)(time, pose);
    return pose;
}

// Adds degrees and offsets in one number, with an offset of 0.01 weighing as much as one degree.
// Neither term can be negative, so differences in separate parts never cancel out.
float SummedAngle(const Pose& a, const Pose& b) {
    float sum = 0.0f;
    for (int part = 0; part < MaxFigureParts; ++part) {
        sum += Quaternion::Angle(a[part].rotation, b[part].rotation) + 100.0f * Vector3::Distance(a[part].offset, b[part].offset);
    }
    return sum;
}

struct MotionCase {
    FigureKind kind;
    FigureMotion motion;
};

// Test names in a suite must be unique and free of punctuation. Both figures share the motion
// names, so the kind goes in front, as in PersonWalk and PetWalk.
std::string CaseName(const ::testing::TestParamInfo<MotionCase>& info) {
    return std::string(info.param.kind == FigureKind::Pet ? "Pet" : "Person") +
           std::string(FigureMotionNames[static_cast<std::size_t>(info.param.motion)]);
}

class EveryMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(EveryMotion, GivesUnitRotationsAndSmallOffsetsAtAllTimes) {
    // The step is no multiple of a frame, so the samples fall at varied points of a motion.
    for (float time = 0.0f; time < 12.0f; time += 0.173f) {
        const Pose pose = PoseOf(GetParam().kind, GetParam().motion, time);
        for (int part = 0; part < MaxFigureParts; ++part) {
            const Quaternion& q = pose[part].rotation;
            ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f) << "part " << part << " at " << time;
            ASSERT_LT(pose[part].offset.Magnitude(), 1.0f) << "part " << part << " at " << time;
        }
    }
}

TEST_P(EveryMotion, MovesFromOneMomentToTheNextWithoutJumps) {
    // At 60 frames a second no part turns more than a few degrees a frame.
    Pose previous = PoseOf(GetParam().kind, GetParam().motion, 0.0f);
    for (float time = 1.0f / 60.0f; time < 8.0f; time += 1.0f / 60.0f) {
        const Pose pose = PoseOf(GetParam().kind, GetParam().motion, time);
        for (int part = 0; part < MaxFigureParts; ++part) {
            ASSERT_LT(Quaternion::Angle(previous[part].rotation, pose[part].rotation), 8.0f) << "part " << part << " at " << time;
        }
        previous = pose;
    }
}

// The poses are compared at one moment, 1.3 seconds. A sum of 10 is reached, for example, by five
// parts that are 2 degrees apart or by one part moved 0.1. The motion itself is skipped, as its
// distance would be 0.
TEST_P(EveryMotion, LooksUnlikeEveryOtherMotionOfItsFigure) {
    for (int other = 0; other < FigureMotionCount; ++other) {
        if (other == static_cast<int>(GetParam().motion)) continue;
        const float apart = SummedAngle(PoseOf(GetParam().kind, GetParam().motion, 1.3f),
                                        PoseOf(GetParam().kind, static_cast<FigureMotion>(other), 1.3f));
        EXPECT_GT(apart, 10.0f) << FigureMotionNames[static_cast<std::size_t>(other)];
    }
}

std::vector<MotionCase> AllMotions() {
    std::vector<MotionCase> cases;
    for (const FigureKind kind : {FigureKind::Person, FigureKind::Pet}) {
        for (int motion = 0; motion < FigureMotionCount; ++motion) cases.push_back({kind, static_cast<FigureMotion>(motion)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryMotion, ::testing::ValuesIn(AllMotions()), CaseName);

// Pose slots are plain numbers that each kind of figure assigns to its own parts, hence one
// overload for each enum.
int P(PersonPart part) { return static_cast<int>(part); }
int P(PetPart part) { return static_cast<int>(part); }
// Where a part that hangs down at rest points in the pose, in its parent's frame.
Vector3 Hanging(const Pose& pose, int part) { return pose[part].rotation * Down; }

// Half a cycle on, the right leg must stand where the left one is now. The product of the two
// forward parts is negative while the legs point opposite ways and about 0 as they pass, so the
// small limit only allows for rounding.
TEST(PersonWalk, LegsSwingOppositeAndTheCycleRepeats) {
    for (float time = 0.0f; time < 1.0f; time += 0.1f) {
        const Pose now = PoseOf(FigureKind::Person, FigureMotion::Walk, time);
        const Pose halfOn = PoseOf(FigureKind::Person, FigureMotion::Walk, time + PersonWalkCycleSeconds * 0.5f);
        const Pose cycleOn = PoseOf(FigureKind::Person, FigureMotion::Walk, time + PersonWalkCycleSeconds);
        EXPECT_LT(SummedAngle(now, cycleOn), 0.01f);
        EXPECT_NEAR(Quaternion::Angle(now[P(PersonPart::UpperLegL)].rotation, halfOn[P(PersonPart::UpperLegR)].rotation), 0.0f, 0.05f);
        // One leg ahead, the other behind.
        EXPECT_LE(Hanging(now, P(PersonPart::UpperLegL)).z * Hanging(now, P(PersonPart::UpperLegR)).z, 1e-6f);
    }
    const Pose stride = PoseOf(FigureKind::Person, FigureMotion::Walk, PersonWalkCycleSeconds * 0.25f);
    EXPECT_GT(Hanging(stride, P(PersonPart::UpperLegL)).z, 0.3f) << "the left leg leads a quarter in";
    EXPECT_LT(Hanging(stride, P(PersonPart::UpperArmL)).z, -0.2f) << "while the left arm swings back";
}

TEST(PersonPoses, ShowWhatTheyAreNamedFor) {
    const Pose sitting = PoseOf(FigureKind::Person, FigureMotion::Sitting, 1.0f);
    EXPECT_LT(sitting[P(PersonPart::Hips)].offset.y, -0.4f) << "sitting lowers the hips";
    EXPECT_GT(Hanging(sitting, P(PersonPart::UpperLegL)).z, 0.9f) << "thighs level, forward";

    const Pose sleeping = PoseOf(FigureKind::Person, FigureMotion::Sleeping, 1.0f);
    const Vector3 spine = sleeping[P(PersonPart::Hips)].rotation * Vector3::Up();
    EXPECT_LT(std::fabs(spine.y), 0.1f) << "lying down";
    // A level spine would also fit lying face down, so the direction of the front has to be
    // checked as well.
    EXPECT_GT((sleeping[P(PersonPart::Hips)].rotation * Vector3::Forward()).y, 0.9f) << "face up";

    const Pose cheering = PoseOf(FigureKind::Person, FigureMotion::Cheer, 0.15f);
    EXPECT_GT(Hanging(cheering, P(PersonPart::UpperArmL)).y, 0.8f) << "arms up";
    EXPECT_GT(Hanging(cheering, P(PersonPart::UpperArmR)).y, 0.8f);
    EXPECT_GT(cheering[P(PersonPart::Hips)].offset.y, 0.05f) << "off the ground";

    const Pose shaking = PoseOf(FigureKind::Person, FigureMotion::HandShaking, 1.0f);
    // The forward part of a hanging arm is the sine of its swing, so 0.7 means raised about 44
    // degrees or more.
    EXPECT_GT(Hanging(shaking, P(PersonPart::UpperArmR)).z, 0.7f) << "right hand held out";
    EXPECT_LT(Hanging(shaking, P(PersonPart::UpperArmL)).z, 0.2f) << "left one not";
}

TEST(PetPoses, ShowWhatTheyAreNamedFor) {
    const Pose trot = PoseOf(FigureKind::Pet, FigureMotion::Walk, PetWalkCycleSeconds * 0.25f);
    EXPECT_NEAR(Quaternion::Angle(trot[P(PetPart::LegFrontL)].rotation, trot[P(PetPart::LegBackR)].rotation), 0.0f, 0.05f)
        << "diagonal legs together";
    EXPECT_GT(Hanging(trot, P(PetPart::LegFrontL)).z * Hanging(trot, P(PetPart::LegFrontR)).z, -1.0f);
    // A negative product means that one front leg points ahead while the other points back.
    EXPECT_LT(Hanging(trot, P(PetPart::LegFrontL)).z * Hanging(trot, P(PetPart::LegFrontR)).z, 0.0f) << "front legs apart";

    const Pose paw = PoseOf(FigureKind::Pet, FigureMotion::HandShaking, 1.0f);
    EXPECT_GT(Hanging(paw, P(PetPart::LegFrontR)).z, 0.5f) << "the right front paw held out";

    const Pose asleep = PoseOf(FigureKind::Pet, FigureMotion::Sleeping, 1.0f);
    EXPECT_LT(asleep[P(PetPart::Body)].offset.y, -0.5f) << "lying low";

    const Pose proud = PoseOf(FigureKind::Pet, FigureMotion::UpgradeIdle, 1.0f);
    // The tail points backwards at rest, unlike the limbs, so it is turned from that direction. A
    // height above 0.5 means raised by more than 30 degrees.
    EXPECT_GT((proud[P(PetPart::Tail)].rotation * Vector3{0.0f, 0.0f, -1.0f}).y, 0.5f) << "tail up";
}

// The value 200 names no motion. The clip must still fill a pose, the same one Idle1 gives at that
// time, instead of reading past the known motions.
TEST(FigureClip, AMotionOutOfRangeFallsBackToIdling) {
    const Pose idle = PoseOf(FigureKind::Person, FigureMotion::Idle1, 2.0f);
    Pose fallback;
    FigureClip(FigureKind::Person, static_cast<FigureMotion>(200))(2.0f, fallback);
    EXPECT_LT(SummedAngle(idle, fallback), 1e-4f);
}

} // namespace
} // namespace Engine

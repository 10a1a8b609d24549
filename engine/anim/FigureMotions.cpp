/*
 * Computes the poses of people and pets from sines of the time, with no stored animation data. A
 * clip wraps the caller's pose in a Poser, which resets it to rest, and then sets the parts that
 * move; the result depends on the time alone, so clips keep no state and one clip can serve many
 * figures. Shared helpers lay down a base pose that a clip then overrides part by part, so the
 * order of calls matters. FigureClip picks the clip for a build and motion from two tables.
 */
#include "engine/anim/FigureMotions.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// One cycle of a sine every `period` seconds, shifted by a fraction of it.
float Wave(float time, float period, float shift = 0.0f) { return std::sin(2.0f * Mathf::Pi * (time / period + shift)); }

// Writes a pose part by part, in degrees about the part's joint and in
// root heights, starting from rest.
template <class Part>
class Poser {
public:
    // Callers pass in poses that still hold an earlier result, so parts a clip does not mention
    // must be cleared here. Helpers take the Poser by reference because making a second one would
    // wipe what was already set.
    explicit Poser(Pose& target) : pose(target) { pose = Pose{}; }
    // A second Turn of the same part replaces all three angles and adds nothing. Negative x swings
    // a hanging limb forward, and positive z swings it toward +x.
    void Turn(Part part, float x, float y = 0.0f, float z = 0.0f) { pose[Index(part)].rotation = Quaternion::Euler(x, y, z); }
    void Shift(Part part, const Vector3& offset) { pose[Index(part)].offset = offset; }

private:
    // The part's number is its slot in the pose, so the enum order must match the part names the
    // Animator binds by.
    static int Index(Part part) { return static_cast<int>(part); }
    Pose& pose;
};

using Person = PersonPart;
using Pet = PetPart;

// ---- A person ----------------------------------------------------------

// A slow rise and fall of the chest, under every still pose.
float Breath(float time) { return Wave(time, 3.5f); }

// The forearm's turn adds to the upper arm's: on the left, -45 puts the elbow out to the side, and
// -45 + 100 = 55 brings the forearm back in toward the hip. The right side mirrors the signs.
void PersonHandsOnHips(Poser<Person>& poser) {
    poser.Turn(Person::UpperArmL, 10.0f, 0.0f, -45.0f);
    poser.Turn(Person::LowerArmL, 0.0f, 0.0f, 100.0f);
    poser.Turn(Person::UpperArmR, 10.0f, 0.0f, 45.0f);
    poser.Turn(Person::LowerArmR, 0.0f, 0.0f, -100.0f);
}

void PersonWalk(float time, Pose& pose) {
    Poser<Person> poser(pose);
    // The two waves are a quarter cycle apart. At time 0 swing is 0 and lift is 1: the legs pass
    // each other and the left knee, on its way forward, is bent 38 degrees against 8 for the
    // right. A quarter cycle later the thighs are 28 degrees either way and both knees are at 8.
    const float swing = Wave(time, PersonWalkCycleSeconds);
    const float lift = Wave(time, PersonWalkCycleSeconds, 0.25f);
    // A leg swinging forward bends its knee; the arms swing against the legs.
    poser.Turn(Person::UpperLegL, -28.0f * swing);
    poser.Turn(Person::UpperLegR, 28.0f * swing);
    poser.Turn(Person::LowerLegL, 8.0f + 30.0f * std::max(0.0f, lift));
    poser.Turn(Person::LowerLegR, 8.0f + 30.0f * std::max(0.0f, -lift));
    poser.Turn(Person::UpperArmL, 22.0f * swing, 0.0f, -5.0f);
    poser.Turn(Person::UpperArmR, -22.0f * swing, 0.0f, 5.0f);
    poser.Turn(Person::LowerArmL, -15.0f);
    poser.Turn(Person::LowerArmR, -15.0f);
    poser.Turn(Person::Torso, 3.0f, 6.0f * swing);
    poser.Turn(Person::Head, 0.0f, -4.0f * swing);
    // The body is highest over a straight leg, twice a cycle.
    poser.Turn(Person::Hips, 0.0f, -4.0f * swing, 2.0f * lift);
    // At half the period the wave peaks twice a cycle: 0.025 - 0.015 = 0.010 as the legs pass, and
    // -0.025 - 0.015 = -0.040 with the legs farthest apart.
    poser.Shift(Person::Hips, {0.0f, 0.025f * Wave(time, PersonWalkCycleSeconds * 0.5f, 0.25f) - 0.015f, 0.0f});
}

void PersonStandRelaxed(Poser<Person>& poser, float breath) {
    // The head hangs from the torso, so its opposite turn takes back part of the chest's movement.
    poser.Turn(Person::Torso, 1.5f * breath);
    poser.Turn(Person::Head, -1.0f * breath);
    poser.Turn(Person::UpperArmL, 0.0f, 0.0f, -4.0f - breath);
    poser.Turn(Person::UpperArmR, 0.0f, 0.0f, 4.0f + breath);
    poser.Turn(Person::LowerArmL, -8.0f);
    poser.Turn(Person::LowerArmR, -8.0f);
    poser.Shift(Person::Hips, {0.0f, 0.004f * breath, 0.0f});
}

void PersonIdleBreathing(float time, Pose& pose) {
    Poser<Person> poser(pose);
    PersonStandRelaxed(poser, Breath(time));
}

void PersonIdleLookingAround(float time, Pose& pose) {
    Poser<Person> poser(pose);
    const float breath = Breath(time);
    const float look = Wave(time, 5.0f);
    PersonStandRelaxed(poser, breath);
    // These replace the relaxed head and torso, so the breath has to be written in again. The head
    // turns with the torso, which makes the look 40 + 10 = 50 degrees to either side.
    poser.Turn(Person::Head, -5.0f - breath, 40.0f * look);
    poser.Turn(Person::Torso, 1.5f * breath, 10.0f * look);
}

void PersonIdleShiftingWeight(float time, Pose& pose) {
    Poser<Person> poser(pose);
    const float shift = Wave(time, 4.0f);
    PersonHandsOnHips(poser);
    // At shift 1 the hips move toward +x and roll by -3; the thighs' +3 cancels the roll and keeps
    // the legs upright, while the torso's +4 leaves it leaning by 1.
    poser.Turn(Person::Hips, 0.0f, 0.0f, -3.0f * shift);
    poser.Shift(Person::Hips, {0.03f * shift, 0.0f, 0.0f});
    poser.Turn(Person::Torso, 1.5f * Breath(time), 0.0f, 4.0f * shift);
    // The leg that carries less weight relaxes its knee.
    poser.Turn(Person::UpperLegL, -5.0f * std::max(0.0f, shift), 0.0f, 3.0f * shift);
    poser.Turn(Person::UpperLegR, -5.0f * std::max(0.0f, -shift), 0.0f, 3.0f * shift);
    poser.Turn(Person::LowerLegL, 10.0f * std::max(0.0f, shift));
    poser.Turn(Person::LowerLegR, 10.0f * std::max(0.0f, -shift));
}

void PersonHandShaking(float time, Pose& pose) {
    Poser<Person> poser(pose);
    PersonStandRelaxed(poser, Breath(time));
    // The right hand held out, pumped up and down; a nod with it.
    poser.Turn(Person::UpperArmR, -55.0f, 0.0f, -5.0f);
    // The forearm moves between -37 and -13 degrees. The head's period is twice as long, so there
    // is one nod for two shakes.
    poser.Turn(Person::LowerArmR, -25.0f + 12.0f * Wave(time, 0.45f));
    poser.Turn(Person::Torso, 5.0f, -8.0f);
    poser.Turn(Person::Head, 5.0f - 3.0f * Wave(time, 0.9f));
}

void PersonCheer(float time, Pose& pose) {
    Poser<Person> poser(pose);
    // The absolute value turns each 0.6 s sine into two hops of 0.3 s, matching the period of the
    // arm wave. Hop is 0 on the ground, where the knees bend most, and 1 at the top, where the
    // legs are straight.
    const float hop = std::fabs(Wave(time, 0.6f));
    const float wave = Wave(time, 0.3f);
    poser.Shift(Person::Hips, {0.0f, 0.12f * hop, 0.0f});
    // Both arms up and waving; the knees bend for each hop.
    poser.Turn(Person::UpperArmL, -165.0f + 10.0f * wave, 0.0f, -20.0f);
    poser.Turn(Person::UpperArmR, -165.0f - 10.0f * wave, 0.0f, 20.0f);
    poser.Turn(Person::LowerArmL, -10.0f);
    poser.Turn(Person::LowerArmR, -10.0f);
    poser.Turn(Person::UpperLegL, -20.0f * (1.0f - hop));
    poser.Turn(Person::UpperLegR, -20.0f * (1.0f - hop));
    poser.Turn(Person::LowerLegL, 25.0f * (1.0f - hop));
    poser.Turn(Person::LowerLegR, 25.0f * (1.0f - hop));
    poser.Turn(Person::Head, -10.0f);
}

// Thighs level, shins down: the hips half their height lower and as far
// back, so the feet stay at the origin in front of the seat.
void PersonSitting(float time, Pose& pose) {
    Poser<Person> poser(pose);
    const float breath = Breath(time);
    // With a hip height of 0.9 the hips go to 0.45 up and 0.45 back; the level thigh, 0.45 long,
    // brings the knee forward over the origin, and the shin, also 0.45, reaches the ground.
    poser.Shift(Person::Hips, {0.0f, -0.5f, -0.5f});
    poser.Turn(Person::UpperLegL, -90.0f, 0.0f, 4.0f);
    poser.Turn(Person::UpperLegR, -90.0f, 0.0f, -4.0f);
    // The shin inherits the thigh's -90, so +90 brings it back to vertical.
    poser.Turn(Person::LowerLegL, 90.0f);
    poser.Turn(Person::LowerLegR, 90.0f);
    poser.Turn(Person::Torso, -3.0f + 1.5f * breath);
    poser.Turn(Person::UpperArmL, -25.0f, 0.0f, -6.0f);
    poser.Turn(Person::UpperArmR, -25.0f, 0.0f, 6.0f);
    poser.Turn(Person::LowerArmL, -45.0f);
    poser.Turn(Person::LowerArmR, -45.0f);
    poser.Turn(Person::Head, -breath, 10.0f * Wave(time, 7.0f));
}

// On its back, hips a little above the origin, head toward -z.
void PersonSleeping(float time, Pose& pose) {
    Poser<Person> poser(pose);
    const float breath = Wave(time, 4.5f);
    // Turning the root alone lays the whole body down, since every other part hangs from it. The
    // offset is not affected by the turn: it lowers the hips straight down to 0.15 of their
    // height.
    poser.Turn(Person::Hips, -90.0f);
    poser.Shift(Person::Hips, {0.0f, -0.85f, 0.0f});
    poser.Turn(Person::Torso, 1.5f * breath);
    poser.Turn(Person::Head, -2.0f, 15.0f);
    poser.Turn(Person::UpperArmL, 0.0f, 0.0f, -8.0f);
    poser.Turn(Person::UpperArmR, 0.0f, 0.0f, 8.0f);
    poser.Turn(Person::LowerArmL, -10.0f);
    poser.Turn(Person::LowerArmR, -10.0f);
    poser.Turn(Person::LowerLegL, 4.0f);
    poser.Turn(Person::LowerLegR, 2.0f);
}

// Chin up, hands on hips, turning slowly to be seen from both sides.
void PersonUpgradeIdle(float time, Pose& pose) {
    Poser<Person> poser(pose);
    const float breath = Breath(time);
    PersonHandsOnHips(poser);
    // The legs hang from the hips, so this turns the entire figure, by 12 degrees to either side
    // over 6 seconds.
    poser.Turn(Person::Hips, 0.0f, 12.0f * Wave(time, 6.0f));
    poser.Turn(Person::Torso, -4.0f + 1.5f * breath);
    poser.Turn(Person::Head, -6.0f);
    poser.Shift(Person::Hips, {0.0f, 0.004f * breath, 0.0f});
}

// ---- A pet ---------------------------------------------------------------

void PetWagging(Poser<Pet>& poser, float raised, float period, float swing, float time) {
    // A positive raised angle lifts the tail, which points backward at rest; swing is the reach to
    // each side in degrees.
    poser.Turn(Pet::Tail, raised, swing * Wave(time, period));
}

void PetWalk(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    // A trot: the diagonal pairs swing together.
    const float swing = Wave(time, PetWalkCycleSeconds);
    poser.Turn(Pet::LegFrontL, -25.0f * swing);
    poser.Turn(Pet::LegBackR, -25.0f * swing);
    poser.Turn(Pet::LegFrontR, 25.0f * swing);
    poser.Turn(Pet::LegBackL, 25.0f * swing);
    poser.Turn(Pet::Body, 2.0f * Wave(time, PetWalkCycleSeconds * 0.5f));
    poser.Shift(Pet::Body, {0.0f, 0.03f * Wave(time, PetWalkCycleSeconds * 0.5f, 0.25f), 0.0f});
    // Half a cycle of shift flips the sign, so the head works against the body's pitch: at body +2
    // the head has -3, a net -1.
    poser.Turn(Pet::Head, 3.0f * Wave(time, PetWalkCycleSeconds * 0.5f, 0.5f));
    PetWagging(poser, 25.0f, PetWalkCycleSeconds, 15.0f, time);
}

void PetIdleWagging(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    const float breath = Wave(time, 2.5f);
    poser.Shift(Pet::Body, {0.0f, 0.01f * breath, 0.0f});
    poser.Turn(Pet::Head, 2.0f * breath);
    PetWagging(poser, 20.0f, 0.8f, 25.0f, time);
}

void PetIdleSniffing(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    // The body tips its nose down by 5 degrees, and the front legs turn back by the same amount to
    // stay upright.
    poser.Turn(Pet::Body, 5.0f);
    poser.Turn(Pet::LegFrontL, -5.0f);
    poser.Turn(Pet::LegFrontR, -5.0f);
    poser.Turn(Pet::Head, 35.0f + 5.0f * Wave(time, 0.4f), 20.0f * Wave(time, 3.0f));
    PetWagging(poser, 10.0f, 1.5f, 8.0f, time);
}

// On its haunches: the front up, back legs folded under, front legs straight down.
void PetSit(Poser<Pet>& poser, float time) {
    // The legs inherit the body's -30: the front ones cancel it with +30, and the back ones reach
    // -30 - 50 = -80, almost level and pointing forward. The head's 25 leaves it about 5 degrees
    // above level.
    poser.Turn(Pet::Body, -30.0f);
    poser.Shift(Pet::Body, {0.0f, -0.3f, -0.1f});
    poser.Turn(Pet::LegBackL, -50.0f);
    poser.Turn(Pet::LegBackR, -50.0f);
    poser.Turn(Pet::LegFrontL, 30.0f);
    poser.Turn(Pet::LegFrontR, 30.0f);
    poser.Turn(Pet::Head, 25.0f + 2.0f * Wave(time, 2.5f));
    PetWagging(poser, -20.0f, 1.2f, 15.0f, time);
}

void PetIdleSitting(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    PetSit(poser, time);
}

void PetSitting(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    PetSit(poser, time);
    // Replaces the head and tail set by PetSit: the head now looks slowly from side to side, and
    // the tail wags at 3 s and 6 degrees where the base has 1.2 s and 15.
    poser.Turn(Pet::Head, 28.0f, 10.0f * Wave(time, 6.0f));
    PetWagging(poser, -20.0f, 3.0f, 6.0f, time);
}

void PetGivingPaw(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    PetSit(poser, time);
    // Replaces the straight front leg. With the body's -30 the paw is held between -62 and -78
    // degrees, well forward of the chest. It has to come after PetSit, which would otherwise put
    // the leg back down.
    poser.Turn(Pet::LegFrontR, -40.0f + 8.0f * Wave(time, 0.5f));
    poser.Turn(Pet::Head, 25.0f, 10.0f, 10.0f);
}

void PetCheer(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    // Two hops for each 0.5 s sine, as in the person's cheer.
    const float hop = std::fabs(Wave(time, 0.5f));
    poser.Shift(Pet::Body, {0.0f, 0.25f * hop, 0.0f});
    // Legs tucked at the top of each hop.
    poser.Turn(Pet::LegFrontL, -20.0f * hop);
    poser.Turn(Pet::LegFrontR, -20.0f * hop);
    poser.Turn(Pet::LegBackL, 20.0f * hop);
    poser.Turn(Pet::LegBackR, 20.0f * hop);
    poser.Turn(Pet::Head, -15.0f);
    PetWagging(poser, 40.0f, 0.4f, 30.0f, time);
}

// Lying on its belly, legs flat, chin on its paws, tail curled round.
void PetSleeping(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    // The trunk drops to a quarter of its height, so the legs must lie almost flat: at 85 degrees
    // a leg of length 1 reaches only about 0.09 below its joint.
    poser.Shift(Pet::Body, {0.0f, -0.75f, 0.0f});
    poser.Turn(Pet::Body, 1.5f * Wave(time, 3.5f));
    poser.Turn(Pet::LegFrontL, -85.0f);
    poser.Turn(Pet::LegFrontR, -85.0f);
    poser.Turn(Pet::LegBackL, 85.0f);
    poser.Turn(Pet::LegBackR, 85.0f);
    poser.Turn(Pet::Head, 20.0f, 20.0f);
    poser.Turn(Pet::Tail, -5.0f, 60.0f);
}

void PetUpgradeIdle(float time, Pose& pose) {
    Poser<Pet> poser(pose);
    poser.Shift(Pet::Body, {0.0f, 0.02f * Wave(time, 1.0f), 0.0f});
    poser.Turn(Pet::Head, -15.0f, 8.0f * Wave(time, 4.0f));
    // The opposite z angles set the front paws apart, each 6 degrees outward.
    poser.Turn(Pet::LegFrontL, 0.0f, 0.0f, -6.0f);
    poser.Turn(Pet::LegFrontR, 0.0f, 0.0f, 6.0f);
    PetWagging(poser, 45.0f, 0.5f, 20.0f, time);
}

// Both tables are indexed by the motion's number, so their entries must follow the order of
// FigureMotion; a new motion needs an entry at the same place in each. An entry left out at the
// end would be null, which the Animator plays as the rest pose.
constexpr std::array<PoseClip, FigureMotionCount> PersonClips{
    PersonWalk,        PersonIdleBreathing, PersonIdleLookingAround, PersonIdleShiftingWeight, PersonHandShaking,
    PersonCheer,       PersonSleeping,      PersonSitting,           PersonUpgradeIdle};
constexpr std::array<PoseClip, FigureMotionCount> PetClips{PetWalk,     PetIdleWagging, PetIdleSniffing, PetIdleSitting, PetGivingPaw,
                                                           PetCheer,    PetSleeping,    PetSitting,      PetUpgradeIdle};

} // namespace

PoseClip FigureClip(FigureKind kind, FigureMotion motion) {
    const auto index = static_cast<std::size_t>(motion);
    // The array lookup below checks no bounds, so a value outside the enum's motions has to be
    // caught first.
    if (index >= static_cast<std::size_t>(FigureMotionCount)) return PersonIdleBreathing;
    return kind == FigureKind::Pet ? PetClips[index] : PersonClips[index];
}

} // namespace Engine

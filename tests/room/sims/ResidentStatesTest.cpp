// The residents' state machine on the shipped room's places and mesh:
// hidden until unlocked, patrolling, idling, resting, taps, the upgrade
// place, and the places' claims when places run out.
#include "tests/room/sims/ResidentsWorld.h"

#include "room/SimsManager.h"
#include "room/sims/IdleState.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/RestState.h"
#include "room/sims/Sim.h"
#include "room/sims/SimClickHandler.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimStateManager.h"
#include "room/sims/SimsAnimationController.h"
#include "room/sims/UpgradeState.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/ParticleEffect.h"
#include "shell/PlayerPrefKeys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Main::Scripts::Pioneer::Character::AnimationType;
using Main::Scripts::RoomNavMeshSystem::Sims::Sim;
using Main::Scripts::RoomNavMeshSystem::Sims::StateMachine::IdleState;
using Main::Scripts::Sims::Floor;
using Main::Scripts::Sims::WaitingPlace;
using Main::Scripts::Sims::StateMachine::PatrollingState;
using Main::Scripts::Sims::StateMachine::RestState;
using Main::Scripts::Sims::StateMachine::SimBaseState;
using Main::Scripts::Sims::StateMachine::SimStateManager;
using Main::Scripts::Sims::StateMachine::UpgradeState;
using ResidentsTest::ResidentsWorld;

// The cast looks at the state object's real type, and a null current state casts to null, so a
// resident with no state yet counts as being in none.
template <class State>
bool In(const Sim& sim) {
    return dynamic_cast<const State*>(sim.simStateManager->currentState.Get()) != nullptr;
}

// Dereferences without a check, so the resident must already have a state. The reference is to the
// state of this moment: ask again after every step, tap or ChangeState instead of keeping it.
SimBaseState& Current(const Sim& sim) { return *sim.simStateManager->currentState.Get(); }

// Distance over the ground only. The height is left out, so two points straight above each other
// on different floors are 0 apart; tests that care about the floor check it separately.
float Across(const Engine::Vector3& a, const Engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A world whose residents are all built; the woman is unlocked and has started.
class UnlockedWoman : public ::testing::Test {
protected:
    // The order matters: Build fills the view that holds the manager, the unlock goes through that
    // manager, and the step after it lets her start, so that each test finds her with a current
    // state.
    UnlockedWoman() {
        residents.Build();
        residents.view.manager->UnlockSimWoman();
        residents.Step();
        woman = residents.view.Named("woman");
    }

    // Runs until the woman is in the state, at most `seconds`.
    template <class State>
    bool RunUntil(double seconds) {
        // The deadline is in game time, which moves only with Step, so the outcome does not depend
        // on how fast the machine runs. Returns false when the time ran out first.
        const double end = residents.world.Time().time + seconds;
        while (!In<State>(*woman) && residents.world.Time().time < end) residents.Step();
        return In<State>(*woman);
    }

    [[nodiscard]] Main::Scripts::RoomNavMeshSystem::WaitingPlaceHolder& Places() const { return *residents.view.places; }

    ResidentsWorld residents;
    Sim* woman = nullptr;
};

TEST(Residents, StayHiddenUntilUnlockedAndShowAtOnceWithTheirSparkleWhenUnlocked) {
    ResidentsWorld residents;
    // Written after the world is constructed, because the constructor installs a fresh preference
    // store, and before Build, so that the residents find the flag already there when they are set
    // up.
    Main::Scripts::PlayerPrefKeys::SetSimUnlocked(1);  // the man, unlocked in an earlier session
    residents.Build();
    residents.Step();
    Sim* woman = residents.view.Named("woman");
    Sim* man = residents.view.Named("man");
    Sim* pet = residents.view.Named("pet");
    ASSERT_TRUE(woman && man && pet);
    EXPECT_FALSE(woman->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(pet->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(man->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(man->UnlockParticle->IsPlaying()) << "shown from the save, not unlocked now";

    residents.view.manager->UnlockSimPet();
    // Checked before any further step: the unlock call itself has to show the pet, start the
    // sparkle and save the flag.
    EXPECT_TRUE(pet->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(pet->UnlockParticle->IsPlaying());
    EXPECT_TRUE(Main::Scripts::PlayerPrefKeys::GetIsSimUnlocked(pet->id));
    // The flag is kept per id, so unlocking one resident must leave the others locked.
    EXPECT_FALSE(Main::Scripts::PlayerPrefKeys::GetIsSimUnlocked(woman->id));
    residents.Step();
    EXPECT_TRUE(In<PatrollingState>(*pet) || In<IdleState>(*pet));
    EXPECT_TRUE(pet->simNavMeshHandler->agent->IsOnNavMesh());
}

TEST(Residents, APetNeverRestsWhileAWomanRestsAboutFourTimesInSeven) {
    for (const char* name : {"pet", "woman"}) {
        // Constructed inside the loop so that each resident gets the same seed and an empty save.
        // The destructor removes the preference store before the next round's constructor sets its
        // own.
        ResidentsWorld residents(11);
        residents.Build();
        Sim* sim = residents.view.Named(name);
        if (sim->isPet) {
            residents.view.manager->UnlockSimPet();
        } else {
            residents.view.manager->UnlockSimWoman();
        }
        int idleEnds = 0;
        int rests = 0;
        bool wasIdle = false;
        // 60 * 60 * 20 is 72000 frames, twenty minutes of game time at 60 frames a second.
        for (int frame = 0; frame < 60 * 60 * 20; ++frame) {
            residents.Step();
            const bool idle = In<IdleState>(*sim);
            // An idle counts as ended on the first frame that finds the resident in another state,
            // and that same frame shows what the idle led to. Comparing with the previous frame
            // counts each ending once, however long the next state lasts.
            if (wasIdle && !idle) {
                ++idleEnds;
                if (In<RestState>(*sim)) ++rests;
            }
            wasIdle = idle;
        }
        // A minimum number of draws, without which the ratios below would say little. With 70
        // endings, about 40 rests are expected and the integer bounds are 28 and 52.
        ASSERT_GT(idleEnds, 60) << name;
        if (sim->isPet) {
            EXPECT_EQ(rests, 0);
        } else {
            // 4 in 7 is 0.57; over this many draws it stays well inside these bounds.
            EXPECT_GT(rests, idleEnds * 4 / 10) << rests << " of " << idleEnds;
            EXPECT_LT(rests, idleEnds * 3 / 4) << rests << " of " << idleEnds;
        }
    }
}

TEST_F(UnlockedWoman, ATapOnAWalkerMakesItIdleWhereItStandsWithItsPlaceStillClaimed) {
    ASSERT_TRUE(RunUntil<PatrollingState>(30.0));
    // Well on her way, far from where she is going.
    for (int frame = 0; frame < 600 && In<PatrollingState>(*woman); ++frame) {
        // At most 600 frames, ten seconds. Stopping more than 1.0 from the goal leaves her room to
        // slow down after the tap and still be over 0.6 away when that is checked.
        residents.Step();
        const WaitingPlace* heading = Current(*woman).TargetPoint();
        if (heading != nullptr && Across(woman->GetTransform().Position(), heading->GetTransform().Position()) > 1.0f) break;
    }
    // The loop also ends when she arrives and leaves the patrol, which would make the tap below
    // test something else.
    ASSERT_TRUE(In<PatrollingState>(*woman));
    WaitingPlace* heading = Current(*woman).TargetPoint();
    ASSERT_NE(heading, nullptr);
    ASSERT_TRUE(heading->isFull);

    woman->simClickHandler->OnInteract();
    ASSERT_TRUE(In<IdleState>(*woman));
    // The same place object, not merely one like it: the idle takes the patrol's target over
    // together with its claim.
    EXPECT_EQ(Current(*woman).TargetPoint(), heading);
    // Half a second for her to come to a halt, so that the position taken next can serve as the
    // fixed point for the rest of the idle.
    residents.RunFor(0.5);
    const Engine::Vector3 stopped = woman->GetTransform().Position();
    const auto& idle = *woman->simStateManager->idleState;
    EXPECT_GT(Across(stopped, heading->GetTransform().Position()), 0.6f) << "she idles where the tap stopped her";
    while (In<IdleState>(*woman)) {
        EXPECT_TRUE(heading->isFull) << "the place stays hers for the whole idle";
        EXPECT_LT(Across(woman->GetTransform().Position(), stopped), 0.05f);
        residents.Step();
    }
    // The manager keeps its idle state object after she has left it, so its enter time and drawn
    // duration can still be read here. The tap must not cut the idle short by more than a second.
    EXPECT_GT(residents.world.Time().time - idle.enterTime, idle.baseStateSwitchDuration - 1.0f);
    // The place may be full again only because her new state chose it once more. Nobody else is
    // unlocked in this fixture, so no other resident can be the one claiming it.
    EXPECT_FALSE(heading->isFull && Current(*woman).TargetPoint() != heading) << "released when she moved on";
}

TEST_F(UnlockedWoman, AfterTheUpgradePlaceSheWalksTheFirstFloorWhereverShWasBefore) {
    auto& states = *woman->simStateManager;
    auto& walking = *woman->simNavMeshHandler;
    // Upstairs, patrolling there.
    states.SetCurrentFloor(Floor::Second);
    ASSERT_TRUE(walking.WarpToPos(residents.residents.places[8].position));
    states.ChangeState(*states.patrollingState, nullptr);
    ASSERT_EQ(Current(*woman).TargetPoint()->floor, Floor::Second);

    states.ChangeState(*states.upgradeState, nullptr);
    residents.RunFor(0.5);
    const WaitingPlace& upgradePlace = *Places().upgradePlace;
    EXPECT_EQ(upgradePlace.CurrentSim().Get(), woman);
    EXPECT_LT(Across(woman->GetTransform().Position(), upgradePlace.GetTransform().Position()), 0.01f);
    EXPECT_FALSE(walking.agent->IsActiveAndEnabled());
    EXPECT_FALSE(woman->simClickHandler->col->IsActiveAndEnabled()) << "taps cannot reach her while she is dressed";
    EXPECT_EQ(woman->simsAnimationController->currentAnimationType, AnimationType::UpgradeIdle);
    // Zero also covers the place upstairs she was heading for, whose claim has to go when the
    // upgrade state takes over.
    EXPECT_EQ(std::count_if(Places().allWaitingPlaces.begin(), Places().allWaitingPlaces.end(),
                            [](const auto& place) { return place->isFull; }),
              0)
        << "nothing stays claimed on the upgrade place";
    residents.RunFor(20.0);
    EXPECT_TRUE(In<UpgradeState>(*woman)) << "only the exit ends it";

    states.upgradeState->ExitState(states);
    EXPECT_TRUE(In<PatrollingState>(*woman));
    // The floor was Second when she was taken to the upgrade place, so the exit has to set it back
    // before the new patrol draws its target.
    EXPECT_EQ(states.CurrentFloor(), Floor::First);
    ASSERT_NE(Current(*woman).TargetPoint(), nullptr);
    EXPECT_EQ(Current(*woman).TargetPoint()->floor, Floor::First);
    EXPECT_TRUE(walking.agent->IsOnNavMesh());
    EXPECT_TRUE(woman->simClickHandler->col->IsActiveAndEnabled());
    EXPECT_FALSE(upgradePlace.CurrentSim());
    // A second exit (a double tap on the exit button) changes nothing.
    const WaitingPlace* heading = Current(*woman).TargetPoint();
    // She is already patrolling now, so an exit that acted again would start another patrol and
    // could send her to a different place.
    states.upgradeState->ExitState(states);
    EXPECT_EQ(Current(*woman).TargetPoint(), heading);
    residents.RunFor(30.0);
    // The floor upstairs lies at about 1.7, so a tolerance of 0.1 tells the two apart.
    EXPECT_NEAR(woman->GetTransform().Position().y, 0.0f, 0.1f) << "she stays on the first floor";
}

TEST_F(UnlockedWoman, WithNoRestPointFreeSheWalksToTheLastPlaceWithoutClaimingItOrFreeingAnothersClaim) {
    auto& states = *woman->simStateManager;
    std::vector<WaitingPlace*> rests;
    for (const auto& entry : Places().allWaitingPlaces) {
        if (entry->isRestPoint && entry->floor == states.CurrentFloor()) rests.push_back(entry.Get());
    }
    ASSERT_FALSE(rests.empty());
    // The place a rest falls back on when no rest point is free. The test relies on it not being a
    // rest point of her own floor, since the first round marks it free after filling those.
    WaitingPlace& last = *Places().allWaitingPlaces.back();
    for (const bool lastHeldByAnother : {false, true}) {
        // Idling without a place comes first so that she lets go of any claim she holds; done
        // after the flags are set, leaving the old state could clear one of them.
        states.ChangeState(*states.idleState, nullptr);
        for (WaitingPlace* rest : rests) rest->isFull = true;
        last.isFull = lastHeldByAnother;
        states.ChangeState(*states.restState, nullptr);
        ASSERT_TRUE(In<RestState>(*woman));
        EXPECT_EQ(Current(*woman).TargetPoint(), &last);
        EXPECT_FALSE(Current(*woman).ClaimsTargetPoint());
        EXPECT_EQ(last.isFull, lastHeldByAnother);
        // She leaves (a tap), and the place is as she found it.
        woman->simClickHandler->OnInteract();
        EXPECT_TRUE(In<PatrollingState>(*woman));
        EXPECT_EQ(last.isFull, lastHeldByAnother) << (lastHeldByAnother ? "another's claim survives" : "never claimed");
        for (WaitingPlace* rest : rests) EXPECT_TRUE(rest->isFull);
        for (WaitingPlace* rest : rests) rest->isFull = false;
    }
}

TEST_F(UnlockedWoman, AFloorWithoutAFreePlaceLeavesHerIdlingWhereSheStandsClaimingNothing) {
    auto& states = *woman->simStateManager;
    // She gives up her own place before the floor is filled, so that leaving a state later cannot
    // free one of the places marked here.
    states.ChangeState(*states.idleState, nullptr);
    for (const auto& entry : Places().allWaitingPlaces) {
        if (entry->floor == states.CurrentFloor()) entry->isFull = true;
    }
    const Engine::Vector3 standing = woman->GetTransform().Position();
    states.ChangeState(*states.patrollingState, nullptr);
    // The patrol finds no target and hands over to the idle within the same ChangeState call; no
    // step lies between.
    EXPECT_TRUE(In<IdleState>(*woman));
    EXPECT_EQ(Current(*woman).TargetPoint(), nullptr);
    residents.RunFor(2.0);
    EXPECT_LT(Across(woman->GetTransform().Position(), standing), 0.05f);
    // Once a place frees, the next patrol goes there.
    WaitingPlace* freed = nullptr;
    for (const auto& entry : Places().allWaitingPlaces) {
        // Keeps the last match. Rest points are passed over because a patrol needs a place to
        // stand. With exactly one such place free, the random choice has a single outcome and can
        // be compared by pointer.
        if (entry->floor == states.CurrentFloor() && !entry->isRestPoint) freed = entry.Get();
    }
    freed->isFull = false;
    states.ChangeState(*states.patrollingState, nullptr);
    EXPECT_EQ(Current(*woman).TargetPoint(), freed);
    EXPECT_TRUE(freed->isFull);
}

TEST_F(UnlockedWoman, OnlyOneAnimationParameterIsOnAtATime) {
    auto& animation = *woman->simsAnimationController;
    auto& animator = *animation.animator.Get();
    // Counts over every parameter the controller knows, so one left on by an earlier type shows up
    // as a count of 2.
    const auto onCount = [&] {
        int on = 0;
        for (const auto id : animation.hashDictionary) on += animator.GetBool(id) ? 1 : 0;
        return on;
    };
    animation.SetAnimatorBool(AnimationType::Walk, true);
    EXPECT_EQ(onCount(), 1);
    EXPECT_TRUE(animator.GetBool(animation.hashDictionary[0]));
    animation.SetAnimatorBool(AnimationType::Walk, false);
    EXPECT_TRUE(animator.GetBool(animation.hashDictionary[0])) << "the current type is left alone";
    // With three idle types, twenty draws are bound to come back to some of them, so switching a
    // parameter on again after it was off is covered too.
    for (int draw = 0; draw < 20; ++draw) {
        animation.SetRandomIdle();
        EXPECT_EQ(onCount(), 1);
        const auto type = animation.currentAnimationType;
        EXPECT_TRUE(type == AnimationType::Idle1 || type == AnimationType::Idle2 || type == AnimationType::Idle3);
        EXPECT_TRUE(animator.GetBool(animation.hashDictionary[static_cast<std::size_t>(type)]));
    }
    animation.SetAnimatorBool(AnimationType::Sleeping, true);
    EXPECT_EQ(onCount(), 1);
    // Read by name instead of through the dictionary, which ties the type to the parameter name
    // the animator uses.
    EXPECT_TRUE(animator.GetBool(Engine::Animator::StringToHash("Sleeping")));
}

// A destination off the mesh is refused and counts as reached at once; a
// walk that makes no headway (here the agent is held still) is given up
// after GiveUpSeconds, so that no resident walks for ever.
TEST_F(UnlockedWoman, AWalkThatCannotArriveEndsWithinABoundedTime) {
    using Main::Scripts::RoomNavMeshSystem::Sims::SimNavMeshHandler;
    auto& walking = *woman->simNavMeshHandler;
    // Her states hold still, so that only these walks are under way.
    woman->simStateManager->SetEnabled(false);
    walking.WalkToPos({40.0f, 0.0f, 40.0f});
    residents.Step();
    EXPECT_TRUE(walking.IsReachedToTarget()) << "nothing to walk to";
    // A refused destination is not a walk given up, so it must not add to the count.
    EXPECT_EQ(walking.GiveUpCount(), 0);

    walking.WalkToPos(residents.residents.places[3].position);
    // Held after the walk has begun: she has a reachable goal and makes no progress, which leaves
    // the time limit as the only way for the walk to end.
    walking.agent->SetIsStopped(true);
    const double started = residents.world.Time().time;
    while (!walking.IsReachedToTarget() && residents.world.Time().time - started < 2.0 * SimNavMeshHandler::GiveUpSeconds) residents.Step();
    const double took = residents.world.Time().time - started;
    // The margin of 0.05 is three frames at 60 a second, on either side. The loop's own limit of
    // twice the time only keeps a failing run from going on for ever.
    EXPECT_GE(took, SimNavMeshHandler::GiveUpSeconds - 0.05);
    EXPECT_LT(took, SimNavMeshHandler::GiveUpSeconds + 0.05);
    // The next walk counts the one given up.
    walking.agent->SetIsStopped(false);
    walking.WalkToPos(residents.residents.places[0].position);
    EXPECT_EQ(walking.GiveUpCount(), 1);
}

} // namespace

// The three residents left to live in the shipped room for an hour of game
// time, with a tap on one of them now and then: the places' claims stay
// single, everyone stays on the mesh and nobody hangs in one state.
#include "tests/room/sims/ResidentsWorld.h"

#include "room/SimsManager.h"
#include "room/sims/IdleState.h"
#include "room/sims/PatrollingState.h"
#include "room/sims/RestState.h"
#include "room/sims/Sim.h"
#include "room/sims/SimClickHandler.h"
#include "room/sims/SimNavMeshHandler.h"
#include "room/sims/SimStateManager.h"
#include "room/sims/WaitingPlaceHolder.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

namespace {

using Main::Scripts::RoomNavMeshSystem::Sims::Sim;
using Main::Scripts::RoomNavMeshSystem::Sims::SimNavMeshHandler;
using Main::Scripts::Sims::WaitingPlace;
using Main::Scripts::Sims::StateMachine::RestState;
using Main::Scripts::Sims::StateMachine::SimBaseState;
using ResidentsTest::ResidentsWorld;

constexpr int kFramesPerHour = 60 * 60 * 60;
// A tap on a random resident about this often.
constexpr int kFramesBetweenTaps = 60 * 7;

// The longest a resident may stay in one state: a walk that never arrives
// is given up after GiveUpSeconds, a rest adds its settling and its longest
// rest, an idle its longest idle.
double LongestStay(const ResidentsWorld& residents) {
    const double walk = SimNavMeshHandler::GiveUpSeconds;
    const double rest = residents.residents.restSeconds + 2.0;
    return walk + 0.5 + rest + 1.0;
}

struct Watch {
    const SimBaseState* state = nullptr;
    double since = 0.0;
};

TEST(ResidentsSoak, AnHourOfThreeResidentsKeepsEveryClaimSingleEveryoneOnTheMeshAndNobodyStuck) {
    ResidentsWorld residents(23);
    residents.Build();
    residents.view.manager->UnlockSimWoman();
    residents.view.manager->UnlockSimMan();
    residents.view.manager->UnlockSimPet();
    residents.Step();
    const std::array<Sim*, 3> sims = residents.view.sims;
    for (const Sim* sim : sims) ASSERT_NE(sim, nullptr);
    const auto& places = residents.view.places->allWaitingPlaces;
    Engine::Random taps;
    taps.InitState(5);

    std::array<Watch, 3> watches{};
    double longestStay = 0.0;
    int stateChanges = 0;
    int tapsMade = 0;
    for (int frame = 0; frame < kFramesPerHour; ++frame) {
        if (frame % kFramesBetweenTaps == kFramesBetweenTaps - 1) {
            sims[static_cast<std::size_t>(taps.Range(0, 3))]->simClickHandler->OnInteract();
            ++tapsMade;
        }
        residents.Step();
        const double now = residents.world.Time().time;

        // Who claims what: every claim is one resident's, and every full place is claimed.
        std::map<const WaitingPlace*, int> claims;
        for (const Sim* sim : sims) {
            const SimBaseState* state = sim->simStateManager->currentState.Get();
            ASSERT_NE(state, nullptr);
            if (state->ClaimsTargetPoint()) ++claims[state->TargetPoint()];
        }
        for (const auto& [place, count] : claims) ASSERT_EQ(count, 1) << "a place claimed twice at " << now << " s";
        for (const auto& place : places) {
            ASSERT_EQ(place->isFull, claims.contains(place.Get())) << "a place full without a claim, or claimed but free, at " << now << " s";
        }

        for (std::size_t i = 0; i < sims.size(); ++i) {
            const Sim& sim = *sims[i];
            const Engine::NavMeshAgent& agent = *sim.simNavMeshHandler->agent;
            // Off its agent only while resting: settled on its place once the settling move is over.
            if (agent.IsActiveAndEnabled()) {
                ASSERT_TRUE(agent.IsOnNavMesh()) << sim.GetGameObject().Name() << " off the mesh at " << now << " s";
            } else {
                const RestState* rest = sim.simStateManager->restState.Get();
                ASSERT_TRUE(sim.simStateManager->currentState.Get() == rest && rest->isRestStarted)
                    << sim.GetGameObject().Name() << " off its agent but not resting at " << now << " s";
                const WaitingPlace* seat = rest->TargetPoint();
                ASSERT_NE(seat, nullptr);
                if (now - rest->enterTime > RestState::SettleSeconds + 2.0 / 60.0) {
                    ASSERT_LT((sim.GetTransform().Position() - seat->GetTransform().Position()).Magnitude(), 0.01f)
                        << sim.GetGameObject().Name() << " not on its rest place at " << now << " s";
                }
            }
            Watch& watch = watches[i];
            const SimBaseState* state = sim.simStateManager->currentState.Get();
            if (state != watch.state) {
                watch = {state, now};
                ++stateChanges;
            }
            longestStay = std::max(longestStay, now - watch.since);
        }
    }
    EXPECT_LT(longestStay, LongestStay(residents)) << "someone hung in one state";
    EXPECT_GT(stateChanges, 3 * 200) << "they lived, not stood";
    EXPECT_GT(tapsMade, 500);
    for (const Sim* sim : sims) {
        EXPECT_EQ(sim->simNavMeshHandler->GiveUpCount(), 0) << sim->GetGameObject().Name() << " had a walk that never arrived";
    }
}

} // namespace

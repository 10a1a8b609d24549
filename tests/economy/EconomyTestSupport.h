#pragma once

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace EconomyTest {

// A fresh in-memory store installed for the game, removed when the test
// ends, and the run of the game (its world), which owns the run's state:
// the tunables and the balances' events.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() { Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>()); }
    ~StoreTest() override { Engine::Services::Remove<Engine::PreferenceStore>(); }

    Engine::World world;
};

} // namespace EconomyTest

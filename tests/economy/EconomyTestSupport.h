#pragma once

#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"

#include <gtest/gtest.h>

#include <memory>

namespace EconomyTest {

// A fresh in-memory store installed for the game, removed when the test ends.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() { Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>()); }
    ~StoreTest() override { Engine::Services::Remove<Engine::PreferenceStore>(); }
};

} // namespace EconomyTest

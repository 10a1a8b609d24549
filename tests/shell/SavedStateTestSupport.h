#pragma once

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "shell/Helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ShellTest {

// A fresh in-memory store installed for the game to use, and the debug log
// switched on and captured; both undone when the test ends.
class SavedStateTest : public ::testing::Test {
protected:
    SavedStateTest() {
        Engine::Services::Set<Engine::PreferenceStore>(std::make_unique<Engine::MemoryPreferenceStore>());
        Kiln::Utilities::Helper::SetLogEnabled(true);
    }
    ~SavedStateTest() override {
        Kiln::Utilities::Helper::SetLogEnabled(false);
        Engine::Services::Remove<Engine::PreferenceStore>();
    }

    [[nodiscard]] static Engine::PreferenceStore& Store() { return Engine::Preferences(); }

    [[nodiscard]] std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) lines.push_back(entry.text);
        return lines;
    }

    Engine::LogCapture log;
    // The run whose tunables the defaults come from.
    Engine::World world;
};

} // namespace ShellTest

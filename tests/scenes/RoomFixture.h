#pragma once

#include "tests/support/MetaSceneRun.h"

#include "economy/GameEconomy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Services.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RecordingAnalyticsService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "room/Item.h"
#include "room/ItemLevelHandler.h"
#include "room/ItemModelHandler.h"
#include "room/ItemStarHandler.h"
#include "room/ItemWorldCanvasHandler.h"
#include "shell/PrefKeyFormats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Huedeck::Testing {

// The meta scene of a launched game with its save in memory, and the
// player's hands: taps on items land where the label is seen, through the
// input, the room's ray caster and the items' tap handlers.
class RoomTest : public ::testing::Test {
protected:
    using Item = Main::Scripts::Room::Item;

    RoomTest() { Engine::Log::SetQuiet(true); }
    ~RoomTest() override { Engine::Log::SetQuiet(false); }

    // Builds the game; the save may then be filled before OpenRoom.
    TestSupport::MetaSceneRun& Launch(std::string remoteConfig = "/nonexistent/huedeck-remote.json") {
        run.emplace(std::move(remoteConfig));
        return *run;
    }
    void OpenRoom() {
        if (!run) Launch();
        ASSERT_TRUE(run->Open());
        // The scene's first frames: every item has started.
        run->RunFor(0.1);
    }

    [[nodiscard]] Engine::World& World() { return run->World(); }
    void RunFor(double seconds) { run->RunFor(seconds); }

    [[nodiscard]] Item& ItemOf(int id) {
        for (Item* item : World().FindObjectsOfType<Item>(true)) {
            if (item->Id() == id) return *item;
        }
        ADD_FAILURE() << "no item " << id;
        throw std::runtime_error("no item");
    }
    [[nodiscard]] int LevelOf(int id) { return ItemOf(id).itemLevelHandler->CurrentLevel(); }
    [[nodiscard]] std::string LabelOf(int id) { return ItemOf(id).itemWorldCanvasHandler->starText->GetText(); }
    [[nodiscard]] bool LabelShown(int id) { return ItemOf(id).itemWorldCanvasHandler->worldCanvasHolder->ActiveInHierarchy(); }

    // A finger's tap where the item's label is seen; false when it is not on screen.
    bool TapItem(int id) {
        Engine::GameObject* pill = ItemOf(id).itemWorldCanvasHandler->worldCanvasHolder.Get();
        if (pill == nullptr || !World().System<Engine::Input>().TapObject(*pill)) return false;
        // Down in the next frame, up in the one after.
        RunFor(2.5 / 60.0);
        return true;
    }

    // A tap on the middle of the largest part of the item's shown model.
    bool TapModel(int id) {
        Item& item = ItemOf(id);
        Engine::GameObject* model = item.itemModelHandler->ModelOf(item.itemLevelHandler->CurrentLevel());
        if (model == nullptr) return false;
        Engine::GameObject* largest = nullptr;
        float most = 0.0f;
        for (auto* collider : model->GetComponentsInChildren<Engine::BoxCollider>()) {
            const Engine::Vector3 size = collider->GetTransform().LossyScale();
            const float area = size.x * size.y;
            if (area > most) {
                most = area;
                largest = &collider->GetGameObject();
            }
        }
        if (largest == nullptr || !World().System<Engine::Input>().TapObject(*largest)) return false;
        RunFor(2.5 / 60.0);
        return true;
    }
    // How many shown canvases (labels, floating hints) of the scene carry that name.
    [[nodiscard]] int ObjectsNamed(const std::string& name) {
        int count = 0;
        for (const auto* canvas : World().FindObjectsOfType<Engine::Canvas>()) {
            count += canvas->GetGameObject().Name() == name && !canvas->GetGameObject().IsBeingDestroyed() ? 1 : 0;
        }
        return count;
    }

    static void SetStars(int stars) { Engine::Preferences().SetInt("PlayerStar", stars); }
    [[nodiscard]] static int Stars() { return Kiln::Economy::GameEconomy::PlayerStar(); }
    static void SaveLevel(int id, int level) {
        Engine::Preferences().SetInt(Main::Scripts::PrefKeyFormats::ItemLevel(id), level);
    }
    static void SaveRequired(int id, int stars) {
        Engine::Preferences().SetInt(Main::Scripts::PrefKeyFormats::ItemRequiredStar(id), stars);
    }
    [[nodiscard]] static std::optional<int> SavedRequired(int id) {
        const std::string key = Main::Scripts::PrefKeyFormats::ItemRequiredStar(id);
        if (!Engine::Preferences().HasKey(key)) return std::nullopt;
        return Engine::Preferences().GetInt(key, 0);
    }
    [[nodiscard]] static int SavedLevel(int id) {
        return Engine::Preferences().GetInt(Main::Scripts::PrefKeyFormats::ItemLevel(id), 0);
    }

    // The analytics events sent so far whose names contain `part`.
    [[nodiscard]] static std::vector<std::string> EventsNamed(const std::string& part) {
        std::vector<std::string> names;
        auto* analytics = dynamic_cast<Engine::RecordingAnalyticsService*>(Engine::Services::Find<Engine::AnalyticsService>());
        if (analytics == nullptr) return names;
        for (const auto& event : analytics->Events()) {
            if (event.name.find(part) != std::string::npos) names.push_back(event.name);
        }
        return names;
    }

    std::optional<TestSupport::MetaSceneRun> run;
};

} // namespace Huedeck::Testing

#pragma once
// A headless game with its own data folder: the main menu's persistent objects (saved-game record, money
// holder and, when asked, the services script), restartable to check what reached the files.
#include "balance/CarPreset.h"
#include "balance/TrackPreset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Storage.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "playerdata/GameServicesScript.h"
#include "tests/engine/storage/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class PlayerDataTest : public ::testing::Test {
protected:
    PlayerDataTest() { Storage::Open(m_Folder.Path()); }
    ~PlayerDataTest() override { m_Engine.reset(); }

    // Starts (or restarts) the game on `dataFolder` (this test's folder when none) and runs its first frame.
    void StartGame(std::optional<GameServicesSettings> services = std::nullopt,
                   std::optional<std::filesystem::path> dataFolder = std::nullopt) {
        m_Engine.reset(); // the old run ends: its record is saved as at quitting
        Storage::Open(dataFolder ? *dataFolder : m_Folder.Path());
        m_Engine = std::make_unique<Engine>();
        GameObject* holder = GameObject::Create("Persistent");
        if (services) {
            auto* script = holder->AddComponent<GameServicesScript>();
            script->settings = *services;
        }
        holder->AddComponent<GameData>();
        holder->AddComponent<CashManager>();
        m_Engine->StepFrame(0.02f);
    }

    // Settings whose account folder lies beside the data folders, shared by every install of a test.
    GameServicesSettings Account(bool signInSucceeds = true) const {
        GameServicesSettings settings;
        settings.signInSucceeds = signInSucceeds;
        settings.accountFolder = m_Folder.Path() / "account";
        return settings;
    }

    std::filesystem::path DataFile() const { return Storage::Folder() / "GameData"; }
    nlohmann::json StoredRecord() const {
        std::ifstream in(DataFile());
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Makes the next write of the record fail: a non-empty folder stands where the file goes.
    void BlockRecordFile() const {
        std::filesystem::remove(DataFile());
        std::filesystem::create_directories(DataFile() / "blocker");
    }

    static std::shared_ptr<GameBalance::TrackPreset> Track(const std::string& name,
                                                           UnlockType unlock = UnlockType::Unlocked,
                                                           int price = 0,
                                                           AssetRef<GameBalance::TrackPreset> needs = {}) {
        auto track = std::make_shared<GameBalance::TrackPreset>(
            "T", "", "", "", 1, 0, AssetRef<GameBalance::RegimeSettings>{}, 1000, unlock, price, needs);
        track->SetAssetName(name);
        return track;
    }
    static std::shared_ptr<GameBalance::CarPreset> Car(const std::string& name,
                                                       std::vector<CarColorPreset> colors = {},
                                                       UnlockType unlock = UnlockType::Unlocked,
                                                       int price = 0) {
        auto car =
            std::make_shared<GameBalance::CarPreset>("C", "", CarTemplate{}, std::move(colors), "", unlock,
                                                     price, AssetRef<GameBalance::TrackPreset>{});
        car->SetAssetName(name);
        return car;
    }

    TempFolder m_Folder;
    std::unique_ptr<Engine> m_Engine;
};

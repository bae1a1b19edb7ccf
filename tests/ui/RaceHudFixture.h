/*
 * Sets up a complete race for HUD tests and steps it frame by frame. SetUp works in a fixed order:
 * balance data, storage, input and physics first, then the registered builders, then the loading
 * choices, which are in place before the track and mode scenes load, and last the HUD and the
 * change of driver. A test can then wait with RunUntilStarted, press keys through the input
 * system, and read the outcome from the widgets by name or from the player's statistics.
 */
#pragma once
// A lap race on the speedway with its HUD, built headless the way the game builds it, the player's car
// driven by the computer. Frames are 1/60 s.
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Storage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiInputFeed.h"
#include "race/CarStatistic.h"
#include "race/GameController.h"
#include "race/RaceEntity.h"
#include "race/WorldLoading.h"
#include "scenery/SceneryScenes.h"
#include "tests/engine/storage/TempFolder.h"
#include "ui/FrontEndScreens.h"
#include "ui/InGameMenu.h"
#include "ui/RaceRatingPlayerUI.h"
#include "vehicle/CarBuilder.h"
#include "vehicle/CarController.h"

#include <gtest/gtest.h>

#include <set>

constexpr float Frame60 = 1.0f / 60;

class RaceHudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Storage::Open(m_Folder.Path());
        auto input = std::make_unique<InputSystem>();
        m_Input = input.get();
        m_Engine.SetInput(std::move(input));
        PhysicsWorld::Install(m_Engine);
        CarBuilder::RegisterAll();
        SceneryScenes::RegisterAll();
        FrontEndScreens::RegisterTemplates();
        // The shortest lap of the lap-race tracks, with its five computer drivers.
        m_Track = B::Assets().Find<GameBalance::TrackPreset>("NascarTrack");
        ASSERT_TRUE(m_Track);
        GameBalance::RegimeSettings& mode = *m_Track->RegimeSettings();
        WorldLoading::SetIsMultiplayer(false);
        WorldLoading::SetLoadingTrack(m_Track.get());
        WorldLoading::SetPlayerCar(mode.AvailableCars().front().Get());
        ASSERT_TRUE(SceneManager::LoadScene(m_Track->SceneName()));
        // Additive keeps the track scene loaded; a plain load would replace it with the mode's
        // scene.
        ASSERT_TRUE(SceneManager::LoadScene(mode.RegimeSceneName(), LoadSceneMode::Additive));
        UiFactory::CreateEventSystem()->gameObject()->AddComponent<UiInputFeed>();
        FrontEndScreens::BuildRaceHud(false);
        // The computer drives the player's car too.
        CarController* player = GameController::PlayerCar();
        ASSERT_NE(player, nullptr);
        player->GetComponent<UserControl>()->SetEnabled(false);
        player->gameObject()->AddComponent<DriftAIControl>();
    }
    // The chosen car is static state that outlives the fixture, so it is cleared for the next
    // test.
    void TearDown() override { WorldLoading::SetPlayerCar(nullptr); }

    void Frame() { m_Engine.StepFrame(Frame60); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void RunUntilStarted() {
        // At most 600 frames, 10 s of game time, so a race that never starts fails the test
        // instead of hanging it.
        for (int i = 0; i < 600 && !GameController::RaceIsStarted(); ++i)
            Frame();
        ASSERT_TRUE(GameController::RaceIsStarted());
    }
    static std::string TextOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        const Text* text = go ? go->GetComponent<Text>() : nullptr;
        // A missing object or text yields a readable placeholder, so a comparison fails with the
        // name in its message instead of dereferencing null.
        return text ? text->text() : "<no " + std::string(name) + ">";
    }
    static const CarStatistic& Player() {
        return *dynamic_cast<RaceEntity*>(GameController::RaceEntity())->PlayerStatistics();
    }
    void Press(KeyCode key) {
        // The key is held for one full frame and let go before the next, so the game sees both
        // changes; a press costs two frames.
        m_Input->PressKey(key);
        Frame();
        m_Input->ReleaseKey(key);
        Frame();
    }

    TempFolder m_Folder;
    Engine m_Engine;
    InputSystem* m_Input = nullptr;
    std::shared_ptr<GameBalance::TrackPreset> m_Track;
};

// New records carry the documented defaults, and fields left out of a file take them too.
#include "balance/AssetLibrary.h"
#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/GraphicsSettings.h"
#include "balance/MultiplayerSettings.h"
#include "balance/SoundSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "tests/balance/BalanceFixture.h"

#include <gtest/gtest.h>

// Compares the whole vector, so a changed order fails as well as a changed name.
TEST(Defaults, NewGameSettingsHoldTheEightBotNamesInOrder) {
    GameBalance::GameSettings game;
    EXPECT_EQ(game.BotNames(),
              (std::vector<std::string>{"Mason(b)", "Emma(b)", "Sofia(b)", "William(b)", "Natalie(b)",
                                        "Michael(b)", "Emily(b)", "Jacob(b)"}));
    EXPECT_EQ(game.MainMenuSceneName(), "MainMenuScene");
}

// Covers both ways of building a track: without arguments it takes the defaults, and with the long
// constructor the given values win, so the prize is 2500 rather than 1000. The price of 3000 is
// read back on a track that is unlocked by money.
TEST(Defaults, NewTrackHasOneLapThreeDriversAndAThousandForTheWin) {
    GameBalance::TrackPreset track;
    EXPECT_EQ(track.LapsCount(), 1);
    EXPECT_EQ(track.AIsCount(), 3);
    EXPECT_FLOAT_EQ(track.MoneyForFirstPlace(), 1000);
    EXPECT_EQ(track.GetUnlockType(), UnlockType::Unlocked);
    EXPECT_EQ(track.RegimeSettings(), nullptr);

    GameBalance::TrackPreset authored("Docks", "DocksIcon", "Port", "GameController", 4, 2, {}, 2500,
                                      UnlockType::UnlockByMoney, 3000, {});
    EXPECT_FLOAT_EQ(authored.MoneyForFirstPlace(), 2500.0f);
    EXPECT_EQ(authored.GetPrice(), 3000);
}

// The flag picks between two separate defaults: true gives the phone rate, false the desktop one.
TEST(Defaults, TargetFpsIsThirtyOnPhonesAndSixtyOnDesktops) {
    GameBalance::GraphicsSettings graphics;
    EXPECT_EQ(graphics.TargetFPS(true), 30);
    EXPECT_EQ(graphics.TargetFPS(false), 60);
}

// A cause without a text of its own comes back unchanged, so the player still sees something:
// "DnsExceptionOnConnect" returns itself.
TEST(Defaults, DisconnectCausesHaveTheirTextsAndUnknownOnesShowTheirName) {
    GameBalance::MultiplayerSettings online;
    EXPECT_EQ(online.DisconnectCauseText("ServerTimeout"), "Server timeout");
    EXPECT_EQ(online.DisconnectCauseText("MaxCcuReached"), "Max CCU has reached, try connecting later.");
    EXPECT_EQ(online.DisconnectCauseText("ClientTimeout"), "Client timeout");
    EXPECT_EQ(online.DisconnectCauseText("DnsExceptionOnConnect"), "DnsExceptionOnConnect");
}

// Checks the same defaults as the tests on new records, but after a load, so a loader that wrote
// zero or an empty list for a missing field would fail here. It covers settings, a track, a nested
// car config and the drift mode.
TEST(Defaults, FieldsLeftOutOfTheFilesTakeTheRecordDefaults) {
    BalanceFixture fixture; // its files leave out every field that has a default
    AssetLibrary::LoadResult result = AssetLibrary::Load(fixture.Write());
    ASSERT_EQ(result.Error, "");
    // A reference reached through result.Library, so result has to stay in scope while root is
    // used.
    GameBalance::Settings& root = result.Library->Root();
    EXPECT_EQ(root.GraphicsSettings()->TargetFPS(true), 30);
    EXPECT_EQ(root.GameSettings()->BotNames().size(), 8u);
    EXPECT_EQ(root.MultiplayerSettings()->MaxPlayersInRoom(), 4);
    EXPECT_EQ(root.MultiplayerSettings()->DisconnectCauseText("ClientTimeout"), "Client timeout");
    auto track = result.Library->Find<GameBalance::TrackPreset>("TrackA");
    EXPECT_EQ(track->AIsCount(), 3);
    EXPECT_FLOAT_EQ(track->MoneyForFirstPlace(), 1000);
    const CarConfig& config = result.Library->Find<GameBalance::CarPreset>("CarA")->CarPrefab().CarConfig;
    EXPECT_EQ(config.DriveType, DriveType::RWD);
    EXPECT_FLOAT_EQ(config.MaxRPM, 7000);
    EXPECT_FLOAT_EQ(config.CutOffTime, 0.1f);
    auto drift = root.GameSettings()->DriftRegimeSettings();
    EXPECT_FLOAT_EQ(drift->MoneyForDriftMultiplier(), 0.004f);
    EXPECT_FLOAT_EQ(drift->CarDriftConfig().MaxSpeedForMinAngleMultiplier, 250);
    EXPECT_EQ(drift->GetAiConfig().SpeedFactorToFirstTargetPoint, -0.7f);
}

// A key without tangents gets its slope from the keys around it, while the curve still passes
// through the key's own value.
TEST(Defaults, TorqueCurveKeysWithoutTangentsFollowTheirNeighbours) {
    BalanceFixture fixture; // CarA's curve: (1, 0.5), (4, 1), (7, 0.8)
    auto library = AssetLibrary::Load(fixture.Write()).Library;
    const AnimationCurve& curve =
        library->Find<GameBalance::CarPreset>("CarA")->CarPrefab().CarConfig.MotorTorqueFromRpmCurve;
    EXPECT_FLOAT_EQ(curve.Evaluate(4), 1);
    // The middle key takes the slope between its two neighbours and ignores its own height: (0.8 -
    // 0.5) / (7 - 1) = 0.05, although the curve peaks there.
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, (0.8f - 0.5f) / 6);
    // The first key has a neighbour on one side only, so its slope is that of the first segment:
    // (1 - 0.5) / (4 - 1), about 0.167.
    EXPECT_FLOAT_EQ(curve.keys()[0].outTangent, 0.5f / 3);
}

TEST(RandomColor, DrawsTheIndexFromTheWholeListAndHasNoneWithoutColours) {
    std::vector<CarColorPreset> colors{{Color::red(), 0.5f}, {Color::green(), 0.6f}, {Color::blue(), 0.7f}};
    GameBalance::CarPreset car("Car", "", {}, colors, "", UnlockType::Unlocked, 0, {});
    // Start at -1, outside any valid index, so a picker that was never called shows up in the
    // checks below.
    int askedMin = -1, askedMax = -1;
    // The picker receives a lower bound that is included and an upper bound that is not. With
    // three colours it is asked for 0 to 3, and max - 1 = 2 selects the last one, blue.
    auto last = car.GetRandomColor([&](int min, int max) {
        askedMin = min;
        askedMax = max;
        return max - 1;
    });
    EXPECT_EQ(askedMin, 0);
    EXPECT_EQ(askedMax, 3);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->Color(), Color::blue());

    // With no colours there is no valid index, so the result is empty even though this picker
    // would answer 0.
    GameBalance::CarPreset bare;
    EXPECT_FALSE(bare.GetRandomColor([](int, int) { return 0; }).has_value());
}

// Layers and clips are paired by position: 9 with Thud, 4 with Splash, then 9 again with Crash.
// The first pair for a layer wins, so Crash is never returned, and a layer that is not listed
// gives null.
TEST(CollisionSounds, ALayerListedTwiceKeepsItsFirstSoundAndLogs) {
    BalanceFixture fixture;
    fixture.Files["settings/SoundSettings"]["m_Layers"] = {9, 4, 9};
    fixture.Files["settings/SoundSettings"]["m_AudioClips"] = {"Thud", "Splash", "Crash"};
    auto library = AssetLibrary::Load(fixture.Write()).Library;
    const GameBalance::SoundSettings& sound = *library->Root().SoundSettings();
    // Created after the load, so the error counted below comes from the lookups. Layer 9 is asked
    // for twice in four lookups, yet the duplicate is reported once, not on every call.
    LogCapture log;
    ASSERT_NE(sound.GetAudioClipCollision(9), nullptr);
    EXPECT_EQ(*sound.GetAudioClipCollision(9), "Thud");
    EXPECT_EQ(*sound.GetAudioClipCollision(4), "Splash");
    EXPECT_EQ(sound.GetAudioClipCollision(3), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Doble layer: 9"));
}

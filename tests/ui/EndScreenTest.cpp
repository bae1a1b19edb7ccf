// The end screens over a whole race on the oval: hidden while racing, shown at the end with the places,
// the times against the records and the money; the double-money button only while a video is ready,
// gone at its first press, and a watched video pays once more while a skipped or failed one pays
// nothing. Drawn offscreen, the filled-in screen keeps every part on screen (UI_DUMP_DIR=folder writes
// the pictures to look at).
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/RewardedVideo.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "playerdata/GameOptions.h"
#include "playerdata/PlayerProfile.h"
#include "race/DriftEndGameStatistics.h"
#include "race/GameController.h"
#include "race/RaceEndGameStatistics.h"
#include "race/WorldLoading.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/OvalTrack.h"
#include "ui/EndGameStatisticsUI.h"
#include "ui/RewardedAdsManager.h"
#include "vehicle/CarController.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <memory>

namespace {

// Plays whole races without a human driver and checks what the end screen shows and what the
// profile is paid. SetUp opens a temporary save and loads the style; each test then calls Launch,
// which builds the engine, race, statistics and screen, and RunToResults, which steps the engine
// until the statistics have results. The screen is read only after that, apart from one check that
// it starts hidden. The plain pointers refer to objects living in the engine, so they are dead
// after engine.reset() until the next Launch sets them again.
struct EndScreenTest : ::testing::Test {
    TempFolder dataDir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<GameBalance::TrackPreset> track;
    EndGameStatistics* statistics = nullptr;
    EndGameStatisticsUI* screen = nullptr;
    RenderWorld* world = nullptr;

    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        // The save is opened in the temporary folder before the options and nickname are set, so
        // they do not land in the player's real data.
        Storage::Open(dataDir.Path());
        GameOptions::SetEnableAI(true);
        PlayerProfile::SetNickName("Tester");
        UiStyleSheet::SetCurrent(UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json"));
    }
    void TearDown() override {
        // The engine goes first, while the style, track and car its objects may refer to are still
        // set. The global pointers are cleared after it, so none of them leads into the next test.
        engine.reset();
        RewardedVideo::Deactivate();
        UiStyleSheet::SetCurrent(nullptr);
        WorldLoading::SetLoadingTrack(nullptr);
        WorldLoading::SetPlayerCar(nullptr);
    }
    // A race on the oval with the mode's end screen over it, the player's car driven by the computer.
    void Launch(AdsOutcome ads, const char* mode = "RaceRegime", int bots = 3, bool render = false) {
        // The assignment would build the new engine before dropping the old one. Tests that launch
        // more than once therefore reset the engine first, so two never exist together.
        engine = std::make_unique<Engine>();
        // A fixed seed gives each race the same random numbers, so a failure can be repeated.
        engine->random().InitState(7);
        if (render) {
            WindowSettings settings;
            settings.width = 1280;
            settings.height = 720;
            settings.hidden = true;
            settings.vsync = false;
            // World stays null if no window or context could be made; the drawing test checks this
            // and skips.
            world = RenderWorld::Install(*engine, settings);
        }
        engine->SetInput(std::make_unique<InputSystem>());
        RewardedVideo::Activate(RewardedVideoConfig{ads, 0.5f, nullptr});
        GameObject* holder = GameObject::Create("PlayerData");
        holder->AddComponent<GameData>();
        holder->AddComponent<CashManager>();
        OvalTrack::Install(*engine);
        track = std::make_shared<GameBalance::TrackPreset>(
            "Oval", "", OvalTrack::SceneName, "GameController", 1, bots,
            B::Assets().Find<GameBalance::RegimeSettings>(mode), 1000, UnlockType::Unlocked, 0,
            AssetRef<GameBalance::TrackPreset>());
        track->SetAssetName("Oval");
        // WorldLoading gets a plain pointer. The track member keeps the preset alive for the race,
        // and TearDown clears the pointer before that member is destroyed.
        WorldLoading::SetLoadingTrack(track.get());
        WorldLoading::SetPlayerCar(B::Assets().Find<GameBalance::CarPreset>("SportCar").get());
        SceneManager::LoadScene(OvalTrack::SceneName);
        GameObject* modeRoot = GameObject::Create("ModeScene");
        // The kind of statistics decides the kind of screen Create returns below: race statistics
        // give the RaceEndGameStatisticsUI that the first test casts to.
        if (std::string(mode) == "DriftRegime")
            statistics = modeRoot->AddComponent<DriftEndGameStatistics>();
        else
            statistics = modeRoot->AddComponent<RaceEndGameStatistics>();
        Canvas* canvas = UiFactory::CreateScreenCanvas("EndScreen", 10);
        UiFactory::CreateEventSystem();
        screen = EndGameStatisticsUI::Create(*statistics, *canvas->rectTransform(),
                                             SKARNIVAL_SOURCE_DIR "/assets/ui", "1234567", "rewardedVideo");
        CarController* player = GameController::PlayerCar();
        // The player's car must reach the finish without input, so the keyboard control is
        // switched off and a computer driver put in its place.
        player->GetComponent<UserControl>()->SetEnabled(false);
        player->gameObject()->AddComponent<DriftAIControl>();
    }
    void RunToResults() {
        // At most 8000 steps of 0.05 seconds, 400 seconds of race time; a race that never ends
        // fails at the assertion below.
        for (int i = 0; i < 8000 && !statistics->HasResults(); ++i)
            engine->StepFrame(0.05f);
        ASSERT_TRUE(statistics->HasResults());
        engine->StepFrame(0.5f); // the show animation
        engine->StepFrame(0.5f);
    }
    Button* DoubleMoney() const { return screen->DoubleMoneyButton.Get(); }
};

TEST_F(EndScreenTest, HiddenWhileRacingThenThePlacesTimesAndMoneyAndAFinishedVideoPaysTwice) {
    Launch(AdsOutcome::Finish);
    engine->StepFrame(0.05f);
    EXPECT_FALSE(screen->Layout().root()->gameObject()->activeSelf());
    RunToResults();
    EXPECT_TRUE(screen->Layout().root()->gameObject()->activeSelf());
    // The sum is kept before the button is pressed, because the payment changes the caption and
    // balance compared with it later.
    const int money = statistics->money;
    ASSERT_GT(money, 0);
    EXPECT_EQ(screen->MoneyCaptionText->text(), "+$" + std::to_string(money));
    // Three bots and the player fill four rows; the rows beyond the fourth stay hidden.
    for (std::size_t i = 0; i < screen->Players.size(); ++i)
        EXPECT_EQ(screen->Players[i].holder->activeSelf(), i < 4) << "row " << i + 1;
    EXPECT_EQ(screen->Players[0].value->text(), statistics->Rows()[0].value);
    auto* race = static_cast<RaceEndGameStatisticsUI*>(screen);
    // The fresh save has no record yet, so the old time shows as zeros. The second line starts
    // with a minus and the text takes the colour for a better result.
    EXPECT_TRUE(race->PrevRaceTimeText->text().starts_with("00:00:00\n-"));
    EXPECT_EQ(race->PrevRaceTimeText->color(), screen->ResultBetterColor);

    ASSERT_TRUE(DoubleMoney()->gameObject()->activeSelf());
    EXPECT_EQ(EventSystem::current()->selected(), DoubleMoney());
    DoubleMoney()->onClick.Invoke();
    EXPECT_FALSE(DoubleMoney()->gameObject()->activeSelf());
    // The save started without money, so the balance is exactly the race payment plus the same sum
    // again: a payment of 500 would give 1000. No frame is stepped after the press, so the payment
    // has to arrive within the click.
    EXPECT_EQ(PlayerProfile::Money(), 2 * money);
    EXPECT_EQ(screen->MoneyCaptionText->text(), "+$" + std::to_string(2 * money));
}

TEST_F(EndScreenTest, ASkippedOrFailedVideoPaysNothingMoreAndNoVideoShowsNoButton) {
    for (AdsOutcome ads : {AdsOutcome::Skip, AdsOutcome::Fail}) {
        // The folder is destroyed and built anew in the same member, so each pass starts with an
        // empty save. Otherwise the payment of the first race would still be in the balance, and
        // comparing it with one race's money would fail in the second pass.
        dataDir.~TempFolder();
        new (&dataDir) TempFolder();
        Storage::Open(dataDir.Path());
        Launch(ads);
        RunToResults();
        const int money = statistics->money;
        ASSERT_TRUE(DoubleMoney()->gameObject()->activeSelf());
        DoubleMoney()->onClick.Invoke();
        // The race itself has already paid once; the unfinished video must leave that sum as it
        // is, neither doubled nor taken back.
        EXPECT_EQ(PlayerProfile::Money(), money);
        EXPECT_EQ(screen->MoneyCaptionText->text(), "+$" + std::to_string(money));
        EXPECT_FALSE(DoubleMoney()->gameObject()->activeSelf());
        // The focus is on a button a keyboard or pad player can use.
        EventSystem::current()->SetSelected(nullptr);
        // With nothing selected, one frame is enough for the focus to come back. It goes to the
        // exit button, as the double-money button is hidden by now.
        engine->StepFrame(0.05f);
        EXPECT_EQ(EventSystem::current()->selected(), screen->ExitToMainMenuButton.Get());
        engine.reset();
    }
    Launch(AdsOutcome::None);
    RunToResults();
    EXPECT_FALSE(DoubleMoney()->gameObject()->activeSelf());
}

TEST_F(EndScreenTest, TheFilledScreensDrawWithEveryPartOnScreen) {
    for (const char* mode : {"RaceRegime", "DriftRegime"}) {
        SCOPED_TRACE(mode);
        Launch(AdsOutcome::Finish, mode, 3, true);
        if (!world) GTEST_SKIP() << "No offscreen OpenGL context";
        RunToResults();
        std::unique_ptr<UiGlRenderer> ui = UiGlRenderer::Create(world->window()->isEmbedded());
        ASSERT_NE(ui, nullptr);
        const int width = 1280, height = 720;
        // The canvases take the size of the picture before the next frame and the drawing, so the
        // bounds checked below are in the same pixels as width and height.
        for (Canvas* canvas : FindObjectsOfType<Canvas>())
            canvas->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        engine->StepFrame(0.02f);
        glClearColor(0.2f, 0.3f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->DrawCanvases(width, height);
        // Four bytes a pixel, 1280 × 720 × 4 = 3686400 in all. The cast comes first so that the
        // whole product is computed in size_t.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
        // Rows are packed without padding, so what OpenGL writes matches the buffer's size for any
        // width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (const char* dir = std::getenv("UI_DUMP_DIR")) {
            const std::string file = std::string(dir) + "/end-" + mode + ".png";
            std::vector<unsigned char> rgb;
            // Alpha is left out, so whatever transparency the drawing left in the buffer does not
            // show in the saved picture.
            for (std::size_t i = 0; i < pixels.size(); i += 4)
                rgb.insert(rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
            // OpenGL returns the bottom row first while PNG starts at the top; without the flip
            // the picture would be upside down.
            stbi_flip_vertically_on_write(1);
            stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3);
        }
        // Row4 is the last row a race of four fills, so it is the one that shows whether the
        // standings fit. Touching the edge of the screen still counts as inside.
        for (const char* name : {"Panel", "Title", "Standings", "Results", "Restart", "DoubleMoney", "Exit",
                                 "MoneyCaptionText", "Row4"}) {
            const Rect r = screen->Layout().Get<RectTransform>(name)->WorldBounds();
            EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= width && r.yMax() <= height) << name;
        }
        engine.reset();
    }
}

} // namespace

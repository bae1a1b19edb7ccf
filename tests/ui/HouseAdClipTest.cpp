// The house clip behind the rewarded video: a card for something the player does not have yet, the
// countdown, the skip button only after its delay, and the result the player's choice makes: watched to
// the end is finished, skipped is skipped, each reported once. Drawn offscreen it fills the screen
// (UI_DUMP_DIR=folder writes the picture).
#include "ui/HouseAdClip.h"
#include "balance/B.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "tests/playerdata/PlayerDataFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>

namespace {

// Every test calls Make itself: SetUp only checks the balance data and loads the style sheet, so
// canvas, clip and world are null until then.
class HouseAdTest : public PlayerDataTest {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        UiStyleSheet::SetCurrent(UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json"));
    }
    void TearDown() override { UiStyleSheet::SetCurrent(nullptr); }
    void Make(bool render = false) {
        // Without this reset the new engine would be constructed while the old one still exists,
        // because the assignment destroys the old object only after make_unique has returned.
        m_Engine.reset();
        m_Engine = std::make_unique<Engine>();
        if (render) {
            WindowSettings settings;
            settings.width = 1280;
            settings.height = 720;
            settings.hidden = true;
            settings.vsync = false;
            world = RenderWorld::Install(*m_Engine, settings);
        }
        m_Engine->SetInput(std::make_unique<InputSystem>());
        GameObject* holder = GameObject::Create("Persistent");
        holder->AddComponent<GameData>();
        holder->AddComponent<CashManager>();
        canvas = UiFactory::CreateScreenCanvas("Ads", 100);
        UiFactory::CreateEventSystem();
        clip = HouseAdClip::Create(*canvas->rectTransform(), SKARNIVAL_SOURCE_DIR "/assets/ui");
        m_Engine->StepFrame(0.02f);
    }
    void Run(float seconds) {
        // Steps are 0.1 s, so Run(2.5f) is about 25 frames. The float sum can drift by a step, so
        // keep checks well away from the exact moment something changes.
        for (float t = 0; t < seconds; t += 0.1f)
            m_Engine->StepFrame(0.1f);
    }
    // The argument true includes inactive objects; without it the button could not be found before
    // its delay is over, when the test has to read its state.
    Button* SkipButton() const { return clip->GetComponentInChildren<Button>(true); }

    Canvas* canvas = nullptr;
    HouseAdClip* clip = nullptr;
    RenderWorld* world = nullptr;
};

TEST_F(HouseAdTest, WatchedToTheEndItFinishesAndTheSkipButtonComesOnlyAfterItsDelay) {
    Make();
    std::vector<ShowResult> results;
    clip->Play([&](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(clip->IsPlaying());
    // A fresh player owns few things: the card advertises one of them, never something already theirs.
    EXPECT_FALSE(clip->Featured().empty());
    // Timeline of the checks: at 1 s no skip button, at 2.5 s the button is there, at 5.5 s the
    // clip has ended by itself.
    Run(1);
    EXPECT_FALSE(SkipButton()->gameObject()->activeSelf());
    Run(1.5f);
    EXPECT_TRUE(SkipButton()->gameObject()->activeSelf());
    Run(3);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(clip->IsPlaying());
    Run(1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HouseAdTest, SkippedItReportsSkippedOnceAndTheNextPlayShowsAnotherItem) {
    Make();
    std::vector<ShowResult> results;
    clip->Play([&](ShowResult r) { results.push_back(r); });
    const std::string first = clip->Featured();
    Run(2.5f);
    SkipButton()->onClick.Invoke();
    // Brings the total to 6.5 s, past the 5.5 s by which an unskipped clip has finished, so a late
    // Finished after the skip would be caught.
    Run(4);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    clip->Play([&](ShowResult r) { results.push_back(r); });
    EXPECT_NE(clip->Featured(), first);
}

TEST_F(HouseAdTest, TheCardFillsTheScreen) {
    Make(true);
    if (!world) GTEST_SKIP() << "No offscreen OpenGL context";
    clip->Play([](ShowResult) {});
    Run(2.5f);
    std::unique_ptr<UiGlRenderer> ui = UiGlRenderer::Create(world->window()->isEmbedded());
    ASSERT_NE(ui, nullptr);
    canvas->SetScreenSize({1280, 720});
    m_Engine->StepFrame(0.02f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->DrawCanvases(1280, 720);
    // Pixel (x, y) starts at byte (y * 1280 + x) * 4, with row 0 at the bottom. The corners probed
    // below are bottom left at 0, bottom right at 5116 and top left at 3681280.
    std::vector<unsigned char> pixels(1280 * 720 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (const char* dir = std::getenv("UI_DUMP_DIR")) {
        std::vector<unsigned char> rgb;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            rgb.insert(rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
        // OpenGL returns the bottom row first and PNG stores the top row first, so the picture
        // would be upside down without the flip.
        stbi_flip_vertically_on_write(1);
        stbi_write_png((std::string(dir) + "/house-ad.png").c_str(), 1280, 720, 3, rgb.data(), 1280 * 3);
    }
    // No black corner: the backdrop covers the whole screen.
    for (std::size_t at : {std::size_t{0}, std::size_t{1279 * 4}, std::size_t{(719 * 1280) * 4}})
        EXPECT_GT(pixels[at] + pixels[at + 1] + pixels[at + 2], 40);
}

} // namespace

// Every screen laid out on the window shapes the game runs on (1280x720, 1920x1080, a wide phone and
// 4:3): each window's controls and texts stay on screen, controls do not cover one another, and every
// one-line text fits its box, so nothing is cut off or hidden.
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "tests/ui/RaceHudFixture.h"
#include "ui/Window.h"

#include <sstream>

namespace {

const Vector2 Screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1440, 1080}};
constexpr float Slack = 1; // pixels of rounding

bool Inside(const Rect& r, const Vector2& screen) {
    return r.xMin() >= -Slack && r.yMin() >= -Slack && r.xMax() <= screen.x + Slack &&
           r.yMax() <= screen.y + Slack;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - Slack && b.xMin() < a.xMax() - Slack && a.yMin() < b.yMax() - Slack &&
           b.yMin() < a.yMax() - Slack;
}

// What is wrong with the widgets shown under `root` on `screen`, one line each.
std::string Faults(GameObject& root, const Vector2& screen) {
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->SetScreenSize(screen);
        canvas->UpdateLayout();
    }
    std::ostringstream faults;
    const std::vector<Selectable*> controls = root.GetComponentsInChildren<Selectable>();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Rect a = controls[i]->rectTransform()->WorldBounds();
        if (!Inside(a, screen)) faults << controls[i]->gameObject()->name() << " is off screen\n";
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (Overlap(a, controls[j]->rectTransform()->WorldBounds()))
                faults << controls[i]->gameObject()->name() << " covers " << controls[j]->gameObject()->name()
                       << "\n";
    }
    for (Text* text : root.GetComponentsInChildren<Text>()) {
        if (text->text().empty()) continue;
        RectTransform& rect = *text->rectTransform();
        if (!Inside(rect.WorldBounds(), screen)) faults << "text '" << text->text() << "' is off screen\n";
        if (!text->wrap() && text->preferredWidth() > rect.rect().width + Slack)
            faults << "text '" << text->text() << "' is wider than its box\n";
    }
    return faults.str();
}

// Each window of the scene shown alone (as the stack shows them), on every screen.
void ExpectWindowsFit(const char* scene) {
    std::vector<Window*> windows = FindObjectsOfType<Window>(true);
    ASSERT_FALSE(windows.empty());
    for (Window* window : windows)
        window->gameObject()->SetActive(false);
    for (Window* window : windows) {
        window->gameObject()->SetActive(true);
        for (const Vector2& screen : Screens) {
            SCOPED_TRACE(std::string(scene) + " / " + window->gameObject()->name() + " at " +
                         std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            EXPECT_EQ(Faults(*window->gameObject(), screen), "");
        }
        window->gameObject()->SetActive(false);
    }
}

class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Storage::Open(m_Folder.Path());
        FrontEndScreens::RegisterTemplates();
        GameObject::Create("GameData")->AddComponent<GameData>();
        GameObject::Create("CashManager")->AddComponent<CashManager>();
        UiFactory::CreateEventSystem();
    }
    TempFolder m_Folder;
    Engine m_Engine;
};

TEST_F(MenuScreens, TheMainMenuSettingsAndResultsFitEveryScreen) {
    FrontEndScreens::BuildMainMenu({"https://example.invalid", "MainMenuScene", "Version: 1"});
    m_Engine.StepFrame(1.0f / 60);
    // The results rows exist once the window has opened.
    for (Window* window : FindObjectsOfType<Window>(true))
        window->Open();
    ExpectWindowsFit("main menu");
}

TEST_F(MenuScreens, TheAttentionScreenFitsEveryScreen) {
    FrontEndScreens::BuildAttention({"", "MainMenuScene", "Version: 1"});
    m_Engine.StepFrame(1.0f / 60);
    GameObject* canvas = GameObject::Find("AttentionCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const Vector2& screen : Screens)
        EXPECT_EQ(Faults(*canvas, screen), "") << screen.x << "x" << screen.y;
}

using RaceScreens = RaceHudFixture;

TEST_F(RaceScreens, TheHudAndThePauseMenuFitEveryScreen) {
    RunUntilStarted();
    Frames(10);
    GameObject* hud = GameObject::Find("HudCanvas");
    ASSERT_NE(hud, nullptr);
    for (const Vector2& screen : Screens)
        EXPECT_EQ(Faults(*hud, screen), "") << screen.x << "x" << screen.y;
    ExpectWindowsFit("race");
}

} // namespace

/*
 * Registers small scenes as builder functions and checks how loading them changes the scene list,
 * the active scene and the objects in them. A load asked for between frames happens at once, one
 * asked for inside a frame waits for its end, and an asynchronous one runs one build step per
 * frame. Recorder hooks in the shared log show when the built objects wake and which are
 * destroyed. Single loads replace what is there, additive ones append.
 */
#include "engine/core/Scene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace {
struct Scenes : ::testing::Test {
    HookLog log; // outlives the engine, whose shutdown still logs hooks
    Engine engine;
    int trackSteps = 0;

    Scenes() {
        // A track built in three steps, so an asynchronous load shows its progress.
        std::vector<SceneBuilder> steps;
        // i is captured by value, so each step keeps its own number after the loop has ended; this
        // is captured for log and trackSteps, so the fixture must outlive the builders.
        for (int i = 0; i < 3; ++i)
            steps.push_back([this, i](Scene&) {
                ++trackSteps;
                GameObject::Create("Track part " + std::to_string(i))->AddComponent<Recorder>(log, "track");
            });
        SceneManager::RegisterBuilder("Track", std::move(steps));
        SceneManager::RegisterBuilder(
            "Menu", [this](Scene&) { GameObject::Create("Menu")->AddComponent<Recorder>(log, "menu"); });
        SceneManager::RegisterBuilder("RaceMode", [](Scene&) { GameObject::Create("Hud"); });
    }
};

// Lists names in the manager's order, which the tests below expect to be the order of loading.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        names.push_back(SceneManager::GetSceneAt(i).name());
    return names;
}
} // namespace

TEST_F(Scenes, AdditiveAsyncLoadShowsProgressAndWaitsForActivation) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Track", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Held back before the first frame runs, so the load stops at 0.9 once its steps are done.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);

    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        engine.StepFrame(0.02f);
        progress.push_back(op->progress());
    }
    // Building fills the first 0.9 of the range: one of three steps gives 0.3, two give 0.6, three
    // give 0.9. The last two frames have nothing left to build and hold that value.
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < progress.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
    // Loaders wait for "progress >= 0.9" before they allow activation: the mark is reached exactly.
    EXPECT_GE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // The steps have all run although the scene is not yet listed: building and activation are
    // separate.
    EXPECT_EQ(trackSteps, 3);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(GameObject::Find("Track part 0"), nullptr) << "held-back objects are inactive";
    EXPECT_EQ(std::count(log.begin(), log.end(), "track:Awake"), 0);

    op->allowSceneActivation = true;
    // Activation happens during the next frame, not on setting the flag; the three recorders wake
    // then.
    engine.StepFrame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu", "Track"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "an additive load leaves the active scene";
    EXPECT_EQ(std::count(log.begin(), log.end(), "track:Awake"), 3);
    EXPECT_EQ(GameObject::Find("Track part 2")->scene()->name(), "Track");
}

TEST_F(Scenes, SingleLoadReplacesTheScenesButKeepsObjectsMarkedToSurvive) {
    SceneManager::LoadScene("Menu");
    GameObject* cash = GameObject::Create("CashManager");
    cash->AddComponent<Recorder>(log, "cash");
    GameObject* coin = GameObject::Create("Coin");
    coin->transform()->SetParent(cash->transform());
    DontDestroyOnLoad(coin); // keeps its whole root
    // Kept as a Ref because the object is destroyed by the load below; it must read as none
    // afterwards.
    Ref<GameObject> menu = GameObject::Find("Menu");
    ASSERT_TRUE(menu);

    // The default mode is a single load, which removes Menu and makes Track active. The additive
    // load after it leaves Track active.
    SceneManager::LoadScene("Track");
    SceneManager::LoadScene("RaceMode", LoadSceneMode::Additive);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Track", "RaceMode"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Track");
    EXPECT_FALSE(menu);
    EXPECT_NE(std::find(log.begin(), log.end(), "menu:OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "cash:OnDestroy"), log.end());
    // Marking the child moved its root too. The scene that holds the survivors has a name of its
    // own but does not appear in the list checked above.
    EXPECT_EQ(cash->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(coin->transform()->parent(), cash->transform());
}

TEST_F(Scenes, LoadAskedForDuringAFrameHappensAtItsEnd) {
    struct Loader : Behaviour {
        explicit Loader(std::string& sceneDuringFrame) : m_SceneDuringFrame(sceneDuringFrame) {}
        void Update() override {
            SceneManager::LoadScene("Menu");
            // Read straight after the request, to show that the old scene is still active for the
            // rest of the frame.
            m_SceneDuringFrame = SceneManager::GetActiveScene().name();
        }
        std::string& m_SceneDuringFrame;
    };
    // Lives in the test, since the Loader is destroyed with its scene before the result is
    // checked.
    std::string sceneDuringFrame;
    Ref<Loader> ref = GameObject::Create("Loader")->AddComponent<Loader>(sceneDuringFrame);
    engine.StepFrame(0.02f);
    // The name of the scene a new engine starts with.
    EXPECT_EQ(sceneDuringFrame, "Untitled");
    EXPECT_FALSE(ref) << "the loader's scene was replaced at the end of the frame";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
}

TEST_F(Scenes, UnknownScenesAreReportedNotLoaded) {
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One error for each of the two refused calls, and the starting scene stays in place.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Untitled"}));
}

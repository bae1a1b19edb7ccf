// The message box, the UI sound pool and the loading overlay's progress.
#include "balance/B.h"
#include "balance/ResourcesSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynthesis.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiFactory.h"
#include "ui/LoadingScreenUI.h"
#include "ui/MessageBox.h"
#include "ui/SoundControllerInUI.h"

#include <gtest/gtest.h>

namespace {

// A plain dialog and overlay with the widgets their behaviours expect.
void RegisterTemplates() {
    // The names are read from the balance tables, so these templates carry the same names the
    // game's own settings hold. That is why SetUp checks B::LoadError() before it calls this
    // function.
    const auto& names = B::ResourcesSettings();
    SoundControllerInUI::RegisterTemplate(names.SoundControllerInUI());
    Template::Register(Template(names.MessageBox(), [](GameObject& go) {
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>();
        RectTransform& root = *go.GetComponent<RectTransform>();
        auto* box = go.AddComponent<MessageBox>();
        box->MessageText = UiFactory::CreateText("Message", root, "", 32);
        box->ApplyButton = UiFactory::CreateButton("Apply", root, "");
        box->CancelButton = UiFactory::CreateButton("Cancel", root, "");
        // The labels are looked up among the children of the buttons, so both buttons must already
        // exist here. The box holds button and label separately, and the tests read them
        // separately.
        box->ApplyButtonText = box->ApplyButton->GetComponentInChildren<Text>();
        box->CancelButtonText = box->CancelButton->GetComponentInChildren<Text>();
    }));
    Template::Register(Template(names.LoadingScreenUI(), [](GameObject& go) {
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>();
        RectTransform& root = *go.GetComponent<RectTransform>();
        auto* overlay = go.AddComponent<LoadingScreenUI>();
        overlay->BackGroundInage = UiFactory::CreateImage("Background", root);
        overlay->LoadedProcentText = UiFactory::CreateText("Procent", root, "", 32);
    }));
}

// Shared ground for the dialog, sound and loading tests: a real engine stepped by hand, with
// input, silent audio, an event system and the two templates. The engine owns the systems it is
// given; m_Input is a plain pointer into it, valid as long as m_Engine lives.
class DialogsTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works with balance data
    // that did not load.
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        auto input = std::make_unique<InputSystem>();
        // The pointer is taken before the move, because afterwards the local unique_ptr is empty.
        m_Input = input.get();
        m_Engine.SetInput(std::move(input));
        AudioOptions silent;
        // Nothing is heard, yet sources still start and finish as frames pass, which the sound
        // pool test depends on.
        silent.output = AudioOutput::Silent;
        silent.synthesise = false;
        m_Engine.SetAudio(std::make_unique<AudioSystem>(silent));
        UiFactory::CreateEventSystem();
        RegisterTemplates();
    }
    void Frame(float seconds = 1.0f / 60) { m_Engine.StepFrame(seconds); }

    Engine m_Engine;
    InputSystem* m_Input = nullptr;
};

TEST_F(DialogsTest, AMessageWithoutApplyActionShowsOnlyTheFocusedOkButton) {
    // Without actions or captions the box falls back to its plain form: the apply button is
    // switched off and the cancel button reads "OK".
    MessageBox* box = MessageBox::Show("Online play is coming");
    ASSERT_NE(box, nullptr);
    Frame();
    EXPECT_EQ(box->MessageText->text(), "Online play is coming");
    EXPECT_FALSE(box->ApplyButton->gameObject()->activeSelf());
    EXPECT_EQ(box->CancelButtonText->text(), "OK");
    EXPECT_EQ(EventSystem::current()->selected(), box->CancelButton.Get());
    EXPECT_TRUE(MessageBox::HasActiveMessageBox());
    // Submit presses the focused OK: the dialog goes.
    EventSystem::current()->Submit();
    Frame();
    EXPECT_FALSE(MessageBox::HasActiveMessageBox());
}

TEST_F(DialogsTest, EachButtonRunsItsActionThenTheDialogGoes) {
    struct Case {
        const char* name;
        bool apply;
    };
    // Each pass opens its own dialog with fresh counters, so the result of one button cannot hide
    // in the other's.
    for (const Case c : {Case{"apply", true}, Case{"cancel", false}}) {
        SCOPED_TRACE(c.name);
        int applied = 0, cancelled = 0;
        MessageBox* box = MessageBox::Show(
            "Buy?", [&applied] { ++applied; }, [&cancelled] { ++cancelled; }, "Buy", "Later");
        // The box is used through a plain pointer up to the frame below. It has to outlive the
        // press itself, or the second call to OnApply would reach a destroyed object.
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->ApplyButton->gameObject()->activeSelf());
        EXPECT_EQ(box->ApplyButtonText->text(), "Buy");
        (c.apply ? box->ApplyButton : box->CancelButton)->onClick.Invoke();
        // A second press on the way out does nothing.
        box->OnApply();
        // The counts are read after this frame. In the apply pass a repeated action would give
        // applied 2 instead of 1; in the cancel pass a late apply would give 1 instead of 0.
        Frame();
        EXPECT_EQ(applied, c.apply ? 1 : 0);
        EXPECT_EQ(cancelled, c.apply ? 0 : 1);
        EXPECT_FALSE(MessageBox::HasActiveMessageBox());
    }
}

TEST_F(DialogsTest, EscapeCancelsTheDialog) {
    int cancelled = 0;
    MessageBox::Show(
        "Quit?", [] {}, [&cancelled] { ++cancelled; }, "Quit", "Stay");
    Frame();
    m_Input->PressKey(KeyCode::Escape);
    // The key is never released, so it stays down through both frames. Exactly one cancel is
    // expected, not one for each frame.
    Frame();
    Frame();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(MessageBox::HasActiveMessageBox());
}

TEST_F(DialogsTest, ThreeSoundsInOneFrameTakeThreeSourcesAndALaterOneReusesAFinishedSource) {
    const auto click = SoundSynthesis::UiClick();
    // A null clip is ignored so early that not even the player is created. The first real clip
    // creates it.
    SoundControllerInUI::PlayAudioClip(nullptr);
    EXPECT_EQ(SoundControllerInUI::Instance(), nullptr);
    for (int i = 0; i < 3; ++i)
        SoundControllerInUI::PlayAudioClip(click);
    SoundControllerInUI* player = SoundControllerInUI::Instance();
    ASSERT_NE(player, nullptr);
    // No frame has run since the three calls, so no source could finish and be reused: the pool
    // had to grow to three. Priorities rise by 8 in pool order, 0, 8, 16.
    std::vector<int> priorities;
    for (const auto& source : player->SourcePool)
        priorities.push_back(source->priority());
    EXPECT_EQ(priorities, (std::vector<int>{0, 8, 16}));
    // Past the click's length every source has finished; the next sound takes the first of them.
    for (int i = 0; i < 30; ++i)
        Frame(0.05f);
    // The loop above advanced 30 × 0.05 = 1.5 seconds. The pool must stay at three, with source 0
    // playing again and source 1 still idle.
    SoundControllerInUI::PlayAudioClip(click);
    EXPECT_EQ(player->SourcePool.size(), 3u);
    EXPECT_TRUE(player->SourcePool[0]->isPlaying());
    EXPECT_FALSE(player->SourcePool[1]->isPlaying());
}

class LoadingTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // A track of three build steps and a mode scene of one.
        auto step = [](Scene& scene) { GameObject::Create("Piece", scene); };
        // A list of builders makes a scene that loads in several steps, so the progress has values
        // between its marks; a single builder makes a scene of one step.
        m_Engine.scenes().RegisterBuilder("Track", std::vector<SceneBuilder>{step, step, step});
        m_Engine.scenes().RegisterBuilder("Mode", step);
        m_Engine.scenes().RegisterBuilder("Menu", step);
    }
    // The percentages shown, one per frame, until the overlay is gone.
    std::vector<int> RunToEnd() {
        std::vector<int> shown;
        // The limit of 200 frames ends the loop even if a load gets stuck; the callers' checks
        // then fail instead of the run hanging.
        for (int frame = 0; frame < 200 && LoadingScreenUI::Instance(); ++frame) {
            const std::string& text = LoadingScreenUI::Instance()->LoadedProcentText->text();
            // The number is taken from behind the first space, and stoi stops at the first
            // character that is no digit, so "Progress 70%" would give 70. Without a space, npos +
            // 1 wraps to 0 and the text is read from its start.
            const int procent = std::stoi(text.substr(text.find(' ') + 1));
            // The text is read before the frame is stepped, so the opening 0 is caught. Repeats
            // are dropped, which makes the size of the list the number of changes.
            if (shown.empty() || shown.back() != procent) shown.push_back(procent);
            Frame();
        }
        return shown;
    }
};

TEST_F(LoadingTest, ARaceLoadShowsTheTrackUpTo70AndTheModeSceneUpTo100) {
    LoadingScreenUI::LoadScene("Track", "Mode");
    EXPECT_FALSE(LoadingScreenUI::IsLoaded());
    const std::vector<int> shown = RunToEnd();
    EXPECT_TRUE(LoadingScreenUI::IsLoaded());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), 70) != shown.end());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Each build step moved it: more than the three marks 0, 70 and 100.
    EXPECT_GE(shown.size(), 6u);
    // The mode scene is loaded beside the track, not in its place, so both count.
    EXPECT_EQ(m_Engine.scenes().sceneCount(), 2);
    EXPECT_EQ(LoadingScreenUI::CurrentLevelName(), "Track");
    EXPECT_EQ(LoadingScreenUI::CurrentRegimeSceneName(), "Mode");
}

TEST_F(LoadingTest, ASecondRequestWhileLoadingIsRefusedWithAWarning) {
    LogCapture log;
    LoadingScreenUI::LoadScene("Menu");
    LoadingScreenUI* overlay = LoadingScreenUI::Instance();
    // No frame has run since the first request, so that load is certainly still under way.
    LoadingScreenUI::LoadScene("Track", "Mode");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading in process!"));
    // The refused request must leave the running overlay alone, and the checks below show that it
    // was not queued either: the menu ends up as the one loaded scene.
    EXPECT_EQ(LoadingScreenUI::Instance(), overlay);
    RunToEnd();
    EXPECT_EQ(m_Engine.scenes().GetActiveScene().name(), "Menu");
    EXPECT_EQ(m_Engine.scenes().sceneCount(), 1);
}

TEST_F(LoadingTest, TheOverlayFadesOutThenGoes) {
    LoadingScreenUI::LoadScene("Menu");
    LoadingScreenUI* overlay = LoadingScreenUI::Instance();
    // Loaded and gone are two states: IsLoaded turns true while the overlay still exists, and the
    // fade is measured from there.
    while (!LoadingScreenUI::IsLoaded())
        Frame();
    Frame(0.25f);
    ASSERT_NE(LoadingScreenUI::Instance(), nullptr);
    EXPECT_LT(overlay->BackGroundInage->color().a, 0.75f);
    EXPECT_GT(overlay->BackGroundInage->color().a, 0.0f);
    for (int i = 0; i < 4; ++i)
        Frame(0.25f);
    // After one more second the overlay is destroyed, so the local pointer must not be used any
    // more.
    EXPECT_EQ(LoadingScreenUI::Instance(), nullptr);
}

TEST_F(LoadingTest, ReloadingLoadsTheSameTrackAndModeAgain) {
    LoadingScreenUI::LoadScene("Track", "Mode");
    RunToEnd();
    LoadingScreenUI::ReloadCurrentScene();
    // RunToEnd returned once the first overlay was gone, so an overlay here belongs to the reload.
    // The scene count below stays at 2, since the reload replaces the old pair instead of adding
    // to it.
    EXPECT_NE(LoadingScreenUI::Instance(), nullptr);
    RunToEnd();
    EXPECT_EQ(m_Engine.scenes().sceneCount(), 2);
    EXPECT_NE(m_Engine.scenes().GetSceneByName("Mode"), nullptr);
}

} // namespace

/*
 * Checks the player's options both as stored preferences and by their effect on graphics quality,
 * the audio mixer and a shadow-dependent object. Two fakes stand in for the quality and audio
 * backends and record what GameOptions sends them, so a test reads the outcome straight from their
 * fields. Some tests write to Storage::Preferences() directly, past the setters, to see how values
 * the setters do not produce are read.
 */
#include "balance/B.h"
#include "balance/GraphicsSettings.h"
#include "balance/SoundSettings.h"
#include "engine/core/Time.h"
#include "playerdata/GameOptions.h"
#include "playerdata/HideObjectIfShadowsEnabled.h"
#include "tests/playerdata/PlayerDataFixture.h"

namespace {

struct FakeQuality : IQualitySettings {
    int level = 2;
    bool shadows = false;
    int frameRate = -1;
    // Starts at a value no test expects, so the 400 or 500 checked later can only have come
    // through SetGlobalMaximumLOD.
    int lod = -1;
    int GetQualityLevel() const override { return level; }
    void SetQualityLevel(int l) override { level = l; }
    bool ShadowsEnabled() const override { return shadows; }
    void SetTargetFrameRate(int fps) override { frameRate = fps; }
    void SetGlobalMaximumLOD(int l) override { lod = l; }
    bool IsMobilePlatform() const override { return false; }
};

struct FakeMixer : IAudioMixer {
    std::vector<std::string> snapshots;
    float seconds = 0;
    void TransitionToSnapshot(const std::string& snapshot, float s) override {
        snapshots.push_back(snapshot);
        seconds = s;
    }
};

class Options : public PlayerDataTest {
protected:
    Options() {
        // Both fakes go in before StartGame, so the game's first frame already runs against them.
        GameOptions::SetQualitySettings(&quality);
        GameOptions::SetAudioMixer(&mixer);
        GameOptions::OnQualityChanged.Add(this, [this] { ++qualityChanges; });
        StartGame();
    }
    // Runs before the base destructor ends the engine, and the fakes are destroyed in between.
    // GameOptions therefore has to let go of their addresses here, or code running during shutdown
    // could reach dead objects.
    ~Options() override {
        GameOptions::OnQualityChanged.Remove(this);
        GameOptions::SetQualitySettings(nullptr);
        GameOptions::SetAudioMixer(nullptr);
    }
    FakeQuality quality;
    FakeMixer mixer;
    int qualityChanges = 0;
};

} // namespace

TEST_F(Options, FirstStartKeepsTheEnginesQualityButAppliesFrameRateAndShaderDetail) {
    GameOptions::OnLoadScene();
    EXPECT_EQ(quality.level, 2);
    EXPECT_FALSE(Storage::Preferences().HasKey("Quality"));
    EXPECT_EQ(qualityChanges, 0);
    EXPECT_EQ(quality.frameRate, B::GraphicsSettings().TargetFPS(false));
    EXPECT_EQ(quality.lod, 400);

    GameOptions::SetCurrentQuality(3);
    EXPECT_EQ(quality.level, 3);
    EXPECT_EQ(Storage::Preferences().GetInt("Quality"), 3);
    EXPECT_EQ(qualityChanges, 1);
    EXPECT_EQ(quality.lod, 500);
    // Choosing the current level again raises no event, so the count stays at 1.
    GameOptions::SetCurrentQuality(3);
    EXPECT_EQ(qualityChanges, 1);

    quality.level = 0; // the next start: the stored level wins
    GameOptions::OnLoadScene();
    EXPECT_EQ(quality.level, 3);
}

TEST_F(Options, MuteBeatsPauseWhenTheMixerSnapshotIsChosen) {
    const GameBalance::SoundSettings& sound = B::SoundSettings();
    struct Case {
        bool mute;
        float timeScale;
        std::string expected;
    };
    const Case cases[] = {{false, 1.0f, sound.StandartSnapshot()},
                          {false, 0.0f, sound.PauseSnapshot()},
                          {true, 0.0f, sound.MuteSnapshot()},
                          {true, 1.0f, sound.MuteSnapshot()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        m_Engine->time().SetTimeScale(c.timeScale);
        // Cleared after the time scale is set, so the list holds just what SetSoundIsMute sends; a
        // second transition for one call would fail the comparison too.
        mixer.snapshots.clear();
        GameOptions::SetSoundIsMute(c.mute);
        ASSERT_EQ(mixer.snapshots, std::vector<std::string>{c.expected});
        EXPECT_EQ(mixer.seconds, 0.5f);
    }
}

TEST_F(Options, ControlAnnouncesEveryWriteAndMuteReadsTrueOnlyForOne) {
    std::vector<int> announced;
    GameOptions::OnControlChanged.Add(this, [&](int control) { announced.push_back(control); });
    GameOptions::SetCurrentControl(1);
    // Unlike quality, a repeated control value is announced again.
    GameOptions::SetCurrentControl(1);
    GameOptions::OnControlChanged.Remove(this);
    EXPECT_EQ(announced, (std::vector<int>{1, 1}));
    EXPECT_EQ(GameOptions::CurrentControl(), 1);

    EXPECT_FALSE(GameOptions::SoundIsMute());
    // A stored 2 reads as not muted, so being nonzero is not enough.
    Storage::Preferences().SetInt("Mute", 2);
    EXPECT_FALSE(GameOptions::SoundIsMute());
    GameOptions::SetActiveCameraIndex(2);
    EXPECT_EQ(GameOptions::ActiveCameraIndex(), 2);
}

TEST_F(Options, OpponentsAreOffOnlyForAStoredZero) {
    EXPECT_TRUE(GameOptions::EnableAI());
    GameOptions::SetEnableAI(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Storage::Preferences().GetInt("EnableAI", -1), 0);
    EXPECT_FALSE(GameOptions::EnableAI());
    GameOptions::SetEnableAI(true);
    EXPECT_EQ(Storage::Preferences().GetInt("EnableAI", -1), 1);
    // A stored value the game never writes must not silently empty every race.
    for (int stored : {2, -1, 1000}) {
        SCOPED_TRACE(stored);
        Storage::Preferences().SetInt("EnableAI", stored);
        EXPECT_TRUE(GameOptions::EnableAI());
    }
    // Text "0" is not the integer zero, so opponents stay on.
    Storage::Preferences().SetString("EnableAI", "0");
    EXPECT_TRUE(GameOptions::EnableAI());
}

TEST_F(Options, ShadowStandInShowsOnlyWhileShadowsAreOff) {
    quality.shadows = true;
    GameObject* blob = GameObject::Create("Blob");
    blob->AddComponent<HideObjectIfShadowsEnabled>();
    EXPECT_FALSE(blob->activeSelf());
    // Changing the flag alone tells nobody. Going from level 2 to 0 raises OnQualityChanged, which
    // makes the component look again, and it has to hear that event while its own object is
    // inactive.
    quality.shadows = false;
    GameOptions::SetCurrentQuality(0);
    EXPECT_TRUE(blob->activeSelf());
}

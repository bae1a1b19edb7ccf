// Snapshot blends over time, from wherever the mixer is.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/storage/AssetFile.h"

#include <gtest/gtest.h>

namespace {

// The mixer is driven directly, with no engine or audio device: time passes only through Update,
// and Volume reads back a group's level. A default-built mixer already has the snapshots and
// groups used here, while the last test builds its own from JSON text. Unknown names are refused
// in two ways: settings throw while being read, a transition logs and returns false.
TEST(Mixer, TransitionBlendsLinearlyAndANewOneStartsFromTheCurrentLevel) {
    AudioMixer mixer;
    const int master = mixer.FindGroup("Master");
    EXPECT_EQ(mixer.Volume(master), 1.0f);
    ASSERT_TRUE(mixer.TransitionTo("Mute", 1.0f));
    mixer.Update(0.25f);
    EXPECT_NEAR(mixer.Volume(master), 0.75f, 1e-5f);
    ASSERT_TRUE(mixer.TransitionTo("Standart", 0.5f));
    EXPECT_NEAR(mixer.Volume(master), 0.75f, 1e-5f) << "no jump when a transition is replaced";
    mixer.Update(0.25f);
    // Halfway from 0.75 to 1, since 0.25 s of the 0.5 s have passed.
    EXPECT_NEAR(mixer.Volume(master), 0.875f, 1e-5f);
    // Far past the end of the blend: the level must stop exactly at its target.
    mixer.Update(10);
    EXPECT_EQ(mixer.Volume(master), 1.0f);
    EXPECT_EQ(mixer.currentSnapshot(), "Standart");
}

TEST(Mixer, MasterScalesEveryGroup) {
    AudioMixer mixer;
    // A time of 0 takes effect without an Update.
    mixer.TransitionTo("Pause", 0);
    EXPECT_EQ(mixer.Volume(mixer.FindGroup("Engine")), 0.0f);
    EXPECT_EQ(mixer.Volume(mixer.FindGroup("UI")), 1.0f);
    mixer.TransitionTo("Mute", 0);
    EXPECT_EQ(mixer.Volume(mixer.FindGroup("UI")), 0.0f);
    // Master is still muted here, hence 0.
    EXPECT_EQ(mixer.Volume(-1), 0.0f) << "a source with no group plays through the master";
}

TEST(Mixer, UnknownSnapshotOrGroupIsReported) {
    auto read = [](const char* text) {
        return AudioMixerSettings::FromJson(AssetFile(text, AssetSource{"Mixer.json", ""}).Reader());
    };
    try {
        read(
            R"({"m_Groups": ["Master", "Music"], "m_Snapshots": [{"m_Name": "Quiet", "m_Volumes": {"Musik": 0.2}}]})");
        ADD_FAILURE() << "a misspelt group was taken";
    } catch (const AssetError& error) {
        EXPECT_STREQ(error.what(),
                     "Mixer.json: field 'm_Snapshots[0].m_Volumes.Musik': no mixer group \"Musik\"");
    }
    LogCapture log;
    AudioMixer mixer(read(R"({"m_Groups": ["Master", "Music"], "m_Snapshots": [{"m_Name": "Quiet"}]})"));
    EXPECT_FALSE(mixer.TransitionTo("Loud", 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Mixer snapshot 'Loud' does not exist"));
    EXPECT_TRUE(mixer.TransitionTo("Quiet", 0));
    // A group the snapshot leaves out plays at full volume.
    EXPECT_EQ(mixer.Volume(mixer.FindGroup("Music")), 1.0f);
}

} // namespace

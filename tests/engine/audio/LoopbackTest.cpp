// What the mixer actually outputs, rendered into memory with no sound card.
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"

namespace {

// Generated tones are played through an engine whose audio system mixes into memory, and the
// rendered samples are measured for level, frequency or balance between the channels. Render steps
// one engine frame before it mixes, so a change to a source or the mixer is made first and
// measured afterwards. Where a gain or pitch has just changed, a short Render with its result
// dropped lets the change settle. The voice tests at the end ask the sources themselves who is
// audible and render nothing.
constexpr float kAudible = 0.05f; // RMS above which something is clearly heard
// A half-scale sine has an RMS of about 0.35, so both limits leave a wide margin.
constexpr float kSilent = 1e-4f;

using Loopback = AudioFixture;

TEST_F(Loopback, PlayingSourceIsHeardAndVolumeZeroOrStopIsSilent) {
    AudioSource* source = MakeSource(Tone(440, 1));
    source->SetLoop(true);
    EXPECT_LT(Render(0.05f).rms(), kSilent) << "nothing before Play";
    source->Play();
    EXPECT_GT(Render(0.05f).rms(), kAudible);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->audible());

    source->SetVolume(0);
    Render(0.02f); // the mixer ramps gain changes over a few milliseconds
    EXPECT_LT(Render(0.05f).rms(), kSilent);
    source->SetVolume(1);
    source->Stop();
    Render(0.02f);
    EXPECT_LT(Render(0.05f).rms(), kSilent);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Loopback, DoublingThePitchDoublesTheFrequency) {
    AudioSource* source = MakeSource(Tone(441, 2));
    source->SetLoop(true);
    source->Play();
    Render(0.02f);
    const float normal = Render(0.2f).frequency();
    source->SetPitch(2);
    Render(0.02f);
    const float doubled = Render(0.2f).frequency();
    // In 0.2 s one zero crossing more or less shifts the result by 5 Hz, so the tolerance is two
    // crossings.
    EXPECT_NEAR(normal, 441, 10);
    EXPECT_NEAR(doubled / normal, 2.0f, 0.05f);
}

TEST_F(Loopback, MuteSnapshotSilencesAndTheBlendBackIsGradual) {
    AudioSource* source = MakeSource(Tone(440, 1));
    source->SetLoop(true);
    source->Play();
    Render(0.02f);
    const float full = Render(0.05f).rms();

    ASSERT_TRUE(m_Audio->mixer().TransitionTo("Mute", 0));
    Render(0.02f);
    EXPECT_LT(Render(0.05f).rms(), kSilent);

    m_Audio->mixer().TransitionTo("Standart", 0.5f);
    // 14 frames here and the one inside the next Render make 15/60 = 0.25 s, half of the 0.5 s
    // blend.
    for (int i = 0; i < 14; ++i)
        Render(1.0f / 60);                  // in step with the frames, as a device mixes
    const float half = Render(0.05f).rms(); // 0.25 s into the blend
    EXPECT_NEAR(half / full, 0.5f, 0.1f);
}

TEST_F(Loopback, PauseSnapshotQuietsTheCarsButNotTheMenus) {
    AudioSource* engine = MakeSource(Tone(440, 1));
    engine->SetOutputGroup("Engine");
    engine->SetLoop(true);
    AudioSource* click = MakeSource(Tone(440, 1));
    click->SetOutputGroup("UI");
    click->SetLoop(true);
    m_Audio->mixer().TransitionTo("Pause", 0);
    // The snapshot is in force before the source starts, so there is no ramp to wait out.
    engine->Play();
    EXPECT_LT(Render(0.05f).rms(), kSilent);
    click->Play();
    EXPECT_GT(Render(0.05f).rms(), kAudible);
}

TEST_F(Loopback, SoundToTheRightOfTheListenerIsLouderInTheRightEar) {
    auto* listener = GameObject::Create("Ears")->AddComponent<AudioListener>();
    // Spatial, unlike the sources of the other tests, so that its position decides the balance.
    AudioSource* source = MakeSource(Tone(440, 1), true);
    source->SetLoop(true);
    source->transform()->SetPosition({10, 0, 0});
    source->Play();
    Render(0.02f);
    Mix mix = Render(0.05f);
    EXPECT_GT(mix.Rms(mix.right), 2 * mix.Rms(mix.left));

    listener->transform()->SetEulerAngles({0, 180, 0}); // now facing -Z: the source is on the left
    Render(0.02f);
    mix = Render(0.05f);
    EXPECT_GT(mix.Rms(mix.left), 2 * mix.Rms(mix.right));
}

TEST_F(Loopback, ClipThatEndsFreesItsVoiceAndStopsPlaying) {
    AudioSource* source = MakeSource(Tone(440, 0.1f));
    source->Play();
    Render(0.2f);
    // The first Render stepped its frame before mixing past the clip's end; this one brings the
    // frame that notices it.
    Render(0.01f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(m_Audio->voicesInUse(), 0);
}

TEST_F(Loopback, OneShotPlaysOnTopWithoutTouchingTheClip) {
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(Tone(880, 0.5f), 0.5f);
    // Played at half volume, so half the usual limit applies.
    EXPECT_GT(Render(0.05f).rms(), kAudible / 2);
    // isPlaying speaks for the source's own clip, and there is none; the voice counted below
    // belongs to the one-shot.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(m_Audio->voicesInUse(), 1);
    source->Stop();
    EXPECT_EQ(m_Audio->voicesInUse(), 0);
}

TEST_F(Loopback, NewClipStopsTheOldOneAndTheSameClipChangesNothing) {
    auto squeal = Tone(1000, 1, "Squeal");
    auto rumble = Tone(100, 1, "Rumble");
    AudioSource* tyres = MakeSource(squeal);
    tyres->SetLoop(true);
    tyres->Play();
    tyres->SetClip(squeal);
    EXPECT_TRUE(tyres->isPlaying());
    tyres->SetClip(rumble);
    EXPECT_FALSE(tyres->isPlaying()) << "so a surface change restarts the sound with its own clip";
    tyres->Play();
    Render(0.02f);
    EXPECT_NEAR(Render(0.2f).frequency(), 100, 10);
}

TEST_F(Loopback, TheStartTimeIsWhereALoopBeginsSoTwoCopiesCanCancel) {
    // 441 Hz over a whole number of periods: half a period later the same loop is its own negative.
    auto tone = Tone(441, 1);
    AudioSource* first = MakeSource(tone);
    AudioSource* second = MakeSource(tone);
    for (AudioSource* s : {first, second})
        s->SetLoop(true);
    first->Play();
    second->Play();
    Render(0.02f);
    const float together = Render(0.1f).rms();
    // One period is 1/441 s, so 1/882 s is half of one. The 3 s are three whole lengths of the 1 s
    // clip and drop out.
    second->SetStartTime(1.0f / 882 + 3); // past the clip's end wraps into it
    // Both start again before the next frame, so the start time is the only offset between them.
    first->Play();
    second->Play();
    Render(0.02f);
    const float opposed = Render(0.1f).rms();
    EXPECT_GT(together, kAudible);
    // Measured against the in-phase level, with 5% left for imperfect cancelling.
    EXPECT_LT(opposed, 0.05f * together);
}

// With only two voices, a third sound forces the system to choose.
class FewVoices : public AudioFixture {
protected:
    FewVoices() : AudioFixture(2) {}
};

TEST_F(FewVoices, LeastImportantSoundGivesItsVoiceUp) {
    auto clip = Tone(440, 1);
    AudioSource* background = MakeSource(clip);
    background->SetPriority(200);
    AudioSource* engine = MakeSource(clip);
    engine->SetPriority(128);
    AudioSource* horn = MakeSource(clip);
    horn->SetPriority(10);
    // A lower number matters more: background (200) and engine (128) take both voices, then horn
    // (10) takes background's.
    for (AudioSource* s : {background, engine, horn}) {
        s->SetLoop(true);
        s->Play();
    }
    EXPECT_FALSE(background->audible());
    EXPECT_TRUE(background->isPlaying()) << "still keeps time silently";
    EXPECT_TRUE(engine->audible());
    EXPECT_TRUE(horn->audible());

    AudioSource* other = MakeSource(clip);
    // Ties with engine, the less important of the two sounds now holding voices.
    other->SetPriority(128);
    other->Play();
    EXPECT_FALSE(other->audible()) << "an equal priority takes no voice away";
}

} // namespace

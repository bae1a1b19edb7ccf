#pragma once
// The player's options as one static facade over the preference store: control scheme, race camera,
// graphics quality, sound mute and computer opponents. Quality and mixer changes go to the renderer and
// the sound layer through the interfaces they install.
#include "engine/core/Event.h"
#include "playerdata/IAudioMixer.h"
#include "playerdata/IQualitySettings.h"

class GameOptions {
public:
    // The control scheme as its ControlType value (Arrows 0, SteerWheel 1, Accelerometr 2). It is an int
    // here because ControlType belongs to the control layer, which stands on this one.
    static Event<int> OnControlChanged;
    static Event<> OnQualityChanged;

    static int CurrentControl();
    // Stores the scheme and raises OnControlChanged, also when it did not change.
    static void SetCurrentControl(int control);
    static int ActiveCameraIndex();
    static void SetActiveCameraIndex(int index);
    // The stored level, else the renderer's current one.
    static int CurrentQuality();
    // Changes, stores and announces a different level; always applies the frame rate and shader detail.
    static void SetCurrentQuality(int level);
    static bool SoundIsMute();
    static void SetSoundIsMute(bool mute);
    // Off only for a stored 0; any other stored number reads as on.
    static bool EnableAI();
    static void SetEnableAI(bool enable);

    // Blends the mixer over 0.5 s to the mute snapshot when muted, else to the pause snapshot while the game
    // is paused, else to the standard one; nothing when that snapshot is not set.
    static void UpdateAudioMixer();
    // Once, when the application has loaded its first scene (the start-up code calls it).
    static void OnLoadScene();

    // The renderer's and the sound layer's side; null puts back the stand-ins that do nothing.
    static void SetQualitySettings(IQualitySettings* quality);
    static void SetAudioMixer(IAudioMixer* mixer);
    static IQualitySettings& Quality();

private:
    static IQualitySettings* s_Quality; // installed by the renderer, null for the stand-in
    static IAudioMixer* s_Mixer;        // installed by the sound layer, null for the stand-in
};

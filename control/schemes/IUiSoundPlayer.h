#pragma once
// Where on-screen buttons send their click, down and up sounds: the game's UI sound player installs
// itself here (the menus' layer stands above the controls, so it comes to them, not the other way).
#include <memory>

class AudioClip;

class IUiSoundPlayer {
public:
    virtual ~IUiSoundPlayer() = default;
    virtual void PlayAudioClip(const std::shared_ptr<AudioClip>& clip) = 0;
};

#pragma once
// The HUD's text refresh: texts build strings, so they change only every (UpdateFrameCount + 1)-th
// frame, while cheap indicators follow every frame.
struct RefreshRhythm {
    int UpdateFrameCount = 3; // frames skipped between refreshes
    int CurrentFrame = 0;     // frames skipped so far

    // True on the frames the texts refresh.
    bool Tick() {
        if (CurrentFrame < UpdateFrameCount) {
            ++CurrentFrame;
            return false;
        }
        CurrentFrame = 0;
        return true;
    }
};

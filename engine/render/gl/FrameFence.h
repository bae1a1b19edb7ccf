#pragma once
// Keeps the GL driver at most one frame behind the game. A software renderer (Mesa's) takes frames as
// fast as the game hands them over and draws them later; when drawing is the slower side, the frames
// waiting for it pile up without bound (a gigabyte within seconds on two cores). Waiting for the frame
// before the last keeps the game and the driver working side by side with two frames at most in flight.
#include <epoxy/gl.h>

class FrameFence {
public:
    FrameFence() = default;
    // Frees the fence: the window's context must still be current.
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Call once a frame has been handed to the driver: waits until the one before it is drawn.
    void FrameSubmitted();

private:
    GLsync m_Previous = nullptr; // fence after the last frame handed over
};

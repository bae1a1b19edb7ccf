#pragma once
// Something drawn on top of every camera each frame (the UI canvases), before the frame is captured or
// presented. The render world owns it and destroys it while the GL context still exists.

class IRenderOverlay {
public:
    virtual ~IRenderOverlay() = default;
    // Draws into the current frame buffer of `width` x `height` pixels.
    virtual void DrawOverlay(int width, int height) = 0;
};

#pragma once
// How the game window opens.
#include <string>

struct WindowSettings {
    std::string title = "Skarnival";
    int width = 1280;        // client area, pixels
    int height = 720;        // client area, pixels
    bool fullscreen = false; // desktop-sized borderless fullscreen
    bool resizable = true;
    bool vsync = true;     // wait for the display's refresh (ignored where the driver refuses)
    int msaa = 0;          // multisample count, 0 or 2..4
    bool hidden = false;   // no visible window (offscreen tests)
    bool embedded = false; // ask for OpenGL ES 3.0 instead of OpenGL 3.3 core (phones; ES checks here)
};

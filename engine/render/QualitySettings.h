#pragma once
// Static facade over the current engine's graphics quality (see GraphicsQuality). Without a render world
// the reads give the defaults and the writes do nothing.
#include <string>
#include <vector>

class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int index);
    static std::vector<std::string> names();
    // The shadow setting of the current level.
    static bool shadows();
    static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

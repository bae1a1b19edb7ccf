#pragma once
// The engine's graphics quality state: the named levels, the current one, the global maximum shader
// level of detail and the target frame rate. Owned by the render world; QualitySettings reads it.
#include "engine/render/QualityLevel.h"

class GraphicsQuality {
public:
    // Shader level of detail at or above which moving things (cars) are lit per pixel; below it per vertex.
    static constexpr int PixelLightingLod = 300;
    // The same for static scenery, which fills most of the screen: its faces are flat and lit by one sun,
    // so per pixel it gains only the specular highlight, at a price a software renderer feels.
    static constexpr int PixelLightingSceneryLod = 400;
    // Level of detail used when nobody set one: every shader at its best.
    static constexpr int UnlimitedLod = 1000;

    GraphicsQuality();

    // Replaces the levels (none given keeps the defaults); the current index is clamped into range.
    void SetLevels(std::vector<QualityLevel> levels);
    const std::vector<QualityLevel>& levels() const { return m_Levels; }
    std::vector<std::string> names() const;

    int level() const { return m_Level; }
    // Out-of-range indices are clamped.
    void SetLevel(int index);
    const QualityLevel& current() const { return m_Levels[static_cast<std::size_t>(m_Level)]; }
    bool shadows() const { return current().shadows; }

    int globalMaximumLOD() const { return m_MaximumLod; }
    void SetGlobalMaximumLOD(int lod) { m_MaximumLod = lod; }
    bool pixelLighting() const { return m_MaximumLod >= PixelLightingLod; }
    bool pixelLightingScenery() const { return m_MaximumLod >= PixelLightingSceneryLod; }

    // Frames per second the frame pacer aims for; 0 or less means as fast as vsync allows.
    int targetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }

private:
    std::vector<QualityLevel> m_Levels;
    int m_Level = 1;                 // the default level: "Medium"
    int m_MaximumLod = UnlimitedLod; // global maximum shader level of detail
    int m_TargetFrameRate = 60;      // frames per second
};

#pragma once
// What the options need from the renderer: the quality level, the shadow setting, the target frame rate
// and the global shader level of detail. The window layer installs the real one; until then a stand-in
// that only remembers the level is used.
class IQualitySettings {
public:
    virtual ~IQualitySettings() = default;
    virtual int GetQualityLevel() const = 0;
    virtual void SetQualityLevel(int level) = 0;
    virtual bool ShadowsEnabled() const = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual void SetGlobalMaximumLOD(int lod) = 0;
    virtual bool IsMobilePlatform() const = 0;
};

// Stand-in with no renderer: a remembered level, no shadows, a desktop platform.
class NoQualitySettings final : public IQualitySettings {
public:
    int GetQualityLevel() const override { return m_Level; }
    void SetQualityLevel(int level) override { m_Level = level; }
    bool ShadowsEnabled() const override { return false; }
    void SetTargetFrameRate(int) override {}
    void SetGlobalMaximumLOD(int) override {}
    bool IsMobilePlatform() const override { return false; }

private:
    int m_Level = 0; // the quality level index last set
};

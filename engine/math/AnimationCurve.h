#pragma once
// Keyframed curve with Hermite tangents; outside its keys it holds the first or last value.
#include <vector>

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at this key
    float outTangent = 0; // slope leaving this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }
    void AddKey(const Keyframe& key);

private:
    std::vector<Keyframe> m_Keys; // sorted by time
};

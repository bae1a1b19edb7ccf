/*
 * Keeps keys in time order and blends the two around the asked time with a cubic. The binary
 * search in Evaluate relies on that order, which the constructor sets up and AddKey preserves.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // A key whose time already exists goes after its equals, which makes a step in the curve.
    m_Keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // A time strictly between the end keys has both a later key and one before it.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    float t = (time - k0.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per unit of time, hence the factor dt. Linear(0, 0, 2, 10) at 0.5 has t
    // = 0.25 and sums 1.40625 + 1.5625 - 0.46875 = 2.5.
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

#pragma once
// Seedable random numbers (xoshiro128**), identical on every platform and library version for a seed.
// The engine owns a default instance (Engine::random()); code that needs its own stream makes one.
#include <cstdint>

class Random {
public:
    explicit Random(int seed = 0) { InitState(seed); }

    void InitState(int seed);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float value();
    std::uint32_t NextUInt();

private:
    std::uint32_t m_State[4];
};

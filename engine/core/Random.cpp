/*
 * Generates a repeatable number stream from a seed: InitState expands the seed into four state
 * words, NextUInt advances them, and the integer and float functions map its output to their
 * ranges.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace {
std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// splitmix64 spreads one seed over the whole state, as the generator's authors recommend.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::InitState(int seed) {
    // Going through 32 bits avoids sign extension: seed -1 becomes 4294967295.
    std::uint64_t state = static_cast<std::uint32_t>(seed);
    for (int i = 0; i < 4; i += 2) {
        const std::uint64_t word = SplitMix(state);
        m_State[i] = static_cast<std::uint32_t>(word);
        m_State[i + 1] = static_cast<std::uint32_t>(word >> 32);
    }
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = RotateLeft(m_State[1] * 5, 7) * 9;
    // Saved now because m_State[1] changes before t is used.
    const std::uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = RotateLeft(m_State[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Subtracting in 64 bits avoids int overflow; the widest span, 4294967295, still fits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-and-shift with rejection of the few low values that would bias the result.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span. For span 6 it is 4, so low parts 0 to 3 are redrawn. A draw of
        // 3000000000 gives 18000000000, whose high half is 4, so Range(1, 7) returns 5.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

float Random::value() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float Random::Range(float min, float max) {
    const float t = value();
    // This form gives exactly min at 0 and exactly max at 1.
    const float v = min * (1.0f - t) + max * t;
    // Rounding could land just outside the ends; sorting them also allows min > max, which
    // std::clamp forbids.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

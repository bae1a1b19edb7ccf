#pragma once
// Four floats worked on at once, one per lane: the wheel physics steps four cars side by side this way. Each
// lane keeps the scalar code's rules (branches become selects), so a car's result does not depend on which
// cars share its batch. GCC/Clang vector extensions: SSE on desktops, NEON on phones. Private to
// engine/physics.
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace Lanes {

inline constexpr int Width = 4;
using Float = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16))); // all ones where true, zero where false

inline Float Splat(float v) {
    return Float{v, v, v, v};
}
inline Mask All(bool v) {
    std::int32_t bits = v ? -1 : 0;
    return Mask{bits, bits, bits, bits};
}
// `yes` where the mask holds, `no` elsewhere.
inline Float Select(Mask m, Float yes, Float no) {
    return std::bit_cast<Float>((std::bit_cast<Mask>(yes) & m) | (std::bit_cast<Mask>(no) & ~m));
}
inline Mask Select(Mask m, Mask yes, Mask no) {
    return (yes & m) | (no & ~m);
}
inline Float Abs(Float v) {
    return std::bit_cast<Float>(std::bit_cast<Mask>(v) &
                                Mask{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff});
}
// std::min and std::max per lane: the first argument unless the second is strictly smaller (larger); a NaN
// second argument is never taken.
inline Float Min(Float a, Float b) {
#if defined(__SSE__)
    return _mm_min_ps(b, a); // (b < a) ? b : a
#else
    return Select(b < a, b, a);
#endif
}
inline Float Max(Float a, Float b) {
#if defined(__SSE__)
    return _mm_max_ps(b, a); // (b > a) ? b : a
#else
    return Select(a < b, b, a);
#endif
}
// Mathf::Clamp per lane, for lo <= hi: a NaN stays NaN.
inline Float Clamp(Float v, Float lo, Float hi) {
    return Max(Min(v, hi), lo);
}
// 1, -1 or 0 by the sign.
inline Float SignOf(Float v) {
    return Select(v > Splat(0.0f), Splat(1.0f), Select(v < Splat(0.0f), Splat(-1.0f), Splat(0.0f)));
}
inline Float Sqrt(Float v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#elif defined(__ARM_NEON) && defined(__aarch64__)
    return vsqrtq_f32(v);
#else
    return Float{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
inline bool Any(Mask m) {
    return (m[0] | m[1] | m[2] | m[3]) != 0;
}

// The same operations on a single float, so that a formula written once serves one car or four.
inline float Select(bool m, float yes, float no) {
    return m ? yes : no;
}
inline float Abs(float v) {
    return std::fabs(v);
}
inline float Min(float a, float b) {
    return b < a ? b : a;
}
inline float Max(float a, float b) {
    return a < b ? b : a;
}
inline float Sqrt(float v) {
    return std::sqrt(v);
}

} // namespace Lanes

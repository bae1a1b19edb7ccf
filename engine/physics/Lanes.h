#pragma once
// Several floats worked on at once, one per lane: the wheel physics steps four or eight cars side by side
// this way. Each lane keeps the scalar code's rules (branches become selects), so a car's result does not
// depend on which cars share its batch or how wide the batch is. GCC/Clang vector extensions: SSE or AVX on
// desktops, NEON on phones. Private to engine/physics.
#include <cmath>
#include <cstdint>

#if defined(__SSE__)
#include <immintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

// Helpers taking or giving lanes are always built into their caller: eight-lane values must never pass to a
// copy built without AVX, whose calling convention differs (at any optimisation level, Debug included).
#define LANES_INLINE __attribute__((always_inline)) inline

namespace Lanes {

using Float = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16))); // all ones where true, zero where false
// Eight lanes, for processors with 256-bit registers (the code using them is compiled for AVX). They pass by
// value between inline helpers, which GCC notes (-Wpsabi) as an ABI change for code built without AVX; they
// never cross a library boundary, so a file using them turns the note off.
using Float8 = float __attribute__((vector_size(32)));
using Mask8 = std::int32_t __attribute__((vector_size(32)));

template <class F> struct Traits;
template <> struct Traits<Float> {
    using MaskType = Mask;
    static constexpr int Width = 4;
};
template <> struct Traits<Float8> {
    using MaskType = Mask8;
    static constexpr int Width = 8;
};
template <> struct Traits<Mask> : Traits<Float> {};
template <> struct Traits<Mask8> : Traits<Float8> {};
template <class F> using MaskOf = typename Traits<F>::MaskType;
template <class F> inline constexpr int WidthOf = Traits<F>::Width;

template <class F> LANES_INLINE F Splat(float v) {
    return F{} + v;
}
// `yes` where the mask holds, `no` elsewhere (floats or masks). The compiler's bit cast, not std::bit_cast:
// that is a function, which Debug builds call instead of building in.
template <class F> LANES_INLINE F Select(MaskOf<F> m, F yes, F no) {
    using M = MaskOf<F>;
    return __builtin_bit_cast(F, (__builtin_bit_cast(M, yes) & m) | (__builtin_bit_cast(M, no) & ~m));
}
template <class F> LANES_INLINE F Abs(F v) {
    using M = MaskOf<F>;
    return __builtin_bit_cast(F, __builtin_bit_cast(M, v) & (M{} + 0x7fffffff));
}
// std::min and std::max per lane: the first argument unless the second is strictly smaller (larger); a NaN
// second argument is never taken.
template <class F> LANES_INLINE F Min(F a, F b) {
#if defined(__SSE__)
    if constexpr (WidthOf<F> == 4) return _mm_min_ps(b, a); // (b < a) ? b : a
#endif
    return Select(b < a, b, a);
}
template <class F> LANES_INLINE F Max(F a, F b) {
#if defined(__SSE__)
    if constexpr (WidthOf<F> == 4) return _mm_max_ps(b, a); // (b > a) ? b : a
#endif
    return Select(a < b, b, a);
}
// Mathf::Clamp per lane, for lo <= hi: a NaN stays NaN.
template <class F> LANES_INLINE F Clamp(F v, F lo, F hi) {
    return Max(Min(v, hi), lo);
}
// 1, -1 or 0 by the sign.
template <class F> LANES_INLINE F SignOf(F v) {
    return Select(v > 0.0f, Splat<F>(1.0f), Select(v < 0.0f, Splat<F>(-1.0f), F{}));
}
#if defined(__SSE__)
__attribute__((target("avx"))) inline Float8 SqrtWide(Float8 v) {
    return _mm256_sqrt_ps(v);
}
#endif
template <class F> LANES_INLINE F Sqrt(F v) {
#if defined(__SSE__)
    if constexpr (WidthOf<F> == 4)
        return _mm_sqrt_ps(v);
    else
        return SqrtWide(v);
#elif defined(__ARM_NEON) && defined(__aarch64__)
    if constexpr (WidthOf<F> == 4) return vsqrtq_f32(v);
#endif
    F root;
    for (int lane = 0; lane < WidthOf<F>; ++lane)
        root[lane] = std::sqrt(v[lane]);
    return root;
}
template <class M> LANES_INLINE bool Any(M m) {
    std::int32_t any = 0;
    for (int lane = 0; lane < WidthOf<M>; ++lane)
        any |= m[lane];
    return any != 0;
}

// The same operations on a single float, so that a formula written once serves one car or many.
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

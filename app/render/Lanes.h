/*
 * Offers one set of lane operations twice, once on SSE2 registers and once on plain arrays, picked
 * at compile time, so a change to one branch needs its twin in the other. Data can run from Load,
 * Splat or Of through arithmetic to a comparison, whose Ints result is a mask of whole lanes.
 * Masks combine with & and |, then choose values through Keep and Select or steer a branch through
 * Any and All. Inside builds its mask from these operations and so serves both branches.
 */
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four pixels worked on at once by the depth-buffered drawer's inner loops:
// SSE2 where the compiler targets it (every x86-64), plain loops over four
// values elsewhere. Both give the same result lane by lane, with the same
// rules for not-a-number: a comparison with one is false, Min and Max hand
// back their second operand.
namespace App::Lanes {

#if defined(__SSE2__)

struct Floats {
    __m128 v;
};
// Four integers, or four masks (every bit set where a test holds).
struct Ints {
    __m128i v;
};

inline Floats Splat(float value) { return {_mm_set1_ps(value)}; }
// The setr form takes its arguments in memory order, so a is lane 0 and Store writes it first.
inline Floats Of(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
// The address needs no 16-byte alignment, but all four floats must be readable, even if the caller
// uses fewer.
inline Floats Load(const float* at) { return {_mm_loadu_ps(at)}; }
// {low[0], low[1], high[0], high[1]}.
inline Floats LoadPairs(const float* low, const float* high) {
    // The two floats are only as aligned as a float: copied into a double, not read through a pointer to one.
    double pair = 0.0;
    std::memcpy(&pair, low, sizeof pair);
    const __m128 first = _mm_castpd_ps(_mm_set_sd(pair));
    // Fills the upper two lanes from high and keeps the lower two; this load has no alignment
    // demand either.
    return {_mm_loadh_pi(first, reinterpret_cast<const __m64*>(high))};
}
inline void Store(float* at, Floats value) { _mm_storeu_ps(at, value.v); }
inline Floats operator+(Floats a, Floats b) { return {_mm_add_ps(a.v, b.v)}; }
inline Floats operator-(Floats a, Floats b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Floats operator*(Floats a, Floats b) { return {_mm_mul_ps(a.v, b.v)}; }
// Operand order matters for not-a-number: Min(x, limit) gives limit when x is one, while
// Min(limit, x) passes it on.
inline Floats Min(Floats a, Floats b) { return {_mm_min_ps(a.v, b.v)}; }
inline Floats Max(Floats a, Floats b) { return {_mm_max_ps(a.v, b.v)}; }
inline Ints Greater(Floats a, Floats b) { return {_mm_castps_si128(_mm_cmpgt_ps(a.v, b.v))}; }
inline Ints LessOrEqual(Floats a, Floats b) { return {_mm_castps_si128(_mm_cmple_ps(a.v, b.v))}; }
// Lanes of `value` where the mask is set, else zero.
inline Floats Keep(Ints mask, Floats value) { return {_mm_and_ps(_mm_castsi128_ps(mask.v), value.v)}; }
// Blends bit by bit, so each mask lane must be all ones or all zeros; a partly set lane would mix
// the bits of both values.
inline Floats Select(Ints mask, Floats chosen, Floats otherwise) {
    const __m128 m = _mm_castsi128_ps(mask.v);
    return {_mm_or_ps(_mm_and_ps(m, chosen.v), _mm_andnot_ps(m, otherwise.v))};
}
// The sum of the four lanes, added as (a + c) + (b + d).
inline float Sum(Floats value) {
    // The high lanes are brought down and added, so the low two lanes of pairs hold a + c and b +
    // d. For 1, 2, 3, 4 these are 4 and 6, and the result is 10.
    const __m128 pairs = _mm_add_ps(value.v, _mm_movehl_ps(value.v, value.v));
    return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, 1)));
}

inline Ints Splat(std::int32_t value) { return {_mm_set1_epi32(value)}; }
inline Ints Of(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) { return {_mm_setr_epi32(a, b, c, d)}; }
inline Ints Load(const std::uint32_t* at) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))}; }
inline void Store(std::uint32_t* at, Ints value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value.v); }
inline Ints operator+(Ints a, Ints b) { return {_mm_add_epi32(a.v, b.v)}; }
inline Ints operator-(Ints a, Ints b) { return {_mm_sub_epi32(a.v, b.v)}; }
inline Ints operator&(Ints a, Ints b) { return {_mm_and_si128(a.v, b.v)}; }
inline Ints operator|(Ints a, Ints b) { return {_mm_or_si128(a.v, b.v)}; }
// Compares as signed: a value loaded from unsigned memory with its top bit set counts as negative.
inline Ints Greater(Ints a, Ints b) { return {_mm_cmpgt_epi32(a.v, b.v)}; }
inline Ints Select(Ints mask, Ints chosen, Ints otherwise) {
    return {_mm_or_si128(_mm_and_si128(mask.v, chosen.v), _mm_andnot_si128(mask.v, otherwise.v))};
}
// The shift is a template argument because the intrinsic wants a constant; keep it in 0 to 31,
// where both branches agree.
template <int kBits>
Ints ShiftLeft(Ints value) {
    return {_mm_slli_epi32(value.v, kBits)};
}
// Towards zero; only for values well inside the range of an int.
inline Ints Truncate(Floats value) { return {_mm_cvttps_epi32(value.v)}; }
inline Floats ToFloats(Ints value) { return {_mm_cvtepi32_ps(value.v)}; }
inline void Store(std::int32_t* at, Ints value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value.v); }
// The move mask has one bit per byte, four per lane. With only lanes 0 and 1 set it is 0x00FF, so
// Any holds and All, which needs 0xFFFF, does not.
inline bool Any(Ints mask) { return _mm_movemask_epi8(mask.v) != 0; }
inline bool All(Ints mask) { return _mm_movemask_epi8(mask.v) == 0xFFFF; }

#else

struct Floats {
    float v[4];
};
struct Ints {
    std::int32_t v[4];
};

// Calls each with the lane numbers 0 to 3 and gathers the results; Lane must be named by the
// caller, since it can't be deduced from the arguments.
template <class Lane, class Each>
Lane Lanewise(Each each) {
    Lane out{};
    for (int i = 0; i < 4; ++i) out.v[i] = each(i);
    return out;
}

inline Floats Splat(float value) { return {{value, value, value, value}}; }
inline Floats Of(float a, float b, float c, float d) { return {{a, b, c, d}}; }
inline Floats Load(const float* at) { return {{at[0], at[1], at[2], at[3]}}; }
inline Floats LoadPairs(const float* low, const float* high) { return {{low[0], low[1], high[0], high[1]}}; }
inline void Store(float* at, Floats value) { std::memcpy(at, value.v, sizeof value.v); }
inline Floats operator+(Floats a, Floats b) { return Lanewise<Floats>([&](int i) { return a.v[i] + b.v[i]; }); }
inline Floats operator-(Floats a, Floats b) { return Lanewise<Floats>([&](int i) { return a.v[i] - b.v[i]; }); }
inline Floats operator*(Floats a, Floats b) { return Lanewise<Floats>([&](int i) { return a.v[i] * b.v[i]; }); }
inline Floats Min(Floats a, Floats b) { return Lanewise<Floats>([&](int i) { return a.v[i] < b.v[i] ? a.v[i] : b.v[i]; }); }
inline Floats Max(Floats a, Floats b) { return Lanewise<Floats>([&](int i) { return a.v[i] > b.v[i] ? a.v[i] : b.v[i]; }); }
// A true lane is -1, every bit set, so that masks survive & and | and pass the test in All.
inline Ints Greater(Floats a, Floats b) { return Lanewise<Ints>([&](int i) { return a.v[i] > b.v[i] ? -1 : 0; }); }
inline Ints LessOrEqual(Floats a, Floats b) { return Lanewise<Ints>([&](int i) { return a.v[i] <= b.v[i] ? -1 : 0; }); }
inline Floats Keep(Ints mask, Floats value) { return Lanewise<Floats>([&](int i) { return mask.v[i] != 0 ? value.v[i] : 0.0f; }); }
inline Floats Select(Ints mask, Floats chosen, Floats otherwise) {
    return Lanewise<Floats>([&](int i) { return mask.v[i] != 0 ? chosen.v[i] : otherwise.v[i]; });
}
// The brackets must match the SSE2 order, since float addition depends on it: 1e8, 1, -1e8, 1
// gives 2 this way, but 1 when added left to right.
inline float Sum(Floats value) { return (value.v[0] + value.v[2]) + (value.v[1] + value.v[3]); }

inline Ints Splat(std::int32_t value) { return {{value, value, value, value}}; }
inline Ints Of(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) { return {{a, b, c, d}}; }
inline Ints Load(const std::uint32_t* at) {
    Ints out{};
    std::memcpy(out.v, at, sizeof out.v);
    return out;
}
inline void Store(std::uint32_t* at, Ints value) { std::memcpy(at, value.v, sizeof value.v); }
// Goes through unsigned because signed overflow is undefined; this wraps like the SSE2 add, so
// 2147483647 + 1 becomes -2147483648.
inline Ints operator+(Ints a, Ints b) {
    return Lanewise<Ints>([&](int i) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a.v[i]) + static_cast<std::uint32_t>(b.v[i]));
    });
}
inline Ints operator-(Ints a, Ints b) {
    return Lanewise<Ints>([&](int i) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a.v[i]) - static_cast<std::uint32_t>(b.v[i]));
    });
}
inline Ints operator&(Ints a, Ints b) { return Lanewise<Ints>([&](int i) { return a.v[i] & b.v[i]; }); }
inline Ints operator|(Ints a, Ints b) { return Lanewise<Ints>([&](int i) { return a.v[i] | b.v[i]; }); }
inline Ints Greater(Ints a, Ints b) { return Lanewise<Ints>([&](int i) { return a.v[i] > b.v[i] ? -1 : 0; }); }
inline Ints Select(Ints mask, Ints chosen, Ints otherwise) {
    return Lanewise<Ints>([&](int i) { return mask.v[i] != 0 ? chosen.v[i] : otherwise.v[i]; });
}
template <int kBits>
Ints ShiftLeft(Ints value) {
    return Lanewise<Ints>([&](int i) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.v[i]) << kBits); });
}
// A cast of a value outside the int range, or of not-a-number, is undefined here, so callers must
// bound the value first.
inline Ints Truncate(Floats value) { return Lanewise<Ints>([&](int i) { return static_cast<std::int32_t>(value.v[i]); }); }
inline Floats ToFloats(Ints value) { return Lanewise<Floats>([&](int i) { return static_cast<float>(value.v[i]); }); }
inline void Store(std::int32_t* at, Ints value) { std::memcpy(at, value.v, sizeof value.v); }
inline bool Any(Ints mask) { return (mask.v[0] | mask.v[1] | mask.v[2] | mask.v[3]) != 0; }
inline bool All(Ints mask) { return (mask.v[0] & mask.v[1] & mask.v[2] & mask.v[3]) == -1; }

#endif

// The lanes of the group of four starting at `first` that lie in [begin, end).
inline Ints Inside(int first, int begin, int end) {
    // Both bounds are tested with Greater, hence begin - 1 for the inclusive one. With first 4,
    // begin 5 and end 7 the lanes are 4, 5, 6, 7 and only those for 5 and 6 are set; an empty
    // range sets none.
    const Ints lanes = Splat(first) + Of(0, 1, 2, 3);
    return Greater(lanes, Splat(begin - 1)) & Greater(Splat(end), lanes);
}

} // namespace App::Lanes

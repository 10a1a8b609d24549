#include "engine/audio/Synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine::Synthesis {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kSamplePeriod = 1.0f / static_cast<float>(kSampleRate);
constexpr Partial kPurePartial[] = {{1.0f, 1.0f, 1.0f}};
// Samples of a tone that share one rotation step.
constexpr std::size_t kBlock = 32;
// Partials computed side by side; unused lanes have no gain.
constexpr std::size_t kLanes = 4;

// The fade-in and fade-out every sound shares: a raised cosine at each end,
// so no sound starts or stops with a step (a click).
class Edges {
public:
    Edges(float attack, float length)
        : attack(std::max(attack, kSamplePeriod)), release(std::min(0.04f, 0.3f * length)), length(length) {}

    [[nodiscard]] float At(float t) const noexcept {
        float level = 1.0f;
        if (t < attack) level = RaisedCosine(t / attack);
        const float releaseStart = length - release;
        if (t > releaseStart) level *= RaisedCosine(1.0f - (t - releaseStart) / release);
        return level;
    }

private:
    // 0 at 0, 1 at 1, flat at both ends.
    static float RaisedCosine(float x) noexcept {
        const float clamped = std::clamp(x, 0.0f, 1.0f);
        return 0.5f - 0.5f * SineOfTurns(0.25 + 0.5 * static_cast<double>(clamped));
    }

    float attack;
    float release;
    float length;
};

// Per-sample factor of an exponential fall to 1/e in `seconds`.
float DecayFactor(float seconds, float rate) {
    if (!(seconds > 0.0f)) return 0.0f;
    return static_cast<float>(std::exp(-static_cast<double>(rate) / (static_cast<double>(seconds) * kSampleRate)));
}

// Coefficient of a one-pole low-pass at `hz`.
float OnePole(float hz) {
    const double clamped = std::clamp(static_cast<double>(hz), 1.0, 0.45 * kSampleRate);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * clamped / kSampleRate));
}

// White noise from a fixed seed, so an effect is the same at every start.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() noexcept {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }

private:
    std::uint32_t state;
};

// The part of a non-negative number after its point. A cast, not
// std::floor, which is a library call on the baseline x86-64 instruction set.
inline double FractionOf(double positive) noexcept {
    return positive - static_cast<double>(static_cast<std::int64_t>(positive));
}

// sin(2π·p) for p in [0, 1). It folds the turn onto [0, 1/4] without
// branches (a branch per quarter turn of a high partial would be
// mispredicted half the time) and sums the series there.
inline float SineOfWrappedTurns(double p) noexcept {
    const double centred = p - 0.5;                     // sin(2πp) = -sin(2π·centred)
    const double half = std::abs(centred);              // sin(2π·centred) = sign · sin(2π·half)
    const double quarter = std::min(half, 0.5 - half);  // sin(2π·half) = sin(2π·quarter)
    const double x = kTwoPi * quarter;
    const double x2 = x * x;
    const double sine = x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880)))));
    return static_cast<float>(-std::copysign(sine, centred));
}

// Adds up to kLanes partials of one tone, side by side so that their
// independent sums run in parallel. Within a short block each partial turns
// by an even step, so its sine and cosine rotate by one fixed turn per
// sample (a few multiplies instead of a series); every block starts again
// from the exact phase, so neither rounding nor a glide makes it drift.
void AddPartials(std::span<const Partial> partials, float decay, const std::vector<double>& turns, double turned,
                 const std::vector<float>& envelope, float* out) {
    std::array<float, kLanes> level{};
    std::array<float, kLanes> fall{};
    std::array<double, kLanes> ratio{};
    for (std::size_t k = 0; k < partials.size(); ++k) {
        level[k] = partials[k].gain;
        fall[k] = DecayFactor(decay, partials[k].decayRate);
        ratio[k] = partials[k].ratio;
    }
    const std::size_t total = turns.size();
    for (std::size_t first = 0; first < total; first += kBlock) {
        const std::size_t count = std::min(kBlock, total - first);
        const double end = first + count < total ? turns[first + count] : turned;
        std::array<float, kLanes> sine{};
        std::array<float, kLanes> cosine{};
        std::array<float, kLanes> stepSine{};
        std::array<float, kLanes> stepCosine{};
        for (std::size_t k = 0; k < kLanes; ++k) {
            const double phase = FractionOf(ratio[k] * turns[first]);
            const double step = FractionOf(ratio[k] * (end - turns[first]) / static_cast<double>(count));
            sine[k] = SineOfWrappedTurns(phase);
            cosine[k] = SineOfWrappedTurns(FractionOf(phase + 0.25));
            stepSine[k] = SineOfWrappedTurns(step);
            stepCosine[k] = SineOfWrappedTurns(FractionOf(step + 0.25));
        }
        for (std::size_t n = first; n < first + count; ++n) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < kLanes; ++k) {
                sum += level[k] * sine[k];
                const float turnedSine = sine[k] * stepCosine[k] + cosine[k] * stepSine[k];
                cosine[k] = cosine[k] * stepCosine[k] - sine[k] * stepSine[k];
                sine[k] = turnedSine;
                level[k] *= fall[k];
            }
            out[n] += envelope[n] * sum;
        }
    }
}

} // namespace

float SineOfTurns(double phase) noexcept {
    const double turn = FractionOf(std::abs(phase));
    // sin is odd: a negative phase is the mirror of its positive.
    return phase < 0.0 ? -SineOfWrappedTurns(turn) : SineOfWrappedTurns(turn);
}

Canvas::Canvas(float seconds)
    : mix(static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0f) * static_cast<float>(kSampleRate))), 0.0f) {}

Canvas::Span Canvas::Place(float at, float length) const {
    const auto first = std::min(static_cast<std::size_t>(std::max(at, 0.0f) * kSampleRate), mix.size());
    const auto wanted = static_cast<std::size_t>(std::max(length, 0.0f) * kSampleRate);
    return {first, std::min(wanted, mix.size() - first)};
}

void Canvas::Add(const Tone& tone) {
    const Span span = Place(tone.at, tone.length);
    // The pitch and the envelope are the same for every partial: work out
    // once how many turns the fundamental has made by each sample, and the
    // envelope; then each partial is a loop with no step depending on the
    // one before but its own decay.
    std::vector<double> turns(span.count);
    const bool glides = tone.glideTo > 0.0f && tone.glide > 0.0f;
    const double glideSteps = static_cast<double>(tone.glide) * kSampleRate;
    const double glideFactor = glides ? std::pow(static_cast<double>(tone.glideTo / tone.pitch), 1.0 / glideSteps) : 1.0;
    const bool vibrato = tone.vibratoDepth != 0.0f && tone.vibratoHz > 0.0f;
    double pitch = tone.pitch;
    double turned = 0.0;
    double wobble = 1.0;
    for (std::size_t n = 0; n < span.count; ++n) {
        turns[n] = turned;
        // A vibrato of a few hertz changes too slowly to need a new value every sample.
        if (vibrato && n % kBlock == 0) {
            wobble = 1.0 + tone.vibratoDepth * SineOfTurns(tone.vibratoHz * static_cast<double>(n) * kSamplePeriod);
        }
        turned += pitch * wobble * kSamplePeriod;
        if (glides && static_cast<double>(n) < glideSteps) pitch *= glideFactor;
    }
    std::vector<float> envelope(span.count);
    const Edges edges(tone.attack, tone.length);
    for (std::size_t n = 0; n < span.count; ++n) envelope[n] = tone.gain * edges.At(static_cast<float>(n) * kSamplePeriod);

    const std::span<const Partial> partials = tone.partials.empty() ? std::span<const Partial>(kPurePartial) : tone.partials;
    for (std::size_t group = 0; group < partials.size(); group += kLanes) {
        AddPartials(partials.subspan(group, std::min(kLanes, partials.size() - group)), tone.decay, turns, turned, envelope,
                    mix.data() + span.first);
    }
}

void Canvas::Add(const Noise& noise) {
    NoiseSource source(noise.seed);
    const float sweepTo = noise.lowPassToHz > 0.0f ? noise.lowPassToHz : noise.lowPassHz;
    const float highPass = OnePole(noise.highPassHz);
    const float fall = DecayFactor(noise.decay, 1.0f);
    const Edges edges(noise.attack, noise.length);
    const Span span = Place(noise.at, noise.length);
    float lowPass = OnePole(noise.lowPassHz);
    float low = 0.0f;
    float floor = 0.0f;
    float level = 1.0f;
    for (std::size_t n = 0; n < span.count; ++n) {
        // The sweep moves in small steps; a new coefficient per sample buys nothing audible.
        if (n % 32 == 0) {
            const float along = static_cast<float>(n) / static_cast<float>(std::max<std::size_t>(span.count, 1));
            lowPass = OnePole(noise.lowPassHz * std::pow(sweepTo / noise.lowPassHz, along));
        }
        low += lowPass * (source.Next() - low);
        floor += highPass * (low - floor);
        const float t = static_cast<float>(n) * kSamplePeriod;
        mix[span.first + n] += noise.gain * level * edges.At(t) * (low - floor);
        level *= fall;
    }
}

std::vector<std::int16_t> Canvas::Finish(float peak) const {
    float loudest = 0.0f;
    for (const float sample : mix) loudest = std::max(loudest, std::abs(sample));
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [scale](float sample) {
        // Rounds half away from zero, as std::lround does, without its library call per sample.
        const float scaled = std::clamp(sample * scale, -32767.0f, 32767.0f);
        return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
    });
    return samples;
}

} // namespace Engine::Synthesis

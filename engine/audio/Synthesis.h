#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The building blocks the game's sound effects are made of: soft tones and
// filtered noise with smooth envelopes, summed on a canvas and quantised.
// Everything here is arithmetic, so a given recipe always yields the same
// samples.
namespace Engine::Synthesis {

inline constexpr int kSampleRate = 44100;

// One sine component of a tone, at a multiple of its pitch. Upper partials
// usually die sooner, as they do on struck wood or a bell.
struct Partial {
    float ratio = 1.0f;
    float gain = 1.0f;
    // Multiplies the tone's decay speed for this partial.
    float decayRate = 1.0f;
};

// A pitched sound: it fades in along a raised cosine, falls away
// exponentially and is faded to silence by `length`.
struct Tone {
    float at = 0.0f;        // seconds into the effect
    float pitch = 440.0f;   // Hz
    float glideTo = 0.0f;   // Hz reached after `glide` seconds; 0 keeps the pitch
    float glide = 0.0f;
    float attack = 0.005f;  // seconds
    float decay = 0.2f;     // seconds for the level to fall to 1/e
    float length = 0.4f;    // seconds from `at` to silence
    float gain = 1.0f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    // Empty: a pure sine.
    std::span<const Partial> partials = {};
};

// A breath of noise through a low-pass that may sweep and a fixed high-pass:
// the rustle of a card, the air of a swoosh.
struct Noise {
    float at = 0.0f;
    float attack = 0.005f;
    float decay = 0.05f;
    float length = 0.1f;
    float gain = 1.0f;
    float lowPassHz = 4000.0f;
    float lowPassToHz = 0.0f;  // 0 keeps lowPassHz
    float highPassHz = 100.0f;
    std::uint32_t seed = 1;
};

// The mix one effect is built on, in floating point until it is finished.
class Canvas {
public:
    explicit Canvas(float seconds);

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    // Scales the mix so that its loudest sample is `peak` of full scale and
    // quantises it to 16 bits.
    [[nodiscard]] std::vector<std::int16_t> Finish(float peak) const;

private:
    // The first sample and the sample count of a sound, clipped to the canvas.
    struct Span {
        std::size_t first;
        std::size_t count;
    };
    [[nodiscard]] Span Place(float at, float length) const;

    std::vector<float> mix;
};

// sin(2π·phase), accurate to a few millionths, for any phase.
[[nodiscard]] float SineOfTurns(double phase) noexcept;

} // namespace Engine::Synthesis

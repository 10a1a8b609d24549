// The recipe of each effect. They share one palette: soft wood and bell
// timbres on the notes of C major, short envelopes, and no effect louder
// than half of full scale, so that a few of them at once still mix cleanly.
#include "engine/audio/SoundBank.h"

namespace Engine {

namespace {

using Synthesis::Canvas;
using Synthesis::Noise;
using Synthesis::Partial;
using Synthesis::Tone;

// A plain sine, for the highest glints.
constexpr Partial kPure[] = {{1.0f, 1.0f, 1.0f}};
// Struck wood: a strong fundamental and a quick fourth partial for the knock.
constexpr Partial kWood[] = {{1.0f, 1.0f, 1.0f}, {3.93f, 0.22f, 4.0f}};
// A round sine with a breath of octave.
constexpr Partial kSoft[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.12f, 2.0f}};
// A small bell: octave, twelfth and a slightly stretched partial for shine.
constexpr Partial kBell[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.32f, 1.6f}, {3.0f, 0.1f, 2.5f}, {4.17f, 0.05f, 3.5f}};

namespace Note {
constexpr float G4 = 392.00f;
constexpr float Eb4 = 311.13f;
constexpr float B4 = 493.88f;
constexpr float C5 = 523.25f;
constexpr float D5 = 587.33f;
constexpr float E5 = 659.26f;
constexpr float G5 = 783.99f;
constexpr float A5 = 880.00f;
constexpr float B5 = 987.77f;
constexpr float C6 = 1046.50f;
constexpr float D6 = 1174.66f;
constexpr float E6 = 1318.51f;
constexpr float G6 = 1567.98f;
constexpr float C7 = 2093.00f;
constexpr float E7 = 2637.02f;
} // namespace Note

// A card leaves the deck: a light wooden tick that rises, over a rustle.
std::vector<std::int16_t> CardLift() {
    Canvas canvas(0.14f);
    canvas.Add(Tone{.pitch = Note::E5, .glideTo = Note::A5, .glide = 0.06f, .attack = 0.004f, .decay = 0.05f,
                    .length = 0.14f, .partials = kWood});
    canvas.Add(Noise{.attack = 0.003f, .decay = 0.03f, .length = 0.07f, .gain = 1.2f, .lowPassHz = 3000.0f,
                     .lowPassToHz = 6000.0f, .highPassHz = 1200.0f, .seed = 11});
    return canvas.Finish(0.35f);
}

// A card settles on the felt: a low soft knock with a muffled brush.
std::vector<std::int16_t> CardPutDown() {
    Canvas canvas(0.12f);
    canvas.Add(Tone{.pitch = 300.0f, .glideTo = 220.0f, .glide = 0.04f, .attack = 0.002f, .decay = 0.035f,
                    .length = 0.12f, .partials = kWood});
    canvas.Add(Noise{.attack = 0.002f, .decay = 0.02f, .length = 0.07f, .gain = 2.5f, .lowPassHz = 1800.0f,
                     .lowPassToHz = 700.0f, .highPassHz = 200.0f, .seed = 23});
    return canvas.Finish(0.4f);
}

// Two cards trade places: a swoosh of air and a rising fifth.
std::vector<std::int16_t> Swap() {
    Canvas canvas(0.32f);
    canvas.Add(Noise{.attack = 0.08f, .decay = 0.12f, .length = 0.3f, .gain = 2.0f, .lowPassHz = 900.0f,
                     .lowPassToHz = 3500.0f, .highPassHz = 400.0f, .seed = 37});
    canvas.Add(Tone{.pitch = Note::D5, .attack = 0.006f, .decay = 0.08f, .length = 0.2f, .gain = 0.5f, .partials = kSoft});
    canvas.Add(Tone{.at = 0.07f, .pitch = Note::A5, .attack = 0.006f, .decay = 0.1f, .length = 0.24f, .gain = 0.5f,
                    .partials = kSoft});
    return canvas.Finish(0.4f);
}

// The main card will not move: two soft falling notes, a gentle "no".
std::vector<std::int16_t> InvalidMove() {
    Canvas canvas(0.34f);
    canvas.Add(Tone{.pitch = Note::G4, .glideTo = 370.0f, .glide = 0.1f, .attack = 0.006f, .decay = 0.09f,
                    .length = 0.16f, .partials = kSoft});
    canvas.Add(Tone{.at = 0.11f, .pitch = Note::Eb4, .glideTo = 294.0f, .glide = 0.15f, .attack = 0.006f, .decay = 0.12f,
                    .length = 0.22f, .partials = kSoft});
    return canvas.Finish(0.4f);
}

// A deck reads its whole gradient: a quick bell arpeggio up to the octave.
std::vector<std::int16_t> DeckCompleted() {
    Canvas canvas(0.75f);
    const float notes[] = {Note::C6, Note::E6, Note::G6, Note::C7};
    for (int i = 0; i < 4; ++i) {
        canvas.Add(Tone{.at = 0.07f * static_cast<float>(i), .pitch = notes[i], .attack = 0.003f, .decay = 0.25f,
                        .length = 0.5f, .gain = i == 3 ? 0.6f : 1.0f, .partials = kBell});
    }
    canvas.Add(Noise{.at = 0.18f, .attack = 0.05f, .decay = 0.15f, .length = 0.35f, .gain = 0.3f, .lowPassHz = 9000.0f,
                     .highPassHz = 5000.0f, .seed = 41});
    return canvas.Finish(0.45f);
}

// Every deck is sorted: an arpeggio that opens into a held major chord.
std::vector<std::int16_t> LevelWon() {
    Canvas canvas(1.5f);
    const float notes[] = {Note::C5, Note::E5, Note::G5, Note::C6};
    for (int i = 0; i < 4; ++i) {
        canvas.Add(Tone{.at = 0.11f * static_cast<float>(i), .pitch = notes[i], .attack = 0.004f, .decay = 0.3f,
                        .length = 0.5f, .partials = kBell});
    }
    for (const float note : notes) {
        canvas.Add(Tone{.at = 0.48f, .pitch = note, .attack = 0.02f, .decay = 0.6f, .length = 1.0f, .gain = 0.5f,
                        .vibratoHz = 5.0f, .vibratoDepth = 0.003f, .partials = kBell});
    }
    return canvas.Finish(0.5f);
}

// A star lands on the counter: a high glint that slides up, with sparkle.
std::vector<std::int16_t> StarArriving() {
    Canvas canvas(0.4f);
    canvas.Add(Tone{.pitch = Note::G6, .glideTo = Note::C7, .glide = 0.05f, .attack = 0.003f, .decay = 0.12f,
                    .length = 0.35f, .partials = kBell});
    canvas.Add(Tone{.at = 0.04f, .pitch = Note::E7, .attack = 0.003f, .decay = 0.08f, .length = 0.25f, .gain = 0.4f,
                    .partials = kPure});
    canvas.Add(Noise{.attack = 0.004f, .decay = 0.05f, .length = 0.15f, .gain = 0.4f, .lowPassHz = 10000.0f,
                     .highPassHz = 6000.0f, .seed = 53});
    return canvas.Finish(0.35f);
}

// Money changes hands: the two bright notes of a coin.
std::vector<std::int16_t> Coin() {
    Canvas canvas(0.42f);
    canvas.Add(Tone{.pitch = Note::B5, .attack = 0.002f, .decay = 0.05f, .length = 0.09f, .partials = kBell});
    canvas.Add(Tone{.at = 0.075f, .pitch = Note::E6, .attack = 0.002f, .decay = 0.15f, .length = 0.34f, .partials = kBell});
    return canvas.Finish(0.35f);
}

// A button gives way under the finger: a tiny wooden pop.
std::vector<std::int16_t> ButtonTap() {
    Canvas canvas(0.08f);
    canvas.Add(Tone{.pitch = 1200.0f, .glideTo = 900.0f, .glide = 0.02f, .attack = 0.002f, .decay = 0.018f,
                    .length = 0.07f, .partials = kWood});
    return canvas.Finish(0.3f);
}

// A prompt slides in: a soft swoosh under a rising fifth.
std::vector<std::int16_t> PromptOpen() {
    Canvas canvas(0.4f);
    canvas.Add(Noise{.attack = 0.06f, .decay = 0.1f, .length = 0.25f, .gain = 1.6f, .lowPassHz = 600.0f,
                     .lowPassToHz = 2500.0f, .highPassHz = 250.0f, .seed = 67});
    canvas.Add(Tone{.at = 0.05f, .pitch = Note::G5, .attack = 0.005f, .decay = 0.1f, .length = 0.2f, .partials = kSoft});
    canvas.Add(Tone{.at = 0.13f, .pitch = Note::D6, .attack = 0.005f, .decay = 0.14f, .length = 0.27f, .partials = kSoft});
    return canvas.Finish(0.35f);
}

// Energy ran short: two falling notes with a slight waver, kind, not alarming.
std::vector<std::int16_t> EnergyLow() {
    Canvas canvas(0.55f);
    canvas.Add(Tone{.pitch = Note::E5, .attack = 0.006f, .decay = 0.12f, .length = 0.22f, .vibratoHz = 6.0f,
                    .vibratoDepth = 0.004f, .partials = kSoft});
    canvas.Add(Tone{.at = 0.16f, .pitch = Note::C5, .glideTo = Note::B4, .glide = 0.3f, .attack = 0.006f, .decay = 0.2f,
                    .length = 0.38f, .vibratoHz = 6.0f, .vibratoDepth = 0.004f, .partials = kSoft});
    return canvas.Finish(0.35f);
}

std::vector<std::int16_t> Recipe(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::CardLift: return CardLift();
    case SoundEffect::CardPutDown: return CardPutDown();
    case SoundEffect::Swap: return Swap();
    case SoundEffect::InvalidMove: return InvalidMove();
    case SoundEffect::DeckCompleted: return DeckCompleted();
    case SoundEffect::LevelWon: return LevelWon();
    case SoundEffect::StarArriving: return StarArriving();
    case SoundEffect::Coin: return Coin();
    case SoundEffect::ButtonTap: return ButtonTap();
    case SoundEffect::PromptOpen: return PromptOpen();
    case SoundEffect::EnergyLow: return EnergyLow();
    }
    return {};
}

} // namespace

SoundBank SoundBank::Synthesise() {
    SoundBank bank;
    for (const SoundEffect effect : kSoundEffects) bank.samples[IndexOf(effect)] = Recipe(effect);
    return bank;
}

} // namespace Engine

#include "app/sdl/ProgramAudio.h"

#include "app/sdl/MixerDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

#include <memory>
#include <vector>

namespace App {

// The run's audio output: to the speakers when a device is open, and into a
// record that is mixed into the --audio-out track at the end.
class ProgramSound final : public Engine::AudioService {
public:
    ProgramSound(bool speakers, bool recording) : recording(recording) {
        if (speakers) device = MixerDevice::Open(bank);
        // A long session's worth, so recording never allocates while it plays.
        if (recording) played.reserve(1 << 16);
    }

    [[nodiscard]] std::vector<std::int16_t> Track(double runSeconds) const {
        return Engine::MixPlayed(played, bank, runSeconds);
    }

protected:
    void Output(Engine::SoundEffect effect, double atSeconds) override {
        if (device) device->Play(effect);
        if (recording) played.push_back({effect, atSeconds});
    }

private:
    // Declared first: the device's chunks are made from it.
    const Engine::SoundBank bank = Engine::SoundBank::Synthesise();
    std::unique_ptr<MixerDevice> device;
    std::vector<Engine::PlayedSound> played;
    bool recording;
};

ProgramAudio::ProgramAudio(const Options& options) : options(options) {
    const bool speakers = !options.offscreen && !options.mute;
    const bool recording = options.audioOut.has_value();
    if (!speakers && !recording) return;
    auto output = std::make_unique<ProgramSound>(speakers, recording);
    output->SetMuted(options.mute);
    sound = output.get();
    Engine::Services::Set<Engine::AudioService>(std::move(output));
}

ProgramAudio::~ProgramAudio() {
    if (sound != nullptr) Engine::Services::Remove<Engine::AudioService>();
}

bool ProgramAudio::Finish(double runSeconds) const {
    if (!options.audioOut || sound == nullptr) return true;
    if (Engine::WriteWav(*options.audioOut, sound->Track(runSeconds), Engine::kAudioSampleRate)) return true;
    Engine::Log::Error("could not write the sound to " + *options.audioOut);
    return false;
}

} // namespace App

#pragma once
// The window build's audio backend: plays the voices through SDL2_mixer's
// output (44100 Hz stereo, or whatever the device settles on), mixing them
// itself so every voice keeps its own pitch, seek and exact position. Open
// starts SDL's audio subsystem and Close stops it, independently of the window.
//   engine.AddModule(std::make_unique<engine::AudioModule>(engine,
//                                                          std::make_unique<engine::SdlAudioBackend>()));
// Main thread only, like every backend; the device's thread only mixes.

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/VoiceMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False, with one warning logged, when there is no sound device.
    bool Open() override;
    void Close() override;
    bool isOpen() const { return open_; }
    // The device's rate in Hz once open.
    int outputRate() const { return mixer_.outputRate(); }

    // 0 while the device is not open.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override { mixer_.Stop(voice); }
    void SetVolume(VoiceId voice, float volume) override { mixer_.SetVolume(voice, volume); }
    void SetPitch(VoiceId voice, float pitch) override { mixer_.SetPitch(voice, pitch); }
    void SetLoop(VoiceId voice, bool loop) override { mixer_.SetLoop(voice, loop); }
    void SetPaused(VoiceId voice, bool paused) override { mixer_.SetPaused(voice, paused); }
    void Seek(VoiceId voice, float seconds) override { mixer_.Seek(voice, seconds); }
    bool IsPlaying(VoiceId voice) const override { return mixer_.IsPlaying(voice); }
    float Position(VoiceId voice) const override { return mixer_.Position(voice); }
    void SetMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }
    void Update(float unscaledDeltaTime) override;

private:
    // SDL_mixer's music hook, on the device's thread.
    static void Fill(void* self, unsigned char* stream, int bytes);
    void Fill(unsigned char* stream, int bytes);

    VoiceMixer mixer_;
    std::vector<float> scratch_;  // stereo float frames, mixed before conversion
    bool open_ = false;
    bool floatOutput_ = true;  // else signed 16-bit
    int deviceChannels_ = 2;
};

}  // namespace engine

#pragma once
// The window build's audio backend: plays the voices through SDL2_mixer's
// output (44100 Hz stereo, or whatever the device settles on), mixing them
// itself so every voice keeps its own pitch, seek and exact position. Open
// starts SDL's audio subsystem and Close stops it, independently of the window.
// Opening a device can take a tenth of a second (longer when no sound server
// answers), so Open only starts it on a thread of its own and returns true:
// the game starts without waiting. Until the device is there, and for good
// when there is none, Update keeps every voice's clock on the main thread as
// the null backend does, so a voice started early is heard from where it has
// got to, and nothing the game sees depends on when (or whether) the device
// came. A missing device is one warning, logged by Update.
//   engine.AddModule(std::make_unique<engine::AudioModule>(engine,
//                                                          std::make_unique<engine::SdlAudioBackend>()));
// Main thread only, like every backend; the device's thread only mixes.

#include <atomic>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/VoiceMixer.h"

struct SDL_Thread;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Starts opening the device and returns true; whether one came shows in Update.
    bool Open() override;
    void Close() override;
    // The device plays the voices (from the first Update after it opened).
    bool isOpen() const { return open_; }
    // Blocks until the device has opened or failed (tests); Update then applies it.
    void WaitForDevice();
    // The device's rate in Hz once open.
    int outputRate() const { return mixer_.outputRate(); }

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
    enum class Opening { Idle, Busy, Ready, Failed };

    // On the opener thread (an SDL thread, so SDL frees what it keeps per thread): SDL's audio
    // and the mixer's device, no hook yet.
    static int OpenDevice(void* self);
    void OpenDevice();
    // Main thread: hooks the mixer to a device that has opened, or tells of one that has not.
    void Settle();
    // SDL_mixer's music hook, on the device's thread.
    static void Fill(void* self, unsigned char* stream, int bytes);
    void Fill(unsigned char* stream, int bytes);

    VoiceMixer mixer_;
    std::vector<float> scratch_;  // stereo float frames, mixed before conversion
    std::vector<float> idle_;     // the main thread's mix while no device plays, never heard
    double idleFrames_ = 0.0;     // output frames owed to the voices' clocks, below one
    SDL_Thread* opener_ = nullptr;
    std::atomic<Opening> opening_{Opening::Idle};
    std::string failure_;  // why the device did not open; written before Failed is published
    int deviceRate_ = 0;
    bool open_ = false;
    bool floatOutput_ = true;  // else signed 16-bit
    int deviceChannels_ = 2;
};

}  // namespace engine

#pragma once
// What plays sound: a set of voices, each one clip playing at a volume and
// pitch, which the backend mixes (on its own thread if it likes). The audio
// module and AudioSource call it from the main thread only; Update runs once
// per frame with the real (unscaled) frame time, and is where a backend
// retires voices that have ended. NullAudioBackend is the headless one.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Names one voice; never reused, so an old id simply stops naming anything. 0 is
// none. Every call below ignores an id that names no voice.
using VoiceId = uint32_t;

struct VoiceSettings {
    float volume = 1.0f;  // 0..1, before the master volume
    float pitch = 1.0f;   // playback speed, above 0
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Opens the output device; false, with the reason logged once, when there is none (the module
    // then goes silent).
    virtual bool Open() = 0;
    virtual void Close() {}

    // 0 when the voice cannot be played.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Moves the voice to `seconds` into its clip.
    virtual void Seek(VoiceId voice, float seconds) = 0;
    // True from Play until the voice ends or is stopped (paused voices included).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into its clip; 0 for a voice that is gone.
    virtual float Position(VoiceId voice) const = 0;

    // Scales every voice; 0..1.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace engine

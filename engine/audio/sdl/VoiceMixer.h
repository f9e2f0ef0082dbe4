#pragma once
// Mixes the voices of the SDL audio backend into interleaved stereo float
// frames at the output rate: each clip (any rate, mono or stereo) is resampled
// by linear interpolation to that rate times the voice's pitch, scaled by the
// voice's volume and the master volume. Mix runs on the audio thread while the
// other calls come from the main thread; a mutex held for one call at a time
// keeps them apart. Mix never allocates or frees: voices that end are only
// marked, and Retire (main thread) lets go of their clips.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;

class VoiceMixer {
public:
    // `outputRate` in Hz (above 0); `capacity` voices sound at once, more are refused.
    explicit VoiceMixer(int outputRate = 44100, int capacity = 64);

    int outputRate() const;
    // Only while nothing is mixing (before the device starts); voices keep their place.
    void SetOutputRate(int outputRate);

    // 0 when the clip is null or every voice is taken (logged).
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPaused(VoiceId voice, bool paused);
    void Seek(VoiceId voice, float seconds);
    // True from Play until the voice has been mixed to its end or is stopped.
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip; 0 for a voice that is gone.
    float Position(VoiceId voice) const;
    void SetMasterVolume(float volume);
    // Voices that still hold their slot (ended ones included until Retire).
    int voiceCount() const;

    // Writes `frames` stereo frames (2 × frames floats, clamped to -1..1) to `out`.
    void Mix(float* out, int frames);
    // Frees the slots of voices that ended; main thread.
    void Retire();

private:
    struct Voice {
        VoiceId id = 0;  // 0: free slot
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        double frame = 0.0;  // position in source frames
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& v, float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<std::shared_ptr<const AudioClip>> retired_;  // Retire's scratch, main thread only
    int outputRate_;
    float masterVolume_ = 1.0f;
    VoiceId nextId_ = 1;
};

}  // namespace engine

#pragma once
// The headless backend: plays nothing but keeps every voice's clock, so voices
// end when they would have (a clip's length divided by its pitch, unless it
// loops). Tests read the voices and counters.

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        float position = 0.0f;  // seconds into the clip
        bool paused = false;
    };

    bool Open() override { return true; }
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Seek(VoiceId voice, float seconds) override;
    bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
    float Position(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }
    void Update(float unscaledDeltaTime) override;

    // The voices sounding now.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;
    float masterVolume() const { return masterVolume_; }
    // Voices ever started.
    int playCount() const { return plays_; }

private:
    Voice* Find(VoiceId voice);

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1.0f;
    int plays_ = 0;
};

}  // namespace engine

#pragma once
// Plays clips on its object: one main clip (Play / Stop / Pause, optionally
// looping, e.g. the music) and any number of one-shots on top (PlayOneShot,
// each on its own voice, e.g. pickups over the music). Volume is 0..1 and pitch
// 0.01..3 (both clamped) and apply to the one-shots too; mute silences without
// stopping. With playOnAwake the main clip starts on the first frame after the
// source becomes active and enabled (again after every reactivation);
// deactivating the source stops everything it plays. Needs the engine's
// AudioModule; without one it stays silent.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

namespace engine {

class AudioModule;

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> mainClip) : clip(std::move(mainClip)) {}

    std::shared_ptr<AudioClip> clip;  // the main clip, taken at each Play
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the main clip from the beginning (a paused one included).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // The main clip is sounding (not paused, not ended).
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);
    // One-shots still sounding.
    int oneShotCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioBackend* Backend() const;
    float VoiceVolume(float scale) const;
    void PruneOneShots(AudioBackend& backend);

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    bool autoPlayPending_ = false;
    mutable AudioModule* module_ = nullptr;
};

}  // namespace engine

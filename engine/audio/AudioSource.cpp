/*
 * Turns play requests into backend voices and keeps only their ids: one for the main clip and a
 * list for the one-shots. The module is looked up at the first play and cached; until then the
 * setters only store values, which Play and PlayOneShot hand over with each new voice. Later
 * setter calls also go to the voices already started. Enabling only marks an auto-play as pending,
 * and Update carries it out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;

// NaN counts as silence.
float ClampVolume(float v) {
    return v >= 0.0f ? Mathf::Clamp01(v) : 0.0f;
}

}  // namespace

// A failed lookup is not cached, so a module added later is found by the next play.
AudioBackend* AudioSource::Backend() const {
    if (!module_) module_ = AudioModule::Current();
    if (!module_) {
        // Once per engine: a game that runs without sound says so once, not per sound.
        static uint64_t warnedEpoch = 0;
        // The static is shared by all sources, so the first one to play without a module warns for
        // the others until the epoch changes.
        if (Engine::HasCurrent() && warnedEpoch != Engine::Current().epoch()) {
            warnedEpoch = Engine::Current().epoch();
            Log::Warning("Audio source on '{}': the engine has no audio module; sounds are not played.",
                         gameObject().name());
        }
        return nullptr;
    }
    return &module_->backend();
}

float AudioSource::VoiceVolume(float scale) const {
    // The clamp comes after the product, so a scale above 1 can lift a quiet source but not past
    // full: volume 0.5 with scale 3 gives 1.
    return mute_ ? 0.0f : ClampVolume(volume_ * scale);
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (!module_) return;  // nothing has played yet
    AudioBackend& b = module_->backend();
    b.SetVolume(voice_, VoiceVolume(1.0f));
    // Each one-shot is worked out again from its own stored scale; the main voice's volume would
    // lose their balance.
    for (const OneShot& s : oneShots_) b.SetVolume(s.voice, VoiceVolume(s.scale));
}

void AudioSource::SetPitch(float pitch) {
    // NaN fails the comparison and becomes kMinPitch. The floor above zero keeps a voice moving
    // forward, so it can reach its end.
    pitch_ = pitch >= kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
    if (!module_) return;
    AudioBackend& b = module_->backend();
    b.SetPitch(voice_, pitch_);
    for (const OneShot& s : oneShots_) b.SetPitch(s.voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (module_) module_->backend().SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again. VoiceVolume reads mute_, so that must be set first, and
    // volume_ survives for unmuting.
    SetVolume(volume_);
}

void AudioSource::Play() {
    // An explicit Play replaces the pending auto-play; otherwise the next Update would restart the
    // clip.
    autoPlayPending_ = false;
    AudioBackend* b = Backend();
    if (!b) return;
    b->Stop(voice_);
    // Cleared before the clip check, so a Play without a clip leaves no stale id behind.
    voice_ = 0;
    // paused_ covers the whole source, so the one-shots resume here too. They would stay frozen
    // otherwise, since UnPause returns early once paused_ is false.
    if (paused_) {
        paused_ = false;
        for (const OneShot& s : oneShots_) b->SetPaused(s.voice, false);
    }
    if (!clip) {
        Log::Warning("Audio source on '{}': Play without a clip.", gameObject().name());
        return;
    }
    voice_ = b->Play(clip, {VoiceVolume(1.0f), pitch_, loop_});
}

void AudioSource::Stop() {
    autoPlayPending_ = false;
    paused_ = false;
    if (!module_) return;
    AudioBackend& b = module_->backend();
    b.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) b.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    // Pausing before the first Update cancels the auto-play, and UnPause does not bring it back.
    autoPlayPending_ = false;
    if (!module_ || paused_) return;
    paused_ = true;
    AudioBackend& b = module_->backend();
    b.SetPaused(voice_, true);
    for (const OneShot& s : oneShots_) b.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!module_ || !paused_) return;
    paused_ = false;
    AudioBackend& b = module_->backend();
    b.SetPaused(voice_, false);
    for (const OneShot& s : oneShots_) b.SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("Audio source on '{}': PlayOneShot without a clip.", gameObject().name());
        return;
    }
    AudioBackend* b = Backend();
    if (!b) return;
    // Dropping ended voices first keeps the list from growing when many one-shots start between
    // Updates.
    PruneOneShots(*b);
    const float scale = volumeScale >= 0.0f ? volumeScale : 0.0f;
    const VoiceId voice = b->Play(std::move(oneShot), {VoiceVolume(scale), pitch_, false});
    if (voice == 0) return;
    // The backend starts voices running, so a one-shot begun while the source is paused is held
    // until UnPause or Play.
    if (paused_) b->SetPaused(voice, true);
    oneShots_.push_back({voice, scale});
}

void AudioSource::PruneOneShots(AudioBackend& backend) {
    std::erase_if(oneShots_, [&backend](const OneShot& s) { return !backend.IsPlaying(s.voice); });
}

bool AudioSource::isPlaying() const {
    // The backend still counts a paused voice as playing, hence the separate check of paused_.
    return module_ && voice_ != 0 && !paused_ && module_->backend().IsPlaying(voice_);
}

float AudioSource::time() const {
    return module_ && voice_ != 0 ? module_->backend().Position(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!module_ || voice_ == 0 || !clip) return;
    module_->backend().Seek(voice_, Mathf::Clamp(seconds, 0.0f, clip->length()));
}

int AudioSource::oneShotCount() const {
    if (!module_) return 0;
    const AudioBackend& b = module_->backend();
    // Asks the backend for each voice, because ones that ended since the last prune are still in
    // the list.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&b](const OneShot& s) { return b.IsPlaying(s.voice); }));
}

void AudioSource::OnEnable() {
    // clip and playOnAwake are read in Update, so values set between enabling and that first
    // Update still count.
    autoPlayPending_ = true;
    oneShots_.reserve(4);  // a few overlapping one-shots without allocating mid-game
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (autoPlayPending_) {
        // Cleared even when nothing starts, so a clip assigned later does not begin by itself.
        autoPlayPending_ = false;
        if (playOnAwake && clip) Play();
    }
    if (module_ && !oneShots_.empty()) PruneOneShots(module_->backend());
}

}  // namespace engine

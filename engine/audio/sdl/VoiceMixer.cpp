/*
 * Keeps a fixed table of voices and sums the sounding ones into the caller's buffer. Play fills a
 * slot and returns its id; the control calls look that id up through Find under the mutex and
 * change the slot, and the next Mix picks the change up. When MixVoice runs past the end of a clip
 * it only sets the ended flag, which hides the voice from Find. The slot is then emptied by Retire
 * or taken over by Play, and both let the clip go after unlocking, so a costly release does not
 * hold up Mix.
 */
#include "engine/audio/sdl/VoiceMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Keeps the step in MixVoice above zero, so a voice that is being mixed moves on toward its end.
constexpr float kMinPitch = 0.01f;

// NaN counts as silence.
float SafeVolume(float v) {
    return v >= 0.0f ? std::min(v, 1.0f) : 0.0f;
}

// Zero, negative and NaN pitches fail the first test and infinity the second; all of them become
// kMinPitch.
float SafePitch(float pitch) {
    if (pitch >= kMinPitch && std::isfinite(pitch)) return pitch;
    Log::Warning("Audio voice: pitch {} is not above 0; using {}.", pitch, kMinPitch);
    return kMinPitch;
}

}  // namespace

VoiceMixer::VoiceMixer(int outputRate, int capacity) : outputRate_(outputRate) {
    assert(outputRate > 0 && capacity > 0);
    voices_.resize(static_cast<size_t>(capacity));
    // A Retire call takes at most one clip per voice, so this room spares it an allocation while
    // it holds the lock.
    retired_.reserve(static_cast<size_t>(capacity));
}

int VoiceMixer::outputRate() const {
    std::lock_guard lock(mutex_);
    return outputRate_;
}

void VoiceMixer::SetOutputRate(int outputRate) {
    assert(outputRate > 0);
    std::lock_guard lock(mutex_);
    outputRate_ = outputRate;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const VoiceMixer&>(*this).Find(voice));
}

// The caller must hold mutex_ for as long as it uses the pointer, since the slot can be emptied or
// reused after that. An ended voice counts as not found, so late calls on it change nothing.
const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const {
    // Free slots have id 0 too; without this test 0 would match one, and Seek or Position would go
    // through its null clip.
    if (voice == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == voice) return v.ended ? nullptr : &v;
    return nullptr;
}

VoiceId VoiceMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    const float volume = SafeVolume(settings.volume);
    const float pitch = SafePitch(settings.pitch);
    std::shared_ptr<const AudioClip> released;  // an ended voice's clip, let go after unlocking
    VoiceId id = 0;
    {
        std::lock_guard lock(mutex_);
        auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
        // With no free slot, a voice that ended but is not yet retired gives up its place; its old
        // id then matches nothing.
        if (slot == voices_.end())
            slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended; });
        if (slot != voices_.end()) {
            released = std::move(slot->clip);
            id = nextId_++;
            *slot = Voice{id, std::move(clip), volume, pitch, settings.loop, false, false, 0.0};
        }
    }
    // The clip is moved from only when a slot was found, so its name can still be read here.
    if (id == 0)
        Log::Warning("Audio: all {} voices are sounding; '{}' is not played.", voices_.size(), clip->name());
    return id;
}

void VoiceMixer::Stop(VoiceId voice) {
    std::shared_ptr<const AudioClip> released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        released = std::move(v->clip);
        *v = Voice{};
    }
    // `released` goes after the lock: declared first, destroyed last.
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
    volume = SafeVolume(volume);
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = volume;
}

void VoiceMixer::SetPitch(VoiceId voice, float pitch) {
    pitch = SafePitch(pitch);
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void VoiceMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void VoiceMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->paused = paused;
}

void VoiceMixer::Seek(VoiceId voice, float seconds) {
    const double s = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;  // NaN too
    std::lock_guard lock(mutex_);
    // A position past the end is accepted; the next mix of the voice wraps or ends it. 1.5 seconds
    // into a 22050 Hz clip is frame 33075.
    if (Voice* v = Find(voice)) v->frame = s * v->clip->sampleRate();
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

float VoiceMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->frame / v->clip->sampleRate()) : 0.0f;
}

void VoiceMixer::SetMasterVolume(float volume) {
    volume = SafeVolume(volume);
    std::lock_guard lock(mutex_);
    masterVolume_ = volume;
}

int VoiceMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<ptrdiff_t>(frames), 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_)
            if (v.id != 0 && !v.ended && !v.paused) MixVoice(v, out, frames);
    }
    // Clamped once, after the sum: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after each voice
    // would give 0.4 and depend on slot order.
    for (float* s = out; s != out + 2 * static_cast<ptrdiff_t>(frames); ++s) *s = std::clamp(*s, -1.0f, 1.0f);
}

namespace {

// Wraps a looping voice and marks a finished one; false once the voice has ended.
bool Settle(double& frame, bool loop, int frames, bool& ended) {
    if (frame < frames) return true;
    if (loop && frames > 0) {
        frame = std::fmod(frame, static_cast<double>(frames));
        return true;
    }
    ended = true;
    return false;
}

}  // namespace

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int n = clip.frames();
    const float* s = clip.samples().data();
    // Source frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output advances 1.0
    // each time.
    const double step = static_cast<double>(clip.sampleRate()) / outputRate_ * v.pitch;
    const float gain = v.volume * masterVolume_;
    const bool stereo = clip.channels() == 2;

    // Needed before the first read, because Seek may have moved past the end or the clip may be
    // empty.
    if (!Settle(v.frame, v.loop, n, v.ended)) return;
    for (int i = 0; i < frames; ++i) {
        const int i0 = static_cast<int>(v.frame);
        // Between the last frame and the end a looping voice blends toward its start;
        // one that ends holds its last sample.
        const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        // At frame 10.25 this is 0.25, so the result is three quarters of sample 10 and one
        // quarter of sample 11.
        const float t = static_cast<float>(v.frame - i0);
        if (stereo) {
            const float l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * t;
            const float r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * t;
            out[2 * i] += l * gain;
            out[2 * i + 1] += r * gain;
        } else {
            const float m = (s[i0] + (s[i1] - s[i0]) * t) * gain;
            out[2 * i] += m;
            out[2 * i + 1] += m;
        }
        v.frame += step;
        if (!Settle(v.frame, v.loop, n, v.ended)) return;
    }
}

void VoiceMixer::Retire() {
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (v.id == 0 || !v.ended) continue;
            retired_.push_back(std::move(v.clip));
            v = Voice{};
        }
    }
    retired_.clear();  // frees clips that no one else holds, outside the lock
}

}  // namespace engine

/*
 * Keeps voices in start order and moves their positions by elapsed time alone. A voice counts as
 * playing for as long as it is in the list: Stop erases it and Update drops it at its end. Calls
 * with an id that is no longer there do nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // 0 means no voice, as ids start at 1; a refused clip is not counted as a play.
    if (!clip) return 0;
    ++plays_;
    Voice& v = voices_.emplace_back();
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.settings = settings;
    return v.id;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    // Casting const away is sound here because this overload is only called on a non-const object.
    return const_cast<Voice*>(static_cast<const NullAudioBackend&>(*this).Find(voice));
}

void NullAudioBackend::Stop(VoiceId voice) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id != voice) continue;
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));  // keeps start order for tests
        return;
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->settings.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->settings.pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->settings.loop = loop;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void NullAudioBackend::Seek(VoiceId voice, float seconds) {
    // fmax also turns NaN into 0. There is no upper limit: a position past the end is wrapped or
    // ended by the next Update.
    if (Voice* v = Find(voice)) v->position = std::fmax(seconds, 0.0f);
}

float NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0f;
}

void NullAudioBackend::Update(float dt) {
    size_t kept = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        const float length = v.clip->length();
        if (!v.paused) v.position += dt * v.settings.pitch;
        bool ended = false;
        if (v.position >= length) {
            // fmod keeps the overshoot, so loops stay in time: in a 2 s clip, 2.2 becomes 0.2. A
            // clip of zero length ends even when looping, as fmod by zero gives NaN.
            if (v.settings.loop && length > 0.0f)
                v.position = std::fmod(v.position, length);
            else
                ended = true;
        }
        if (ended) continue;
        // Survivors move down over the dropped voices, which keeps start order in one pass; the
        // check avoids moving a voice onto itself.
        if (kept != i) voices_[kept] = std::move(v);
        ++kept;
    }
    voices_.resize(kept);
}

}  // namespace engine

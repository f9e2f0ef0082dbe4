/*
 * Repairs the sample rate, channel count and buffer as a clip is made, so that frames() and
 * length() can divide without meeting a zero.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) {
        Log::Error("Audio clip '{}': sample rate {} is not above 0; using 44100.", name_, sampleRate_);
        sampleRate_ = 44100;
    }
    if (channels_ < 1 || channels_ > 2) {
        Log::Error("Audio clip '{}': {} channels; only mono and stereo play, using mono.", name_, channels_);
        channels_ = 1;
    }
    // Comes after the channel count is settled, as the remainder depends on it: 7 stereo samples
    // shrink to 6, which is 3 frames.
    if (samples_.size() % static_cast<size_t>(channels_) != 0) {
        Log::Warning(
            "Audio clip '{}': {} samples are not whole frames of {} channels; the last one is dropped.",
            name_, samples_.size(), channels_);
        samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    }
}

}  // namespace engine

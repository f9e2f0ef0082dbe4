#pragma once
// A sound in memory: interleaved PCM float samples (-1..1) at a sample rate,
// mono or stereo. Shared through std::shared_ptr<AudioClip>; immutable once
// made, so a backend may read it from its mixing thread. ClipSynth makes clips
// from tones when there is no sound file.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A bad rate or channel count is logged and replaced (44100 Hz, mono); a
    // trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine

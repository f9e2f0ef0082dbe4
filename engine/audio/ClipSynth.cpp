/*
 * Renders waveforms into a sample buffer and wraps it in a clip. Tone, Sweep and Chord differ only
 * in the voices and the pitch function they pass to Render, which calls that function for every
 * voice and frame. Render sums one Oscillator per voice, then scales the sum by the volume and by
 * Gain's envelope.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

int FrameCount(const std::string& name, float seconds, int sampleRate) {
    // Written as a negation so that NaN is caught here too.
    if (!(seconds > 0.0f)) {
        Log::Warning("Synthesized clip '{}': {} seconds is not above 0; it gets one sample.", name, seconds);
        return 1;
    }
    // 0.1 s at 44100 Hz gives 4410 frames; 0.00001 s rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)));
}

// One oscillator, advanced by phase so gliding pitch stays continuous.
class Oscillator {
public:
    Oscillator(Waveform waveform, uint64_t noiseSeed) : waveform_(waveform), noise_(noiseSeed) {}

    float Next(float frequency, int sampleRate) {
        const float p = phase_;
        // Phase counts cycles, not radians: 441 Hz at 44100 Hz adds 0.01 per sample, so a cycle
        // takes 100 samples. The output below uses p, the phase before this step, so a clip starts
        // at phase 0.
        phase_ += frequency / static_cast<float>(sampleRate);
        if (phase_ >= 1.0f) {
            // Removes all whole cycles, since a frequency above the sample rate can pass more than
            // one in a step: 2.3 becomes 0.3.
            phase_ -= std::floor(phase_);
            held_ = noise_.Range(-1.0f, 1.0f);
        }
        switch (waveform_) {
            case Waveform::Sine:
                return std::sin(2.0f * Mathf::PI * p);
            case Waveform::Square:
                return p < 0.5f ? 1.0f : -1.0f;
            case Waveform::Saw:
                return 2.0f * p - 1.0f;
            case Waveform::Triangle:
                // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back through 0 at p = 0.75.
                return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            case Waveform::Noise:
                return held_;  // a fresh value every cycle: pitched noise
        }
        return 0.0f;
    }

private:
    Waveform waveform_;
    Random noise_;
    float phase_ = 0.0f;
    float held_ = 0.0f;
};

float Gain(int frame, int frames, int sampleRate, const Envelope& envelope) {
    const float length = static_cast<float>(frames) / static_cast<float>(sampleRate);
    float attack = std::max(envelope.attack, 0.0f);
    float decay = std::max(envelope.decay, 0.0f);
    // Both ramps shrink by one factor, so they keep their ratio and just meet: attack 0.01 and
    // decay 0.03 in a 0.02 s clip become 0.005 and 0.015.
    if (attack + decay > length) {
        const float shrink = length / (attack + decay);
        attack *= shrink;
        decay *= shrink;
    }
    const float t = static_cast<float>(frame) / static_cast<float>(sampleRate);
    float gain = 1.0f;
    if (attack > 0.0f && t < attack) gain = t / attack;
    // The last frame lies one sample before the end, so its gain is small but not zero: 1/2205 for
    // a 0.05 s decay at 44100 Hz.
    const float untilEnd = length - t;
    if (decay > 0.0f && untilEnd < decay) gain = std::min(gain, untilEnd / decay);
    return gain;
}

template <typename FrequencyAt>
std::shared_ptr<AudioClip> Render(std::string name, std::span<const float> voices, float seconds,
                                  const SynthSettings& s, FrequencyAt&& frequencyAt) {
    const int rate = s.sampleRate > 0 ? s.sampleRate : 44100;
    const int frames = FrameCount(name, seconds, rate);
    std::vector<float> samples(static_cast<size_t>(frames), 0.0f);
    const float volume = Mathf::Clamp01(s.volume);
    for (size_t v = 0; v < voices.size(); ++v) {
        // The seed is fixed per voice index, so calls repeat exactly while the noise voices of a
        // chord differ from each other.
        Oscillator osc(s.waveform, 0x5eed + v);
        for (int i = 0; i < frames; ++i) {
            // Progress starts at 0 and stays just below 1, so a sweep comes close to its end pitch
            // without quite reaching it.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            samples[static_cast<size_t>(i)] += osc.Next(frequencyAt(voices[v], t), rate);
        }
    }
    // Dividing by the voice count bounds the sum even when all peaks coincide: three voices at
    // volume 0.6 get 0.2 each. With no voices the guard avoids dividing by zero.
    const float mix = voices.empty() ? 0.0f : volume / static_cast<float>(voices.size());
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] *= mix * Gain(i, frames, rate, s.envelope);
    return std::make_shared<AudioClip>(std::move(name), rate, 1, std::move(samples));
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Tone(std::string name, float frequency, float seconds,
                                           const SynthSettings& settings) {
    const float voices[] = {frequency};
    return Render(std::move(name), voices, seconds, settings, [](float f, float) { return f; });
}

std::shared_ptr<AudioClip> ClipSynth::Sweep(std::string name, float fromHz, float toHz, float seconds,
                                            const SynthSettings& settings) {
    const float voices[] = {fromHz};
    // The only voice carries the start pitch and the lambda supplies the glide: from 400 to 800
    // Hz, halfway through gives 600.
    return Render(std::move(name), voices, seconds, settings,
                  [toHz](float from, float t) { return Mathf::LerpUnclamped(from, toHz, t); });
}

std::shared_ptr<AudioClip> ClipSynth::Chord(std::string name, std::span<const float> frequencies,
                                            float seconds, const SynthSettings& settings) {
    if (frequencies.empty()) Log::Warning("Synthesized chord '{}' has no notes; it is silent.", name);
    return Render(std::move(name), frequencies, seconds, settings, [](float f, float) { return f; });
}

}  // namespace engine

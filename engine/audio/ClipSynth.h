#pragma once
// Makes mono clips from simple waveforms: the game's interface blips, pickups
// and jingles. The same call always gives the same samples (noise included)
// and draws nothing from the engine's random source.

#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Linear fade-in over `attack` and fade-out over the last `decay` seconds;
// both shrink together when they would not fit the clip.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
};

struct SynthSettings {
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    float volume = 0.8f;  // peak amplitude, 0..1
    int sampleRate = 44100;
};

class ClipSynth {
public:
    // round(seconds * sampleRate) frames, at least one.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           const SynthSettings& settings = {});
    // The pitch glides linearly from `fromHz` to `toHz` over the clip.
    static std::shared_ptr<AudioClip> Sweep(std::string name, float fromHz, float toHz, float seconds,
                                            const SynthSettings& settings = {});
    // The tones sounding together, mixed to the same peak as one tone.
    static std::shared_ptr<AudioClip> Chord(std::string name, std::span<const float> frequencies,
                                            float seconds, const SynthSettings& settings = {});
};

}  // namespace engine

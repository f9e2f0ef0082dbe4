/*
 * Checks the clips that ClipSynth makes from a frequency, a length and settings, and how AudioClip
 * corrects bad arguments. The samples are inspected directly, without playback. The TestWorld
 * collects the log, which shows whether an input was accepted quietly or corrected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Largest absolute sample, so negative half-waves count too; 0 for a clip without samples.
float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

class AudioClipTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(AudioClipTest, SynthesizedClipsLastAsAsked) {
    const float triad[] = {261.63f, 329.63f, 392.0f};
    SynthSettings lowRate;
    lowRate.sampleRate = 22050;
    lowRate.waveform = Waveform::Square;
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AudioClip>()> make;
        int frames;
        int sampleRate;
    };
    // Frames are seconds times sample rate: 0.25 x 44100 and 0.5 x 22050 both give 11025. The last
    // case asks for a hair over one frame and must round to 1, not up to 2.
    const Case cases[] = {
        {"tone", [] { return ClipSynth::Tone("blip", 880.0f, 0.25f); }, 11025, 44100},
        {"sweep", [&] { return ClipSynth::Sweep("jump", 300.0f, 900.0f, 0.5f, lowRate); }, 11025, 22050},
        {"chord", [&] { return ClipSynth::Chord("win", triad, 1.0f); }, 44100, 44100},
        {"rounded to a frame", [] { return ClipSynth::Tone("tick", 1000.0f, 1.00001f / 44100.0f); }, 1,
         44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = c.make();
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), c.sampleRate);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.sampleRate));
    }
    EXPECT_EQ(world.logs().Records().size(), 0u);
}

TEST_F(AudioClipTest, SynthesisIsRepeatableAndStaysWithinItsVolume) {
    SynthSettings noise;
    noise.waveform = Waveform::Noise;
    noise.volume = 0.5f;
    const auto a = ClipSynth::Tone("crash", 2000.0f, 0.2f, noise);
    const auto b = ClipSynth::Tone("crash", 2000.0f, 0.2f, noise);
    // Equal sample for sample, so noise cannot depend on random state that moves on between calls.
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_LE(Peak(*a), 0.5f);
    // The lower bound keeps a nearly silent clip from passing.
    EXPECT_GT(Peak(*a), 0.25f);

    const float chord[] = {440.0f, 550.0f, 660.0f, 880.0f};
    // Four notes together must stay within the limit that the default settings allow; adding them
    // at full volume would exceed it.
    EXPECT_LE(Peak(*ClipSynth::Chord("full", chord, 0.3f)), 0.8f + 1e-6f);

    // The envelope fades in from and out to silence: no clicks at the ends.
    const auto tone = ClipSynth::Tone("coin", 1200.0f, 0.1f, {Waveform::Square, {0.01f, 0.03f}, 1.0f, 44100});
    EXPECT_NEAR(tone->samples().front(), 0.0f, 1e-3f);
    EXPECT_NEAR(tone->samples().back(), 0.0f, 0.02f);
    EXPECT_NEAR(Peak(*tone), 1.0f, 1e-3f);
}

TEST_F(AudioClipTest, BadInputIsLoggedAndReplaced) {
    // A length of zero still gives one frame, with a warning, so the clip is never empty.
    EXPECT_EQ(ClipSynth::Tone("none", 440.0f, 0.0f)->frames(), 1);
    EXPECT_EQ(world.logs().Count(LogLevel::Warning), 1);

    AudioClip clip("odd", 0, 3, std::vector<float>(10, 0.0f));
    EXPECT_EQ(clip.sampleRate(), 44100);
    EXPECT_EQ(clip.channels(), 1);
    // One error for the sample rate of 0 and one for the 3 channels; each is replaced separately.
    EXPECT_EQ(world.Errors(), 2);

    AudioClip stereo("stereo", 48000, 2, std::vector<float>(9, 0.0f));
    // Nine samples make four stereo frames; the odd one left over is not counted.
    EXPECT_EQ(stereo.frames(), 4);
}

}  // namespace

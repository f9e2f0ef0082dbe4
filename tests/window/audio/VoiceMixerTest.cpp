/*
 * Drives a software mixer by hand: a test starts voices on clips it builds itself, asks for a
 * number of frames and compares the samples that come back. With no device attached, a voice moves
 * on just by the frames pulled through Mix, so positions can be checked to the frame. Output is
 * interleaved stereo, which is why the left channel sits at even indexes. The last test shows the
 * end of a voice in two steps: mixing ends it, and Retire later drops it and its clip.
 */
#include "engine/audio/sdl/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace {

using engine::AudioClip;
using engine::VoiceMixer;
using engine::VoiceSettings;

constexpr int kRate = 44100;

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = kRate, int channels = 1) {
    return std::make_shared<AudioClip>("test", rate, channels, std::move(samples));
}

// The default value is not zero, which SoundingFrames relies on: it tells a playing voice from
// silence by its non-zero samples.
std::shared_ptr<const AudioClip> Constant(int frames, float value = 0.5f, int rate = kRate) {
    return Clip(std::vector<float>(static_cast<size_t>(frames), value), rate);
}

// 0, 1, 2, ... scaled small, so every frame tells where the voice is.
std::shared_ptr<const AudioClip> Ramp(int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) s.push_back(static_cast<float>(i) * 0.001f);
    return Clip(std::move(s));
}

// Stereo frames, interleaved.
std::vector<float> Mix(VoiceMixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);  // Mix must overwrite
    mixer.Mix(out.data(), frames);
    return out;
}

// Looks at the left sample of each frame. A clip that passes through zero would be undercounted.
int SoundingFrames(const std::vector<float>& out) {
    int n = 0;
    for (size_t i = 0; i < out.size(); i += 2) n += out[i] != 0.0f;
    return n;
}

TEST(VoiceMixer, MonoVoiceComesOutOnBothChannelsAtItsVolumeTimesTheMaster) {
    struct Case {
        float volume, master, expected;
    };
    // The clip's samples are 0.5, so the last case gives 0.5 x 0.5 x 0.2 = 0.05.
    for (const Case c :
         {Case{1.0f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.25f}, {1.0f, 0.5f, 0.25f}, {0.5f, 0.2f, 0.05f}}) {
        VoiceMixer mixer(kRate);
        mixer.SetMasterVolume(c.master);
        mixer.Play(Constant(100), {.volume = c.volume});
        const std::vector<float> out = Mix(mixer, 4);
        for (float s : out) EXPECT_FLOAT_EQ(s, c.expected) << c.volume << " x " << c.master;
    }
}

TEST(VoiceMixer, StereoVoiceKeepsItsSidesAndVoicesAdd) {
    VoiceMixer mixer(kRate);
    mixer.Play(Clip({0.25f, -0.5f, 0.25f, -0.5f}, kRate, 2), {});
    mixer.Play(Constant(2, 0.125f), {});
    const std::vector<float> out = Mix(mixer, 2);
    // Left is 0.25 + 0.125 and right is -0.5 + 0.125: the mono voice goes to both sides at full
    // strength. These fractions are exact in binary, so plain equality holds.
    EXPECT_EQ(out, (std::vector<float>{0.375f, -0.375f, 0.375f, -0.375f}));
}

TEST(VoiceMixer, VoiceLastsItsClipLengthOverPitchAtTheOutputRate) {
    struct Case {
        int clipRate, clipFrames;
        float pitch;
        int outputFrames;
    };
    // Output frames are clip frames / pitch x output rate / clip rate: 4410 / 2 = 2205 at double
    // pitch, and 2205 x 44100 / 22050 = 4410 for the slower clip.
    for (const Case c : {Case{kRate, 4410, 1.0f, 4410},
                         {kRate, 4410, 2.0f, 2205},
                         {kRate, 4410, 0.5f, 8820},
                         {22050, 2205, 1.0f, 4410}}) {  // 0.1 s whatever the clip's rate
        VoiceMixer mixer(kRate);
        const auto id = mixer.Play(Constant(c.clipFrames, 0.5f, c.clipRate), {.pitch = c.pitch});
        // Stops one frame short, where the voice must still play. The next 10 frames hold its last
        // one and then silence, so a length wrong by one fails.
        std::vector<float> out = Mix(mixer, c.outputFrames - 1);
        EXPECT_TRUE(mixer.IsPlaying(id));
        const std::vector<float> rest = Mix(mixer, 10);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_EQ(SoundingFrames(out), c.outputFrames) << c.clipRate << " Hz, pitch " << c.pitch;
        EXPECT_FALSE(mixer.IsPlaying(id));
        EXPECT_EQ(mixer.Position(id), 0.0f);
    }
}

TEST(VoiceMixer, ResamplingInterpolatesBetweenSamples) {
    VoiceMixer mixer(kRate);
    mixer.Play(Clip({0.0f, 0.4f, 0.8f}, 22050), {});
    const std::vector<float> out = Mix(mixer, 7);
    // At half the output rate the voice moves 0.5 sample per frame. Position 0.5 mixes 0.0 and 0.4
    // into 0.2; position 2.5 has no sample after it, so 0.8 stays.
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0.0f};  // holds the last sample, then ends
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << i;
}

TEST(VoiceMixer, LoopWrapsToTheStart) {
    VoiceMixer mixer(kRate);
    const auto id = mixer.Play(Clip({0.1f, 0.2f, 0.3f}), {.loop = true});
    const std::vector<float> out = Mix(mixer, 7);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    EXPECT_TRUE(mixer.IsPlaying(id));
    // 7 frames over a clip of 3 leave the voice at 7 mod 3 = 1: the position lies within the clip
    // and is not the total time played.
    EXPECT_FLOAT_EQ(mixer.Position(id), 1.0f / kRate);
}

TEST(VoiceMixer, PauseHoldsThePositionAndSeekMovesIt) {
    VoiceMixer mixer(kRate);
    const auto id = mixer.Play(Ramp(1000), {});
    Mix(mixer, 10);
    mixer.SetPaused(id, true);
    EXPECT_EQ(SoundingFrames(Mix(mixer, 20)), 0);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_FLOAT_EQ(mixer.Position(id), 10.0f / kRate);

    mixer.SetPaused(id, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.010f);  // sample 10

    mixer.Seek(id, 500.0f / kRate);
    EXPECT_NEAR(mixer.Position(id), 500.0f / kRate, 1e-7f);
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.500f, 1e-5f);

    mixer.Seek(id, 1.0f);  // past the end of a voice that does not loop
    Mix(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(VoiceMixer, IdsAreNeverReusedAndUnknownOnesAreIgnored) {
    VoiceMixer mixer(kRate, 1);
    const auto first = mixer.Play(Constant(100), {});
    mixer.Stop(first);
    // The mixer has room for one voice, so this succeeds because Stop frees the place at once,
    // with no Retire.
    const auto second = mixer.Play(Constant(100), {});
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);

    for (const engine::VoiceId unknown : {engine::VoiceId{0}, first, second + 1}) {
        mixer.Stop(unknown);
        mixer.SetVolume(unknown, 0.0f);
        mixer.SetPaused(unknown, true);
        mixer.Seek(unknown, 0.001f);
        EXPECT_FALSE(mixer.IsPlaying(unknown));
        EXPECT_EQ(mixer.Position(unknown), 0.0f);
    }
    EXPECT_TRUE(mixer.IsPlaying(second));
    // Had a call above reached the live voice, it would be silent, or 44 frames further on after
    // the seek of 0.001 s.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
    EXPECT_FLOAT_EQ(mixer.Position(second), 1.0f / kRate);
}

TEST(VoiceMixer, RefusesVoicesBeyondItsCapacityAndRetireFreesEndedOnes) {
    engine::LogCapture logs;
    VoiceMixer mixer(kRate, 1);
    const auto clip = Constant(2);
    EXPECT_NE(mixer.Play(clip, {}), 0u);
    EXPECT_EQ(mixer.Play(clip, {}), 0u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "voices"), 1);

    Mix(mixer, 4);
    EXPECT_EQ(mixer.voiceCount(), 1);  // ended, but its clip is let go on the main thread
    mixer.Retire();
    EXPECT_EQ(mixer.voiceCount(), 0);
    // The local pointer is the last owner left, so Retire has dropped the mixer's share of the
    // clip.
    EXPECT_EQ(clip.use_count(), 1);
}

}  // namespace

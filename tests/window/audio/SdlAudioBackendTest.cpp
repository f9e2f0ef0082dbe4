#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/ClipSynth.h"
#include "engine/log/Log.h"

namespace {

using engine::SdlAudioBackend;

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that consumes samples, no sound card needed
        if (!backend.Open()) GTEST_SKIP() << "SDL's dummy audio device could not be opened";
    }

    engine::LogCapture logs;
    SdlAudioBackend backend;
};

TEST_F(SdlAudioBackendTest, PlaysStopsAndIgnoresUnknownIds) {
    const auto clip = engine::ClipSynth::Tone("beep", 440.0f, 0.5f);
    const auto first = backend.Play(clip, {.loop = true});
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(backend.IsPlaying(first));
    backend.Stop(first);
    EXPECT_FALSE(backend.IsPlaying(first));

    const auto second = backend.Play(clip, {});
    EXPECT_NE(second, first);
    for (const engine::VoiceId unknown : {engine::VoiceId{0}, first, second + 7}) {
        backend.Stop(unknown);
        backend.SetPitch(unknown, 2.0f);
        backend.Seek(unknown, 0.1f);
        EXPECT_FALSE(backend.IsPlaying(unknown));
        EXPECT_EQ(backend.Position(unknown), 0.0f);
    }
    EXPECT_TRUE(backend.IsPlaying(second));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

// The device, not the test, drives the mixer: a short voice runs to its end.
TEST_F(SdlAudioBackendTest, TheDevicePullsAVoiceToItsEnd) {
    const auto id = backend.Play(engine::ClipSynth::Tone("tick", 880.0f, 0.02f), {});
    for (int i = 0; i < 1000 && backend.IsPlaying(id); ++i) {
        SDL_Delay(5);
        backend.Update(0.005f);
    }
    EXPECT_FALSE(backend.IsPlaying(id));
}

TEST(SdlAudioBackend, WithoutADeviceOpenFailsWithOneWarning) {
    engine::LogCapture logs;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.Open());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(backend.Play(engine::ClipSynth::Tone("beep", 440.0f, 0.1f), {}), 0u);
}

}  // namespace

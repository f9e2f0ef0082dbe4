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
        ASSERT_TRUE(backend.Open());
        backend.WaitForDevice();
        backend.Update(0.0f);
        if (!backend.isOpen()) GTEST_SKIP() << "SDL's dummy audio device could not be opened";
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

// The device opens on a thread of its own. Without one the game sees what it would have seen with
// one: voices play and end on their clocks. The missing device is one warning, from the main thread.
TEST(SdlAudioBackend, WithoutADeviceVoicesKeepTheirClocksAndOneWarningSaysSo) {
    engine::LogCapture logs;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend backend;
    EXPECT_TRUE(backend.Open());  // opening, not open
    const auto early = backend.Play(engine::ClipSynth::Tone("beep", 440.0f, 0.1f), {});
    ASSERT_NE(early, 0u);
    backend.WaitForDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);  // not from the opener's thread

    backend.Update(0.05f);
    EXPECT_FALSE(backend.isOpen());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(backend.IsPlaying(early));
    EXPECT_NEAR(backend.Position(early), 0.05f, 0.002f);
    const auto late = backend.Play(engine::ClipSynth::Tone("boop", 220.0f, 0.2f), {});
    ASSERT_NE(late, 0u);
    backend.Update(0.06f);
    EXPECT_FALSE(backend.IsPlaying(early));  // 0.11 s into a 0.1 s clip
    EXPECT_TRUE(backend.IsPlaying(late));
    backend.Update(0.2f);
    EXPECT_FALSE(backend.IsPlaying(late));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

// A sound asked for while the device is still opening is not lost: the device plays it on.
TEST(SdlAudioBackend, AVoiceStartedBeforeTheDeviceOpenedIsPlayedByIt) {
    engine::LogCapture logs;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.Open());
    const auto id = backend.Play(engine::ClipSynth::Tone("tick", 880.0f, 0.05f), {});
    ASSERT_NE(id, 0u);
    backend.WaitForDevice();
    backend.Update(0.0f);
    if (!backend.isOpen()) GTEST_SKIP() << "SDL's dummy audio device could not be opened";
    EXPECT_TRUE(backend.IsPlaying(id));
    for (int i = 0; i < 1000 && backend.IsPlaying(id); ++i) {
        SDL_Delay(5);
        backend.Update(0.0f);  // no clock of its own now: only the device moves it
    }
    EXPECT_FALSE(backend.IsPlaying(id));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

}  // namespace

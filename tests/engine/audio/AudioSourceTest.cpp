/*
 * Plays clips through AudioSource on a NullAudioBackend, whose list of voices shows what would be
 * heard and how loudly. The fixture adds an audio module with that backend to the world; a test
 * then starts sounds and runs the world forward so that they can end. The last test leaves the
 * module out. Times are chosen against the two fixture clips, music of 0.5 s and a blip of 0.1 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the backend is moved into the module, which owns it from then on. The
        // pointer is good only while the module lives.
        null = backend.get();
        world.engine().AddModule(std::make_unique<AudioModule>(world.engine(), std::move(backend)));
    }

    // playOnAwake is turned off so that a sound starts only when the test asks for it.
    AudioSource& Source(const char* name) {
        AudioSource& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }

    testsupport::TestWorld world;
    NullAudioBackend* null = nullptr;
    std::shared_ptr<AudioClip> music = ClipSynth::Tone("music", 220.0f, 0.5f);
    std::shared_ptr<AudioClip> blip = ClipSynth::Tone("blip", 880.0f, 0.1f);
};

TEST_F(AudioSourceTest, OneShotsOverlapTheLoopingMusic) {
    AudioSource& source = Source("Music");
    source.clip = music;
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(blip);
    source.PlayOneShot(blip, 0.5f);
    EXPECT_EQ(null->voices().size(), 3u);
    EXPECT_EQ(source.oneShotCount(), 2);
    // Voices are listed in the order they were started: the music, the first blip, then this one
    // at half volume.
    EXPECT_FLOAT_EQ(null->voices()[2].settings.volume, 0.5f);

    // Longer than the blip, so both one-shots have ended while the music goes on.
    world.RunFor(0.2f);
    EXPECT_EQ(source.oneShotCount(), 0);
    EXPECT_TRUE(source.isPlaying());
    world.RunFor(1.0f);  // twice the music's length: it loops
    EXPECT_TRUE(source.isPlaying());
    // After 1.2 s a looping source reports its place within the clip, not the total time played.
    EXPECT_LT(source.time(), music->length());

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(null->voices().empty());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthOverPitch) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        AudioSource& source = Source("Jingle");
        source.clip = music;
        source.SetPitch(pitch);
        source.Play();
        // Pitch changes speed: the 0.5 s clip lasts 0.25 s at pitch 2 and 1 s at pitch 0.5. The
        // checks fall 0.05 s before and after that moment.
        const float heard = music->length() / pitch;
        world.RunFor(heard - 0.05f);
        EXPECT_TRUE(source.isPlaying());
        world.RunFor(0.1f);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(null->voices().empty());
    }
}

TEST_F(AudioSourceTest, SoundRunsOnRealTime) {
    Time::SetTimeScale(0.0f);  // the game's pause
    AudioSource& source = Source("Menu");
    source.PlayOneShot(blip);
    // With the time scale at 0 scaled time would stand still, so the 0.1 s blip can only end on
    // real time.
    world.RunFor(0.15f);
    EXPECT_EQ(source.oneShotCount(), 0);
}

TEST_F(AudioSourceTest, VolumesAreClampedToTheUnitRange) {
    AudioSource& source = Source("Sfx");
    source.clip = music;
    source.Play();
    struct Case {
        float set;
        float expected;
    };
    // NaN has to come out as 0. The last case leaves both volumes at 1, which the one-shot check
    // after the loop relies on.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        source.SetVolume(c.set);
        EXPECT_EQ(source.volume(), c.expected);
        // The listener still holds the previous case's volume here. In the third case that is 0
        // while the voice is expected at 1, so the master volume is not multiplied into the
        // voices.
        EXPECT_EQ(null->voices()[0].settings.volume, c.expected);
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.expected);
        EXPECT_EQ(null->masterVolume(), c.expected);
    }
    // A one-shot's scale cannot push it past full volume.
    source.PlayOneShot(blip, 3.0f);
    EXPECT_EQ(null->voices()[1].settings.volume, 1.0f);
    // Mute silences without stopping.
    source.SetMute(true);
    EXPECT_TRUE(source.isPlaying());
    // The voices remain in the list at volume 0 and keep their place.
    EXPECT_EQ(null->voices()[0].settings.volume, 0.0f);
    EXPECT_EQ(null->voices()[1].settings.volume, 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlace) {
    AudioSource& source = Source("Music");
    source.clip = music;
    source.Play();
    world.RunFor(0.2f);
    source.Pause();
    // The place must still be exactly this after a second of pause.
    const float at = source.time();
    world.RunFor(1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), at);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // 0.2 s before the pause plus 0.35 s now passes the 0.5 s length. Starting over would leave it
    // playing.
    world.RunFor(0.35f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenDeactivated) {
    AudioSource& source = GameObject::Create("Ambience").AddComponent<AudioSource>();
    source.clip = music;  // set after adding: it starts on the next frame, with this clip
    source.SetLoop(true);
    world.Frames(1);
    EXPECT_TRUE(source.isPlaying());
    source.PlayOneShot(blip);
    // Deactivating ends the one-shot as well as the loop, so no voice is left behind.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(null->voices().empty());
    // Activating again counts as a new awake: the music restarts by itself on the next frame,
    // without a call to Play.
    source.gameObject().SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSourceHeadless, WithoutAModuleItStaysSilentAndSaysSoOnce) {
    testsupport::TestWorld world;
    AudioSource& source = GameObject::Create("Sfx").AddComponent<AudioSource>();
    source.clip = ClipSynth::Tone("blip", 880.0f, 0.1f);
    source.Play();
    source.PlayOneShot(source.clip);
    world.Frames(2);
    EXPECT_FALSE(source.isPlaying());
    // Play, PlayOneShot and the automatic start all lack a module here, yet there is one warning
    // and no error, so a world without audio can still run.
    EXPECT_EQ(world.logs().Count(LogLevel::Warning, "no audio module"), 1);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace

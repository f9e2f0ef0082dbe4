/*
 * Runs particle systems through simulated frames and checks when they emit, play, stop and die
 * out. Playing and emitting are separate states: a system can go on playing with nothing left to
 * emit, or keep its last particles after it was stopped. Other tests cover how calls spread to
 * child systems, how seeds make a run repeatable, and whether particles are held in local or world
 * space.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kLifetime = 0.5f;

// A steady looping emitter that waits to be played.
ParticleSystem& Emitter(const char* name, Transform* parent = nullptr) {
    // Settings made after adding still count, since a system plays on awake at the next frame and
    // not inside AddComponent. With 60 particles a second living 0.5 s each, about 30 are alive
    // once births and deaths balance.
    ParticleSystem& ps = GameObject::Create(name, parent).AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = kLifetime;
    ps.main.duration = 1.0f;
    ps.emission.rateOverTime = 60.0f;
    return ps;
}

std::vector<Vector3> Positions(const ParticleSystem& ps) {
    std::vector<Vector3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(ParticleSystemTest, StopLetsTheAliveParticlesDieOut) {
    ParticleSystem& ps = Emitter("Dust");
    // Frames pass without Play, which shows that playOnAwake = false holds.
    world.Frames(10);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    world.RunFor(1.5f);  // past one cycle: it loops
    EXPECT_TRUE(ps.isEmitting());
    // About rate x lifetime alive once it is steady.
    EXPECT_NEAR(ps.particleCount(), 30, 2);

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    const int alive = ps.particleCount();
    // Five frames are fewer than a lifetime takes, so some particles have died and others are
    // still alive.
    world.Frames(5);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), alive);
    EXPECT_TRUE(ps.IsAlive());
    // A whole lifetime after the last birth nothing can be left.
    world.RunFor(kLifetime);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    world.Frames(10);
    // Unlike the plain Stop above, this removes living particles at once.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionToggleOnlyHoldsBackNewParticles) {
    ParticleSystem& ps = Emitter("Boost trail");
    ps.Play();
    world.RunFor(kLifetime);
    // Switching the module off stops births but not the system, which is why it still reports
    // playing and emitting with no particles left.
    ps.emission.enabled = false;
    // The extra 0.05 s is a margin for particles born just before the switch.
    world.RunFor(kLifetime + 0.05f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    ps.emission.enabled = true;
    world.Frames(10);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ChildrenFollowUnlessToldNot) {
    ParticleSystem& root = Emitter("Explosion");
    ParticleSystem& smoke = Emitter("Smoke", &root.transform());
    // The holder has no particle system of its own, so the calls must pass through a plain object
    // to reach the debris below it.
    GameObject& holder = GameObject::Create("Debris holder", &smoke.transform());
    ParticleSystem& debris = Emitter("Debris", &holder.transform());
    const ParticleSystem* all[] = {&root, &smoke, &debris};

    root.Play();
    for (const ParticleSystem* ps : all) EXPECT_TRUE(ps->isPlaying());
    world.Frames(10);
    for (const ParticleSystem* ps : all) EXPECT_GT(ps->particleCount(), 0);

    root.Pause();
    // A paused system keeps its particles but does not age them, so the count must be the same ten
    // frames later.
    const int frozen = debris.particleCount();
    world.Frames(10);
    EXPECT_TRUE(debris.isPaused());
    EXPECT_EQ(debris.particleCount(), frozen);

    root.Stop();
    for (const ParticleSystem* ps : all) EXPECT_FALSE(ps->isEmitting());
    // Passing false limits the call to the root, so the smoke stays stopped.
    root.Play(false);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_FALSE(smoke.isPlaying());

    // Without an argument Clear reaches the children too, including particles left over from
    // before the stop.
    root.Clear();
    for (const ParticleSystem* ps : all) EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSystem& ps = Emitter("Pickup burst");
    ps.main.loop = false;
    ps.main.duration = 0.2f;
    ps.emission.rateOverTime = 0.0f;
    // Each burst is a time and a count. The first gives 20 at the start; the second asks for 5 at
    // 0.1 s but gets 2, because maxParticles is 22.
    ps.emission.bursts = {{0.0f, 20}, {0.1f, 5}};
    ps.main.maxParticles = 22;
    ps.Play();
    world.Frames(1);
    EXPECT_EQ(ps.particleCount(), 20);
    world.RunFor(0.15f);
    EXPECT_EQ(ps.particleCount(), 22);  // the second burst is capped
    // By now more than 0.25 s have passed and the 0.2 s duration is over, so emission has ended.
    // The system still counts as playing because its particles live for 0.5 s.
    world.RunFor(0.1f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    world.RunFor(kLifetime);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndAgainAfterReactivation) {
    ParticleSystem& ps = GameObject::Create("Coin sparkle").AddComponent<ParticleSystem>();
    ps.main.startLifetime = kLifetime;  // set after adding: it plays on the next frame, with this
    world.Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    world.Frames(30);
    EXPECT_GT(ps.particleCount(), 0);

    // Deactivating the object stops the system and removes its particles at once, with no frame
    // needed.
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    // Reactivation counts as a new awake, so the system starts by itself on the next frame.
    ps.gameObject().SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystemSeed, ASeedReplaysTheSameParticles) {
    testsupport::TestWorld world;
    const auto make = [](uint32_t seed) -> ParticleSystem& {
        ParticleSystem& ps = Emitter("Seeded");
        // The fixed seed is set before Play, so it is in place when emission starts. The speed
        // range gives the seed something to vary.
        ps.useAutoRandomSeed = false;
        ps.randomSeed = seed;
        ps.main.startSpeed = MinMax(1.0f, 4.0f);
        ps.Play();
        return ps;
    };
    ParticleSystem& a = make(7);
    ParticleSystem& b = make(7);
    ParticleSystem& c = make(8);
    // The three systems advance through the same frames, so differences between them come from the
    // seed alone.
    world.Frames(20);
    ASSERT_GT(a.particleCount(), 0);
    EXPECT_EQ(Positions(a), Positions(b));
    EXPECT_NE(Positions(a), Positions(c));
}

TEST(ParticleSystemSeed, AutoSeedsFollowTheEngineSeed) {
    // Each run has a world of its own, gone before the next run starts. The positions are returned
    // as copies because the system does not outlive that world.
    const auto run = [](uint64_t engineSeed) {
        testsupport::TestWorld world(engineSeed);
        ParticleSystem& ps = Emitter("Auto");
        ps.shape.shape = ParticleShape::Sphere;
        ps.main.gravityModifier = 1.0f;
        ps.Play();
        world.Frames(20);
        return Positions(ps);
    };
    EXPECT_EQ(run(3), run(3));
    EXPECT_NE(run(3), run(4));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSystem& local = Emitter("Local");
    ParticleSystem& trail = Emitter("Trail");
    trail.main.simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {&local, &trail}) {
        // With no shape and no speed a particle stays exactly where it was emitted, so any offset
        // comes from the simulation space.
        ps->shape.enabled = false;
        ps->main.startSpeed = 0.0f;
        // Emitting has to come before the move: the particle is born at the origin and only then
        // does the emitter go to x = 5.
        ps->Emit(1);
        ps->transform().SetPosition({5, 0, 0});
    }
    world.Frames(1);
    EXPECT_EQ(local.particles()[0].position, Vec3::zero);  // relative to the emitter, which moved
    EXPECT_EQ(trail.particles()[0].position, Vec3::zero);  // where it was emitted, in the world
    // A particle emitted after the move starts at the new place, while the first stays behind at
    // the origin.
    trail.Emit(1);
    EXPECT_EQ(trail.particles()[1].position, Vector3(5, 0, 0));
}

}  // namespace

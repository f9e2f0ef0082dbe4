// Physics step and queries in a level-sized world: 260 static and 40 kinematic boxes (20 of them traps
// sliding across the road), 30 dynamic bodies, 40 coin triggers and a kinematic runner moving through
// them. Each benchmark reports the median of its samples (median_us) next to the mean, and the step
// reports heap allocations per step once the world has settled (allocs_per_step; should be 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Counts every malloc of the process (Bullet's included) while `counting` is set.
namespace {
// Each benchmark builds its own Level, which settles in its constructor, and then times one
// operation per iteration through Measure. Measure reads the clock around each call and feeds the
// same time to the library's mean and to the median. Step moves the bodies and calls the physics
// module directly, so no engine frame is part of a result. `counting` is set just around the
// measured Step, which keeps building, settling and sample keeping out of the allocation count.
bool counting = false;
// Keeps its value from one benchmark call to the next, so BM_PhysicsStep clears it before
// measuring.
long allocations = 0;
}  // namespace
// glibc's own entry point: the malloc below must forward to it, since calling malloc there would
// recurse without end.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* malloc(size_t size) {
    if (counting) ++allocations;
    return __libc_malloc(size);
}

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 0.02f;
constexpr float kRoadLength = 400.0f;

struct CoinCounter final : Component {
    int coins = 0;
    void OnTriggerEnter(Collider& other) override { coins += other.CompareTag("Coin"); }
};

class Level {
public:
    Level() {
        engine_.AddModule(std::make_unique<PhysicsWorld>());
        physics_ = PhysicsWorld::Current();
        Box({0, -0.5f, kRoadLength / 2}, {12, 1, kRoadLength + 20}, false);
        for (int i = 0; i < 259; ++i) {
            // 390 units shared by 259 boxes puts one about every 1.5 units, from z = 5 to about z
            // = 393.5, on alternating sides of the road.
            float z = 5.0f + i * (kRoadLength - 10.0f) / 259.0f;
            float x = (i % 2 ? -5.5f : 5.5f) + static_cast<float>(i % 3) * 0.3f;
            Box({x, 0.5f + (i % 4), z}, {1, 1 + (i % 3), 1}, false);
        }
        for (int i = 0; i < 40; ++i) {
            GameObject& trap = Box({0, 0.6f, 20.0f + i * 9.0f}, {1.2f, 1.2f, 1.2f}, false);
            trap.AddComponent<Rigidbody>().SetIsKinematic(true);
            // All 40 boxes are kinematic, but just the even ones (0, 2, ... 38) are kept for Step
            // to move.
            if (i % 2 == 0) traps_.push_back(&trap.transform());
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& go = GameObject::Create("Crate");
            go.transform().SetPosition({(i % 5) - 2.0f, 1.0f + (i % 3), 22.0f + i * 12.0f});
            if (i % 2)
                go.AddComponent<BoxCollider>(Vector3(0.6f));
            else
                go.AddComponent<SphereCollider>(0.35f);
            go.AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 40; ++i) {
            GameObject& coin = GameObject::Create("Coin");
            coin.SetTag("Coin");
            coin.transform().SetPosition({(i % 3) - 1.0f, 0.8f, 10.0f + i * 9.5f});
            coin.AddComponent<SphereCollider>(0.4f).SetIsTrigger(true);
        }
        GameObject& runner = GameObject::Create("Runner");
        runner.transform().SetPosition({0, 1.0f, 0});
        runner.AddComponent<CapsuleCollider>(0.4f, 1.6f);
        runner.AddComponent<Rigidbody>().SetIsKinematic(true);
        runner.AddComponent<CoinCounter>();
        runner_ = &runner.transform();
        // 300 steps of 0.02 s at 10 units per second bring the runner to about z = 60, which is
        // where the queries below start from.
        for (int i = 0; i < 300; ++i) Step();  // settle: bodies land, pairs and buffers reach their size
    }

    // One fixed step of the game: the runner and the traps move, then physics.
    void Step() {
        time_ += kDt;
        for (size_t i = 0; i < traps_.size(); ++i) {
            Vector3 p = traps_[i]->position();
            // Computed from the time instead of added to the old x, so a trap cannot drift beyond
            // 3 units from the middle. The index shifts each trap's phase by one radian.
            p.x = 3.0f * std::sin(time_ * 2.0f + static_cast<float>(i));
            traps_[i]->SetPosition(p);
        }
        Vector3 r = runner_->position();
        // The runner advances 0.2 units a step and wraps at 400, so a lap takes about 2,000 steps
        // and the coins, which are not removed, can be met again.
        r.z = std::fmod(r.z + 10.0f * kDt, kRoadLength);
        runner_->SetPosition(r);
        physics_->OnPhysicsStep(kDt);
    }
    Vector3 runnerPosition() const { return runner_->position(); }

private:
    GameObject& Box(const Vector3& position, const Vector3& size, bool trigger) {
        GameObject& go = GameObject::Create("Box");
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        return go;
    }

    // Declared first, so destroyed last; the pointers below do not own what they point to.
    Engine engine_;
    PhysicsWorld* physics_ = nullptr;
    std::vector<Transform*> traps_;
    Transform* runner_ = nullptr;
    float time_ = 0.0f;
};

// Reorders the caller's samples. With an even count it returns the upper of the two middle values:
// for four samples, index 2, the third smallest.
double MedianMicros(std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    auto mid = samples.begin() + samples.size() / 2;
    std::nth_element(samples.begin(), mid, samples.end());
    return *mid;
}

template <typename F>
void Measure(benchmark::State& state, F&& once) {
    std::vector<double> samples;
    // Room for 1,048,576 samples is taken up front, so storing one does not reallocate between
    // measured calls.
    samples.reserve(1 << 20);
    for (auto _ : state) {
        auto start = Clock::now();
        once();
        double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        state.SetIterationTime(us * 1e-6);
        // Once the buffer is full, further times still count in the mean but no longer in the
        // median.
        if (samples.size() < samples.capacity()) samples.push_back(us);
    }
    state.counters["median_us"] = MedianMicros(samples);
}

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    allocations = 0;
    long steps = 0;
    Measure(state, [&] {
        counting = true;
        level.Step();
        counting = false;
        ++steps;
    });
    state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / steps : 0.0;
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycast(benchmark::State& state) {
    Level level;
    // A camera behind and above the runner looking down the road.
    Vector3 eye = level.runnerPosition() + Vector3(0, 6, -8);
    // From about (0, 7, 52) the ray reaches ground height after 14 units of z, near (1.4, 0, 66),
    // unless something stands in the way.
    Ray ray(eye, Vector3(0.1f, -0.5f, 1.0f));
    RaycastHit hit;
    int hits = 0;
    Measure(state, [&] { hits += Physics::Raycast(ray, hit); });
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PhysicsRaycast)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    Level level;
    std::vector<Collider*> found;
    found.reserve(64);
    // About z = 80, among the obstacles; the world is not stepped during the loop, so each query
    // meets the same scene.
    const Vector3 magnet = level.runnerPosition() + Vector3(0, 0, 20);
    size_t total = 0;
    Measure(state, [&] { total += Physics::OverlapSphere(magnet, 5.0f, found); });
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_PhysicsOverlapSphere)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

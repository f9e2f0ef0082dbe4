#pragma once
// The clock of the current engine: scaled, unscaled and fixed time, the time
// scale and the frame count. Inside FixedUpdate, deltaTime is the fixed step.

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start, as fed by the frame loop
    double fixedTime = 0.0;     // scaled time of the last fixed step
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never advances the game by more
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedTime();
    static float timeSinceLevelLoad();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static const Clock& clock();
};

}  // namespace engine

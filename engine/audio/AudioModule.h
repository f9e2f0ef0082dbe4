#pragma once
// Owns the audio backend and advances its voices once per frame (at the end of
// the frame, on unscaled time, so sound goes on while the game is paused by
// time scale). AudioSources find it through the current engine; without one,
// sources stay silent.
//   engine.AddModule(std::make_unique<AudioModule>(engine));  // headless

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

class AudioModule final : public EngineModule {
public:
    // A null backend means a NullAudioBackend; one that cannot open is replaced
    // by a NullAudioBackend too (logged), so the game runs on without sound.
    explicit AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioModule() override;

    // The current engine's module, or null.
    static AudioModule* Current();

    AudioBackend& backend() const { return *backend_; }
    // Scales everything heard; 0..1 (clamped).
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    void OnEndOfFrame() override;

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine

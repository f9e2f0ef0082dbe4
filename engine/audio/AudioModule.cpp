/*
 * Runs one backend for the module's whole life: the constructor settles which, volume changes go
 * straight to it, each frame's end advances it and the destructor closes it.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {

AudioModule::AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    if (backend_ && !backend_->Open()) {
        // The backend has said why, once; a second warning would only repeat it.
        Log::Info("Audio: no device; sounds go to the null backend.");
        backend_.reset();
    }
    // Covers a null argument and a backend dropped above alike, so backend_ is non-null from here
    // on and the other methods use it unchecked.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioModule::~AudioModule() {
    backend_->Close();
}

AudioModule* AudioModule::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<AudioModule>() : nullptr;
}

void AudioModule::SetMasterVolume(float volume) {
    masterVolume_ = volume >= 0.0f ? Mathf::Clamp01(volume) : 0.0f;  // NaN too
    backend_->SetMasterVolume(masterVolume_);
}

void AudioModule::OnEndOfFrame() {
    backend_->Update(engine_.clock().unscaledDeltaTime);
}

}  // namespace engine

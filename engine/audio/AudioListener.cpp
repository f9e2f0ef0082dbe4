/*
 * Passes the volume through to the current AudioModule's master volume; without a module, reading
 * gives 1 and setting does nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"

namespace engine {

float AudioListener::volume() {
    const AudioModule* module = AudioModule::Current();
    return module ? module->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioModule* module = AudioModule::Current()) module->SetMasterVolume(volume);
}

}  // namespace engine

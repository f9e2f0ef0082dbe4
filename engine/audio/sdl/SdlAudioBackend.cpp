#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: short enough for taps to feel immediate
constexpr int kScratchFrames = 1024;

// A machine without a sound card is normal (servers, CI, containers): the one
// warning below says so. SDL's own log lines and ALSA's, which libasound prints
// straight to stderr (eight of them for a missing card), go to the debug level,
// so --verbose still shows them.
void SdlLogToDebug(void*, int, SDL_LogPriority, const char* message) {
    Log::Debug("SDL: {}", message);
}

void AlsaLogToDebug(const char* file, int line, const char* function, int, const char* format, ...) {
    if (Log::MinimumLevel() > LogLevel::Debug) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Debug("ALSA: {}:{} ({}) {}", file ? file : "?", line, function ? function : "?", text);
}

void QuietenDriverLogs() {
    SDL_LogSetOutputFunction(&SdlLogToDebug, nullptr);
    // SDL loads libasound itself; loading it first (it stays loaded) lets us set its error handler.
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(AlsaErrorHandler);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&AlsaLogToDebug);
    }
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(kRate) {
    scratch_.resize(2 * kScratchFrames);
}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open() {
    if (open_) return true;
    QuietenDriverLogs();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: SDL's audio could not start ({}); the game runs without sound.", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, kBufferFrames) != 0) {
        Log::Warning("Audio: no sound device could be opened ({}); the game runs without sound.",
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if ((format != AUDIO_F32SYS && format != AUDIO_S16SYS) || rate <= 0 || channels <= 0) {
        Log::Warning(
            "Audio: the sound device offers format {:#x} at {} Hz, {} channels, which cannot be "
            "fed; the game runs without sound.",
            format, rate, channels);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    floatOutput_ = format == AUDIO_F32SYS;
    deviceChannels_ = channels;
    mixer_.SetOutputRate(rate);  // the device's thread has not mixed yet: the hook comes next
    Mix_HookMusic(&SdlAudioBackend::Fill, this);
    open_ = true;
    return true;
}

void SdlAudioBackend::Close() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);  // waits for a running mix to finish
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    return open_ ? mixer_.Play(std::move(clip), settings) : 0;
}

void SdlAudioBackend::Update(float) {
    mixer_.Retire();
}

void SdlAudioBackend::Fill(void* self, unsigned char* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->Fill(stream, bytes);
}

void SdlAudioBackend::Fill(unsigned char* stream, int bytes) {
    const int sampleBytes = floatOutput_ ? 4 : 2;
    const int frameBytes = sampleBytes * deviceChannels_;
    int frames = bytes / frameBytes;
    while (frames > 0) {
        const int n = std::min(frames, kScratchFrames);
        mixer_.Mix(scratch_.data(), n);
        for (int i = 0; i < n; ++i) {
            const float left = scratch_[2 * i];
            const float right = scratch_[2 * i + 1];
            for (int c = 0; c < deviceChannels_; ++c) {
                // A mono device hears both sides; channels past the first two stay silent.
                const float value = deviceChannels_ == 1 ? 0.5f * (left + right)
                                    : c == 0             ? left
                                    : c == 1             ? right
                                                         : 0.0f;
                if (floatOutput_) {
                    std::memcpy(stream, &value, sizeof value);
                } else {
                    const auto s16 = static_cast<Sint16>(value * 32767.0f);
                    std::memcpy(stream, &s16, sizeof s16);
                }
                stream += sampleBytes;
            }
        }
        frames -= n;
    }
}

}  // namespace engine

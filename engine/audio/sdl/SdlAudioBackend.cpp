#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: short enough for taps to feel immediate
constexpr int kScratchFrames = 1024;

constexpr size_t kMaxHeldLines = 64;

// A machine without a sound card is normal (servers, CI, containers): the one
// warning below says so. SDL's own log lines and ALSA's, which libasound prints
// straight to stderr (eight of them for a missing card), go to the debug level,
// so --verbose still shows them. They come from the opener thread too, and the
// log is the main thread's: lines from elsewhere wait here for Update.
struct DriverLines {
    std::thread::id mainThread;
    std::mutex mutex;
    std::vector<std::string> held;
};

DriverLines& Lines() {
    static DriverLines lines;
    return lines;
}

void DriverDebug(std::string text) {
    if (Log::MinimumLevel() > LogLevel::Debug) return;
    DriverLines& lines = Lines();
    if (std::this_thread::get_id() == lines.mainThread) {
        Log::Debug("{}", text);
        return;
    }
    std::lock_guard lock(lines.mutex);
    if (lines.held.size() < kMaxHeldLines) lines.held.push_back(std::move(text));
}

void FlushDriverLines() {
    DriverLines& lines = Lines();
    std::vector<std::string> held;
    {
        std::lock_guard lock(lines.mutex);
        if (lines.held.empty()) return;
        held.swap(lines.held);
    }
    for (const std::string& line : held) Log::Debug("{}", line);
}

void SdlLogToDebug(void*, int, SDL_LogPriority, const char* message) {
    DriverDebug(fmt::format("SDL: {}", message));
}

#if !defined(__EMSCRIPTEN__)
void AlsaLogToDebug(const char* file, int line, const char* function, int, const char* format, ...) {
    if (Log::MinimumLevel() > LogLevel::Debug) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DriverDebug(fmt::format("ALSA: {}:{} ({}) {}", file ? file : "?", line, function ? function : "?", text));
}
#endif

void QuietenDriverLogs() {
    Lines().mainThread = std::this_thread::get_id();
    SDL_LogSetOutputFunction(&SdlLogToDebug, nullptr);
#if !defined(__EMSCRIPTEN__)  // a page has no ALSA, nor anything to load
    // SDL loads libasound itself; loading it first (it stays loaded) lets us set its error handler.
    using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(AlsaErrorHandler);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&AlsaLogToDebug);
    }
#endif
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(kRate) {
    scratch_.resize(2 * kScratchFrames);
    idle_.resize(2 * kScratchFrames);
}

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open() {
    if (open_ || opener_) return true;
    QuietenDriverLogs();
    opening_ = Opening::Busy;
    opener_ = SDL_CreateThread(&SdlAudioBackend::OpenDevice, "ovorun-audio-open", this);
    if (!opener_) OpenDevice();  // no thread to be had: open it here, late rather than never
    return true;
}

int SdlAudioBackend::OpenDevice(void* self) {
    static_cast<SdlAudioBackend*>(self)->OpenDevice();
    return 0;
}

void SdlAudioBackend::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = fmt::format("SDL's audio could not start ({})", SDL_GetError());
        opening_ = Opening::Failed;
        return;
    }
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, kBufferFrames) != 0) {
        failure_ = fmt::format("no sound device could be opened ({})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opening_ = Opening::Failed;
        return;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if ((format != AUDIO_F32SYS && format != AUDIO_S16SYS) || rate <= 0 || channels <= 0) {
        failure_ = fmt::format("the sound device offers format {:#x} at {} Hz, {} channels, which cannot be fed",
                               format, rate, channels);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opening_ = Opening::Failed;
        return;
    }
    floatOutput_ = format == AUDIO_F32SYS;
    deviceChannels_ = channels;
    deviceRate_ = rate;
    opening_ = Opening::Ready;
}

void SdlAudioBackend::WaitForDevice() {
    if (!opener_) return;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

void SdlAudioBackend::Settle() {
    const Opening state = opening_;
    if (state != Opening::Ready && state != Opening::Failed) return;
    WaitForDevice();  // it has finished: this only reaps the thread
    opening_ = Opening::Idle;
    if (state == Opening::Failed) {
        Log::Warning("Audio: {}; the game runs without sound.", failure_);
        return;
    }
    mixer_.SetOutputRate(deviceRate_);  // the device's thread has not mixed yet: the hook comes next
    Mix_HookMusic(&SdlAudioBackend::Fill, this);
    open_ = true;
}

void SdlAudioBackend::Close() {
    WaitForDevice();
    if (opening_ == Opening::Ready) {  // opened but never hooked
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    opening_ = Opening::Idle;
    FlushDriverLines();
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);  // waits for a running mix to finish
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    return mixer_.Play(std::move(clip), settings);
}

void SdlAudioBackend::Update(float unscaledDeltaTime) {
    FlushDriverLines();
    if (!open_) Settle();
    if (!open_ && unscaledDeltaTime > 0.0f && std::isfinite(unscaledDeltaTime)) {
        // No device pulls the voices: their clocks go on here, mixed into nothing.
        idleFrames_ += static_cast<double>(unscaledDeltaTime) * mixer_.outputRate();
        while (idleFrames_ >= 1.0) {
            const int n = static_cast<int>(std::min(idleFrames_, static_cast<double>(kScratchFrames)));
            mixer_.Mix(idle_.data(), n);
            idleFrames_ -= n;
        }
    }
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

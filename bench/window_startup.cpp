// The window build's start-up as a player meets it: the real `ovorun` binary is
// launched with the autoplayer and a fresh save folder, and its start-up lines
// (OVORUN_STARTUP_TIMES) are timed on this program's clock from the moment it
// was spawned. Beside it, in the same run, the floor: this same program
// launched again as a bare SDL2 window with a GL 3.3 core context and one
// swap, the least any window of ours can cost. Reported: the floor, the first
// frame (target <= 1.3 x the floor), the first PrePlay frame: when it was shown,
// from the launch (target <= 2.5 x the floor), and its own duration, and the
// game's peak resident memory over start-up and the first seconds of the run
// (target <= 100 MB), with the floor's beside it. Needs a display: run it under
//   xvfb-run -a -s "-screen 0 1280x1280x24" bench_window_startup
// with LP_NUM_THREADS=2 for the phone-class figures. OVORUN_BENCH_PLAY_SECONDS
// sets how long the run plays after PrePlay before the window is closed (5).

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>
#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFloorVariable = "OVORUN_STARTUP_FLOOR";
constexpr const char* kXvfbHint = "xvfb-run -a -s \"-screen 0 1280x1280x24\"";

// The floor's child: what SdlWindow asks for (size, buffers, context), and nothing else.
int RunFloorWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    glClearColor(0.3f, 0.6f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    std::printf("ovorun-startup: first-frame\n");
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Launched as the floor, this program is the bare window and nothing more; it never reaches main.
const bool kIsFloorChild = [] {
    if (std::getenv(kFloorVariable)) std::_Exit(RunFloorWindow());
    return false;
}();

struct Launch {
    double firstFrameMs = -1.0;
    double prePlayAtMs = -1.0;     // launch to the first PrePlay frame shown
    double prePlayFrameMs = -1.0;  // that frame's own duration, as the game measured it
    double peakRssMb = 0.0;        // the child's, from the kernel
    bool exitedCleanly = false;
};

std::filesystem::path SelfPath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

// Spawns `argv` with `extraEnv` added, reads its start-up lines and, once PrePlay has been
// shown, lets it play `playSeconds` before closing it as the window manager would.
std::optional<Launch> Run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                          double playSeconds, std::string& error) {
    int out[2];
    if (pipe(out) != 0) {
        error = "no pipe";
        return std::nullopt;
    }
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    for (const std::string& e : extraEnv) envText.push_back(e);
    std::vector<char*> envp, args;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText = argv;
    for (std::string& a : argText) args.push_back(a.data());
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        error = fmt::format("cannot launch {}: {}", argv[0], std::strerror(spawned));
        return std::nullopt;
    }

    Launch launch;
    auto sinceStart = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    bool closing = false;
    while (std::fgets(line, sizeof line, lines)) {
        const double at = sinceStart();
        const std::string text(line);
        if (text.rfind("ovorun-startup: first-frame", 0) == 0 && launch.firstFrameMs < 0) {
            launch.firstFrameMs = at;
        } else if (text.rfind("ovorun-startup: preplay-frame", 0) == 0 && launch.prePlayAtMs < 0) {
            launch.prePlayAtMs = at;
            double since = 0.0, frame = 0.0;
            if (std::sscanf(text.c_str(), "ovorun-startup: preplay-frame %lf %lf", &since, &frame) == 2)
                launch.prePlayFrameMs = frame;
        }
        if (launch.prePlayAtMs >= 0 && !closing) {
            closing = true;
            // The bot plays on; stdout is left to drain while it does.
            const auto until = Clock::now() + std::chrono::duration<double>(playSeconds);
            while (Clock::now() < until) {
                fd_set set;
                FD_ZERO(&set);
                FD_SET(out[0], &set);
                timeval wait{0, 100'000};
                if (select(out[0] + 1, &set, nullptr, nullptr, &wait) > 0 && !std::fgets(line, sizeof line, lines))
                    break;
            }
            kill(pid, SIGTERM);  // SDL turns it into a quit event: the game closes as a player would
        }
    }
    std::fclose(lines);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    launch.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    launch.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return launch;
}

void BM_WindowStartup(benchmark::State& state) {
    state.SetLabel("target first frame <= 1.3 x floor, first PrePlay frame shown <= 2.5 x floor, peak RSS <= 100 MB");
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError(fmt::format("no display: run this benchmark under {}", kXvfbHint).c_str());
        return;
    }
    const std::filesystem::path self = SelfPath();
    const std::filesystem::path game = self.parent_path().parent_path() / "app" / "ovorun";
    if (!std::filesystem::exists(game)) {
        state.SkipWithError(fmt::format("no game binary at {}; build the ovorun target", game.string()).c_str());
        return;
    }
    const char* play = std::getenv("OVORUN_BENCH_PLAY_SECONDS");
    const double playSeconds = play ? std::max(0.0, std::atof(play)) : 5.0;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ovorun-bench-startup";

    Launch floor, run;
    for (auto _ : state) {
        std::string error;
        const auto f = Run({self.string()}, {fmt::format("{}=1", kFloorVariable)}, 0.0, error);
        if (!f || f->firstFrameMs < 0) {
            state.SkipWithError(
                fmt::format("the bare window did not open ({}); is the display answering?", error).c_str());
            return;
        }
        std::filesystem::remove_all(data);  // a first launch: no save yet
        std::filesystem::create_directories(data);
        const auto g = Run({game.string(), "--bot", "--data-dir", data.string()}, {"OVORUN_STARTUP_TIMES=1"},
                           playSeconds, error);
        std::filesystem::remove_all(data);
        if (!g || g->firstFrameMs < 0 || g->prePlayAtMs < 0) {
            state.SkipWithError(fmt::format("the game never showed {} ({})",
                                            g && g->firstFrameMs >= 0 ? "PrePlay" : "a frame", error)
                                    .c_str());
            return;
        }
        floor = *f;
        run = *g;
        state.SetIterationTime(run.firstFrameMs / 1000.0);
    }
    state.counters["floor_ms"] = floor.firstFrameMs;
    state.counters["first_frame_ms"] = run.firstFrameMs;
    state.counters["first_frame_ratio"] = run.firstFrameMs / floor.firstFrameMs;
    state.counters["preplay_frame_ms"] = run.prePlayFrameMs;
    state.counters["preplay_at_ms"] = run.prePlayAtMs;
    state.counters["preplay_at_ratio"] = run.prePlayAtMs / floor.firstFrameMs;
    state.counters["peak_rss_mb"] = run.peakRssMb;
    state.counters["floor_peak_rss_mb"] = floor.peakRssMb;
    state.counters["closed_cleanly"] = run.exitedCleanly ? 1.0 : 0.0;
}
BENCHMARK(BM_WindowStartup)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

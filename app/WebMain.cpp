// ovorun in a web page: the window game, one frame per animation frame of the
// browser. The save lives in the browser's storage (IndexedDB): the folder is
// filled from it before the store opens and copied back after every commit.
// The page passes the query's bot, levels and seed as arguments; there is no
// headless fallback here, the page is the window.
//
// The console hears one line per milestone, which the page's smoke test reads:
//   ovorun: loaded level N · ovorun: state Play · ovorun: result N: ... · ovorun: bot done, next level N

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <variant>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreWriter.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"

namespace ovorun::app {
namespace {

constexpr const char* kSaveFolder = "/save";

// What the page keeps between frames.
struct WebRun {
    RunOptions options;
    std::unique_ptr<WindowApp> app;
    size_t resultsShown = 0;
    GameState lastState = GameState::None;
    bool finished = false;
    double startedAt = 0.0;  // ms, the page's clock
};
WebRun* run = nullptr;

// Copies the save folder to the browser's storage; a copy asked while one runs follows it.
void SyncSaveFolder() {
    EM_ASM({
        const sync = Module.ovorunSync || (Module.ovorunSync = {busy: false, again: false, idle: []});
        const start = () => {
            sync.busy = true;
            FS.syncfs(false, (error) => {
                if (error) console.log('ovorun: the save could not be copied to the browser storage: ' + error);
                sync.busy = false;
                if (sync.again) {
                    sync.again = false;
                    start();
                } else {
                    const waiting = sync.idle.splice(0);
                    for (const call of waiting) call();
                }
            });
        };
        if (sync.busy) sync.again = true; else start();
    });
}

void Say(const std::string& line) { std::printf("ovorun: %s\n", line.c_str()); }

void ReportProgress(WebRun& web) {
    const GameState state = GameController::CurrentState;
    if (state != web.lastState) {
        web.lastState = state;
        if (state == GameState::Play) Say("state Play");
    }
    const auto& results = web.app->session().results();
    for (; web.resultsShown < results.size(); ++web.resultsShown) {
        const LevelResult& r = results[web.resultsShown];
        Say(fmt::format("result {}: level {} {}, coins {}, reward {}, {} frames", web.resultsShown + 1, r.level,
                        r.result, r.coins, r.reward, r.frames));
    }
}

void Finish(WebRun& web) {
    web.finished = true;
    emscripten_cancel_main_loop();
    const int64_t frames = web.app->frames();
    const double seconds = (emscripten_get_now() - web.startedAt) / 1000.0;
    const int level = GameManager::Instance()->Data.User.Level;  // before the quit takes the game down
    web.app->Finish();
    Say(fmt::format("speed {} frames, {:.1f} frames a second", frames, frames / std::max(seconds, 0.001)));
    // Said once the last save is in the browser's storage, so a reload finds it.
    SyncSaveFolder();
    EM_ASM({ Module.ovorunSync.idle.push(() => console.log('ovorun: bot done, next level ' + $0)); }, level);
}

void Frame() {
    WebRun& web = *run;
    if (web.finished) return;
    const bool running = web.app->Frame();
    ReportProgress(web);
    if (web.app->frames() == 1) EM_ASM({ if (Module.onGameShown) Module.onGameShown(); });
    if (!running) Finish(web);
}

}  // namespace

// Called by the page once the save folder holds what the browser's storage kept.
extern "C" EMSCRIPTEN_KEEPALIVE void ovorun_web_start() {
    WebRun& web = *run;
    int code = 0;
    web.app = WindowApp::Start(web.options, code);
    if (!web.app) {
        Say(fmt::format("the game could not start (code {})", code));
        return;
    }
    if (engine::KeyValueStore* store = web.app->engine().store())
        store->SetCommitHook([](engine::CommitStage stage) {
            if (stage == engine::CommitStage::Committed) SyncSaveFolder();
        });
    Say(fmt::format("loaded level {}", GameManager::Instance()->Data.User.Level));
    web.startedAt = emscripten_get_now();
    emscripten_set_main_loop(&Frame, 0, false);
}

}  // namespace ovorun::app

int main(int argc, char** argv) {
    using namespace ovorun::app;
    auto parsed = ParseRunOptions(argc, argv);
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::printf("%s\n", exit->text.c_str());
        return exit->code;
    }
    run = new WebRun{.options = std::get<RunOptions>(std::move(parsed))};  // lives as long as the page
    run->options.dataDir = kSaveFolder;
    engine::Log::SetMinimumLevel(run->options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    EM_ASM(
        {
            const folder = UTF8ToString($0);
            FS.mkdir(folder);
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(true, (error) => {
                if (error) console.log('ovorun: the browser storage could not be read (' + error + '); starting fresh');
                Module.ccall('ovorun_web_start', null, [], []);
            });
        },
        kSaveFolder);
    return 0;
}

#include "platform/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>

#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserSaves.h"

namespace engine::web {

namespace {
struct Loop {
    AppOptions options;
    GameHooks game;
    std::unique_ptr<App> app;
    bool running = false;
    bool drewFirstFrame = false;
    bool soundWanted = false;         // a gesture came before the app ran
    std::optional<double> lastFrame;  // seconds, the browser clock
};

// Outlives main(): the browser calls back into it after main() has returned.
Loop& loop() {
    static Loop* l = new Loop();
    return *l;
}

void stop(Loop& l) {
    emscripten_cancel_main_loop();
    l.running = false;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    Loop& l = loop();
    if (e->hidden && l.app && l.running) l.app->enterBackground();
    return EM_FALSE;
}

// Makes and starts the app once the saves are in; false while they are not.
bool startApp(Loop& l) {
    if (l.app) return true;
    if (!BrowserSaves::loaded()) return false;
    BrowserPage::mark("saves-read");
    l.app = std::make_unique<App>(l.options);
    l.app->setAfterPrefsFlush([] { BrowserSaves::persist(); });
    l.app->setAudioOnRequest(true);
    l.running = l.app->start(l.game);
    BrowserPage::mark("app-started");
    if (!l.running) {
        BrowserPage::showFailure();
        stop(l);
        return true;
    }
    // Only now: a visibility handler set before SDL made its window did not survive that.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // The gesture's permission to start sound lasts for the page.
    if (l.soundWanted) l.app->openAudio();
    return true;
}

void frame(void*) {
    Loop& l = loop();
    if (!startApp(l)) return;
    if (!l.running) return;
    const double now = emscripten_get_now() / 1000.0;
    l.app->tick(l.lastFrame ? now - *l.lastFrame : 0.0);
    l.lastFrame = now;
    if (l.app->done()) {
        l.app->finish();
        stop(l);
        BrowserPage::showEnded();
        return;
    }
    if (!l.drewFirstFrame) {
        l.drewFirstFrame = true;
        BrowserPage::firstFrameShown();
    }
}

}  // namespace

void BrowserLoop::start(AppOptions options, GameHooks game) {
    Loop& l = loop();
    l.options = std::move(options);
    l.game = std::move(game);
    BrowserPage::mark("main");
    BrowserSaves::beginLoad();
    // 0 fps: the browser's display-frame callback paces it.
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
}

App* BrowserLoop::app() {
    Loop& l = loop();
    return l.running ? l.app.get() : nullptr;
}

}  // namespace engine::web

// The page calls this from a player's gesture (src/platform/web/shell.html),
// the moment a browser lets sound start.
extern "C" EMSCRIPTEN_KEEPALIVE void vestro_open_audio() {
    engine::web::Loop& l = engine::web::loop();
    if (l.app && l.running)
        l.app->openAudio();
    else
        l.soundWanted = true;
}

// The page turned upright (a phone held in portrait, src/platform/web/shell.html).
extern "C" EMSCRIPTEN_KEEPALIVE void vestro_page_upright() {
    engine::web::Loop& l = engine::web::loop();
    if (l.app && l.running) l.app->enterBackground();
}

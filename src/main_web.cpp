// vestro in a browser page: the same game, driven by the browser's frames,
// saving to the browser's storage.
#include "game/GameHooks.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserSaves.h"

int main() {
    engine::AppOptions options;
    options.dataDir = engine::web::BrowserSaves::kFolder;
    engine::web::BrowserLoop::start(options, Vestro::Game::gameHooks());
    return 0;
}

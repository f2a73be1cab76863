// What the browser tests read from the page (tests/web/): the game's state as
// the --json summary has it, where a named button is, saved values, and what
// the mixer is playing.
// Plain C functions, reached from JavaScript as Module._vestro_*.
#include <SDL_mixer.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserSaves.h"

namespace {
const char* keep(std::string text) {
    static std::string last;
    last = std::move(text);
    return last.c_str();
}
}  // namespace

extern "C" {

// The app's summary, or null before it runs.
EMSCRIPTEN_KEEPALIVE const char* vestro_state() {
    engine::App* app = engine::web::BrowserLoop::app();
    return keep(app ? app->summary().dump() : "null");
}

// {"x":..,"y":..} in page pixels, or null when no such button shows.
EMSCRIPTEN_KEEPALIVE const char* vestro_locate(const char* name) {
    engine::App* app = engine::web::BrowserLoop::app();
    auto* ui = app ? app->scene().system<engine::UiSystem>() : nullptr;
    auto at = ui ? ui->locate(app->scene(), name) : std::nullopt;
    return keep(at ? nlohmann::json{{"x", at->x}, {"y", at->y}}.dump() : "null");
}

// The names of the buttons that can be pressed now.
EMSCRIPTEN_KEEPALIVE const char* vestro_pressable() {
    engine::App* app = engine::web::BrowserLoop::app();
    auto* ui = app ? app->scene().system<engine::UiSystem>() : nullptr;
    nlohmann::json names = nlohmann::json::array();
    if (ui)
        for (engine::Button* b : ui->focusableButtons(app->scene())) names.push_back(b->gameObject().name());
    return keep(names.dump());
}

// A saved int, or `otherwise` when absent or before the app runs.
EMSCRIPTEN_KEEPALIVE int vestro_pref(const char* key, int otherwise) {
    engine::App* app = engine::web::BrowserLoop::app();
    return app ? engine::Services::of(app->scene()).prefs().getInt(key, otherwise) : otherwise;
}

// {"open":..,"music":..,"channels":..}: whether the audio device is open,
// music plays, and how many effect channels sound.
EMSCRIPTEN_KEEPALIVE const char* vestro_sound() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    const bool open = Mix_QuerySpec(&rate, &format, &channels) != 0;
    return keep(
        nlohmann::json{{"open", open}, {"music", Mix_PlayingMusic() != 0}, {"channels", Mix_Playing(-1)}}.dump());
}

// 1 when every save has reached the browser's storage.
EMSCRIPTEN_KEEPALIVE int vestro_saves_idle() { return engine::web::BrowserSaves::idle() ? 1 : 0; }
}

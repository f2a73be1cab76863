#pragma once
// Runs the app in a browser page: one frame per display frame through the
// browser's frame callback (a loop of its own would freeze the page), begun
// once the saves are read in (BrowserSaves). A page that is hidden goes to
// the background as a window losing the focus does: the run pauses and the
// saves are flushed; the window's own focus events come through SDL. So does
// a page turned upright on a phone. The audio device opens at the player's
// first gesture, the first moment a browser lets sound start.
#include "platform/app/App.h"

namespace engine::web {

class BrowserLoop {
public:
    // Starts the loop and returns; main() may end, the loop and what it
    // runs live on.
    static void start(AppOptions options, GameHooks game);
    // The running app, or nullptr before the saves are in and after it ends.
    static App* app();
};

}  // namespace engine::web

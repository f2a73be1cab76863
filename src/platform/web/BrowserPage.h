#pragma once
// What the game tells the page around it (src/platform/web/shell.html): the
// loading bar gives way at the first frame, and a game that cannot start or
// has ended says so instead of leaving a still picture. Start-up's phases
// are marked on the page's performance timeline, for the bench.
namespace engine::web {

class BrowserPage {
public:
    static void firstFrameShown();
    static void showFailure();
    static void showEnded();
    // performance.mark("vestro-" + phase).
    static void mark(const char* phase);
};

}  // namespace engine::web

/*
 * Forwards the game's milestones to JavaScript: events call handlers the page may have put on
 * Module.vestroPage, and a missing handler is skipped.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, vestroPageEvent, (const char* name), {
    var page = Module.vestroPage;
    if (page && page[UTF8ToString(name)]) page[UTF8ToString(name)]();
});
// Where the browser lacks performance.mark the phase is dropped, so start-up does not depend on
// it.
EM_JS(void, vestroPageMark, (const char* phase), {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('vestro-' + UTF8ToString(phase));
});
// clang-format on

namespace engine::web {

void BrowserPage::firstFrameShown() { vestroPageEvent("firstFrame"); }
void BrowserPage::showFailure() { vestroPageEvent("failed"); }
void BrowserPage::showEnded() { vestroPageEvent("ended"); }
void BrowserPage::mark(const char* phase) { vestroPageMark(phase); }

}  // namespace engine::web

#include "platform/web/BrowserPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, vestroPageEvent, (const char* name), {
    var page = Module.vestroPage;
    if (page && page[UTF8ToString(name)]) page[UTF8ToString(name)]();
});
// clang-format on

namespace engine::web {

void BrowserPage::firstFrameShown() { vestroPageEvent("firstFrame"); }
void BrowserPage::showFailure() { vestroPageEvent("failed"); }
void BrowserPage::showEnded() { vestroPageEvent("ended"); }

}  // namespace engine::web

/*
 * Mirrors one folder between emscripten's file system and IndexedDB, keeping its state in
 * Module.vestroSaves. beginLoad comes first: it creates that state and starts an asynchronous
 * read-in, whose end callers learn by polling loaded. Writes are asynchronous too, and persist
 * does nothing unless the read-in succeeded.
 */
#include "platform/web/BrowserSaves.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, vestroSavesBegin, (const char* folder), {
    var saves = Module.vestroSaves = {loaded: false, lasting: false, busy: false, again: false};
    var dir = UTF8ToString(folder);
    try {
        FS.mkdir(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn('Vestro: no lasting save folder (' + e + '); progress lasts until the page closes');
        saves.loaded = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error)
            console.warn('Vestro: the browser keeps no saves here (' + error + '); progress lasts until the page closes');
        saves.lasting = !error;
        // Set on failure as well, since the app waits for it before starting.
        saves.loaded = true;
    });
});

EM_JS(int, vestroSavesLoaded, (), { return Module.vestroSaves && Module.vestroSaves.loaded ? 1 : 0; });

EM_JS(void, vestroSavesPersist, (), {
    var saves = Module.vestroSaves;
    if (!saves || !saves.lasting) return;
    if (saves.busy) {
        // A flag, not a count: three calls during one write lead to a single further write, which
        // covers them all.
        saves.again = true;
        return;
    }
    saves.busy = true;
    var write = function() {
        FS.syncfs(false, function(error) {
            if (error) console.error('Vestro: progress could not be saved to the browser (' + error + ')');
            if (saves.again) {
                saves.again = false;
                // busy stays true across the follow-up write, so idle does not report 1 between
                // the two.
                write();
            } else {
                saves.busy = false;
            }
        });
    };
    write();
});

EM_JS(int, vestroSavesIdle, (), { return !Module.vestroSaves || !Module.vestroSaves.busy ? 1 : 0; });
// clang-format on

namespace engine::web {

void BrowserSaves::beginLoad() { vestroSavesBegin(kFolder); }
bool BrowserSaves::loaded() { return vestroSavesLoaded() != 0; }
void BrowserSaves::persist() { vestroSavesPersist(); }
bool BrowserSaves::idle() { return vestroSavesIdle() != 0; }

}  // namespace engine::web

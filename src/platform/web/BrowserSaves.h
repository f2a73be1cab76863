#pragma once
// The save folder in the browser: a folder of emscripten's file system kept
// in the browser's IndexedDB (IDBFS). It is read in once, before the
// preference store opens, and written out after each flush, so that a
// reload, a closed tab or a killed browser loses nothing that was flushed.
namespace engine::web {

class BrowserSaves {
public:
    // Where the preference store keeps prefs.db.
    static constexpr const char* kFolder = "/saves";

    // Mounts the folder and starts reading it in from IndexedDB.
    static void beginLoad();
    // Whether the read-in is over. When IndexedDB cannot be read (a private
    // window in some browsers) that is logged, and the game runs on a save
    // that lasts until the page closes.
    static bool loaded();
    // Writes the folder out to IndexedDB. One write runs at a time; calls
    // during one run one more write after it.
    static void persist();
    // Whether no write is running or waiting.
    static bool idle();
};

}  // namespace engine::web

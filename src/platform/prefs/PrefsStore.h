#pragma once
// The integer preference store: everything the game keeps between runs is one
// int per key. Keys are case-sensitive strings of any content (they are data,
// never SQL or paths). Main thread only.
//
// Writes are held by the store and read back at once; flush() makes every
// pending change (writes and deletes) durable together. The app calls flush()
// when it quits and when it goes to the background; destroying a store flushes
// too. A store never throws and never crashes on a bad save file: problems go
// to engine::Log and the store keeps working.
#include <string_view>

namespace engine {

class PrefsStore {
public:
    PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    virtual ~PrefsStore() = default;

    // The value under `key`, or `defaultValue` when the key is absent.
    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Removes the key (absent keys read their default again). No-op when absent.
    virtual void deleteKey(std::string_view key) = 0;

    // Makes all pending changes durable, all or none. On failure the changes
    // stay pending (still read back) and the next flush tries again.
    virtual void flush() = 0;
    // True after any setInt or deleteKey since the last successful flush.
    virtual bool hasPendingChanges() const = 0;
};

}  // namespace engine

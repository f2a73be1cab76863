/*
 * Edits go to a working map and raise the pending flag; flush() copies that map whole into a
 * second one, and discardUnflushed() copies it back. Both clear the flag.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace engine {

int MemoryPrefsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPrefsStore::setInt(std::string_view key, int value) {
    pending_ = true;
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

bool MemoryPrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefsStore::deleteKey(std::string_view key) {
    // Set even when the key is absent, so such a delete still counts as a pending change.
    pending_ = true;
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefsStore::flush() {
    ++flushCount_;
    flushed_ = values_;
    pending_ = false;
}

bool MemoryPrefsStore::hasPendingChanges() const { return pending_; }

std::optional<int> MemoryPrefsStore::flushedValue(std::string_view key) const {
    auto it = flushed_.find(key);
    if (it == flushed_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefsStore::discardUnflushed() {
    // Before the first flush the copy is empty, so this drops every value.
    values_ = flushed_;
    pending_ = false;
}

}  // namespace engine

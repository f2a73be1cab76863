/*
 * Answers reads and writes from values_, and notes each key that was set or deleted in dirty_, so
 * that flush() can send just those rows to the database. A dirty key still present in values_ is a
 * pending set, and one missing from it is a pending delete. When db_ is null, flush() returns
 * without writing and the changes stay pending in memory.
 */
#include "platform/prefs/SqlitePrefsStore.h"

#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

SqlitePrefsStore::SqlitePrefsStore(const fs::path& dataFolder) : file_(dataFolder / kFileName) {
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    if (ec) {
        Log::error("prefs store: cannot create data folder '", dataFolder.string(), "': ", ec.message(),
                   "; progress of this session is kept in memory only");
        return;
    }
    db_ = PrefsDatabase::open(file_, values_);
}

SqlitePrefsStore::~SqlitePrefsStore() { flush(); }

int SqlitePrefsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SqlitePrefsStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool SqlitePrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SqlitePrefsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Marked even when values_ had no such key: the file may hold a row that was read as absent,
    // and the pending delete is what removes it.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool SqlitePrefsStore::hasPendingChanges() const { return !dirty_.empty(); }

// After setInt("a", 1) and deleteKey("b"), changes(false) gives {a, 1} and {b, nullopt}. With
// everything true, values_ already supplies the sets, so dirty_ adds just the deletes and no key
// is listed twice.
std::vector<PrefsChange> SqlitePrefsStore::changes(bool everything) const {
    std::vector<PrefsChange> out;
    if (everything)
        for (const auto& [key, value] : values_) out.push_back({key, value});
    for (const auto& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end())
            out.push_back({key, std::nullopt});
        else if (!everything)
            out.push_back({key, it->second});
    }
    return out;
}

void SqlitePrefsStore::flush() {
    if (dirty_.empty() || !db_) return;
    auto result = db_->write(changes(false));
    if (result == PrefsDatabase::WriteResult::Damaged) {
        // The file went bad under us: set it aside and write our whole view into
        // a fresh one, so that nothing flushed before is lost with it.
        db_.reset();
        // Kept apart from values_, which is the copy about to be written back.
        PrefsValues onDisk;
        db_ = PrefsDatabase::open(file_, onDisk);
        if (!db_) return;
        result = db_->write(changes(true));
    }
    if (result == PrefsDatabase::WriteResult::Written) dirty_.clear();
}

}  // namespace engine

#pragma once
// The device's preference store: the SQLite file `prefs.db` in the data folder,
// with exactly one table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL).
// That file is the game's save format. Main thread only.
//
// The whole table is read when the store opens; reads and writes then work on
// memory, and flush() writes every pending set and delete in one transaction.
// Keys only ever reach SQL as bound parameters.
//
// Durability: the file keeps SQLite's rollback journal (journal_mode=DELETE)
// with synchronous=FULL. A flush syncs its journal before it touches the file,
// so a process killed (or a device losing power) at any moment leaves either
// the content before that flush or the content after it, and a completed flush
// survives. A cut-short flush leaves prefs.db-journal beside the file: it
// belongs to the save and SQLite rolls it back at the next open. Between
// flushes the save is the single file prefs.db, with no WAL side file to be
// lost when the folder is copied or backed up; flushes are rare (menu actions,
// going to the background, quitting), so the extra syncs over WAL are cheap
// enough (see bench_prefs_flush).
//
// Bad files: a prefs.db that is not a database, is corrupted, cannot be read
// or has no prefs table of the right shape is renamed to
// prefs.db.damaged-<n> (never deleted), an error naming it goes to the log,
// and the store starts empty. Rows holding anything but a 32-bit integer are
// logged and read as absent; they stay in the file until their key is set or
// deleted. When no usable file can be had at all (the folder cannot be
// created or written), the store still works for the session, in memory only,
// and leaves whatever is on disk untouched.
//
// The app calls flush() when it goes to the background and when it quits;
// the destructor flushes as well.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens dataFolder/prefs.db, creating the folder and the file when missing.
    explicit SqlitePrefsStore(const std::filesystem::path& dataFolder);
    ~SqlitePrefsStore() override;

    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    // Also removes a row the store read as absent because its value was bad.
    void deleteKey(std::string_view key) override;
    void flush() override;
    bool hasPendingChanges() const override;

    const std::filesystem::path& filePath() const { return file_; }
    // False when no usable file could be opened: changes then live in memory only.
    bool isPersistent() const { return db_ != nullptr; }

private:
    std::vector<PrefsChange> changes(bool everything) const;

    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> db_;
    PrefsValues values_;                        // the file's content with pending changes applied
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last successful flush
};

}  // namespace engine

#pragma once
// Helpers for the preference store tests: a temporary data folder and direct
// SQLite access to a store file, to set up and inspect files as another
// program (or an old version of the game) would leave them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace prefs_test {

// The test's own data folder, removed with everything in it.
using TempFolder = testsupport::TestFolder;

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keys are data: quotes, SQL, wildcards, bytes of any kind.
inline const std::vector<std::string>& oddKeys() {
    static const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "\"quoted\" and 'single'",
        "%_wild*cards?",
        "",
        " spaced key ",
        "\u00fcn\u00efc\u00f6d\u00e9 \u043a\u043b\u044e\u0447",
        "back\\slash/and/slash",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
        "StageUnlock112",
    };
    return keys;
}

// A plain SQLite connection to a file, outside the store.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << "sql failed: " << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }

    // Every row of a query, its columns as text ("NULL" for null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "bad query: " << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                row.push_back(t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, c))) : "NULL");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        return out;
    }

    std::string single(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() || r[0].empty() ? std::string("<none>") : r[0][0];
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace prefs_test

// Cost of one flush of the preference store: 20 changed keys written to
// prefs.db in a temp folder, in one synced transaction (rollback journal,
// synchronous=FULL), as a menu action that saves several keys would.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vestro-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// state.range(0): keys already in the store besides the 20 that change.
void flushTwentyChangedKeys(benchmark::State& state) {
    TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    engine::SqlitePrefsStore store(folder.path());
    for (int i = 0; i < state.range(0); ++i) store.setInt("StageStar" + std::to_string(i), 3);
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i) keys.push_back("key" + std::to_string(i));
    for (const auto& k : keys) store.setInt(k, 0);
    store.flush();
    if (!store.isPersistent() || store.hasPendingChanges()) {
        state.SkipWithError("store is not writing to its file");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& k : keys) store.setInt(k, value);
        store.flush();
    }
    if (store.hasPendingChanges()) state.SkipWithError("a flush failed");
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(flushTwentyChangedKeys)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

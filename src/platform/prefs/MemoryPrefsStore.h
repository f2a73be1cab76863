#pragma once
// A PrefsStore that lives in memory only, for tests. It keeps what the last
// flush would have made durable, so a test can tell "written" from "flushed"
// and can simulate a crash with discardUnflushed().
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace engine {

class MemoryPrefsStore final : public PrefsStore {
public:
    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void flush() override;
    bool hasPendingChanges() const override;

    // Calls of flush() so far, whether or not anything was pending.
    std::size_t flushCount() const { return flushCount_; }
    // The value as of the last flush (what a crash now would leave), or none.
    std::optional<int> flushedValue(std::string_view key) const;
    // Drops every change since the last flush, as a killed process would.
    void discardUnflushed();

private:
    using Values = std::map<std::string, int, std::less<>>;
    Values values_;
    Values flushed_;
    std::size_t flushCount_ = 0;
    bool pending_ = false;
};

}  // namespace engine

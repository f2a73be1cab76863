#pragma once
// A preference store that tells someone after each flush that made changes
// durable: the browser build copies the save file to the browser's storage
// then. Everything else goes straight to the wrapped store.
#include <functional>
#include <memory>

#include "platform/prefs/PrefsStore.h"

namespace engine {

class FlushObservedPrefsStore final : public PrefsStore {
public:
    FlushObservedPrefsStore(std::unique_ptr<PrefsStore> store, std::function<void()> afterFlush)
        : store_(std::move(store)), afterFlush_(std::move(afterFlush)) {}
    ~FlushObservedPrefsStore() override { flush(); }

    int getInt(std::string_view key, int defaultValue) const override { return store_->getInt(key, defaultValue); }
    void setInt(std::string_view key, int value) override { store_->setInt(key, value); }
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }
    void deleteKey(std::string_view key) override { store_->deleteKey(key); }
    bool hasPendingChanges() const override { return store_->hasPendingChanges(); }

    // Nothing pending or a failed flush: nothing new is durable, so no call.
    void flush() override {
        if (!store_->hasPendingChanges()) return;
        store_->flush();
        if (!store_->hasPendingChanges() && afterFlush_) afterFlush_();
    }

private:
    std::unique_ptr<PrefsStore> store_;
    std::function<void()> afterFlush_;
};

}  // namespace engine

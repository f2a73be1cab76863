/*
 * Resolves a content path to a shared controller through a cache keyed by the normalised path, so
 * spellings that normalise alike share one entry, and a failed load is kept with its error text.
 */
#include "platform/render/AnimatorControllerLibrary.h"

namespace engine {

AnimatorControllerLibrary::AnimatorControllerLibrary(ContentFolder content) : content_(std::move(content)) {}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::load(std::string_view path, std::string& error) {
    std::string err;
    auto norm = content_.normalise(path, err, true);
    if (!norm) {
        error = std::string(path) + ": " + err;
        return nullptr;
    }
    auto it = cache_.find(*norm);
    if (it == cache_.end()) {
        Entry entry;
        entry.controller = AnimatorController::load(content_, *norm, entry.error);
        it = cache_.emplace(*norm, std::move(entry)).first;
    }
    // Written only on failure, so after a success the caller's string keeps whatever it held.
    if (!it->second.controller) error = it->second.error;
    return it->second.controller;
}

}  // namespace engine

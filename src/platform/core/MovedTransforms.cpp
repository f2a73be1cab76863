/*
 * Keeps the list and the marks on each transform in step: add() stores the slot so that forget()
 * can blank it without a search or shifting other entries.
 */
#include "platform/core/MovedTransforms.h"

#include "platform/core/GameObject.h"  // Transform needs GameObject complete

namespace engine {

void MovedTransforms::take(std::vector<Transform*>& out) {
    for (Transform* t : list_)
        if (t) {
            t->queued_ = false;
            out.push_back(t);
        }
    list_.clear();
}

void MovedTransforms::add(Transform& t) {
    t.queued_ = true;
    t.movedSlot_ = list_.size();
    list_.push_back(&t);
}

void MovedTransforms::forget(Transform& t) {
    // The stored slot may date from before a take(), hence the range and identity checks.
    if (t.movedSlot_ < list_.size() && list_[t.movedSlot_] == &t) list_[t.movedSlot_] = nullptr;
    t.queued_ = false;
}

}  // namespace engine

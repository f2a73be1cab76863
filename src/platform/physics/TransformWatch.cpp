/*
 * Follows the parent chain twice: capture() stores one entry per transform, and check() walks
 * again and compares entry by entry. The stored pointers are only compared, never followed.
 */
#include "platform/physics/TransformWatch.h"

#include "platform/core/GameObject.h"  // Transform needs GameObject complete

namespace engine {

void TransformWatch::capture(const Transform& t, const Transform* stop) {
    count_ = 0;
    overflow_.clear();
    for (const Transform* cur = &t; cur && cur != stop; cur = cur->parent(), ++count_) {
        Level l{cur, cur->localPosition(), cur->localRotation(), cur->localScale()};
        if (count_ < kInline)
            inline_[count_] = l;
        else
            overflow_.push_back(l);
    }
}

TransformWatch::Change TransformWatch::check(const Transform& t, const Transform* stop) const {
    Change change = Change::None;
    std::size_t i = 0;
    const Transform* cur = &t;
    for (; cur && cur != stop; cur = cur->parent(), ++i) {
        if (i >= count_) return Change::Parent;
        const Level& l = level(i);
        if (l.transform != cur) return Change::Parent;
        // No early return here, since a changed parent further up outranks a changed pose.
        if (!(cur->localPosition() == l.position) || cur->localRotation() != l.rotation ||
            !(cur->localScale() == l.scale))
            change = Change::Pose;
    }
    // Catches a chain that got shorter, or one that reached the root without meeting `stop`.
    if (i != count_ || cur != stop) return Change::Parent;
    return change;
}

}  // namespace engine

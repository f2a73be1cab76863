#pragma once
// Notices that a transform moved without the Transform telling anyone: it
// remembers the local pose of an object and of its ancestors up to a stop
// (a body's object, or the root) and compares them later. Exact float
// comparison on purpose: anything the game wrote counts as a move. Chains
// of up to kInline levels need no heap, so a check costs a few compares.
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Transform;

class TransformWatch {
public:
    enum class Change { None, Pose, Parent };

    // Remembers `t` and its ancestors up to, not including, `stop` (nullptr: up to the root).
    void capture(const Transform& t, const Transform* stop);
    // Parent when the chain itself differs (a new parent, or `stop` no longer
    // above), Pose when only local positions, rotations or scales changed.
    Change check(const Transform& t, const Transform* stop) const;

private:
    struct Level {
        const Transform* transform;
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    static constexpr std::size_t kInline = 3;
    const Level& level(std::size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }

    std::array<Level, kInline> inline_{};
    std::vector<Level> overflow_;
    std::size_t count_ = 0;
};

}  // namespace engine

/*
 * Measures the runner's collider as a box and shortens a sideways step where line casts from its
 * leading face meet steep ground. RunnerBox::of supplies the box, reach gives the area the casts
 * need, and cut does the casting in two bands: a wall above step height stops the runner, while
 * one below it may be climbed. The casts share one LineCastArea, either the caller's or one built
 * here, so reach must stay wide enough for every ray in cut.
 */
#include "character/ForwardSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LineCastArea.h"
#include "platform/physics/PhysicsWorld.h"

namespace Vestro::Game::Main {

namespace {

// Rays start this far inside the runner, so a face it already touches is seen.
constexpr float kInset = 0.05f;
// No gap between two rays up the runner's face is wider than this: no
// platform edge slips between them.
constexpr float kRaySpacing = 0.2f;
// The lowest ray runs this far over the feet, clear of the ground stood on.
constexpr float kFeetClearance = 0.04f;

}  // namespace

RunnerBox RunnerBox::of(const engine::Collider& collider) {
    RunnerBox box;
    engine::ColliderShape shape;
    std::string error;
    // Without a readable shape the box stays all zeros; its height of 0 makes cut let the whole
    // step through.
    if (!collider.shape(shape, error)) return box;
    const engine::Transform& t = collider.gameObject().transform();
    const engine::Vec2 origin = t.position();
    if (shape.kind == engine::ColliderShape::Kind::Circle) {
        engine::Vec2 s = t.lossyScale();
        // A circle takes the larger axis scale: radius 0.5 under a scale of (1, -2) gives 1.
        const float r = shape.radius * std::max(std::abs(s.x), std::abs(s.y));
        const engine::Vec2 c = t.transformPoint(shape.center) - origin;
        return {c.x - r, c.x + r, c.y - r, c.y + r};
    }
    if (shape.points.empty()) return box;
    box = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::lowest()};
    for (engine::Vec2 p : shape.points) {
        const engine::Vec2 w = t.transformPoint(p) - origin;
        box.left = std::min(box.left, w.x);
        box.right = std::max(box.right, w.x);
        box.bottom = std::min(box.bottom, w.y);
        box.top = std::max(box.top, w.y);
    }
    return box;
}

// The height above the head leaves room for the step-up checks, as a lift is at most about half
// the box's height. position.x is included because the headroom ray rises from there.
ForwardSweep::Reach ForwardSweep::reach(engine::Vec2 position, const RunnerBox& box, float dx) {
    const float dir = dx > 0.0f ? 1.0f : -1.0f;
    const float ox = position.x + (dir > 0.0f ? box.right : box.left) - dir * kInset;
    const float far = ox + dir * (kInset + std::abs(dx) + kSkin + 0.05f);
    return {{std::min({ox, far, position.x}), position.y + box.bottom - 0.02f},
            {std::max({ox, far, position.x}), position.y + box.top + box.height() / 2 + 0.05f}};
}

ForwardMove ForwardSweep::cut(const engine::PhysicsWorld& world, engine::Vec2 position, const RunnerBox& box, float dx,
                              std::uint32_t groundMask, float stepHeight, const engine::LineCastArea* near) {
    ForwardMove move{dx, 0.0f, false};
    if (dx == 0.0f || !(box.height() > 0.0f)) return move;
    const float dir = dx > 0.0f ? 1.0f : -1.0f;
    const float dist = std::abs(dx);
    const float face = position.x + (dir > 0.0f ? box.right : box.left);
    const float ox = face - dir * kInset;
    const float reach = kInset + dist + kSkin;
    const float feet = position.y + box.bottom, head = position.y + box.top;
    // Half the box's height caps the step: a box 0.4 high climbs at most 0.2, even with a
    // stepHeight of 0.3.
    const float stepTop = feet + std::clamp(stepHeight, 0.0f, box.height() / 2);
    const Reach needed = ForwardSweep::reach(position, box, dx);
    std::optional<engine::LineCastArea> own;
    // `own` is declared outside this expression because `area` may refer to it for the rest of the
    // function.
    const engine::LineCastArea& area =
        near && near->covers(needed.lo, needed.hi) ? *near : own.emplace(world, needed.lo, needed.hi);

    // The nearest steep face ahead, as a distance from the runner's face,
    // over the heights [lo, hi].
    auto nearestWall = [&](float lo, float hi, int minRays) -> std::optional<float> {
        // A band 0.9 high gets ceil(4.5) + 1 = 6 rays, 0.18 apart. Both ends of the band get a
        // ray.
        const int n = std::max(minRays, static_cast<int>(std::ceil((hi - lo) / kRaySpacing)) + 1);
        std::optional<float> best;
        for (int i = 0; i < n; ++i) {
            const float y = n == 1 ? lo : lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n - 1);
            auto hit = area.lineCast({ox, y}, {ox + dir * reach, y}, groundMask);
            if (!hit || hit->normal.y >= kWalkableNormalY) continue;
            // The ray starts kInset behind the face, so this turns negative when the wall already
            // overlaps the runner.
            const float d = hit->distance - kInset;
            if (!best || d < *best) best = d;
        }
        return best;
    };

    float allowed = dist;
    if (auto high = nearestWall(stepTop + 0.02f, head - 0.02f, 3)) allowed = std::min(allowed, *high - kSkin);
    // A low face matters only if it would stop the runner sooner than the high wall does;
    // otherwise the step ends before reaching it.
    if (auto low = nearestWall(feet + kFeetClearance, stepTop, 2); low && *low - kSkin < allowed) {
        // A low face: the top of the step just past it, and room above the runner to rise onto it.
        std::optional<float> lift;
        // Probes down just beyond the face. No hit, a steep top or one not above the feet leaves
        // no lift, and the face then counts as a wall.
        const float x = face + dir * (std::max(*low, 0.0f) + 0.02f);
        auto top = area.lineCast({x, stepTop + 0.02f}, {x, feet - 0.01f}, groundMask);
        if (top && top->normal.y >= kWalkableNormalY && top->point.y > feet) {
            const float up = top->point.y - feet + 0.005f;
            // Rising needs a clear line above the runner's position and a clear forward ray at the
            // raised head height.
            const bool headroom = !area.lineCast({position.x, head - 0.01f}, {position.x, head + up}, groundMask) &&
                                  !nearestWall(head + up - 0.02f, head + up - 0.02f, 1);
            if (headroom) lift = up;
        }
        if (lift)
            move.lift = *lift;
        else
            allowed = std::min(allowed, *low - kSkin);
    }
    // An overlapping wall stops the step but never pushes the runner back.
    allowed = std::max(allowed, 0.0f);
    move.blocked = allowed < dist;
    move.dx = dir * allowed;
    return move;
}

}  // namespace Vestro::Game::Main

#include "platform/app/SceneHash.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

// Mixes 64-bit words: a multiply by an odd constant and a fold of the high
// half down, each a bijection, so a change to any one word always changes
// the result. A byte at a time cost a multiply per byte, and replays sample
// every object of the scene.
struct Mixer {
    std::uint64_t h;
    void word(std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 32;
    }
    void bytes(std::string_view s) {
        word(s.size());
        for (std::size_t at = 0; at < s.size(); at += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, s.data() + at, std::min<std::size_t>(8, s.size() - at));
            word(w);
        }
    }
    void pair(float a, float b) {
        std::uint32_t x, y;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        word(x | static_cast<std::uint64_t>(y) << 32);
    }
};

}  // namespace

std::uint64_t sceneHash(const Scene& scene) {
    // Each object's world pose is its parent's map times its own, so the
    // walk carries the parent's map down (the same products in the same
    // order, the same bits) rather than filling every object's kept world
    // values, which measured slower here. A parent's map is kept once, in
    // `frames`, for all its children; both lists live on between calls, as
    // replays hash the whole scene every few frames.
    struct Frame {
        Affine2 toWorld;
        float rotation;
    };
    constexpr std::uint32_t kRoot = UINT32_MAX;
    struct Entry {
        const Transform* t;
        std::uint32_t parent;  // into frames, or kRoot
    };
    thread_local std::vector<Entry> stack;
    thread_local std::vector<Frame> frames;
    stack.clear();
    frames.clear();
    Mixer f{1469598103934665603ULL};
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it)
        stack.push_back({&(*it)->transform(), kRoot});
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const Transform* t = e.t;
        const GameObject& o = t->gameObject();
        f.bytes(o.name());
        const bool root = e.parent == kRoot;
        const Frame* up = root ? nullptr : &frames[e.parent];
        const Vec2 at = root ? t->localPosition() : up->toWorld.apply(t->localPosition());
        const float rotation = root ? t->localRotation() : up->rotation + t->localRotation();
        f.pair(at.x, at.y);
        f.pair(rotation, t->localScale().x);
        f.pair(t->localScale().y, o.activeInHierarchy() ? 1.0f : 0.0f);
        // Each component's enabled flag, 63 to a word under a leading 1 (so
        // the count shows too).
        if (o.components().size() < 64) {
            f.word(o.enabledFlags());
        } else {
            std::uint64_t flags = 1;
            for (const auto& c : o.components()) {
                if (flags >> 63) {
                    f.word(flags);
                    flags = 1;
                }
                flags = flags << 1 | (c->enabled() ? 1 : 0);
            }
            f.word(flags);
        }
        const auto& children = t->childObjects();
        if (children.empty()) continue;
        const Affine2 local = Affine2::trs(t->localPosition(), t->localRotation(), t->localScale());
        frames.push_back({root ? local : up->toWorld * local, rotation});
        const auto index = static_cast<std::uint32_t>(frames.size() - 1);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({&(*it)->transform(), index});
    }
    return f.h;
}

void RunHash::sample(std::int64_t frame, const Scene& scene) {
    Mixer f{value_};
    f.word(static_cast<std::uint64_t>(frame));
    f.word(sceneHash(scene));
    value_ = f.h;
}

}  // namespace engine

#include "platform/app/SceneHash.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

// FNV-1a, 64 bits.
struct Fnv {
    std::uint64_t h;
    void mix(const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    }
    // Fixed sizes unroll: the scene hash mixes a few small values per object.
    template <class T>
    void mix(const T& value) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
    }
};

}  // namespace

std::uint64_t sceneHash(const Scene& scene) {
    // Each object's world pose is its parent's map times its own, so the
    // walk carries the parent's map down instead of asking every object to
    // climb to its root: the same products in the same order, the same bits.
    struct Entry {
        const Transform* t;
        Affine2 parentToWorld;
        float parentRotation;
        bool root;
    };
    Fnv f{1469598103934665603ULL};
    std::vector<Entry> stack;
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it)
        stack.push_back({&(*it)->transform(), {}, 0.0f, true});
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const Transform* t = e.t;
        const GameObject& o = t->gameObject();
        f.mix(o.name().data(), o.name().size());
        f.mix(o.activeInHierarchy());
        f.mix(e.root ? t->localPosition() : e.parentToWorld.apply(t->localPosition()));
        const float rotation = e.root ? t->localRotation() : e.parentRotation + t->localRotation();
        f.mix(rotation);
        f.mix(t->localScale());
        for (const auto& c : o.components()) f.mix(c->enabled());
        if (t->childCount() == 0) continue;
        const Affine2 local = Affine2::trs(t->localPosition(), t->localRotation(), t->localScale());
        const Affine2 toWorld = e.root ? local : e.parentToWorld * local;
        for (std::size_t i = t->childCount(); i-- > 0;) stack.push_back({&t->child(i), toWorld, rotation, false});
    }
    return f.h;
}

void RunHash::sample(std::int64_t frame, const Scene& scene) {
    Fnv f{value_};
    f.mix(frame);
    f.mix(sceneHash(scene));
    value_ = f.h;
}

}  // namespace engine

#include "platform/app/SceneHash.h"

#include <cstddef>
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
    template <class T>
    void mix(const T& value) {
        mix(&value, sizeof value);
    }
};

}  // namespace

std::uint64_t sceneHash(const Scene& scene) {
    Fnv f{1469598103934665603ULL};
    std::vector<const Transform*> stack;
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) stack.push_back(&(*it)->transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject& o = t->gameObject();
        f.mix(o.name().data(), o.name().size());
        f.mix(o.activeInHierarchy());
        f.mix(t->position());
        f.mix(t->rotation());
        f.mix(t->localScale());
        for (const auto& c : o.components()) f.mix(c->enabled());
        for (std::size_t i = t->childCount(); i-- > 0;) stack.push_back(&t->child(i));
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

#pragma once
// The transforms of one scene that changed since a system last took the list:
// those watched (Transform::watch) or with a watched descendant, whose local
// pose, parent or object layer changed. Systems that mirror transforms
// (physics) take it once per step instead of comparing every transform they
// mirror. Each transform is listed once until the next take().
#include <cstddef>
#include <vector>

namespace engine {

class Transform;

class MovedTransforms {
public:
    MovedTransforms() = default;
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;

    // Appends the list to `out` and empties it. Entries stay valid until an
    // object of the scene is destroyed; a transform destroyed while listed
    // reads as nullptr.
    void take(std::vector<Transform*>& out);
    std::size_t size() const { return list_.size(); }

private:
    friend class Transform;
    void add(Transform& t);
    void forget(Transform& t);

    std::vector<Transform*> list_;
};

}  // namespace engine

#pragma once
// The services a game reaches through a static `instance` that outlives
// scene changes: the first one created wins, moves its object to the root
// and keeps it across scene changes; a later copy destroys its own object
// and must do nothing more. Call from onCreated:
//   registered_ = engine::claimSoleInstance(instance, *this);
//   if (!registered_) return;
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"

namespace engine {

template <class T>
bool claimSoleInstance(Handle<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        self.scene().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.gameObject().surviveSceneChangesAsRoot();
    return true;
}

}  // namespace engine

#pragma once
// The animator controllers of one scene: each file is read once while the
// scene lives and shared by every Animator in it; a file that fails is
// remembered too, so a broken controller spawned many times is read once.
// Owned by the scene as a system, like the TemplateLibrary, so a new scene
// reads the files again and sees what changed on disk.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/ContentFolder.h"
#include "platform/core/SceneSystem.h"
#include "platform/render/AnimatorController.h"

namespace engine {

class AnimatorControllerLibrary : public SceneSystem {
public:
    explicit AnimatorControllerLibrary(ContentFolder content);

    const ContentFolder& content() const { return content_; }

    // The controller at content path `path`, or nullptr with `error` holding
    // every problem, one per line (see AnimatorController::load).
    std::shared_ptr<const AnimatorController> load(std::string_view path, std::string& error);

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;  // why it failed, when controller is null
    };
    ContentFolder content_;
    std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace engine

/*
 * Gives tween tests a scene with a tween system, helpers to step it and make objects, and a log
 * that is cleared and kept from printing until the test ends.
 */
#pragma once
// A real scene with the tween system added, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace tweentest {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenSceneTest : public ::testing::Test {
protected:
    TweenSceneTest() {
        engine::Log::clear();
        engine::Log::setPrinting(false);
    }
    ~TweenSceneTest() override { engine::Log::setPrinting(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(kFrame);
    }
    engine::GameObject& object(const char* name = "Obj", engine::Vec2 at = {}) {
        auto& o = scene.createObject(name);
        o.transform().setPosition(at);
        return o;
    }

    engine::Scene scene;
    // Has to stay below scene: members are initialised in declaration order, and this initialiser
    // calls into it.
    engine::TweenSystem& tweens = scene.addSystem(std::make_unique<engine::TweenSystem>());
};

}  // namespace tweentest

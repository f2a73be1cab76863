#pragma once
// A game scene with the sound service built the way the game builds it, from
// content/scene/sound.json, over the recording audio player.
#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "sound/SoundManager.h"

namespace soundtest {

using Vestro::Game::Manager::SoundManager;
using Action = engine::RecordingAudioPlayer::Action;

class SoundFixture : public gametest::GameFixture {
protected:
    using gametest::GameFixture::GameFixture;

    void SetUp() override {
        gametest::GameFixture::SetUp();
        engine::Log::setPrinting(false);  // several cases provoke errors on purpose
    }
    void TearDown() override {
        gametest::GameFixture::TearDown();
        engine::Log::setPrinting(true);
    }

    // A service from the scene's own sound template; null (with a test
    // failure) if the template does not build.
    SoundManager* makeManager(engine::Transform* parent = nullptr) {
        std::string error;
        auto tpl = templates->load("scene/sound.json", error);
        EXPECT_TRUE(tpl) << error;
        if (!tpl) return nullptr;
        engine::GameObject* root = tpl->instantiate(*scene, {0, 0}, parent);
        EXPECT_NE(root, nullptr);
        auto* manager = root ? root->getComponent<SoundManager>() : nullptr;
        EXPECT_NE(manager, nullptr);
        return manager;
    }

    // A service reading the clip table at `clipTable`, a content path.
    SoundManager* makeManagerWithTable(const std::string& clipTable) {
        auto& obj = scene->createObject("Sound", nullptr, false);
        auto& manager = obj.addComponent<SoundManager>();
        manager.clipTable.path = clipTable;
        obj.setActive(true);
        return &manager;
    }

    std::size_t countOf(Action action) const { return audio.count(action); }
};

}  // namespace soundtest

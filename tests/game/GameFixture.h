#pragma once
// A scene with every engine system and platform service a game component
// reaches, over in-memory stand-ins: the preference store keeps its values in
// memory (and counts flushes), the audio player records what was asked of it,
// the ads are simulated, input is fed by the test. Content comes from the
// built content folder unless a test names another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ads/SimulatedAds.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/Services.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"
#include "ui/level/UIController.h"

namespace gametest {

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(std::string contentDir = VESTRO_BUILT_CONTENT) : content_(std::move(contentDir)) {}

    void SetUp() override {
        engine::Log::clear();
        scene = std::make_unique<engine::Scene>();
        // No renderer: the render system keeps draw order and visibility without drawing.
        const engine::EngineSystems systems =
            engine::addEngineSystems(*scene, engine::ContentFolder(content_), {prefs, audio, ads, input}, nullptr);
        templates = systems.templates;
        services = systems.services;
        ui = systems.ui;
        physics = systems.physics;
        tweens = systems.tweens;
        render = systems.render;
    }
    void TearDown() override {
        if (renderer) render->setRenderer(nullptr);
        scene.reset();
        renderer.reset();
    }

    // Screenshot tests: the scene (and, with `drawUi`, its UI) is drawn into a
    // headless renderer of w×h pixels over the fixture's content; `renderer`
    // stays empty when SDL offers none.
    void attachRenderer(int w, int h, bool drawUi = true) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        renderer = engine::Renderer::createHeadless(w, h);
        if (!renderer) return;
        renderer->setContentFolder(engine::ContentFolder(content_));
        render->setRenderer(renderer.get());
        if (drawUi) ui->attachTo(*render);
    }

    // One frame of 1/60 s with the input fed so far, as the app runs it.
    void frame(float seconds = 1.0f / 60.0f) {
        ads.update(seconds);
        audio.update();
        scene->step(seconds);
        input.beginFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Taps the middle of the named UI object as a finger would: down, a frame, up, a frame.
    void press(const std::string& name) {
        auto where = ui->locate(*scene, name);
        ASSERT_TRUE(where.has_value()) << name << " is not on screen";
        input.pointerDown(*where);
        frame();
        input.pointerUp(*where);
        frame();
    }
    // The slot of the screen shown now (see level/ScreenSlots.h), -1 with none.
    static int shownSlot() {
        auto* screens = Vestro::Game::UI::UIController::instance.get();
        return screens ? screens->currentSlot() : -1;
    }

    engine::MemoryPrefsStore prefs;
    engine::RecordingAudioPlayer audio;
    engine::SimulatedAds ads{engine::SimulatedAdsConfig{}};
    engine::Input input;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::Renderer> renderer;  // see attachRenderer
    engine::TemplateLibrary* templates = nullptr;
    engine::Services* services = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::TweenSystem* tweens = nullptr;
    engine::RenderSystem* render = nullptr;

private:
    std::string content_;
};

}  // namespace gametest

#pragma once
// The UI scene part with the HUD and pause screens nested into their slots
// (3 and 4) as the game scene has them, a GameController for the coin event,
// and a main camera.
#include <string>

#include "game/ui/ScreensFixture.h"
#include "level/GameController.h"
#include "platform/render/Camera.h"
#include "ui/level/ControllEffect.h"
#include "ui/level/InGameUIPanel.h"
#include "ui/level/PauseUIPanel.h"

namespace hudtest {

class HudFixture : public uitest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::Transform* canvas = uiRoot->transform().find("Canvas");
        ASSERT_NE(canvas, nullptr);
        hudObj = nest("screens/hud.json", *canvas, 3);
        pauseObj = nest("screens/pause.json", *canvas, 4);
        ASSERT_NE(hudObj, nullptr) << problems();
        ASSERT_NE(pauseObj, nullptr) << problems();
        hud = hudObj->getComponent<Vestro::Game::UI::InGameUIPanel>();
        pause = pauseObj->getComponent<Vestro::Game::UI::PauseUIPanel>();
        controller->inGameUI = hud;

        makeGame();
        ASSERT_NE(game, nullptr) << problems();
        auto& cam = scene->createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<engine::Camera>();
        frame();  // the start: the main menu comes up
        // The bare controller misses the catalogue; only the screens' own lines matter here.
        engine::Log::clear();
    }

    // A bare run controller: enough for the coin event.
    virtual void makeGame() {
        game = &scene->createObject("Game").addComponent<Vestro::Game::Controller::GameController>();
    }

    engine::GameObject* nest(const std::string& path, engine::Transform& canvas, int slotIndex) {
        auto tpl = templates->load(path);
        if (!tpl) return nullptr;
        engine::GameObject* obj = tpl->instantiateLocal(*scene, canvas);
        if (!obj) return nullptr;
        controller->uiCores.at(static_cast<std::size_t>(slotIndex)) = obj->getComponent<Vestro::Game::UI::UICore>();
        return obj;
    }

    void showHud() {
        controller->ChoseUIActive(3);
        frame();
    }
    engine::GameObject* part(engine::GameObject* root, const std::string& path) const {
        engine::Transform* t = root->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    Vestro::Game::Controller::ControllEffect* effect() const {
        return Vestro::Game::Controller::ControllEffect::instance.get();
    }

    engine::GameObject* hudObj = nullptr;
    engine::GameObject* pauseObj = nullptr;
    Vestro::Game::UI::InGameUIPanel* hud = nullptr;
    Vestro::Game::UI::PauseUIPanel* pause = nullptr;
    Vestro::Game::Controller::GameController* game = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace hudtest

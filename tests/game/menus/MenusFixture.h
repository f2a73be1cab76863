#pragma once
// The UI scene part with the real menu screens, the ad service, a bare run
// controller and a catalogue built by the test: `worlds` lists the stage
// count of each world. Stage s of world w has level s + 1 and costs
// 100 * (s + 1) coins; world w's bonus pays 50 * (w + 1). Nothing is stepped
// in SetUp, so a test can seed the store before the first frame (start()).
#include <memory>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/CreateWoldData.h"
#include "game/ui/ScreensFixture.h"
#include "level/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/MainUIPanel.h"
#include "ui/menus/StageUI.h"
#include "ui/menus/WorldMapUI.h"
#include "ui/menus/WorldUI.h"

namespace menustest {

inline std::shared_ptr<CreateWoldData> makeCatalogue(const std::vector<int>& worlds) {
    auto data = std::make_shared<CreateWoldData>();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        Vestro::Game::Data::WorldInfo world;
        world.title = "World " + std::to_string(w);
        world.bonus.diamondBonus = 50 * static_cast<int>(w + 1);
        for (int s = 0; s < worlds[w]; ++s) {
            Vestro::Game::Data::StageInfo stage;
            stage.level = s + 1;
            stage.cashUnlockPrice = 100 * (s + 1);
            world.listStage.push_back(stage);
        }
        data->worldsInfo.push_back(world);
    }
    return data;
}

class MenusFixture : public uitest::ScreensFixture {
protected:
    // The catalogue of the test; override to change it.
    virtual std::vector<int> worlds() const { return {3, 2}; }

    void SetUp() override {
        ScreensFixture::SetUp();
        catalogue = makeCatalogue(worlds());
        Vestro::Game::Data::Catalogue::install(*scene, catalogue);
        ASSERT_NE(instantiate("scene/ads.json"), nullptr) << problems();
        game = &scene->createObject("Game").addComponent<Vestro::Game::Controller::GameController>();
        mainMenu = slot(8).getComponent<Vestro::Game::UI::MainUIPanel>();
        worldMap = slot(7).getComponent<WorldMapUI>();
        ASSERT_NE(mainMenu, nullptr);
        ASSERT_NE(worldMap, nullptr);
    }

    // The first frames: the main menu comes up and the banner loads.
    void start() { seconds(1.0f); }
    // Starts, then shows the world map and lets its slide-in end.
    void openMap() {
        start();
        controller->ChoseUIActive(7);
        seconds(0.5f);
    }

    engine::GameObject* part(engine::GameObject& root, const std::string& path) const {
        engine::Transform* t = root.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool shown(engine::GameObject& root, const std::string& path) const {
        engine::GameObject* o = part(root, path);
        return o && o->activeSelf();
    }
    engine::Button* button(engine::GameObject& root, const std::string& path) const {
        engine::GameObject* o = part(root, path);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    // The stage buttons standing in the row, in order.
    std::vector<StageUI*> stageButtons() const {
        std::vector<StageUI*> out;
        engine::RectTransform* row = worldMap->WorldUI->tfParen.get();
        for (std::size_t i = 0; row && i < row->transform().childCount(); ++i) {
            engine::GameObject& child = row->transform().child(i).gameObject();
            if (child.markedForDestroy()) continue;
            if (auto* stage = child.getComponent<StageUI>()) out.push_back(stage);
        }
        return out;
    }
    int prefsInt(std::string_view key, int fallback = -99) const { return prefs.getInt(key, fallback); }

    std::shared_ptr<CreateWoldData> catalogue;
    Vestro::Game::Controller::GameController* game = nullptr;
    Vestro::Game::UI::MainUIPanel* mainMenu = nullptr;
    WorldMapUI* worldMap = nullptr;
};

}  // namespace menustest

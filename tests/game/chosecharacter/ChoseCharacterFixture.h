#pragma once
// The UI scene part with the game's catalogue, skills and run controller
// (scene/skills.json, scene/game.json), so that the character screen (slot 2)
// lists the shipped characters: Pip (free) and Nova (priced).
#include <string>

#include "data/Catalogue.h"
#include "data/CatalogueLoader.h"
#include "data/PrefsKey.h"
#include "game/ui/ScreensFixture.h"
#include "level/GameController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/menus/ChoseCharacterPerUI.h"
#include "ui/menus/ChoseCharacterUIPanel.h"

namespace chosetest {

class ChoseCharacterFixture : public uitest::ScreensFixture {
protected:
    static constexpr int kSlot = 2;

    void SetUp() override {
        ScreensFixture::SetUp();
        auto loaded = Vestro::Game::Data::CatalogueLoader(*templates).load();
        ASSERT_NE(loaded.catalogue, nullptr);
        Vestro::Game::Data::Catalogue::install(*scene, loaded.catalogue);
        ASSERT_NE(instantiate("scene/skills.json"), nullptr) << problems();
        ASSERT_NE(instantiate("scene/game.json"), nullptr) << problems();
        game = Vestro::Game::Controller::GameController::instance.get();
        ASSERT_NE(game, nullptr);
        panel = slot(kSlot).getComponent<Vestro::Game::UI::ChoseCharacterUIPanel>();
        ASSERT_NE(panel, nullptr) << "slot 2 is not the character screen";
        list = panel->choseCharacterPerUI.get();
        ASSERT_NE(list, nullptr);
        frame();  // the start: the main menu comes up
    }

    // Shows the character screen and lets the slide-in and the punch end.
    void showScreen() {
        controller->ChoseUIActive(kSlot);
        frame();
        seconds(list->timeFlyIconCharacter + list->timeEffButton + 0.2f);
    }
    engine::GameObject* entry(int index) const {
        engine::Transform* t = list->transform().find("Character" + std::to_string(index));
        return t ? &t->gameObject() : nullptr;
    }
    bool entryLocked(int index) const {
        engine::GameObject* e = entry(index);
        return e && e->transform().childCount() > 0 && e->transform().child(0).gameObject().activeSelf();
    }
    engine::Vec2 picturePosition() const {
        return list->characterShowImage->gameObject().getComponent<engine::RectTransform>()->anchoredPosition();
    }
    bool playShown() const { return list->buttonPlay->gameObject().activeInHierarchy(); }
    int coins() const { return prefs.getInt(PrefsKey::Player_Coin, 0); }

    Vestro::Game::Controller::GameController* game = nullptr;
    Vestro::Game::UI::ChoseCharacterUIPanel* panel = nullptr;
    Vestro::Game::UI::ChoseCharacterPerUI* list = nullptr;
};

}  // namespace chosetest

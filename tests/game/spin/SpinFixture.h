#pragma once
// The daily spin window as the game nests it (under the main menu), with the
// shipped catalogue and a date the test sets.
#include <string>

#include "data/Catalogue.h"
#include "data/CatalogueLoader.h"
#include "data/PrefsKey.h"
#include "game/ui/ScreensFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/economy/GiftDailyUI.h"
#include "ui/economy/SpinUI.h"

namespace spintest {

class SpinFixture : public uitest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto loaded = Vestro::Game::Data::CatalogueLoader(*templates).load();
        ASSERT_NE(loaded.catalogue, nullptr);
        Vestro::Game::Data::Catalogue::install(*scene, loaded.catalogue);
        scene->time().setDateSource([this] { return today; });
        engine::Transform* t = uiRoot->transform().find("Canvas/MainMenuUI/SpinUI");
        ASSERT_NE(t, nullptr) << "the main menu does not nest the spin window";
        window = &t->gameObject();
        spin = window->getComponent<SpinUI>();
        ASSERT_NE(spin, nullptr);
        frame();  // the start: the main menu comes up
    }

    // Opens the window (answering the daily alert if one comes up).
    void open() {
        window->setActive(true);
        frame();
        if (alert->isShowing()) alert->OnClickOK();
        frame();
    }
    void shut() {
        window->setActive(false);
        frame();
    }
    int savedSpins() const { return prefs.getInt(PrefsKey::Count_Spin, 0); }
    int coins() const { return prefs.getInt(PrefsKey::Player_Coin, 0); }
    std::size_t cards() const { return spin->tfParent->transform().childCount(); }
    engine::GameObject& popup() const { return spin->txtGold->transform().parent()->gameObject(); }

    engine::LocalDate today{2026, 12, 23};
    engine::GameObject* window = nullptr;
    SpinUI* spin = nullptr;
};

}  // namespace spintest

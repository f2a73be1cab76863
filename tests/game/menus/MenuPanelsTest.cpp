// The small menu panels: the world map's button bar, the map view and the
// link button.
#include <string>

#include "MenusFixture.h"
#include "platform/app/Services.h"
#include "ui/menus/MapViewUIPanel.h"
#include "ui/menus/ShowLinkGame.h"
#include "ui/menus/WorlMapUi.h"

namespace menustest {
namespace {

using Vestro::Game::UI::MapViewUIPanel;
using Vestro::Game::UI::ShowLinkGame;

// Checks the small panels by the screen they switch to, the map index they store and the clicks or
// URLs they leave behind. Tests either tap a button by name, which covers its wiring in the scene,
// or call the panel's method directly to check the method alone. The slots met here are 0 for the
// map view, 1 for upgrades, 2 for characters and 8 for the main menu.
class MenuPanelsTest : public MenusFixture {};

// A button of the map's bar and the slot that must show after a tap on it.
struct BarCase {
    const char* button;
    int slot;
};
// Must stay in the namespace of BarCase, where GoogleTest looks it up to describe a failed case.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.button << " shows screen " << c.slot; }

class WorlMapUiTest : public MenusFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(WorlMapUiTest, EachBarButtonClicksAndSwitches) {
    openMap();
    std::size_t clicksBefore = clicks();
    tap(GetParam().button);
    EXPECT_EQ(controller->currentSlot(), GetParam().slot);
    EXPECT_GE(clicks(), clicksBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Bar, WorlMapUiTest,
                         ::testing::Values(BarCase{"BtnCharacter", 2}, BarCase{"BtnUpgrade", 1}, BarCase{"BtnBack", 8}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MenuPanelsTest, BackToTheMainMenuBringsTheBannerBack) {
    start();
    tap("BtnPlay");
    seconds(0.5f);
    ASSERT_FALSE(ads.bannerVisible());
    tap("BtnBack");
    seconds(0.5f);
    EXPECT_EQ(controller->currentSlot(), 8);
    EXPECT_TRUE(ads.bannerVisible());
}

TEST_F(MenuPanelsTest, EscapeOnTheWorldMapGoesBack) {
    openMap();
    input.keyDown("Escape");
    frame();
    input.keyUp("Escape");
    frame();
    EXPECT_EQ(controller->currentSlot(), 8);
}

TEST_F(MenuPanelsTest, MapViewLevelsCountFromOne) {
    start();
    auto* mapView = slot(0).getComponent<MapViewUIPanel>();
    ASSERT_NE(mapView, nullptr);
    // Levels 1 and 3 must store the indices 0 and 2; two values rule out a fixed result.
    for (int level : {1, 3}) {
        mapView->PlayPanel(level);
        EXPECT_EQ(game->currMapIndex, level - 1);
        EXPECT_EQ(controller->currentSlot(), 2);
    }
}

TEST_F(MenuPanelsTest, MapViewLevelButtonsPassTheirNumber) {
    start();
    controller->ChoseUIActive(0);
    frame();
    tap("BtnLevel4");
    EXPECT_EQ(game->currMapIndex, 3);
    EXPECT_EQ(controller->currentSlot(), 2);
}

TEST_F(MenuPanelsTest, MapViewRefusesALevelBelowOne) {
    start();
    auto* mapView = slot(0).getComponent<MapViewUIPanel>();
    mapView->PlayPanel(0);
    // -1 is the index before any stage is chosen, so the refused call has changed neither it nor
    // the screen.
    EXPECT_EQ(game->currMapIndex, -1);
    EXPECT_EQ(controller->currentSlot(), 8);
}

TEST_F(MenuPanelsTest, MapViewPlaysNoSound) {
    start();
    auto* mapView = slot(0).getComponent<MapViewUIPanel>();
    // Counted after start(), so only sounds caused by the two calls below can make a difference.
    std::size_t clicksBefore = clicks();
    mapView->SettingPanel();
    EXPECT_EQ(controller->currentSlot(), 2);
    mapView->UpdatePanel();
    EXPECT_EQ(controller->currentSlot(), 1);
    EXPECT_EQ(clicks(), clicksBefore);
}

TEST_F(MenuPanelsTest, ShowLinkGameOpensOnlyASetLink) {
    auto& obj = scene->createObject("Link");
    auto& button = obj.addComponent<engine::Button>();
    auto& link = obj.addComponent<ShowLinkGame>();
    // Gives the new components a frame to start before the button is clicked.
    frame();
    ASSERT_TRUE(button.click());
    EXPECT_TRUE(services->openedUrls().empty()) << "an empty link opens nothing";
    // Set after the first click, which shows that the link is read at each click and not kept from
    // the start.
    link.linkGame = "https://example.org/vestro";
    ASSERT_TRUE(button.click());
    ASSERT_EQ(services->openedUrls().size(), 1u);
    EXPECT_EQ(services->openedUrls()[0], "https://example.org/vestro");
}

}  // namespace
}  // namespace menustest

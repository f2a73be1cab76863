// The main menu: switches from the saved keys, Play, rate, spin.
#include <string>
#include <tuple>

#include "MenusFixture.h"
#include "platform/ads/TestAdLayout.h"
#include "platform/app/Services.h"
#include "platform/ui/RectTransform.h"

namespace menustest {
namespace {

using Rec = engine::RecordingAudioPlayer;

// Brings up the main menu, screen 8 of the controller's list, and checks its buttons against the
// saved prefs, the audio volumes, the banner and the opened URLs. A test writes any prefs it
// needs, calls start() and then acts on the menu. A saved switch holds 1 for muted and 0 for
// playing, and a missing key counts as playing. Each switch has two buttons of which one shows at
// a time. Two derived fixtures run over tables: one over the values saved before launch, the other
// over the taps that change them.
class MainUIPanelTest : public MenusFixture {
protected:
    engine::GameObject& menu() const { return slot(8); }
    // The button is named for what a tap does, not for the present state: BtnSoundOn shows while
    // the sound is muted.
    bool soundOnShown() const { return shown(menu(), "BtnSoundOn"); }
    bool soundOffShown() const { return shown(menu(), "BtnSoundOff"); }
    bool musicOnShown() const { return shown(menu(), "BtnMusicOn"); }
    bool musicOffShown() const { return shown(menu(), "BtnMusicOff"); }
};

TEST_F(MainUIPanelTest, FirstLaunchShowsTheMuteButtonsAndStartsMusicAndBanner) {
    start();
    ASSERT_EQ(controller->currentSlot(), 8) << problems();
    EXPECT_TRUE(soundOffShown());
    EXPECT_FALSE(soundOnShown());
    EXPECT_TRUE(musicOffShown());
    EXPECT_FALSE(musicOnShown());
    EXPECT_EQ(audio.count(Rec::Action::PlayMusic, "BG_Menu"), 1u);
    EXPECT_FALSE(prefs.hasKey("sound")) << "showing the menu must not write the switches";
}

TEST_F(MainUIPanelTest, TheRoundButtonsStayClearOfTheBanner) {
    start();
    ASSERT_EQ(controller->currentSlot(), 8) << problems();
    // A 16:9, a 4:3 and a 20:9 window, since the room between the buttons and the bottom edge
    // changes with the shape.
    for (engine::Vec2 window : {engine::Vec2{1280, 720}, engine::Vec2{1024, 768}, engine::Vec2{2400, 1080}}) {
        ui->setScreenSize(window);
        // The new size reaches the buttons' rectangles by way of a layout, so a frame has to pass
        // before they are read.
        frame();
        const engine::AdRect banner =
            engine::TestAdLayout::bannerRect(engine::AdSize::smartBanner(), engine::AdPosition::Bottom, window);
        // With nothing saved these are the shown halves of the two switch pairs, so their hidden
        // partners are not measured.
        for (const char* name : {"BtnSoundOff", "BtnMusicOff", "BtnRate", "BtnSpin"}) {
            engine::Transform* t = menu().transform().find(name);
            ASSERT_NE(t, nullptr) << name;
            const engine::ScreenRect r = t->gameObject().getComponent<engine::RectTransform>()->windowRect();
            // Window y grows downward, so a button is clear when its bottom edge is at or above
            // the banner's top.
            EXPECT_LE(r.bottom(), banner.pos.y) << name << " at " << window.x << "x" << window.y;
        }
    }
}

// Saved sound, saved music: the pair of buttons each shows after a restart.
class MainUIPanelSavedTest : public MainUIPanelTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(MainUIPanelSavedTest, ARestartShowsTheSavedSwitches) {
    auto [sound, music] = GetParam();
    // Written before start(), because the menu must find the values as it comes up, just as after
    // a restart.
    prefs.setInt("sound", sound);
    prefs.setInt("music", music);
    start();
    EXPECT_EQ(soundOnShown(), sound == 1);
    EXPECT_EQ(soundOffShown(), sound != 1);
    EXPECT_EQ(musicOnShown(), music == 1);
    EXPECT_EQ(musicOffShown(), music != 1);
}

INSTANTIATE_TEST_SUITE_P(Switches, MainUIPanelSavedTest,
                         ::testing::Values(std::tuple{0, 0}, std::tuple{1, 0}, std::tuple{0, 1}, std::tuple{1, 1}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; the pair {1, 0} becomes Sound1_Music0.
                             return "Sound" + std::to_string(std::get<0>(info.param)) + "_Music" +
                                    std::to_string(std::get<1>(info.param));
                         });

// One row for each switch, so that sound and music go through the same test and differ only in
// key, buttons and the volume checked.
struct ToggleCase {
    const char* key;
    const char* offButton;  // shown while playing: a tap mutes
    const char* onButton;   // shown while muted: a tap unmutes
    bool music;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ToggleCase; without it a failure would not show the key.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.key; }

class MainUIPanelToggleTest : public MainUIPanelTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    // Music and effects have separate volumes, and the row's flag picks the one its switch should
    // change.
    float volume() const { return GetParam().music ? audio.musicVolume() : audio.effectsVolume(); }
};

TEST_P(MainUIPanelToggleTest, TogglingTwiceRestoresAndStoresEachState) {
    const ToggleCase& c = GetParam();
    start();
    std::size_t clicksBefore = clicks();
    tap(c.offButton);
    // The first tap stores 1 and takes the volume to 0; the second stores 0 and brings it back to
    // 1. The key is written both times, not removed.
    EXPECT_EQ(prefsInt(c.key), 1);
    EXPECT_TRUE(shown(menu(), c.onButton));
    EXPECT_FALSE(shown(menu(), c.offButton));
    EXPECT_EQ(volume(), 0.0f);
    tap(c.onButton);
    EXPECT_EQ(prefsInt(c.key), 0);
    EXPECT_TRUE(shown(menu(), c.offButton));
    EXPECT_FALSE(shown(menu(), c.onButton));
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_EQ(clicks(), clicksBefore) << "the switches play no click sound";
}

INSTANTIATE_TEST_SUITE_P(Switches, MainUIPanelToggleTest,
                         ::testing::Values(ToggleCase{"sound", "BtnSoundOff", "BtnSoundOn", false},
                                           ToggleCase{"music", "BtnMusicOff", "BtnMusicOn", true}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(MainUIPanelTest, TheSwitchesLeaveTheOtherKeyAlone) {
    start();
    tap("BtnSoundOff");
    EXPECT_EQ(prefsInt("sound"), 1);
    // The store starts without either key, so a music key here could only come from the tap on the
    // sound switch.
    EXPECT_FALSE(prefs.hasKey("music"));
    EXPECT_EQ(audio.musicVolume(), 1.0f);
}

TEST_F(MainUIPanelTest, PlayOpensTheWorldMapWithAClickAndHidesTheBanner) {
    start();
    controller->ChoseUIActive(7);
    tap("BtnBack");  // back on the menu with the banner up (it loads hidden at launch)
    ASSERT_EQ(controller->currentSlot(), 8);
    ASSERT_TRUE(ads.bannerVisible());
    std::size_t clicksBefore = clicks();
    tap("BtnPlay");
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_GE(clicks(), clicksBefore + 1);
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(audio.count(Rec::Action::PlayMusic, "BG_Menu"), 1u) << "the menu music keeps playing, not restarted";
}

TEST_F(MainUIPanelTest, RateOpensTheStorePageOfThePackage) {
    start();
    tap("BtnRate");
    ASSERT_EQ(services->openedUrls().size(), 1u);
    // The expected address is put together from the panel's own field, so a new package id does
    // not break the test.
    EXPECT_EQ(services->openedUrls()[0], "market://details?id=" + mainMenu->linkPackage);
}

TEST_F(MainUIPanelTest, RateRefusesAPackageIdThatIsNotOne) {
    start();
    // Spaces, semicolons and slashes cannot occur in an Android package name. The handler has to
    // open nothing and log a message that names the field.
    mainMenu->linkPackage = "x; rm -rf /";
    mainMenu->OnClickRate();
    EXPECT_TRUE(services->openedUrls().empty());
    EXPECT_TRUE(engine::Log::contains("linkPackage"));
}

TEST_F(MainUIPanelTest, SpinOpensTheSpinWindowOverTheMenu) {
    start();
    engine::GameObject* spin = part(menu(), "SpinUI");
    ASSERT_NE(spin, nullptr);
    ASSERT_FALSE(spin->activeSelf());
    std::size_t clicksBefore = clicks();
    tap("BtnSpin");
    EXPECT_TRUE(spin->activeSelf());
    EXPECT_EQ(controller->currentSlot(), 8) << "the spin window is not a screen of the list";
    EXPECT_GE(clicks(), clicksBefore + 1);
    // Later siblings are drawn over earlier ones, so the window has to be the last child of the
    // menu.
    EXPECT_EQ(menu().transform().child(menu().transform().childCount() - 1).gameObject().name(), "SpinUI")
        << "the spin window must be drawn over the menu";
}

}  // namespace
}  // namespace menustest

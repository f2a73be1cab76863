/*
 * Checks the pause screen's buttons: resume, map, the sound and music switches, the assist
 * switches and the store page. The base class nests the HUD in slot 3 and the pause screen in slot
 * 4, and most tests move between them with ChoseUIActive or a tap, then read the current slot, the
 * time scale, the banner and the saved settings. The screen reads the saved settings when it is
 * shown, so tests that change a setting directly do so before showing it. The ads scene is loaded
 * in SetUp, since pausing shows the banner and leaving the screen hides it.
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/app/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hudtest {
namespace {

using engine::GameObject;
using Rec = engine::RecordingAudioPlayer;

// Counts the frames in which the runner would take a tap, as the character reads it.
class HudTestTapProbe : public engine::Component {
    ENGINE_COMPONENT(HudTestTapProbe)
public:
    int taps = 0;
    // Adds one for each frame in which tapForGame() reports a tap. Taps that the UI has taken must
    // not show up there.
    void onFrame() override {
        if (engine::Services::of(scene()).input().tapForGame()) ++taps;
    }
};
ENGINE_REGISTER_COMPONENT(HudTestTapProbe, engine::Component);

class PauseUIPanelTest : public HudFixture {
protected:
    // The HUD is shown last, so every test starts in slot 3 with the banner ready but hidden.
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(instantiate("scene/ads.json"), nullptr) << problems();
        seconds(1.0f);  // the banner loads
        showHud();
        // Cleared once the set-up is done, so that the warning count covers the test's own steps.
        engine::Log::clear();
    }
    // Reads the button's own active flag. The button must exist under Box.
    bool shown(const std::string& button) const { return part(pauseObj, "Box/" + button)->activeSelf(); }
    float timeScale() const { return scene->time().timeScale(); }
};

// Each of the two taps must play one click, so the count goes from 1 to 2.
TEST_F(PauseUIPanelTest, PauseFreezesAndShowsTheBannerResumeUndoesBoth) {
    ASSERT_FALSE(ads.bannerVisible());
    tap("BtnPause");
    EXPECT_EQ(controller->currentSlot(), 4);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(clicks(), 1u);
    tap("BtnResume");
    EXPECT_EQ(controller->currentSlot(), 3);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u) << problems();
}

// On a desktop Escape pauses the run and, pressed again, resumes it.
TEST_F(PauseUIPanelTest, EscapePausesAndEscapeAgainResumes) {
    // Press and release get a frame each; without the release, the second call would not be a new
    // key press.
    auto escape = [this] {
        input.keyDown("Escape");
        frame();
        input.keyUp("Escape");
        frame();
    };
    escape();
    EXPECT_EQ(controller->currentSlot(), 4);
    EXPECT_EQ(timeScale(), 0.0f);
    escape();
    EXPECT_EQ(controller->currentSlot(), 3);
    EXPECT_EQ(timeScale(), 1.0f);
}

// The first tap proves that the probe works. Only then does an unchanged count of 1 show that the
// UI kept the other two taps.
TEST_F(PauseUIPanelTest, ATapOnThePauseButtonIsNotATapForTheRunner) {
    auto& probe = scene->createObject("Probe").addComponent<HudTestTapProbe>();
    tapAt({640.0f, 420.0f});  // the level, through the HUD
    EXPECT_EQ(probe.taps, 1) << "a tap on the level must reach the runner";
    tap("BtnPause");
    EXPECT_EQ(controller->currentSlot(), 4);
    EXPECT_EQ(probe.taps, 1) << "the pause button's tap reached the runner";
    tapAt({640.0f, 420.0f});  // the pause screen covers the level
    EXPECT_EQ(probe.taps, 1);
}

// Opens the pause screen directly. The bare controller never made a map, so currentMap() stays
// null throughout.
TEST_F(PauseUIPanelTest, MapShowsTheWorldMapAndHidesTheBanner) {
    controller->ChoseUIActive(4);
    frame();
    tap("BtnMap");
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_EQ(game->currentMap(), nullptr);
}

// One saved state of one switch. Two buttons share the switch, and just one of them is shown at a
// time.
struct SwitchCase {
    const char* key;         // saved switch
    const char* showWhenOn;  // the button shown while it is on (pressing mutes)
    const char* showWhenMuted;
    bool music;
    int saved;  // -1: absent
};

// The saved keys mean muted: 1 is silent, while 0 or no key at all is audible.
TEST_F(PauseUIPanelTest, SwitchesInvertTheSavedKeyWithoutFlushing) {
    const std::vector<SwitchCase> cases = {
        {"sound", "BtnSoundOff", "BtnSoundOn", false, -1}, {"sound", "BtnSoundOff", "BtnSoundOn", false, 0},
        {"sound", "BtnSoundOff", "BtnSoundOn", false, 1},  {"music", "BtnMusicOff", "BtnMusicOn", true, -1},
        {"music", "BtnMusicOff", "BtnMusicOn", true, 0},   {"music", "BtnMusicOff", "BtnMusicOn", true, 1},
    };
    for (const SwitchCase& c : cases) {
        std::string where = std::string(c.key) + " saved " + std::to_string(c.saved);
        // Going back to the HUD first makes the pause screen show anew below, which is when it
        // reads the key.
        controller->ChoseUIActive(3);
        // Deleted on purpose, as the cases share one store and an earlier case leaves a value
        // behind.
        if (c.saved < 0)
            prefs.deleteKey(c.key);
        else
            prefs.setInt(c.key, c.saved);
        controller->ChoseUIActive(4);
        frame();
        bool muted = c.saved == 1;
        EXPECT_EQ(shown(c.showWhenMuted), muted) << where;
        EXPECT_EQ(shown(c.showWhenOn), !muted) << where;

        std::size_t flushes = prefs.flushCount();
        std::size_t clicksBefore = clicks();
        // Two presses bring the switch back to where it began. Saved as 1, the first press writes
        // 0 and sets the volume to 1, and the second writes 1 and sets it to 0.
        for (int press = 1; press <= 2; ++press) {
            // Taps the button that is visible now; the pair changes places after each press.
            tap(muted ? c.showWhenMuted : c.showWhenOn);
            muted = !muted;
            std::string at = where + " press " + std::to_string(press);
            // The default of -7 is neither state, so a key that was never written fails here.
            EXPECT_EQ(prefs.getInt(c.key, -7), muted ? 1 : 0) << at;
            EXPECT_EQ(shown(c.showWhenMuted), muted) << at;
            EXPECT_EQ(shown(c.showWhenOn), !muted) << at;
            float volume = c.music ? audio.musicVolume() : audio.effectsVolume();
            EXPECT_EQ(volume, muted ? 0.0f : 1.0f) << at;
        }
        // The switches save without a flush and without a click, unlike the assist switches below,
        // which do flush.
        EXPECT_EQ(prefs.flushCount(), flushes) << where << ": a switch flushed";
        EXPECT_EQ(clicks(), clicksBefore) << where << ": a switch played the click";
    }
}

// Calls the handlers directly. Sound goes from absent to 1 while music keeps its 1, then music
// goes to 0 while sound keeps its 1.
TEST_F(PauseUIPanelTest, TheOtherSwitchIsLeftAlone) {
    prefs.setInt("music", 1);
    controller->ChoseUIActive(4);
    frame();
    pause->SoundButton();
    EXPECT_EQ(prefs.getInt("sound", 0), 1);
    EXPECT_EQ(prefs.getInt("music", 0), 1);
    pause->MusicButton();
    EXPECT_EQ(prefs.getInt("sound", 0), 1);
    EXPECT_EQ(prefs.getInt("music", 0), 0);
}

// The assist settings are saved the plain way round: 1 is on, and an absent key is off.
TEST_F(PauseUIPanelTest, AssistSwitchesSaveTheirSettingAndShowIt) {
    struct Case {
        const char* button;
        const char* key;
        const char* title;
    } cases[] = {{"SwitchJumpBuffer", "assistJumpBuffer", "Jump buffer"},
                 {"SwitchCoyoteTime", "assistCoyoteTime", "Coyote time"}};
    for (const Case& c : cases) {
        GameObject* pill = part(pauseObj, std::string("Box/") + c.button);
        ASSERT_NE(pill, nullptr) << c.button;
        // Looks the label up on each call, so it gives the text shown at that moment.
        auto label = [&] {
            return part(pauseObj, std::string("Box/") + c.button + "/Label")->getComponent<engine::Text>()->text();
        };
        auto sprite = [&] { return pill->getComponent<engine::Image>()->activeSprite().path; };

        controller->ChoseUIActive(4);
        frame();
        EXPECT_EQ(label(), std::string(c.title) + ": OFF") << "off unless chosen";
        // Kept to compare with later: the look must change when switched on and return to this one
        // when off.
        const std::string offLook = sprite();

        const std::size_t flushes = prefs.flushCount();
        tap(c.button);
        EXPECT_EQ(prefs.getInt(c.key, -1), 1) << c.key;
        EXPECT_GT(prefs.flushCount(), flushes) << "a chosen setting reaches the device";
        EXPECT_EQ(label(), std::string(c.title) + ": ON");
        EXPECT_NE(sprite(), offLook);
        tap(c.button);
        EXPECT_EQ(prefs.getInt(c.key, -1), 0);
        EXPECT_EQ(label(), std::string(c.title) + ": OFF");
        EXPECT_EQ(sprite(), offLook);

        // Saved elsewhere (another session): the pill reads it when it shows.
        controller->ChoseUIActive(3);
        prefs.setInt(c.key, 1);
        controller->ChoseUIActive(4);
        frame();
        EXPECT_EQ(label(), std::string(c.title) + ": ON");
        // Put back to off once the pill has been checked.
        prefs.setInt(c.key, 0);
    }
}

TEST_F(PauseUIPanelTest, RateOpensTheStorePageOfThePackage) {
    controller->ChoseUIActive(4);
    frame();
    tap("BtnRate");
    // The package here is the one the pause template carries; the next press uses the one set by
    // the test.
    EXPECT_EQ(services->openedUrls(), std::vector<std::string>{"market://details?id=com.vestro.runner"});
    pause->linkPackage = "com.example.other_game2";
    pause->RateButton();
    // Stops on a wrong count, since the second entry is indexed next.
    ASSERT_EQ(services->openedUrls().size(), 2u);
    EXPECT_EQ(services->openedUrls()[1], "market://details?id=com.example.other_game2");
}

TEST_F(PauseUIPanelTest, RateRefusesAPackageThatIsNotAnId) {
    for (const char* bad : {"", "com.x&id=y", "com.x; rm -rf ~", "../../etc", "com.x\nfoo"}) {
        // Cleared on every round, so the message found below belongs to this package. The list of
        // opened pages is not cleared: it must stay empty through all rounds.
        engine::Log::clear();
        pause->linkPackage = bad;
        pause->RateButton();
        EXPECT_TRUE(services->openedUrls().empty()) << bad;
        EXPECT_TRUE(engine::Log::contains("'linkPackage'")) << bad;
    }
}

}  // namespace
}  // namespace hudtest

/*
 * Drives the alert dialog through its public calls and through simulated taps, and checks which
 * buttons show, what the callback receives, what is heard and what stays blocked underneath. Most
 * tests follow one path: ShowText with a message and a callback, half a second for the pop-in, a
 * tap on a button, then a look at the recorded answers and at isShowing(). The callbacks append to
 * one shared list, so the order and the absence of entries matter as much as their text. A few
 * tests call OnClickOK or OnClickCancel directly where the pointer has no part in the question.
 */
#include <optional>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "data/AlertMessages.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace uitest {
namespace {

// Reads, each frame, whether the level would take the frame's press as a tap.
class UiTestLevelTaps : public engine::Component {
    ENGINE_COMPONENT(UiTestLevelTaps)
public:
    int taps = 0;
    // Adds at most one per frame, and only when the input still offers the press to the game, so a
    // press taken by the UI leaves the count alone.
    void onFrame() override { taps += engine::Services::of(scene()).input().tapForGame() ? 1 : 0; }
};
ENGINE_REGISTER_COMPONENT(UiTestLevelTaps, engine::Component);

// Starts from the running main menu, so the tests can tell that slot 8 stays current while the
// dialog is up.
class AlertUIPanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        frame();  // the main menu is up
    }

    // Needs the part and its ancestors to be active, so a button inside a closed dialog counts as
    // hidden. A path that matches nothing also gives false.
    bool visible(const std::string& part) const {
        engine::GameObject* g = alertPart(part);
        return g && g->activeInHierarchy();
    }
    // Every answer the callbacks got, in order.
    std::function<void(bool)> record(const std::string& tag) {
        // The tag is captured by value, so it outlives the call; the list is reached through the
        // fixture. With tag "q", an answer of true is stored as "q:ok" and false as "q:cancel".
        return [this, tag](bool ok) { answers.push_back(tag + (ok ? ":ok" : ":cancel")); };
    }
    std::vector<std::string> answers;
};

TEST_F(AlertUIPanelTest, StartsHiddenAsTheOneInstance) {
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(AlertUIPanel::GetInstance(), alert);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(AlertUIPanelTest, EachFormShowsItsOwnButtons) {
    struct Case {
        bool isCancel;
        bool onlyOk, ok, cancel;
    };
    // The one-button form comes round again at the end to prove that the two-button form leaves
    // nothing behind. The dialog is not closed between cases, so ShowText has to reset the buttons
    // itself.
    for (Case c : {Case{false, true, false, false}, Case{true, false, true, true}, Case{false, true, false, false}}) {
        alert->ShowText("Not enough Coin", nullptr, c.isCancel);
        frame();
        EXPECT_TRUE(alert->isShowing());
        EXPECT_EQ(alert->content(), "Not enough Coin");
        EXPECT_EQ(visible("Box/BtnOnlyOK"), c.onlyOk) << "isCancel " << c.isCancel;
        EXPECT_EQ(visible("Box/BtnOK"), c.ok) << "isCancel " << c.isCancel;
        EXPECT_EQ(visible("Box/BtnCancel"), c.cancel) << "isCancel " << c.isCancel;
        EXPECT_EQ(controller->currentSlot(), 8) << "shown over the screen without switching it";
    }
}

TEST_F(AlertUIPanelTest, ButtonsAnswerOnceAndCloseWithTheButtonSound) {
    struct Case {
        bool isCancel;
        const char* button;
        const char* answer;
    };
    for (Case c :
         {Case{false, "BtnOnlyOK", "q:ok"}, Case{true, "BtnOK", "q:ok"}, Case{true, "BtnCancel", "q:cancel"}}) {
        answers.clear();
        audio.clearEvents();
        alert->ShowText(AlertMessages::BuyItemQuestion(40), record("q"), c.isCancel);
        // Lets the pop-in finish, so the button is at rest when its centre is looked up.
        seconds(0.5f);
        tap(c.button);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << c.button;
        EXPECT_FALSE(alert->isShowing()) << c.button;
        EXPECT_EQ(clicks(), 1u) << c.button;
        // A second answer to the same message (a stray call) does nothing more.
        alert->OnClickOK();
        EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << c.button;
    }
}

TEST_F(AlertUIPanelTest, TheDialogClosesBeforeItsCallbackRuns) {
    // Left empty until the callback runs, which separates "never called" from "called while the
    // dialog was closed".
    std::optional<bool> showingInCallback;
    alert->ShowText(
        "Price:5 Coin. Are you sure?", [&](bool) { showingInCallback = alert->isShowing(); }, true);
    alert->OnClickCancel();
    ASSERT_TRUE(showingInCallback.has_value());
    EXPECT_FALSE(*showingInCallback);
}

TEST_F(AlertUIPanelTest, ANewMessageReplacesTheOldOneWhoseCallbackIsNeverCalled) {
    alert->ShowText(AlertMessages::UnlockStageQuestion(300), record("old"), true);
    frame();
    alert->ShowText(AlertMessages::kNotEnoughGold, record("new"));
    frame();
    EXPECT_EQ(alert->content(), "Not enough gold !!");
    EXPECT_TRUE(visible("Box/BtnOnlyOK"));
    EXPECT_FALSE(visible("Box/BtnCancel"));
    // Answers the replacing message, whose callback is the one now stored.
    tap("BtnOnlyOK");
    // A later message with a cancel answer must not reach the old callback either.
    alert->ShowText("Another question", record("later"), true);
    seconds(0.5f);
    tap("BtnCancel");
    // The comparison covers the whole list, so a single "old:" entry anywhere would fail it.
    EXPECT_EQ(answers, (std::vector<std::string>{"new:ok", "later:cancel"}));
}

TEST_F(AlertUIPanelTest, AMessageWithNoCallbackClosesWithTheButtonSoundOnly) {
    for (const char* button : {"BtnOnlyOK", "BtnOK", "BtnCancel"}) {
        audio.clearEvents();
        engine::Log::clear();
        // The flag picks the form that has the button under test: one button for BtnOnlyOK, two
        // for the others.
        alert->ShowText(AlertMessages::kNotEnoughSpinCount, nullptr, std::string(button) != "BtnOnlyOK");
        EXPECT_FALSE(alert->hasAction());
        seconds(0.5f);
        tap(button);
        EXPECT_FALSE(alert->isShowing()) << button;
        EXPECT_EQ(clicks(), 1u) << button;
        // Counts every recorded audio event, so together with the single click above it rules out
        // any other sound.
        EXPECT_EQ(audio.events().size(), 1u) << "nothing but the button sound";
        EXPECT_EQ(controller->currentSlot(), 8);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
    }
}

TEST_F(AlertUIPanelTest, ACallbackThatShowsANewMessageLeavesItOnScreen) {
    AlertUIPanel* a = alert;
    alert->ShowText(
        AlertMessages::UnlockCharacterQuestion(500),
        [a, this](bool ok) {
            answers.push_back(ok ? "question:ok" : "question:cancel");
            // Runs inside the answer to the first message. That answer must close the dialog and
            // let go of its callback before calling it; doing either afterwards would hide this
            // new message or drop its callback.
            if (ok) a->ShowText(AlertMessages::kUnlockSuccess, record("success"));
        },
        true);
    seconds(0.5f);
    tap("BtnOK");
    // Gives any late effect of the first answer time to show before the new message is checked.
    seconds(1.0f);
    EXPECT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->content(), "Unlock success!");
    EXPECT_TRUE(visible("Box/BtnOnlyOK"));
    EXPECT_FALSE(visible("Box/BtnOK"));
    EXPECT_TRUE(alert->hasAction()) << "the new message keeps its own callback";
    tap("BtnOnlyOK");
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(answers, (std::vector<std::string>{"question:ok", "success:ok"}));
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(AlertUIPanelTest, TheDialogTakesEveryPressMeantForWhatLiesBelow) {
    // A button filling the whole current screen, and the level reading taps.
    engine::GameObject& menu = slot(8);
    engine::GameObject& under = scene->createObject("UnderButton", &menu.transform());
    auto& rect = under.addComponent<engine::RectTransform>();
    // Anchored to the whole parent with no extra size, so any point on the screen lies over this
    // button.
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    under.addComponent<engine::Image>();
    int underClicks = 0;
    under.addComponent<engine::Button>().onClick.add([&] { ++underClicks; });
    // Watches the second way a press could leak: past the UI and into the level.
    auto& level = scene->createObject("Level").addComponent<UiTestLevelTaps>();
    frame();

    alert->ShowText(AlertMessages::kRewardOneSpinPerDay, record("msg"));
    seconds(0.5f);
    // A corner (only the dimmer there), the box's text, the badge above it.
    auto text = ui->locate(*scene, "TxtContent");
    auto badge = ui->locate(*scene, "Badge");
    ASSERT_TRUE(text && badge);
    // The two corners are far outside the box, and the other two points are the centres found
    // above. None of them is a dialog button, so the message must stay up and unanswered.
    for (engine::Vec2 p : {engine::Vec2{20, 20}, engine::Vec2{1260, 700}, *text, *badge}) {
        tapAt(p);
        EXPECT_EQ(underClicks, 0) << p.x << "," << p.y;
        EXPECT_EQ(level.taps, 0) << p.x << "," << p.y;
        EXPECT_TRUE(alert->isShowing());
    }
    EXPECT_TRUE(answers.empty());

    tap("BtnOnlyOK");
    // Releasing over OK closes the dialog, yet that same press must not then count for the button
    // below.
    EXPECT_EQ(underClicks, 0) << "the OK press does not fall through";
    // Proves the button below was reachable all along, so the zeros above come from the dialog
    // blocking the press.
    tapAt({20, 20});
    EXPECT_EQ(underClicks, 1) << "once closed, what was below takes presses again";
}

TEST_F(AlertUIPanelTest, TheDialogDrawsAboveEveryScreen) {
    auto* alertCanvas = alert->gameObject().getComponent<engine::Canvas>();
    auto* screensCanvas = controller->gameObject().getComponent<engine::Canvas>();
    ASSERT_TRUE(alertCanvas && screensCanvas);
    // The dialog has its own canvas, and the higher sort order is what puts it in front whichever
    // screen is active.
    EXPECT_GT(alertCanvas->sortOrder(), screensCanvas->sortOrder());
    alert->ShowText("x", nullptr);
    frame();
    // This point is above the box, where only the dimmer can be hit.
    EXPECT_EQ(ui->hitTest(*scene, {640, 20}), alertPart("Dimmer"));
}

TEST_F(AlertUIPanelTest, TheBoxPopsInEvenOverAPausedGame) {
    // Stops game time, so the pop-in can move only if it runs on time that ignores the scale.
    scene->time().setTimeScale(0.0f);
    alert->ShowText("Not enough Coin", nullptr);
    engine::GameObject* box = alertPart("Box");
    auto* dim = alertPart("Dimmer")->getComponent<engine::Image>();
    // No frame has run yet: ShowText itself must set the small size and the clear dimmer, or the
    // box would flash at full size first.
    EXPECT_NEAR(box->transform().localScale().x, 0.6f, 1e-4f);
    EXPECT_NEAR(dim->alpha(), 0.0f, 1e-4f);
    frames(3);
    float midway = box->transform().localScale().x;
    EXPECT_GT(midway, 0.6f);
    // The limit is above 1 because the scale may overshoot before it settles.
    EXPECT_LT(midway, 1.2f);
    seconds(0.5f);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f);
    // 0xa6 is 166, and 166 / 255 is about 0.65.
    EXPECT_NEAR(dim->alpha(), 0xa6 / 255.0f, 1e-3f) << "back to its authored opacity";
    // Shown again while up: it pops once more from the small size, and ends at full size.
    alert->ShowText("Not enough Spin Count", nullptr);
    EXPECT_NEAR(box->transform().localScale().x, 0.6f, 1e-4f);
    seconds(0.5f);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f);
    tap("BtnOnlyOK");
    EXPECT_FALSE(alert->isShowing()) << "answered while the game stands still";
}

TEST_F(AlertUIPanelTest, PressedButtonsLookPressed) {
    alert->ShowText("Not enough Coin", nullptr);
    seconds(0.5f);
    auto where = ui->locate(*scene, "BtnOnlyOK");
    ASSERT_TRUE(where);
    auto* button = alertPart("Box/BtnOnlyOK")->getComponent<engine::Button>();
    EXPECT_EQ(button->currentTint(), button->normalColor());
    // Down and up are sent apart, unlike in tap(), so the held state can be read in the frame
    // between them.
    input.pointerDown(*where);
    frame();
    EXPECT_TRUE(button->pressed());
    EXPECT_NE(button->currentTint(), button->normalColor());
    input.pointerUp(*where);
    frame();
    EXPECT_FALSE(alert->isShowing());
}

TEST_F(AlertUIPanelTest, ALaterDialogDestroysItselfAndTheFirstStays) {
    engine::GameObject* second = instantiate("scene/ui.json");
    ASSERT_NE(second, nullptr);
    engine::GameObject* secondAlert = &second->transform().find("AlertUI")->gameObject();
    // The handle turns empty when its object is destroyed, while the raw pointer beside it would
    // not notice.
    engine::Handle<engine::GameObject> handle(secondAlert);
    // The duplicate is already switched off before any frame runs, so it can't be seen in the
    // moment before it is destroyed.
    EXPECT_FALSE(secondAlert->activeSelf());
    frame();
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
    EXPECT_EQ(AlertUIPanel::GetInstance(), alert);
    alert->ShowText("still works", record("first"));
    alert->OnClickOK();
    EXPECT_EQ(answers, std::vector<std::string>{"first:ok"});
}

TEST_F(AlertUIPanelTest, TheDialogDoesNotSurviveASceneChange) {
    scene->changeScene();
    frame();
    // Asks GetInstance because the fixture's own `alert` pointer is set once in set-up and is not
    // cleared by a scene change.
    EXPECT_EQ(AlertUIPanel::GetInstance(), nullptr);
}

// Needs no scene, as the messages are plain text. Double spaces, spaces before punctuation and
// trailing blanks are part of the expected strings, and prices are printed as given, including 0
// and -25.
TEST(AlertMessagesTest, TextsAreTheGamesOwnWordForWord) {
    struct Case {
        // Held as strings so that the comparison is by content, also for messages that are
        // constants.
        std::string got, want;
    };
    for (const Case& c : {
             Case{AlertMessages::UnlockStageQuestion(300), "Do you use 300 Gold  to Unlock this scene ? "},
             Case{AlertMessages::UnlockCharacterQuestion(1500), "Character is Locking. Do u want unlock? 1500 coin"},
             Case{AlertMessages::BuyItemQuestion(0), "Price:0 Coin. Are you sure?"},
             Case{AlertMessages::BuyItemQuestion(-25), "Price:-25 Coin. Are you sure?"},
             Case{AlertMessages::kNotEnoughGold, "Not enough gold !!"},
             Case{AlertMessages::kPleaseResetGame, "Please ! Reset Game. "},
             Case{AlertMessages::kUnlockSuccess, "Unlock success!"},
             Case{AlertMessages::kNotEnoughCoinCharacter, "Not enough coin?"},
             Case{AlertMessages::kPleaseResetGameCharacter, "Please reset game!!"},
             Case{AlertMessages::kNotEnoughCoinShop, "Not enough Coin"},
             Case{AlertMessages::kRewardOneSpinPerDay, "Reward One Spin Turn Per Day."},
             Case{AlertMessages::kAddTestTenTimes, "Add test 10 times."},
             Case{AlertMessages::kNotEnoughSpinCount, "Not enough Spin Count"},
             Case{AlertMessages::kLevelUpSuccess, "Level up success !!"},
             Case{AlertMessages::kPleaseReloadGame, "pls reload game !!"},
         })
        EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace uitest

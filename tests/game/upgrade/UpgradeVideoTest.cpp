// The upgrade screen's rewarded-video button: a watched video pays
// CoinReward into the saved balance (flushed) and the coin text shows it
// within the frame; a video closed early or not ready pays nothing.
#include <limits>
#include <optional>

#include "UpgradeFixture.h"
#include "platform/ads/FillRate.h"

namespace upgradetest {
namespace {

class UpgradeVideoTest : public UpgradeFixture {
protected:
    void beforeStart() override { prefs.setInt(PrefsKey::Player_Coin, 40); }
    bool videoShowing() const {
        return ads.fullScreenFormat() == std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo);
    }
};

TEST_F(UpgradeVideoTest, AWatchedVideoPaysCoinRewardShowsItAtOnceAndFlushes) {
    admob->CoinReward = 100;
    showScreen();
    ASSERT_TRUE(panel->btnVideo->interactable());
    ASSERT_EQ(coinText(), "40");
    const std::size_t flushes = prefs.flushCount();

    tapOn(*panel->btnVideo);
    ASSERT_TRUE(videoShowing());
    int frameLimit = 600;
    while (savedCoins() == 40 && frameLimit-- > 0) {
        frame();
        if (savedCoins() != 40) break;
        EXPECT_EQ(coinText(), "40") << "nothing shown before the reward";
    }
    ASSERT_EQ(savedCoins(), 140);
    EXPECT_EQ(coinText(), "140") << "shown in the frame the reward came";
    EXPECT_GT(prefs.flushCount(), flushes);
    EXPECT_FALSE(prefs.hasPendingChanges());

    ASSERT_TRUE(ads.closeFullScreenAd());
    seconds(3.0f);
    EXPECT_EQ(savedCoins(), 140) << "paid once";
    EXPECT_EQ(coinText(), "140");
}

TEST_F(UpgradeVideoTest, AVideoClosedEarlyPaysNothingNowOrLater) {
    showScreen();
    tapOn(*panel->btnVideo);
    ASSERT_TRUE(videoShowing());
    ASSERT_TRUE(ads.closeFullScreenAd());
    seconds(3.0f);
    EXPECT_EQ(savedCoins(), 40);
    EXPECT_EQ(coinText(), "40");

    // A later video asked for by someone else does not pay this screen.
    seconds(1.0f);
    ASSERT_TRUE(admob->CheckRewardVideo());
    admob->ShowAdRewared();
    frame();
    ASSERT_TRUE(videoShowing());
    watchVideoToTheEnd();
    ads.closeFullScreenAd();
    seconds(3.0f);
    EXPECT_EQ(savedCoins(), 40);
}

TEST_F(UpgradeVideoTest, NoVideoReadyDisablesTheButtonAndPaysNothing) {
    ads.setFill(engine::FillRate::never());
    // The video loaded at start is used up; the next load finds nothing.
    admob->ShowAdRewared();
    frame();
    ads.closeFullScreenAd();
    seconds(1.0f);
    ASSERT_FALSE(admob->CheckRewardVideo());

    showScreen();
    EXPECT_FALSE(panel->btnVideo->interactable());
    panel->OnClickViewVideo();
    frame();
    EXPECT_FALSE(ads.fullScreenFormat().has_value());
    EXPECT_EQ(admob->rewardListenerCount(), 0u) << "the listener is not left for a later video";
    seconds(6.0f);
    EXPECT_EQ(savedCoins(), 40);
}

TEST_F(UpgradeVideoTest, TheVideoButtonShowsTheReward) {
    admob->CoinReward = 75;
    showScreen();
    ASSERT_TRUE(panel->txtCoinReward);
    EXPECT_EQ(panel->txtCoinReward->text(), "+75");
}

TEST_F(UpgradeVideoTest, ARewardNearTheTopOfTheRangeIsCapped) {
    admob->CoinReward = 100;
    prefs.setInt(PrefsKey::Player_Coin, std::numeric_limits<int>::max() - 10);
    panel->OnCloseVideoEvent();
    EXPECT_EQ(savedCoins(), std::numeric_limits<int>::max());
    EXPECT_FALSE(prefs.hasPendingChanges());
}

}  // namespace
}  // namespace upgradetest

// The ad manager over the simulated SDK: what it creates at start-up,
// registration, the banner, the interstitial and retries of failed loads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/core/Transform.h"

namespace adstest {
namespace {

// Drives an AdmobManager against the fixture's simulated SDK. A test builds the manager, moves
// time on with frame() or seconds(), then reads the outcome from the manager, from `ads` for what
// is loading or on screen, and from recorder.calls for what was created. Loads finish only after
// loadDelay(), so a test that needs a ready ad first waits slightly longer than that. The list
// here is the exact creation order at start-up; its rewarded video entry carries no ad unit
// because the SDK hands that object out without taking one.
const std::vector<std::string> kStartupCalls = {
    "banner Andoid_ID_Admod_Banner_Video smart bottom",
    "rewarded video",
    "interstitial Andoid_ID_Admod_Interstitial",
};

// --- start-up

class AdmobStartupTest : public AdsFixture {};

TEST_F(AdmobStartupTest, CreatesBannerThenRewardedVideoThenInterstitialAndLoadsAllThree) {
    AdmobManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(recorder.calls, kStartupCalls);
    EXPECT_EQ(m->rewardAdUnitId(), "Andoid_ID_Admod_Rewarded_Video");
    EXPECT_EQ(ads.loadsInFlight(), 3u);
    EXPECT_EQ(m->CoinReward, 100);  // as the scene sets it
    EXPECT_FALSE(m->CheckRewardVideo());

    seconds(loadDelay() + 0.1f);
    EXPECT_EQ(ads.loadsInFlight(), 0u);
    EXPECT_TRUE(m->CheckRewardVideo());
    EXPECT_FALSE(ads.bannerVisible());  // the banner starts hidden
}

// Needs makeManagerWith: it fills the fields while the object is still inactive, so the ids are in
// place before activation creates the ads.
TEST_F(AdmobStartupTest, TheAndroidIdsAreUsedAndTheIosIdsHaveNoEffect) {
    AdmobManager* m = makeManagerWith([](AdmobManager& a) {
        a.gameAndroidIDBanner = "b-1";
        a.gameAndroidIDInterstitial = "i-1";
        a.gameAndroidIDReward = "r-1";
        a.gameIosIDBanner = "ios-b";
        a.gameIosIDInterstitial = "ios-i";
        a.gameIosIDReward = "ios-r";
    });
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"banner b-1 smart bottom", "rewarded video", "interstitial i-1"}));
    EXPECT_EQ(m->rewardAdUnitId(), "r-1");
}

// Out-of-range values are replaced, not kept: a reward of -5 becomes 0 and a retry delay of 0
// becomes 5 seconds. The log is cleared in SetUp, so both messages come from this manager.
TEST_F(AdmobStartupTest, BadSettingsAreLoggedByFieldAndReplaced) {
    AdmobManager* m = makeManagerWith([](AdmobManager& a) {
        a.CoinReward = -5;
        a.retryDelaySeconds = 0.0f;
    });
    EXPECT_EQ(m->CoinReward, 0);
    EXPECT_FLOAT_EQ(m->retryDelaySeconds, 5.0f);
    EXPECT_TRUE(engine::Log::contains("field 'CoinReward'"));
    EXPECT_TRUE(engine::Log::contains("field 'retryDelaySeconds'"));
}

// --- registration

class AdmobRegistrationTest : public AdsFixture {};

TEST_F(AdmobRegistrationTest, TheFirstManagerWinsAndALaterCopyDestroysItselfWithoutMakingAds) {
    AdmobManager* first = makeManager();
    ASSERT_NE(first, nullptr);
    // Lets the first manager's video load, so the check at the end can tell that the copy left it
    // usable.
    seconds(loadDelay() + 0.1f);
    AdmobManager* second = makeManager();
    ASSERT_NE(second, nullptr);
    engine::Handle<AdmobManager> secondHandle = second;
    EXPECT_EQ(AdmobManager::instance.get(), first);
    EXPECT_EQ(AdmobManager::Instance(), first);
    // The copy is still there right after it is built; its handle reads empty only once a frame
    // has run.
    frame();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(recorder.calls, kStartupCalls);  // the copy created no ads
    EXPECT_TRUE(first->CheckRewardVideo());
    // Read through `ads`, not the recorder, so looking at the video adds no entry to
    // recorder.calls. A second handler here would mean the copy had subscribed too.
    EXPECT_EQ(ads.rewardBasedVideo().onRewarded.size(), 1u);
}

// Only the manager's own object is kept across the change. Had it stayed a child of the scene
// root, it would have gone with that root, which does not survive.
TEST_F(AdmobRegistrationTest, NestedInTheSceneItMovesToTheRootAndSurvivesSceneChanges) {
    auto& root = scene->createObject("Scene");
    engine::Handle<engine::GameObject> rootHandle = &root;
    AdmobManager* m = makeManager(&root.transform());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->transform().parent(), nullptr);
    EXPECT_TRUE(m->gameObject().survivesSceneChange());
    EXPECT_FALSE(root.survivesSceneChange());
    scene->changeScene();
    frame();
    EXPECT_FALSE(rootHandle);
    EXPECT_EQ(AdmobManager::instance.get(), m);
}

// The SDK's rewarded video outlives the manager, so a handler left on it would stay behind after
// the manager is destroyed. All four events have to be emptied.
TEST_F(AdmobRegistrationTest, AGoneManagerNoLongerListensToTheSharedVideo) {
    AdmobManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    scene->destroy(m->gameObject());
    frame();
    EXPECT_FALSE(AdmobManager::instance);
    auto& video = ads.rewardBasedVideo();
    EXPECT_TRUE(video.onRewarded.empty());
    EXPECT_TRUE(video.onClosed.empty());
    EXPECT_TRUE(video.onLoaded.empty());
    EXPECT_TRUE(video.onFailedToLoad.empty());
    // and the next manager registers as the first again
    AdmobManager* next = makeManager();
    EXPECT_EQ(AdmobManager::instance.get(), next);
}

// --- banner

class AdmobBannerTest : public AdsFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since it builds the scene, templates and services that
        // makeManager uses.
        AdsFixture::SetUp();
        manager = makeManager();
        ASSERT_NE(manager, nullptr);
    }
    AdmobManager* manager = nullptr;
};

TEST_F(AdmobBannerTest, ShowAndHideOnceLoaded) {
    seconds(loadDelay() + 0.1f);
    manager->ShowBanner();
    EXPECT_TRUE(ads.bannerVisible());
    manager->HideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    manager->ShowBanner();
    frame();
    EXPECT_TRUE(ads.bannerVisible());
}

// Showing the banner before its load completes does not last: the completed load hides it, and the
// caller has to show it again.
TEST_F(AdmobBannerTest, ALoadThatCompletesAfterShowBannerHidesItAgain) {
    manager->ShowBanner();
    seconds(loadDelay() + 0.1f);
    EXPECT_FALSE(ads.bannerVisible());
    manager->ShowBanner();
    EXPECT_TRUE(ads.bannerVisible());
}

// --- interstitial

class AdmobInterstitialTest : public AdmobBannerTest {
protected:
    // Counts creations since the fixture was built, including the one at start-up, so one shown
    // and closed interstitial gives 2. The rfind from position 0 is a starts-with test.
    int interstitialsCreated() const {
        int n = 0;
        for (const auto& c : recorder.calls)
            if (c.rfind("interstitial ", 0) == 0) ++n;
        return n;
    }
};

TEST_F(AdmobInterstitialTest, NotShownBeforeItHasLoaded) {
    manager->ShowInterstitialAd();
    frame();
    EXPECT_FALSE(ads.fullScreenFormat().has_value());
}

TEST_F(AdmobInterstitialTest, ShownWhenLoadedAndANewOneIsCreatedAndLoadedAfterTheClose) {
    seconds(loadDelay() + 0.1f);
    manager->ShowInterstitialAd();
    ASSERT_EQ(ads.fullScreenFormat(), engine::AdFormat::Interstitial);
    ASSERT_TRUE(ads.closeFullScreenAd());
    frame();  // the close is delivered
    EXPECT_EQ(interstitialsCreated(), 2);
    EXPECT_EQ(recorder.calls.back(), "interstitial Andoid_ID_Admod_Interstitial");

    manager->ShowInterstitialAd();  // the next one is still loading
    EXPECT_FALSE(ads.fullScreenFormat().has_value());

    seconds(loadDelay() + 0.1f);
    manager->ShowInterstitialAd();
    EXPECT_EQ(ads.fullScreenFormat(), engine::AdFormat::Interstitial);
    ASSERT_TRUE(ads.closeFullScreenAd());
    frame();
    EXPECT_EQ(interstitialsCreated(), 3);
}

// --- failed loads

class AdmobRetryTest : public AdsFixture {};

struct RetryCase {
    const char* ad;
    // Shows the ad if it can; true when it is on screen (or the banner visible).
    bool (*showIfLoaded)(AdmobManager&, engine::SimulatedAds&);
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RetryCase; failures then print the ad's name instead of raw bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.ad; }

const RetryCase kRetryCases[] = {
    {"banner",
     [](AdmobManager& m, engine::SimulatedAds& a) {
         m.ShowBanner();
         return a.bannerVisible();
     }},
    {"interstitial",
     [](AdmobManager& m, engine::SimulatedAds& a) {
         m.ShowInterstitialAd();
         // With nothing on screen the optional is empty and compares unequal, so this gives false
         // without a separate check.
         return a.fullScreenFormat() == engine::AdFormat::Interstitial;
     }},
    {"rewarded video",
     [](AdmobManager& m, engine::SimulatedAds& a) {
         m.ShowAdRewared();
         return a.fullScreenFormat() == engine::AdFormat::RewardedVideo;
     }},
};

// Adds the parameter through WithParamInterface because AdsFixture already brings in the
// GoogleTest base class.
class AdmobRetryEachAdTest : public AdsFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AdmobRetryEachAdTest, AFailedLoadIsTriedAgainAfterTheDelay) {
    const RetryCase& c = GetParam();
    // Set before the manager is built, because building it starts the first loads.
    ads.setFill(engine::FillRate::never());
    AdmobManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    seconds(loadDelay() + 0.1f);  // every load has failed
    EXPECT_FALSE(c.showIfLoaded(*m, ads));
    ads.setFill(engine::FillRate::always());
    // With a retry delay of 5 the clock now stands at loadDelay() + 4.8, while the retry is due at
    // loadDelay() + 5. The next wait ends 0.2 past the point where the retried load completes.
    seconds(m->retryDelaySeconds - 0.3f);  // not yet tried again
    EXPECT_FALSE(c.showIfLoaded(*m, ads));
    seconds(loadDelay() + 0.4f);
    EXPECT_TRUE(c.showIfLoaded(*m, ads));
}

// Test names may not contain spaces, so "rewarded video" becomes "rewardedvideo".
INSTANTIATE_TEST_SUITE_P(Ads, AdmobRetryEachAdTest, ::testing::ValuesIn(kRetryCases),
                         [](const ::testing::TestParamInfo<RetryCase>& info) {
                             std::string name = info.param.ad;
                             std::erase(name, ' ');
                             return name;
                         });

// Here d is the retry delay and l the load delay. Loads fail at l, are retried at l + d, fail
// again at 2l + d and are retried at 2l + 3d. The last two waits stop 0.2 before and 0.2 after
// that final moment, so a wait that stayed at d would be caught by the zero count before it.
TEST_F(AdmobRetryTest, WhileLoadsKeepFailingEachRetryWaitsLonger) {
    ads.setFill(engine::FillRate::never());
    AdmobManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    const float d = m->retryDelaySeconds, l = loadDelay();
    seconds(l + 0.1f);  // failed at l
    EXPECT_EQ(ads.loadsInFlight(), 0u);
    seconds(d);  // now l + d + 0.1: the first retry of all three is under way
    EXPECT_EQ(ads.loadsInFlight(), 3u);
    seconds(l);  // failed again at 2l + d; the next retry waits 2d
    EXPECT_EQ(ads.loadsInFlight(), 0u);
    seconds(2 * d - 0.3f);
    EXPECT_EQ(ads.loadsInFlight(), 0u);
    seconds(0.4f);
    EXPECT_EQ(ads.loadsInFlight(), 3u);
}

TEST_F(AdmobRetryTest, RetriesRunOnRealTimeWhileTheGameIsFrozen) {
    ads.setFill(engine::FillRate::never());
    AdmobManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    // Frozen before the first load has finished, so the failure, the wait and the second load all
    // pass at time scale 0. A retry counted in scaled time would never come due.
    scene->time().setTimeScale(0.0f);  // the lost screen
    seconds(loadDelay() + 0.1f);
    ads.setFill(engine::FillRate::always());
    seconds(m->retryDelaySeconds + loadDelay() + 0.1f);
    EXPECT_TRUE(m->CheckRewardVideo());
}

}  // namespace
}  // namespace adstest

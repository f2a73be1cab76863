/*
 * Tests how often simulated ad loads succeed, from the text form of the rate to its effect on real
 * loads. Parsing is checked both ways, with bad text giving an error that helps the user. The load
 * tests then run whole batches through providers with fixed seeds, so their random outcomes repeat
 * from run to run. The last ones cover a failed load and its retry, and settings that are out of
 * range at construction or later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "platform/ads/FillRate.h"

namespace engine::adstest {
namespace {

struct GoodText {
    const char* text;
    FillRate expected;
};

// The words are read in any letter case and with blanks around them, and "-0" counts as zero
// although it carries a minus sign.
TEST(FillRateParse, ReadsTheWordsAndProbabilities) {
    const GoodText cases[] = {
        {"always", FillRate::always()},    {"ALWAYS", FillRate::always()},  {"  never\t", FillRate::never()},
        {"Never", FillRate::never()},      {"0.7", FillRate::chance(0.7)},  {"0", FillRate::chance(0.0)},
        {"-0", FillRate::chance(0.0)},     {"1", FillRate::chance(1.0)},    {"1.0", FillRate::chance(1.0)},
        {"0.25 ", FillRate::chance(0.25)}, {"1e-1", FillRate::chance(0.1)},
    };
    for (const auto& c : cases) {
        std::string error;
        auto parsed = FillRate::parse(c.text, &error);
        ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "': " << error;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_TRUE(error.empty()) << c.text;
    }
}

TEST(FillRateParse, RejectsBadTextWithAnErrorNamingItAndTheAcceptedForms) {
    // Several of these would pass a plain C number parser: "nan", "inf" and "0x0.5" are read whole
    // by strtod, and "0.7x" up to the x. The parser has to refuse them itself.
    const char* cases[] = {"",    "   ", "sometimes", "1.5", "-0.1",          "0.7x",
                           "nan", "inf", "70%",       "0,7", "always please", "0x0.5"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(FillRate::parse(text, &error).has_value()) << "'" << text << "'";
        EXPECT_NE(error.find(std::string("'") + text + "'"), std::string::npos) << error;
        EXPECT_NE(error.find("always"), std::string::npos) << error;
        EXPECT_NE(error.find("never"), std::string::npos) << error;
        EXPECT_NE(error.find("0 to 1"), std::string::npos) << error;
    }
    EXPECT_FALSE(FillRate::parse("bad").has_value());  // the error text is optional
}

TEST(FillRateParse, ToStringReadsBackToTheSameRate) {
    // One third has no exact decimal form, so toString() must write enough digits for the value
    // read back to compare equal.
    for (FillRate r : {FillRate::always(), FillRate::never(), FillRate::chance(0.7), FillRate::chance(0.0),
                       FillRate::chance(1.0 / 3.0)}) {
        auto back = FillRate::parse(r.toString());
        ASSERT_TRUE(back.has_value()) << r.toString();
        EXPECT_EQ(*back, r) << r.toString();
    }
}

// Starts `count` loads, one interstitial each, and reports which filled.
std::vector<bool> fillOutcomes(SimulatedAds& ads, int count) {
    // Every ad is held until the loads have finished, because its loaded state is read from the
    // object itself.
    std::vector<std::unique_ptr<InterstitialAd>> held;
    for (int i = 0; i < count; ++i) {
        held.push_back(ads.createInterstitial("unit"));
        held.back()->loadAd(emptyRequest());
    }
    // The step equals the load delay in fastConfig(), so a single update settles the whole batch.
    ads.update(0.5f);
    std::vector<bool> out;
    for (auto& ad : held) out.push_back(ad->isLoaded());
    return out;
}

SimulatedAdsConfig withFill(FillRate fill, std::uint32_t seed) {
    SimulatedAdsConfig c = fastConfig();
    c.fill = fill;
    c.seed = seed;
    return c;
}

class FillOutcomes : public AdsTest {};

// The providers differ only in their seed, and each runs the same number of loads. With 200 even
// chances, two unrelated sequences have practically no chance of matching.
TEST_F(FillOutcomes, SameSeedGivesTheSameOutcomesAndAnotherSeedOthers) {
    SimulatedAds a(withFill(FillRate::chance(0.5), 42));
    SimulatedAds b(withFill(FillRate::chance(0.5), 42));
    SimulatedAds c(withFill(FillRate::chance(0.5), 43));
    auto first = fillOutcomes(a, 200);
    EXPECT_EQ(first, fillOutcomes(b, 200));
    EXPECT_NE(first, fillOutcomes(c, 200));
}

TEST_F(FillOutcomes, ProbabilityGovernsTheShareOfFilledLoads) {
    struct Case {
        FillRate fill;
        int minFilled, maxFilled;  // of 2000
    };
    // The ranges for true probabilities are the expected count plus or minus 100: 0.7 of 2000 is
    // 1400, and 0.1 is 200. That is over four standard deviations (about 20 and 13), while the
    // certain rates allow no stray load at all.
    const Case cases[] = {
        {FillRate::always(), 2000, 2000}, {FillRate::never(), 0, 0},           {FillRate::chance(1.0), 2000, 2000},
        {FillRate::chance(0.0), 0, 0},    {FillRate::chance(0.7), 1300, 1500}, {FillRate::chance(0.1), 100, 300},
    };
    for (const auto& c : cases) {
        SimulatedAds sdk(withFill(c.fill, 7));
        auto outcomes = fillOutcomes(sdk, 2000);
        int filled = static_cast<int>(std::count(outcomes.begin(), outcomes.end(), true));
        EXPECT_GE(filled, c.minFilled) << c.fill.toString();
        EXPECT_LE(filled, c.maxFilled) << c.fill.toString();
    }
}

TEST_F(FillOutcomes, AFailedLoadRaisesFailedToLoadOnlyAndLeavesTheAdUnloaded) {
    ads->setFill(FillRate::never());
    watchSdk();
    watchRewarded();
    auto interstitial = ads->createInterstitial("inter-unit");
    watchInterstitial(*interstitial);
    interstitial->loadAd(emptyRequest());
    ads->rewardBasedVideo().loadAd(emptyRequest(), "video-unit");
    update(0.5f);
    // Both failures arrive in the same update, in the order the loads were started, and no
    // full-screen begin or end is among them.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial failed: no fill", "video failed: no fill"}));
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(ads->rewardBasedVideo().isLoaded());

    events.clear();
    interstitial->show();
    ads->rewardBasedVideo().show();
    // Showing an ad that is not loaded must do nothing; the update gives any event still waiting
    // the chance to appear before the list is checked.
    update(1.0f);
    EXPECT_FALSE(ads->fullScreenAdShowing());
    EXPECT_TRUE(events.empty());

    // Nothing blocks a retry: with fill back, the next load succeeds.
    ads->setFill(FillRate::always());
    interstitial->loadAd(emptyRequest());
    update(0.5f);
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_TRUE(outsideUpdate.empty());
}

TEST_F(FillOutcomes, BadConfigFieldsAreReportedByNameAndReplacedByDefaults) {
    // Good values that differ from the defaults, so a reset shows.
    SimulatedAdsConfig good;
    good.loadDelaySeconds = 0.25f;
    good.rewardedVideoSeconds = 2.0f;
    good.fill = FillRate::never();
    const SimulatedAdsConfig defaults;

    struct Case {
        const char* field;
        // A plain function pointer is enough, as the lambdas capture nothing. Each one spoils a
        // single field of an otherwise good configuration.
        void (*spoil)(SimulatedAdsConfig&);
    };
    const Case cases[] = {
        {"loadDelaySeconds", [](SimulatedAdsConfig& c) { c.loadDelaySeconds = -1.0f; }},
        {"loadDelaySeconds", [](SimulatedAdsConfig& c) { c.loadDelaySeconds = std::nanf(""); }},
        {"rewardedVideoSeconds", [](SimulatedAdsConfig& c) { c.rewardedVideoSeconds = 0.0f; }},
        {"rewardedVideoSeconds", [](SimulatedAdsConfig& c) { c.rewardedVideoSeconds = INFINITY; }},
        {"fill", [](SimulatedAdsConfig& c) { c.fill = FillRate::chance(1.5); }},
    };
    for (const auto& c : cases) {
        // Two fields are spoiled twice, so without this a message left by the first case would
        // satisfy the check of the second.
        Log::clear();
        SimulatedAdsConfig config = good;
        c.spoil(config);
        SimulatedAds sdk(config);
        const std::string field = c.field;
        EXPECT_TRUE(Log::contains("ads config: " + field, LogLevel::Error)) << field;
        const SimulatedAdsConfig& used = sdk.config();
        // Only the spoiled field may fall back to its default. With a negative delay, for example,
        // the video length must remain 2 seconds and the fill rate never().
        EXPECT_EQ(used.loadDelaySeconds, field == "loadDelaySeconds" ? defaults.loadDelaySeconds : 0.25f) << field;
        EXPECT_EQ(used.rewardedVideoSeconds, field == "rewardedVideoSeconds" ? defaults.rewardedVideoSeconds : 2.0f)
            << field;
        EXPECT_EQ(used.fill, field == "fill" ? defaults.fill : FillRate::never()) << field;
    }
    Log::clear();
    SimulatedAds fine(good);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(FillOutcomes, InvalidFillAtRunTimeIsLoggedAndIgnored) {
    ads->setFill(FillRate::never());
    // chance() builds the rate even from -0.5; it is setFill() that refuses it. Setting never()
    // first, which is not the default, shows that the earlier rate is kept and not reset.
    ads->setFill(FillRate::chance(-0.5));
    EXPECT_TRUE(Log::contains("fill probability -0.5 is not valid", LogLevel::Error));
    EXPECT_EQ(ads->config().fill, FillRate::never());
}

}  // namespace
}  // namespace engine::adstest

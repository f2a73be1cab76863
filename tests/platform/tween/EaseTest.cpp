#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EasePrinter.h"
#include "platform/tween/Ease.h"

using namespace engine;

namespace {

bool overshoots(Ease e) {
    switch (e) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return true;
        default:
            return false;
    }
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

std::string nameOf(const ::testing::TestParamInfo<Ease>& info) { return std::string(easeName(info.param)); }

}  // namespace

TEST_P(EveryEase, StartsExactlyAtZeroAndEndsExactlyAtOne) {
    Ease e = GetParam();
    EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
    EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
    // Beyond the ends (a frame past the duration, a bad fraction) hold the ends.
    EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);
    EXPECT_EQ(evaluateEase(e, 1.5f), 1.0f);
    EXPECT_EQ(evaluateEase(e, std::nanf("")), 0.0f);
}

TEST_P(EveryEase, ApproachesItsEndsWithoutAJump) {
    Ease e = GetParam();
    EXPECT_NEAR(evaluateEase(e, 0.001f), 0.0f, 0.02f);
    EXPECT_NEAR(evaluateEase(e, 0.999f), 1.0f, 0.02f);
}

TEST_P(EveryEase, StaysWithinTheRangeUnlessItOvershootsByDesign) {
    Ease e = GetParam();
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
        float v = evaluateEase(e, static_cast<float>(i) / 1000.0f);
        ASSERT_TRUE(std::isfinite(v)) << "at " << i;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (overshoots(e)) {
        EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << "an overshooting ease that does not overshoot";
    } else {
        EXPECT_GE(lo, -1e-5f);
        EXPECT_LE(hi, 1.0f + 1e-5f);
    }
}

TEST_P(EveryEase, NameRoundTrips) {
    Ease e = GetParam();
    auto back = easeFromName(easeName(e));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, e);
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn(kAllEases), nameOf);

TEST(Ease, KnownValuesOfTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::Flash, 0.5f, 0.5f},          {Ease::Flash, 0.25f, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f) << easeName(c.ease) << " at " << c.t;
}

TEST(Ease, TheDefaultIsASoftStop) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_GT(evaluateEase(kDefaultEase, 0.5f), 0.5f);
}

TEST(Ease, FlashNeverGoesBackAndRestsAtItsEndsAndHalfWay) {
    float prev = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
        float v = evaluateEase(Ease::Flash, static_cast<float>(i) / 1000.0f);
        ASSERT_GE(v, prev) << "at " << i;
        prev = v;
    }
    auto speed = [](float t) { return (evaluateEase(Ease::Flash, t + 1e-3f) - evaluateEase(Ease::Flash, t)) / 1e-3f; };
    EXPECT_LT(speed(0.0f), 0.05f);
    EXPECT_LT(speed(0.4995f), 0.05f);
    EXPECT_GT(speed(0.25f), 1.9f);  // the bursts run at twice the average
    EXPECT_LT(speed(0.999f - 1e-3f), 0.05f);
}

TEST(Ease, UnknownNameIsNone) {
    EXPECT_FALSE(easeFromName("outquad").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/PunchCurve.h"

using namespace engine;

namespace {
struct Range {
    float lo = 0.0f, hi = 0.0f;
    int signChanges = 0;
};
Range sample(const PunchCurve& c) {
    Range r;
    float prev = 0.0f;
    for (int i = 1; i < 2000; ++i) {
        float v = c.at(static_cast<float>(i) / 2000.0f);
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
        if ((prev > 1e-4f && v < -1e-4f) || (prev < -1e-4f && v > 1e-4f)) ++r.signChanges;
        if (std::abs(v) > 1e-4f) prev = v;
    }
    return r;
}
}  // namespace

TEST(PunchCurve, IsZeroAtBothEnds) {
    for (int vibrato : {0, 1, 5, 10}) {
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            PunchCurve c(vibrato, elasticity);
            EXPECT_EQ(c.at(0.0f), 0.0f);
            EXPECT_EQ(c.at(1.0f), 0.0f);
            EXPECT_EQ(c.at(-1.0f), 0.0f);
            EXPECT_EQ(c.at(2.0f), 0.0f);
        }
    }
}

TEST(PunchCurve, VibratoAndElasticityShapeTheSwings) {
    struct Case {
        int vibrato;
        float elasticity;
        int signChanges;  // crossings of the start
        bool goesPast;    // to the side opposite the punch
    };
    const Case cases[] = {
        {0, 1.0f, 0, false},  // one push out and back
        {5, 1.0f, 9, true},   // five swings: out, past, out, past ...
        {5, 0.0f, 0, false},  // no elasticity: never past the start
        {5, 0.5f, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
        Range r = sample(PunchCurve(c.vibrato, c.elasticity));
        EXPECT_GT(r.hi, 0.99f);  // the first push reaches the full punch
        EXPECT_LE(r.hi, 1.0f);
        EXPECT_EQ(r.signChanges, c.signChanges);
        EXPECT_EQ(r.lo < -0.01f, c.goesPast);
        EXPECT_GE(r.lo, -c.elasticity - 1e-6f);
    }
}

TEST(PunchCurve, ClampsItsSettings) {
    PunchCurve c(-3, 4.0f);
    EXPECT_EQ(c.vibrato(), 0);
    EXPECT_EQ(c.elasticity(), 1.0f);
    EXPECT_EQ(PunchCurve(1000000, -1.0f).vibrato(), 100);
    EXPECT_EQ(PunchCurve(1, -1.0f).elasticity(), 0.0f);
}

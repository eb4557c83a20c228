// The engraver's pieces that bodies are built from: a limb that swells with
// its muscle, and a fold line that deepens along its length.
#include "books_engrave.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

// Half the thickness of `s` across the line x = at (a limb lying along y = 100).
float halfWidthAt(const Shape& s, float at) {
    float r = 0;
    for (float dy = 0; dy < 60; dy += 0.05f)
        if (s.sdf(at, 100 + dy) < 0) r = dy;
    return r;
}

} // namespace

TEST(EngraveLimbs, aMuscleSwellsMostAtItsPeakAndMeetsItsJointsAtTheirWidths) {
    // A thigh from the hip (40 wide) to the knee (24 wide), its muscle 10 more
    // at a third of the way down.
    Shape thigh = swelled({100, 100}, {300, 100}, 40, 24, 10, 0.3f);
    EXPECT_NEAR(halfWidthAt(thigh, 100.5f), 20, 0.6f) << "at the hip";
    EXPECT_NEAR(halfWidthAt(thigh, 299.5f), 12, 0.6f) << "at the knee";
    // At the peak, the taper's width there plus the whole swell.
    EXPECT_NEAR(halfWidthAt(thigh, 160), (40 + (24 - 40) * 0.3f + 10) / 2, 0.6f);
    // Thicker at the peak than either side of it, and no kink: the width
    // changes smoothly along the limb.
    float prev = halfWidthAt(thigh, 101);
    for (float x = 104; x < 300; x += 3) {
        float w = halfWidthAt(thigh, x);
        EXPECT_LT(std::fabs(w - prev), 0.6f) << "at " << x;
        prev = w;
    }
    EXPECT_GT(halfWidthAt(thigh, 160), halfWidthAt(thigh, 120));
    EXPECT_GT(halfWidthAt(thigh, 160), halfWidthAt(thigh, 220));
    // Without a swell, it is the plain taper.
    Shape plain = swelled({100, 100}, {300, 100}, 40, 24, 0, 0.3f);
    Shape t = taper({100, 100}, {300, 100}, 40, 24);
    for (float x : {110.0f, 200.0f, 290.0f})
        EXPECT_NEAR(halfWidthAt(plain, x), halfWidthAt(t, x), 0.1f);
}

TEST(EngraveLimbs, aFoldLineDeepensFromItsStartToItsEnd) {
    Canvas c(300, 60, PAPER);
    taperStroke(c, {{20, 30}, {100, 30}, {180, 30}, {280, 30}}, 0.5f, 6.0f);
    auto inkAcross = [&](int x) {
        int n = 0;
        for (int y = 0; y < c.height(); ++y)
            if (c.at(x, y).r < 0.5f) ++n;
        return n;
    };
    EXPECT_LE(inkAcross(25), 1) << "a hairline where it starts";
    EXPECT_NEAR(inkAcross(275), 6, 1) << "full weight where it ends";
    EXPECT_LT(inkAcross(100), inkAcross(200));
    EXPECT_EQ(inkAcross(10), 0);
    EXPECT_EQ(inkAcross(295), 0);
}

// The coast scenery of the later books' plates, drawn alone: a clip-art
// outline enlarged must stay a curve, a lighthouse's beams must go where they
// are aimed, the sea must keep to its band, a sea-stack must report where its
// summit is (the beacon is set there), a round tower's courses must bow the
// way the eye sees them and a fell must be shaded on the side away from the
// light.
#include "books_sea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace ink;

namespace {

float darkness(const Canvas& c, int x, int y) {
    const Color& p = c.at(x, y);
    return 1 - (0.3f * p.r + 0.59f * p.g + 0.11f * p.b);
}

} // namespace

// The harrier is a small drawing enlarged three times: where its outline
// meets each row, it must move on smoothly from the row above, not stand
// still for a few rows and then jump as the drawing's own pixels would.
TEST(ClipOutline, EnlargedDrawingKeepsASmoothEdge) {
    Shape bird = clipShape("animals/birds/eagle_01.png", 600, 500, 300, 520, true);
    if (!bird.sdf) GTEST_SKIP() << "openclipart-png is not installed";
    std::vector<float> edge;
    for (float y = bird.y0 + (bird.y1 - bird.y0) * 0.25f; y < bird.y0 + (bird.y1 - bird.y0) * 0.75f;
         y += 1) {
        float found = NAN;
        for (float x = bird.x0; x < bird.x1; x += 0.05f)
            if (bird.sdf(x, y) < 0) {
                // Between the two samples, where the distance passes zero.
                float a = bird.sdf(x - 0.05f, y), b = bird.sdf(x, y);
                found = x - 0.05f + 0.05f * a / (a - b);
                break;
            }
        edge.push_back(found);
    }
    int kinks = 0, rows = 0;
    for (size_t i = 2; i < edge.size(); ++i) {
        if (std::isnan(edge[i]) || std::isnan(edge[i - 1]) || std::isnan(edge[i - 2])) continue;
        // A real corner moves the edge a long way; a pixel step a little.
        float d1 = edge[i] - edge[i - 1], d2 = edge[i - 1] - edge[i - 2];
        if (std::fabs(d1) > 6 || std::fabs(d2) > 6) continue;
        ++rows;
        if (std::fabs(d1 - d2) > 0.8f) ++kinks;
    }
    ASSERT_GT(rows, 100);
    EXPECT_LT(kinks, rows / 8) << kinks << " kinked rows of " << rows;
}

// Beams are cut out of a dark sky: the right one rises at beamDeg above the
// horizontal, the left one mirrors it, and an unlit lighthouse throws none.
TEST(Lighthouse, BeamsLightTheSkyWhereTheyAreAimed) {
    for (bool lit : {true, false}) {
        Canvas c(600, 400, BLACK);
        Lighthouse look;
        look.lit = lit;
        look.beamDeg = 20;
        lighthouse(c, 300, 380, 60, 300, look, 1);
        // The lamp is in the lantern, about 0.78 of the height up.
        const float lx = 300, ly = 380 - 300 * 0.78f;
        const float a = 20 * 3.14159265f / 180;
        float right = darkness(c, static_cast<int>(lx + std::cos(a) * 200),
                               static_cast<int>(ly - std::sin(a) * 200));
        float left = darkness(c, static_cast<int>(lx - std::cos(a) * 200),
                              static_cast<int>(ly - std::sin(a) * 200));
        float below = darkness(c, static_cast<int>(lx + std::cos(a) * 200),
                               static_cast<int>(ly + std::sin(a) * 200));
        float above = darkness(c, static_cast<int>(lx + 40), static_cast<int>(ly - 100));
        EXPECT_GT(above, 0.9f);
        EXPECT_GT(below, 0.9f);
        if (lit) {
            EXPECT_LT(right, 0.5f);
            EXPECT_LT(left, 0.5f);
        } else {
            EXPECT_GT(right, 0.9f);
            EXPECT_GT(left, 0.9f);
        }
    }
}

// What is drawn above the horizon and beside the sea is left alone, and the
// band itself is well inked.
TEST(StormSea, KeepsToItsBand) {
    Canvas c = sheet(400, 300);
    stormSea(c, 50, 100, 350, 250, 0.8f, 7);
    int outside = 0, inside = 0, insideInk = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            bool in = x >= 50 && x < 350 && y >= 100 && y < 250;
            bool near = x >= 47 && x < 353 && y >= 97 && y < 253;
            float d = darkness(c, x, y);
            if (in) {
                ++inside;
                if (d > 0.3f) ++insideInk;
            } else if (!near && d > 0.05f)
                ++outside;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(insideInk, inside / 5);
}

// The beacon is built on the point seaStack returns: rock just below it,
// open sky just above.
TEST(SeaStack, ReportsItsSummit) {
    Canvas c = sheet(300, 400);
    Pt top = seaStack(c, 150, 380, 120, 260, 3);
    EXPECT_NEAR(top.second, 380 - 260, 12);
    int x = static_cast<int>(top.first);
    int rock = 0;
    for (int y = static_cast<int>(top.second) + 2; y < top.second + 14; ++y)
        if (darkness(c, x, y) > 0.2f || darkness(c, x + 3, y) > 0.2f) ++rock;
    EXPECT_GT(rock, 0);
    for (int y = static_cast<int>(top.second) - 20; y < top.second - 6; ++y)
        EXPECT_LT(darkness(c, x, y), 0.05f) << "above the summit at y " << y;
}

namespace {

// Rows between y0 and y1 where a short band of the drum around column x is
// mostly ink: the mortar of a bed joint, where hatching alone leaves gaps.
std::vector<int> mortarRows(const Canvas& c, int x, int y0, int y1) {
    std::vector<int> rows;
    for (int y = y0; y < y1; ++y) {
        float sum = 0;
        for (int dx = -2; dx <= 2; ++dx) sum += darkness(c, x + dx, y);
        if (sum / 5 > 0.5f && (rows.empty() || y - rows.back() > 3)) rows.push_back(y);
    }
    return rows;
}

} // namespace

// Courses of a round tower bow with the viewer's eye: looked down on, a
// course sits lower at the middle of the tower (its near side) than it does
// looked up at. At the tower's foot the two views agree.
TEST(StoneDrum, CoursesBowWithTheEye) {
    auto middleRows = [](float eye) {
        Canvas c = sheet(300, 400);
        stoneDrum(c, 150, 380, 120, 116, 340, eye, 60);
        return mortarRows(c, 150, 60, 370);
    };
    std::vector<int> down = middleRows(1), up = middleRows(-1);
    ASSERT_GE(down.size(), 3u);
    for (int d : down) {
        int best = 1000;
        for (int u : up)
            if (std::abs(d - u) < std::abs(best)) best = d - u;
        // 0.16 of the eye times the half-width each way: about 19 pixels.
        EXPECT_GT(best, 10) << "course at y " << d;
        EXPECT_LT(best, 28) << "course at y " << d;
    }
}

// The light comes from the upper left: of a ridge that rises and falls, the
// slope falling away to the right is the darker.
TEST(Fell, SlopeFallingToTheRightIsInShadow) {
    Canvas c = sheet(400, 300);
    fell(c, {{0, 250}, {200, 60}, {400, 250}}, 290, 5);
    auto inkIn = [&](int x0, int x1) {
        double sum = 0;
        for (int y = 200; y < 260; ++y)
            for (int x = x0; x < x1; ++x) sum += darkness(c, x, y);
        return sum;
    };
    EXPECT_GT(inkIn(250, 330), inkIn(70, 150) * 1.5);
}

// Fractured rock is drawn in columns: its lines run down the face, so ink
// changes far less going down than going across, and every row crosses the
// dark crack between two columns.
TEST(FracturedRock, RunsUpAndDownSplitByCracks) {
    Canvas c = sheet(300, 300);
    fracturedRock(c, rectShape(0, 0, 300, 300), 24, 3.0f, 9,
                  [](float, float) { return 0.3f; });
    double down = 0, across = 0;
    for (int y = 10; y < 290; ++y)
        for (int x = 10; x < 290; ++x) {
            down += std::fabs(darkness(c, x, y + 1) - darkness(c, x, y));
            across += std::fabs(darkness(c, x + 1, y) - darkness(c, x, y));
        }
    EXPECT_LT(down * 2, across);
    for (int y = 10; y < 290; y += 7) {
        int run = 0, best = 0;
        for (int x = 0; x < 150; ++x) {
            run = darkness(c, x, y) > 0.9f ? run + 1 : 0;
            best = std::max(best, run);
        }
        EXPECT_GE(best, 2) << "no crack in row " << y;
    }
}

// An engraved sky is heavy at the top, bare paper by its foot, bare round a
// light, and its lines do not run at one weight: across the dark rows, some
// columns carry more ink than others.
TEST(EngravedSky, FadesToPaperAndItsLinesBreak) {
    auto inkRows = [](const Canvas& c, int y0, int y1, int x0, int x1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += darkness(c, x, y);
        return sum;
    };
    Canvas c = sheet(300, 300);
    engravedSky(c, rectShape(0, 0, 300, 300), 0, 240, 0.8f, 3,
                [](float x, float y) { return std::hypot(x - 250, y - 40) < 30 ? 0.0f : 1.0f; });
    EXPECT_GT(inkRows(c, 10, 40, 0, 200), 4 * inkRows(c, 200, 230, 0, 200));
    EXPECT_EQ(inkRows(c, 245, 300, 0, 300), 0);
    EXPECT_EQ(inkRows(c, 30, 50, 240, 260), 0);
    // Lines of one weight would put the same ink in every column.
    std::vector<double> cols;
    double mean = 0;
    for (int x = 0; x < 200; x += 4) {
        cols.push_back(inkRows(c, 5, 60, x, x + 4));
        mean += cols.back();
    }
    mean /= cols.size();
    double var = 0;
    for (double v : cols) var += (v - mean) * (v - mean);
    EXPECT_GT(std::sqrt(var / cols.size()) / mean, 0.03);
}

// Mist over solid ink clears the middle of its box to paper, and the edge
// where it starts is ragged: its height differs from column to column.
TEST(FadeToPaper, ClearsInBanksWithARaggedEdge) {
    Canvas c = sheet(300, 200);
    c.fillShape(rectShape(0, 0, 300, 200), BLACK);
    fadeToPaper(c, 0, 50, 300, 150, 1.0f, 4);
    double mid = 0;
    for (int x = 0; x < 300; ++x) mid += darkness(c, x, 110);
    EXPECT_LT(mid / 300, 0.5);
    int lo = 200, hi = 0;
    for (int x = 0; x < 300; x += 5) {
        int y = 50;
        while (y < 150 && darkness(c, x, y) > 0.5f) ++y;
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    EXPECT_GT(hi - lo, 6);
    EXPECT_GT(darkness(c, 150, 30), 0.9f);
}

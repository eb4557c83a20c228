// The painting helpers of the demo books' front covers (books_cover.h): each
// lays its paint where the scene needs it and nowhere else, since a layer
// that spills paints over the sky, the title or the layers in front of it.
#include "books_cover.h"
#include "palette.h"

#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using cover::COVER_H;
using cover::COVER_W;

float alphaAt(const Canvas& c, int x, int y) {
    return c.at(x, y).a;
}

TEST(CoverPaintTest, rimLightLiesInsideTheShapeOnTheSideFacingTheLight) {
    Canvas c(100, 100, TRANSPARENT);
    cover::rimLight(c, circle(50, 50, 30), -1, 0, 4, hex(0xffffff));
    EXPECT_GT(alphaAt(c, 22, 50), 0.5f) << "the lit edge";
    EXPECT_EQ(alphaAt(c, 16, 50), 0.0f) << "outside the shape";
    EXPECT_EQ(alphaAt(c, 50, 50), 0.0f) << "the middle of the shape";
    EXPECT_EQ(alphaAt(c, 78, 50), 0.0f) << "the edge away from the light";
    // Light from above lights the top, not the sides.
    Canvas d(100, 100, TRANSPARENT);
    cover::rimLight(d, circle(50, 50, 30), 0, -1, 4, hex(0xffffff));
    EXPECT_GT(alphaAt(d, 50, 22), 0.5f);
    EXPECT_EQ(alphaAt(d, 22, 50), 0.0f);
    EXPECT_EQ(alphaAt(d, 50, 78), 0.0f);
}

TEST(CoverPaintTest, ridgeFillsBelowAWanderingLineWithinItsAmplitude) {
    Canvas c(COVER_W, COVER_H, TRANSPARENT);
    cover::paintMass(c, cover::ridge(300, 20, 60, 7), hex(0x202020), hex(0x606060), 30, 8);
    int highest = COVER_H, lowest = 0;
    for (int x = 0; x < COVER_W; ++x) {
        int top = 0;
        while (top < COVER_H && alphaAt(c, x, top) < 0.5f) ++top;
        for (int y = top + 2; y < COVER_H; y += 7)
            ASSERT_GT(alphaAt(c, x, y), 0.99f) << "a hole in the land at " << x << "," << y;
        highest = std::min(highest, top);
        lowest = std::max(lowest, top);
    }
    EXPECT_GE(highest, 279);
    EXPECT_LE(lowest, 321);
    EXPECT_GE(lowest - highest, 8) << "the ridge line is ruled straight";
}

TEST(CoverPaintTest, hazeStaysInItsBand) {
    Canvas c(COVER_W, COVER_H, TRANSPARENT);
    cover::haze(c, 200, 260, hex(0xffffff), 1.0f, 9);
    float inside = 0;
    for (int y = 0; y < COVER_H; ++y)
        for (int x = 0; x < COVER_W; ++x) {
            if (y < 199 || y > 261) {
                ASSERT_EQ(alphaAt(c, x, y), 0.0f) << x << "," << y;
            } else {
                inside += alphaAt(c, x, y);
            }
        }
    EXPECT_GT(inside, 0.05f * COVER_W * 60) << "no haze at all";
}

// The box of a shape's inside, sampled every pixel.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    long behind = 0, ahead = 0; // inside pixels left and right of `mid`
};
Box insideOf(const Shape& s, int mid) {
    Box b;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            if (s.sdf(x + 0.5f, y + 0.5f) < 0) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                (x < mid ? b.behind : b.ahead)++;
            }
    return b;
}

TEST(CoverPaintTest, cloakedFigureStandsOnItsFootLineAtItsHeight) {
    const Shape walker = cover::cloakedFigure(200, 300, 120, 1, 0.5f, false);
    const Box b = insideOf(walker, 200);
    EXPECT_NEAR(b.y1, 300, 3) << "the feet";
    EXPECT_NEAR(b.y0, 300 - 120, 6) << "the top of the hood";
    // Blown out behind: more cloak behind the walker than before him, and
    // further back than a cloak hanging still.
    EXPECT_GT(b.behind, b.ahead);
    const Box still = insideOf(cover::cloakedFigure(200, 300, 120, 1, 0, false), 200);
    EXPECT_LT(b.x0, still.x0 - 15);
    // A staff stands ahead of him, from above his head to the ground.
    const Box s = insideOf(cover::cloakedFigure(200, 300, 120, 1, 0.5f, true), 200);
    EXPECT_GT(s.x1, b.x1 + 10);
    EXPECT_LT(s.y0, b.y0);
}

TEST(CoverPaintTest, cloakedFigureFacingLeftIsTheMirrorImage) {
    const Shape right = cover::cloakedFigure(200, 300, 100, 1, 0.4f, true);
    const Shape left = cover::cloakedFigure(200, 300, 100, -1, 0.4f, true);
    int checked = 0;
    for (float y = 180; y < 305; y += 3)
        for (float dx = -80; dx <= 80; dx += 3) {
            bool inRight = right.sdf(200 + dx, y) < -0.5f;
            bool inLeft = left.sdf(200 - dx, y) < -0.5f;
            if (std::fabs(right.sdf(200 + dx, y)) < 0.5f) continue; // on the edge
            ASSERT_EQ(inRight, inLeft) << "at " << dx << "," << y;
            checked += inRight;
        }
    EXPECT_GT(checked, 100);
}

// The longest title of the demo books and the longest series line, lettered
// on a clear cover at `top` (on a leather binding when `bound`). Fonts close
// with the context, which must go before TTF_Quit. Empty when no fonts open.
Canvas letteredCover(int top, bool bound) {
    if (TTF_Init() != 0) return Canvas();
    Canvas c(COVER_W, COVER_H, TRANSPARENT);
    {
        const std::string out =
            (std::filesystem::temp_directory_path() / "qh-cover-test").string();
        ArtContext ctx(out, std::string(QH_SOURCE_DIR) + "/data/fonts");
        cover::lettering(ctx, c, "GRAND MASTER SERIES  -  BOOK 13", "The Drowned Bell",
                         "of Harrowmere", top, bound);
    }
    TTF_Quit();
    return c;
}

TEST(CoverPaintTest, titleLetteringKeepsClearOfTheCoverEdges) {
    // Sized to fit: the gold may not run off the cover or into its frame.
    const Canvas c = letteredCover(60, false);
    ASSERT_GT(c.width(), 0);
    float inked = 0;
    for (int y = 0; y < COVER_H; ++y)
        for (int x = 0; x < COVER_W; ++x) {
            if (x < 12 || x >= COVER_W - 12) {
                ASSERT_LT(alphaAt(c, x, y), 0.05f) << "gold at the edge, " << x << "," << y;
            }
            inked += alphaAt(c, x, y);
        }
    EXPECT_GT(inked, 5000.0f) << "no title drawn";
    // Both title lines stay above the middle of the cover, where the scene is.
    float below = 0;
    for (int y = 200; y < COVER_H - 60; ++y)
        for (int x = 0; x < COVER_W; ++x) below += alphaAt(c, x, y);
    EXPECT_LT(below, 1.0f);
}

} // namespace

namespace {

TEST(CoverPaintTest, boundLetteringKeepsInsideTheGoldFrame) {
    // On a leather binding the frame runs 24 to 44 pixels in from each edge,
    // with corner pieces reaching 80 in: the series line, the title and the
    // flourish all keep inside it.
    const Canvas c = letteredCover(390, true);
    ASSERT_GT(c.width(), 0);
    float inked = 0;
    for (int y = 0; y < COVER_H; ++y)
        for (int x = 0; x < COVER_W; ++x) {
            const bool inCorner = (x < 82 || x >= COVER_W - 82) && (y < 82 || y >= COVER_H - 82);
            if (x < 46 || x >= COVER_W - 46 || y < 46 || y >= COVER_H - 46 || inCorner) {
                ASSERT_LT(alphaAt(c, x, y), 0.05f) << "gold on the frame, " << x << "," << y;
            }
            inked += alphaAt(c, x, y);
        }
    EXPECT_GT(inked, 5000.0f) << "no title drawn";
}

} // namespace

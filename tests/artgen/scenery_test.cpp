// The scenery of the demo books' plates, drawn alone on a sheet: every piece
// is lit from the upper left, so the faces turned away from it must carry more
// ink than the faces towards it; fire keeps its heart as paper; water mirrors
// what stands on its shore and leaves the sun's path light.
#include "books_ink.h"

#include <gtest/gtest.h>

using namespace ink;

namespace {

// Mean ink, 0 (paper) .. 1 (black), over a box.
float inkIn(const Canvas& c, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color& p = c.at(x, y);
            sum += 1 - (0.3f * p.r + 0.59f * p.g + 0.11f * p.b);
            ++n;
        }
    return n ? static_cast<float>(sum / n) : 0;
}

} // namespace

TEST(SceneryTest, formsAreDarkerOnTheSideTurnedFromTheLight) {
    HandDrawn pen;
    // A symmetric hill: its left flank faces the light, its right one not.
    Canvas h = sheet(400, 300);
    hill(h, {{0, 250}, {200, 60}, {400, 250}}, 300, 0.8f, 7);
    float lit = inkIn(h, 90, 200, 150, 280), shaded = inkIn(h, 250, 200, 310, 280);
    EXPECT_GT(shaded, lit + 0.1f) << "lit flank " << lit << ", shaded flank " << shaded;

    // A cottage and a tower: the gable end and front face towards us are
    // lit, the long sides going back to the right are in shade.
    Canvas b = sheet(400, 300);
    cottage(b, 60, 280, 100, 120, 80, true, 3);
    EXPECT_GT(inkIn(b, 175, 210, 200, 270), inkIn(b, 110, 210, 135, 270) + 0.1f);
    Canvas k = sheet(400, 300);
    keep(k, 150, 290, 100, 60, 200, false, 4);
    EXPECT_GT(inkIn(k, 205, 140, 235, 260), inkIn(k, 110, 140, 140, 260) + 0.1f);

    // A round tower darkens round its drum to the right.
    Canvas r = sheet(300, 300);
    roundTower(r, 150, 280, 60, 200, false, 5);
    EXPECT_GT(inkIn(r, 180, 120, 205, 240), inkIn(r, 100, 120, 125, 240) + 0.1f);
}

TEST(SceneryTest, fireIsOutlinedTonguesAroundAPaperHeart) {
    HandDrawn pen;
    Canvas c = sheet(300, 300);
    // On a dark ground, as in a hearth: the blaze must read as light.
    c.fillShape(rectShape(0, 0, 300, 300), BLACK);
    fire(c, 150, 260, 160, 150, 9);
    float heart = inkIn(c, 130, 200, 170, 245);
    EXPECT_LT(heart, 0.35f) << "the fire's heart is " << heart << " ink";
    // The tongues are drawn, not left as one white blob: their outlines and
    // flicker lines put ink inside the blaze's bounds.
    float blaze = inkIn(c, 90, 140, 210, 250);
    EXPECT_GT(blaze, 0.05f);
    EXPECT_LT(blaze, 0.6f);
}

TEST(SceneryTest, waterMirrorsItsShoreAndLeavesTheSunsPathLight) {
    HandDrawn pen;
    Canvas c = sheet(300, 300);
    // A black post standing on the water line at y 150.
    c.fillShape(rectShape(140, 90, 20, 60), BLACK);
    reflect(c, 0, 300, 150, 80, 1.0f, 3);
    float under = inkIn(c, 140, 152, 160, 190), beside = inkIn(c, 40, 152, 60, 190);
    EXPECT_GT(under, beside + 0.2f) << "reflection " << under << ", open water " << beside;
    // Nothing is drawn above the water line.
    EXPECT_LT(inkIn(c, 0, 0, 300, 88), 0.001f);

    Canvas w = sheet(400, 300);
    ripples(w, 0, 0, 400, 300, 200, 5);
    float path = inkIn(w, 185, 100, 215, 300), open = inkIn(w, 40, 100, 160, 300);
    EXPECT_LT(path, open * 0.6f) << "sun's path " << path << ", open water " << open;
}

TEST(SceneryTest, shadingStaysInsideTheFormItShades) {
    HandDrawn pen;
    // Nothing of a hill's hatching or spurs may spill into the sky above its
    // ridge, nor below the foot it was given.
    Canvas h = sheet(400, 320);
    hill(h, {{0, 200}, {120, 120}, {200, 100}, {400, 180}}, 280, 0.9f, 11);
    EXPECT_LT(inkIn(h, 0, 0, 400, 90), 0.001f);
    EXPECT_LT(inkIn(h, 0, 284, 400, 320), 0.001f);

    // Rock fills its outline and no more.
    Canvas r = sheet(300, 300);
    crag(r, poly({{100, 50}, {200, 60}, {210, 250}, {90, 240}}), 0.9f, 0.4f, 12);
    EXPECT_LT(inkIn(r, 0, 0, 80, 300), 0.001f);
    EXPECT_LT(inkIn(r, 220, 0, 300, 300), 0.001f);
    EXPECT_GT(inkIn(r, 110, 80, 190, 220), 0.1f);
}

// People on the demo books' plates, drawn alone on a sheet and turned to each
// view: what shows of the face, and where the ink of the head lands.
#include "books_ink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ink;

namespace {

constexpr float X = 200, FOOT = 470, TALL = 380;

const char* name(View v) {
    static const char* names[] = {"three-quarter", "profile", "front", "back",
                                  "three-quarter back"};
    return names[static_cast<int>(v)];
}

FigureLook bareHead(View v, bool masked) {
    FigureLook look;
    look.hood = false;
    look.cloak = 0;
    look.skirt = false;
    look.tone = 0.45f; // the same cloth whether masked or not
    look.mask = masked;
    look.view = v;
    return look;
}

Canvas drawn(const FigureLook& look, int facing = 1) {
    Canvas c = sheet(400, 500);
    figure(c, X, FOOT, TALL, facing, look);
    return c;
}

// Pixels that differ between two drawings inside a box round the head.
int headDifference(const Canvas& a, const Canvas& b, View v) {
    Skeleton k = pose(Stance::Stand, Weapon::None, 1.0f, v);
    float H = TALL / SOLE_Y, top = FOOT - TALL;
    int cx = static_cast<int>(X + k.head.first * H), cy = static_cast<int>(top + k.head.second * H);
    int r = static_cast<int>(0.6f * H), n = 0;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const Color &p = a.at(x, y), &q = b.at(x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.1f) ++n;
        }
    return n;
}

} // namespace

TEST(FigureViews, aHeadSeenFromBehindShowsNothingOfTheFace) {
    // The clay mask of the Kindled covers the face: wherever a face shows,
    // masking it changes the head; from behind it must change nothing.
    for (View v : {View::ThreeQuarter, View::Profile, View::Front})
        EXPECT_GT(headDifference(drawn(bareHead(v, false)), drawn(bareHead(v, true)), v), 400)
            << name(v);
    for (View v : {View::Back, View::ThreeQuarterBack})
        EXPECT_EQ(headDifference(drawn(bareHead(v, false)), drawn(bareHead(v, true)), v), 0)
            << name(v);
}

TEST(FigureViews, everyViewStandsOnItsFootLineAtItsHeight) {
    // Turned to us or away, a figure keeps its feet on the ground and its
    // height: the crown of the head (drawn a little large) near the top,
    // nothing but its shadow below the soles.
    for (View v :
         {View::ThreeQuarter, View::Profile, View::Front, View::Back, View::ThreeQuarterBack})
        for (Stance s : {Stance::Stand, Stance::Stride, Stance::Give}) {
            FigureLook look = bareHead(v, false);
            look.stance = s;
            look.cloak = 1;
            Canvas c = drawn(look);
            int top = c.height(), bottom = 0;
            for (int y = 0; y < c.height(); ++y)
                for (int x = 0; x < c.width(); ++x)
                    if (c.at(x, y).r < 0.5f) top = std::min(top, y), bottom = std::max(bottom, y);
            SCOPED_TRACE(std::string(name(v)) + " stance " + std::to_string(static_cast<int>(s)));
            EXPECT_NEAR(top, FOOT - TALL, TALL * 0.04f) << "the crown";
            // The shadow lies on the ground line, a flat ellipse round the feet.
            EXPECT_GE(bottom, FOOT) << "the soles and their shadow";
            EXPECT_LE(bottom, FOOT + 0.25f * TALL / SOLE_Y) << "the soles and their shadow";
        }
}

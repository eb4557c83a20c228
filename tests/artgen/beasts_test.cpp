// The beasts of the demo books' plates, drawn alone on a sheet: where their
// ink lands tells whether a pose stands, leaps and faces as asked, and whether
// the coat is drawn in line rather than filled black.
#include "books_ink.h"

#include <gtest/gtest.h>

#include <string>

using namespace ink;

namespace {

constexpr float X = 200, FOOT = 250, S = 100;

float darkness(const Canvas& c, int x, int y) {
    const Color& p = c.at(x, y);
    return 1 - (0.3f * p.r + 0.59f * p.g + 0.11f * p.b);
}

struct Ink {
    int pixels = 0, black = 0;
    double sumX = 0;
};

// Ink inside rows y0..y1 (all columns).
Ink inkIn(const Canvas& c, float y0, float y1) {
    Ink k;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(c.height(), static_cast<int>(y1));
         ++y)
        for (int x = 0; x < c.width(); ++x) {
            float d = darkness(c, x, y);
            if (d < 0.25f) continue;
            ++k.pixels;
            k.sumX += x;
            if (d > 0.9f) ++k.black; // the ink itself is a warm near-black
        }
    return k;
}

Canvas drawn(BeastKind kind, BeastPose pose, int facing, float shade = 0) {
    Canvas c = sheet(400, 300);
    BeastLook look;
    look.kind = kind;
    look.pose = pose;
    look.shade = shade;
    hound(c, X, FOOT, S, facing, look);
    return c;
}

std::string name(BeastKind k, BeastPose p) {
    static const char* poses[] = {"stand", "trot", "crouch", "leap", "snarl"};
    return std::string(k == BeastKind::Wolf ? "wolf " : "hound ") + poses[static_cast<int>(p)];
}

const BeastKind KINDS[] = {BeastKind::Hound, BeastKind::Wolf};
const BeastPose POSES[] = {BeastPose::Stand, BeastPose::Trot, BeastPose::Crouch, BeastPose::Leap,
                           BeastPose::Snarl};

} // namespace

// Paws rest on the ground line in every pose but the leap, which is in the
// air above its shadow; no pose spills far outside the beast's own box.
TEST(Beasts, PawsMeetTheGroundExceptInTheLeap) {
    for (BeastKind kind : KINDS)
        for (BeastPose pose : POSES) {
            Canvas c = drawn(kind, pose, 1);
            // Just above the shadow on the ground: only legs reach here.
            Ink paws = inkIn(c, FOOT - 0.1f * S, FOOT - 0.06f * S);
            if (pose == BeastPose::Leap)
                EXPECT_EQ(paws.pixels, 0) << name(kind, pose);
            else
                EXPECT_GT(paws.pixels, 20) << name(kind, pose);
            EXPECT_EQ(inkIn(c, 0, FOOT - 1.3f * S).pixels, 0) << name(kind, pose);
            EXPECT_EQ(inkIn(c, FOOT + 0.1f * S, 300).pixels, 0) << name(kind, pose);
        }
}

// The head is on the side the beast faces, and facing left mirrors it.
TEST(Beasts, HeadIsOnTheFacingSide) {
    for (BeastKind kind : KINDS)
        for (BeastPose pose : POSES)
            for (int facing : {1, -1}) {
                Canvas c = drawn(kind, pose, facing);
                // The top of the beast: head and neck (the hound's tail, held
                // low, stays under it).
                Ink top = inkIn(c, FOOT - 1.3f * S, FOOT - 0.72f * S);
                if (pose == BeastPose::Crouch || pose == BeastPose::Snarl)
                    top = inkIn(c, FOOT - 1.3f * S, FOOT - 0.55f * S);
                ASSERT_GT(top.pixels, 0) << name(kind, pose);
                float centre = static_cast<float>(top.sumX / top.pixels);
                EXPECT_GT((centre - X) * facing, 0.15f * S) << name(kind, pose) << " " << facing;
            }
}

// The coat is line and hatching: solid black is kept for the deepest shadow,
// and a beast in shadow carries more ink than the same beast in the light.
TEST(Beasts, CoatIsDrawnInLineNotFilledBlack) {
    for (BeastKind kind : KINDS) {
        Ink lit = inkIn(drawn(kind, BeastPose::Stand, 1), 0, 300);
        EXPECT_LT(lit.black, lit.pixels * 0.45f) << name(kind, BeastPose::Stand);
        Ink dark = inkIn(drawn(kind, BeastPose::Stand, 1, 0.35f), 0, 300);
        EXPECT_GT(dark.pixels, lit.pixels * 1.1f) << name(kind, BeastPose::Stand);
    }
}

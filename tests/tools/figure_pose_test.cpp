// The skeleton under the people of the demo books' plates: in every stance the
// bones keep their lengths, hands and feet get where the stance sends them,
// knees bend the way knees bend, and a weapon held in two hands has both
// hands on its shaft.
#include "../../tools/artgen/books_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace ink;

namespace {

const Stance STANCES[] = {Stance::Auto,  Stance::Stand,  Stance::Gaze,   Stance::Stride,
                          Stance::Run,   Stance::Guard,  Stance::Strike, Stance::Hammer,
                          Stance::Lunge, Stance::Staff,  Stance::HoldUp, Stance::Give,
                          Stance::Point, Stance::Kneel,  Stance::Crouch, Stance::Reach,
                          Stance::Sit,   Stance::Invoke, Stance::Pole,   Stance::Carry};
const View VIEWS[] = {View::ThreeQuarter, View::Profile, View::Front, View::Back,
                      View::ThreeQuarterBack};
const Weapon WEAPONS[] = {Weapon::None,  Weapon::Sword, Weapon::Spear, Weapon::Hammer,
                          Weapon::Knife, Weapon::Staff, Weapon::Club};

std::string label(int s, int w, float bulk, View v = View::ThreeQuarter) {
    return "stance " + std::to_string(s) + " weapon " + std::to_string(w) + " bulk " +
           std::to_string(bulk) + " view " + std::to_string(static_cast<int>(v));
}

// > 0 when `p` lies to the forward (+x, for a limb hanging down) side of a->b.
float sideOf(Pt a, Pt b, Pt p) {
    float ux = b.first - a.first, uy = b.second - a.second;
    float px = p.first - a.first, py = p.second - a.second;
    return -(ux * py - uy * px);
}

float offLine(Pt p, Pt through, float deg) {
    float a = deg * 3.14159265f / 180.0f;
    float dx = std::cos(a), dy = -std::sin(a);
    float px = p.first - through.first, py = p.second - through.second;
    return std::fabs(px * dy - py * dx);
}

} // namespace

TEST(FigurePoseTest, bonesKeepTheirLengthsAndHandsAndFeetReachTheirMarks) {
    for (int s = 0; s < static_cast<int>(std::size(STANCES)); ++s)
        for (int w = 0; w < static_cast<int>(std::size(WEAPONS)); ++w)
            for (float bulk : {0.9f, 1.0f, 1.5f})
                for (View v : VIEWS) {
                    Skeleton k = pose(STANCES[s], WEAPONS[w], bulk, v);
                    SCOPED_TRACE(label(s, w, bulk, v));
                    // Three-quarters on, every bone shows its whole length; turned
                    // to us or away, a bone may show shorter, never longer.
                    auto bone = [&](Pt a, Pt b, float len) {
                        if (v == View::ThreeQuarter)
                            EXPECT_NEAR(poseDist(a, b), len, 1e-3f);
                        else
                            EXPECT_LE(poseDist(a, b), len + 1e-3f);
                    };
                    bone(k.leadShoulder, k.leadElbow, UPPER_ARM);
                    bone(k.leadElbow, k.leadHand, FOREARM);
                    bone(k.rearShoulder, k.rearElbow, UPPER_ARM);
                    bone(k.rearElbow, k.rearHand, FOREARM);
                    bone(k.leadHip, k.leadKnee, THIGH);
                    bone(k.leadKnee, k.leadAnkle, SHIN);
                    bone(k.rearHip, k.rearKnee, THIGH);
                    bone(k.rearKnee, k.rearAnkle, SHIN);
                    // A hand that falls short of its mark drops what the plate
                    // puts in it (the key, the lamp, the hilt).
                    EXPECT_LT(poseDist(k.leadHand, k.leadTarget), 0.01f);
                    EXPECT_LT(poseDist(k.rearHand, k.rearTarget), 0.01f);
                    EXPECT_LT(poseDist(k.leadAnkle, k.leadFootTarget), 0.01f);
                    EXPECT_LT(poseDist(k.rearAnkle, k.rearFootTarget), 0.01f);
                    // Nobody stands below the ground line.
                    EXPECT_LE(k.leadAnkle.second, ANKLE_Y + 1e-3f);
                    EXPECT_LE(k.rearAnkle.second, ANKLE_Y + 1e-3f);
                    // Knees bend forward, never back.
                    EXPECT_GT(sideOf(k.leadHip, k.leadAnkle, k.leadKnee), 0.0f);
                    EXPECT_GT(sideOf(k.rearHip, k.rearAnkle, k.rearKnee), 0.0f);
                    // Someone always has a foot on the ground, unless running.
                    if (STANCES[s] != Stance::Run && STANCES[s] != Stance::Carry) {
                        EXPECT_GT(std::max(k.leadAnkle.second, k.rearAnkle.second), ANKLE_Y - 0.2f);
                    }
                    // Shoulders wider than the head (0.84 across), unless side on.
                    if (v != View::Profile) {
                        EXPECT_GT(poseDist(k.rearShoulder, k.leadShoulder), 1.1f);
                    }
                    // The head sits on the neck, over the shoulders.
                    EXPECT_LT(k.head.second, k.neck.second);
                    EXPECT_LT(k.neck.second, k.chest.second + 1e-3f);
                }
}

TEST(FigurePoseTest, aWeaponInTwoHandsHasBothHandsOnItsShaft) {
    // The stances that fight or work with something held in both hands.
    for (Stance s : {Stance::Guard, Stance::Lunge, Stance::Pole, Stance::Carry})
        for (Weapon w : {Weapon::Sword, Weapon::Spear, Weapon::Staff, Weapon::Club})
            for (View v : VIEWS) {
                Skeleton k = pose(s, w, 1.0f, v);
                SCOPED_TRACE(label(static_cast<int>(s), static_cast<int>(w), 1, v));
                ASSERT_NE(k.gripGap, 0.0f);
                Pt other = k.rearHolds ? k.leadHand : k.rearHand;
                EXPECT_LT(offLine(other, k.grip(), k.weaponDeg), 0.02f);
                EXPECT_NEAR(poseDist(other, k.grip()), std::fabs(k.gripGap), 0.02f);
                // Turned to us or away, the shaft shows shorter, never longer.
                EXPECT_LE(std::fabs(k.gripGap), std::fabs(pose(s, w).gripGap) + 1e-4f);
            }
    // Empty hands hold nothing together.
    EXPECT_EQ(pose(Stance::Guard, Weapon::None).gripGap, 0.0f);
    // A blade raised to strike is held by the near arm, up behind the head,
    // so that it does not cross the face.
    for (Stance s : {Stance::Strike, Stance::Hammer}) {
        Skeleton k = pose(s, Weapon::Sword);
        EXPECT_TRUE(k.rearHolds);
        EXPECT_LT(k.grip().second, k.head.second);
        EXPECT_LT(k.grip().first, k.head.first);
    }
}

// Walking and running, each arm swings against its own leg, and a walking arm
// hangs: its hand below the waist, not bent up across the body.
TEST(FigurePoseTest, armsSwingAgainstTheLegs) {
    for (Stance s : {Stance::Stride, Stance::Run})
        for (View v : {View::ThreeQuarter, View::Profile}) {
            Skeleton k = pose(s, Weapon::None, 1.0f, v);
            SCOPED_TRACE(label(static_cast<int>(s), 0, 1.0f, v));
            float leadLeg = k.leadAnkle.first - k.pelvis.first;
            float rearLeg = k.rearAnkle.first - k.pelvis.first;
            EXPECT_LT((k.leadHand.first - k.leadShoulder.first) * leadLeg, 0.0f);
            EXPECT_LT((k.rearHand.first - k.rearShoulder.first) * rearLeg, 0.0f);
            if (s == Stance::Stride) {
                EXPECT_GT(k.leadHand.second, k.pelvis.second - 0.2f);
                EXPECT_GT(k.rearHand.second, k.pelvis.second - 0.2f);
            }
        }
}

// What of the face shows in each view: none from behind, one eye side on, two
// eyes turned to us; three-quarters on, the far eye narrower and nearer the
// far cheek, with the nose reaching past it to the cheek's line.
TEST(FigurePoseTest, theEyesAFaceShowsFollowItsTurn) {
    EXPECT_EQ(faceLayout(View::Back).eyes, 0);
    EXPECT_EQ(faceLayout(View::ThreeQuarterBack).eyes, 0);
    EXPECT_EQ(faceLayout(View::Profile).eyes, 1);

    FaceLayout q = faceLayout(View::ThreeQuarter);
    ASSERT_EQ(q.eyes, 2);
    EXPECT_GT(q.farEye.first, q.nearEye.first + 0.1f);
    EXPECT_LT(q.farEyeW, q.nearEyeW * 0.7f);
    EXPECT_GT(q.farEyeW, 0.0f);
    EXPECT_LT(q.farEye.first + q.farEyeW / 2, q.farCheekX + 5e-3f);
    EXPECT_GT(q.noseX, q.farEye.first + q.farEyeW / 2);
    EXPECT_GT(q.noseX, q.farCheekX - 0.01f);

    FaceLayout f = faceLayout(View::Front);
    ASSERT_EQ(f.eyes, 2);
    EXPECT_NEAR(f.nearEye.first, -f.farEye.first, 1e-4f);
    EXPECT_NEAR(f.nearEyeW, f.farEyeW, 1e-4f);
    EXPECT_NEAR(f.noseX, 0.0f, 1e-4f);
}

// An arm at rest hangs from its shoulder: standing, walking, kneeling or
// seated, the elbow drops well below the shoulder and stays behind the hand,
// instead of being lifted forward across the chest like a jointed doll's.
TEST(FigurePoseTest, armsAtRestHangFromTheShoulder) {
    for (Stance s : {Stance::Stand, Stance::Stride, Stance::Kneel, Stance::Sit})
        for (View v : {View::ThreeQuarter, View::Profile})
            for (float bulk : {0.9f, 1.0f, 1.5f}) {
                Skeleton k = pose(s, Weapon::None, bulk, v);
                SCOPED_TRACE(label(static_cast<int>(s), 0, bulk, v));
                EXPECT_GT(k.rearElbow.second, k.rearShoulder.second + 0.9f);
                EXPECT_LT(k.rearElbow.first, k.rearHand.first + 0.05f);
                EXPECT_GT(k.leadElbow.second, k.leadShoulder.second + 0.9f);
            }
}

// The skeleton under the demo books' people: where the joints sit for each
// stance a plate asks for. Pure geometry in head heights (a standing figure is
// seven and a half heads from crown to sole), x forward (the way the figure
// faces), y down from the crown, so that it can be checked without drawing.
// Limbs are bent by solving each elbow and knee from the hand or foot it must
// reach: bones keep their lengths in every pose, and a hand meant to hold a
// weapon either reaches the grip or visibly falls short.
#pragma once

#include <cmath>
#include <utility>

namespace ink {

using Pt = std::pair<float, float>;

enum class Stance {
    Auto,   // from the older flags: standing, or ready with the lead arm raised
    Stand,  // at rest, weight on both feet
    Gaze,   // standing, head lifted to something high and far
    Stride, // walking, the lead foot forward
    Run,    // running, leaning into it
    Guard,  // a fighting stance, the weapon held forward in both hands
    Strike, // the weapon raised above the head to cut down
    Hammer, // a smith's blow: the hammer up behind the head, the other hand low
    Lunge,  // a spear levelled in both hands and driven forward
    Staff,  // standing, leaning on an upright spear or staff
    HoldUp, // the lead hand raised high with something in it (a lamp, a flame)
    Give,   // the lead hand held out at chest height, offering
    Point,  // the lead arm straight out, pointing
    Kneel,  // down on the rear knee
    Crouch, // low on bent knees, leaning forward
    Reach,  // shambling, both arms stretched forward to grasp
    Sit,    // seated on something knee high
    Invoke, // both arms lifted wide, head up: singing, calling
    Pole,   // both hands on a pole pushed down and back into the water
    Carry,  // running with a heavy bar held across the body in both hands
};

enum class Weapon { None, Sword, Spear, Hammer, Knife, Staff, Club };

// Which way the figure is turned to us. Every stance keeps its meaning in
// every view: "forward" is still the way the figure faces, only less of it
// shows across the page when the figure turns towards us or away.
enum class View {
    ThreeQuarter,     // turned mostly the way it faces, a little towards us
    Profile,          // side on
    Front,            // facing us
    Back,             // turned away: the back of the head, no face
    ThreeQuarterBack, // looking into the picture over its near shoulder
};

// How a view lays the body across the page, in head heights (x forward).
struct ViewLayout {
    float depth;                     // share of the forward reach that shows across the page
    float nearShoulder, farShoulder; // from the spine; the near side is the one drawn over the body
    float nearHip, farHip;
    // The face: 1 full face, about 0.6 three-quarters, 0 profile, < 0 turned
    // away (from -1, the back of the head, to 0).
    float face;
    float turn; // degrees from side on towards us (negative: away)
};

inline ViewLayout viewLayout(View v) {
    switch (v) {
    case View::Profile:
        return {1.0f, -0.22f, 0.14f, -0.12f, 0.08f, 0.0f, 0.0f};
    case View::Front:
        return {0.3f, -0.86f, 0.86f, -0.36f, 0.36f, 1.0f, 90.0f};
    case View::Back:
        return {0.3f, 0.86f, -0.86f, 0.36f, -0.36f, -1.0f, -90.0f};
    case View::ThreeQuarterBack:
        return {0.8f, 0.62f, -0.62f, 0.28f, -0.22f, -0.55f, -40.0f};
    case View::ThreeQuarter:
        break;
    }
    return {1.0f, -0.78f, 0.5f, -0.3f, 0.22f, 0.6f, 40.0f};
}

// Where the eyes and the nose fall on a head turned as `view` says, in head
// heights from the middle of the skull (x forward, y down). The features sit
// on a round head: each eye a little off the face's middle line, so that as
// the head turns from us the far eye slides towards the far cheek, narrows,
// and is lost behind the nose once the head is side on.
struct FaceLayout {
    int eyes = 0; // 0 from behind, 1 in profile, 2 turned to us
    Pt nearEye{0, 0}, farEye{0, 0};
    float nearEyeW = 0, farEyeW = 0; // each eye's width as it shows
    float noseX = 0;                 // the tip of the nose
    float farCheekX = 0;             // the far side of the face at the cheekbone
};

inline FaceLayout faceLayout(View v) {
    const ViewLayout vl = viewLayout(v);
    FaceLayout f;
    if (vl.face < 0) return f;
    const float deg = 3.14159265f / 180.0f;
    const float yaw = 90.0f - vl.turn; // 0 facing us, 90 side on
    // The skull sits a little behind the neck's line, once the head turns.
    const float R = 0.42f, cx = -0.04f * std::sin(yaw * deg), eyeY = 0.01f, eyeW = 0.12f;
    const float apart = 20.0f; // each eye's angle off the middle line
    auto across = [&](float a) { return cx + R * std::sin(a * deg); };
    // Seen edge-on an eye still shows a sliver; past the side it is hidden.
    auto width = [&](float a) { return eyeW * (0.15f + 0.85f * std::cos(a * deg)); };
    float nearA = yaw - apart, farA = yaw + apart;
    f.nearEye = {across(nearA), eyeY};
    f.nearEyeW = width(nearA);
    f.eyes = 1;
    if (farA < 80.0f) {
        f.eyes = 2;
        f.farEye = {across(farA), eyeY};
        f.farEyeW = width(farA);
    }
    f.farCheekX = cx + R;
    f.noseX = across(yaw) + 0.16f * std::sin(yaw * deg);
    return f;
}

// Bone lengths, in head heights.
constexpr float UPPER_ARM = 1.35f, FOREARM = 1.2f, THIGH = 1.8f, SHIN = 1.75f;
constexpr float TORSO = 2.2f; // pelvis to the line of the shoulders
constexpr float ANKLE_Y = 7.25f, SOLE_Y = 7.5f;

struct Skeleton {
    Pt head, neck, chest, pelvis;
    Pt leadShoulder, leadElbow, leadHand; // far side, nearer the way it faces
    Pt rearShoulder, rearElbow, rearHand; // near side, drawn over the body
    Pt leadHip, leadKnee, leadAnkle;
    Pt rearHip, rearKnee, rearAnkle;
    View view = View::ThreeQuarter;
    float lean = 0;     // torso, degrees forward of upright
    float headTilt = 0; // degrees, up > 0
    // A held weapon runs through the gripping hand (the lead one, or the rear
    // one when `rearHolds`) at `weaponDeg` (0 forward, 90 straight up); with
    // `gripGap` the other hand holds it too, that far back along the shaft.
    float weaponDeg = 0;
    float gripGap = 0;
    bool rearHolds = false;
    Pt grip() const { return rearHolds ? rearHand : leadHand; }
    Pt leadTarget, rearTarget; // where the hands were asked to be
    Pt leadFootTarget, rearFootTarget;
};

inline float poseDist(Pt a, Pt b) {
    return std::hypot(a.first - b.first, a.second - b.second);
}

// The middle joint of a two-bone limb from `a` reaching for `c`. `side` +1
// bends the joint to the left of a->c (as seen on the page), -1 to the right.
// An out-of-reach target is pulled in to the end of the outstretched limb.
// For a limb hanging down, +1 puts the joint forward (a knee).
inline Pt bendJoint(Pt a, Pt& c, float l1, float l2, float side) {
    float dx = c.first - a.first, dy = c.second - a.second;
    float d = std::hypot(dx, dy);
    float reach = l1 + l2 - 1e-4f;
    if (d < 1e-4f) dx = 0, dy = 1, d = 1e-4f;
    float ux = dx / d, uy = dy / d;
    if (d > reach) {
        d = reach;
        c = {a.first + ux * d, a.second + uy * d};
    }
    float fold = std::fabs(l1 - l2) + 1e-3f;
    if (d < fold) {
        d = fold;
        c = {a.first + ux * d, a.second + uy * d};
    }
    float along = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
    float h = std::sqrt(std::fmax(0.0f, l1 * l1 - along * along));
    return {a.first + ux * along + uy * h * side, a.second + uy * along - ux * h * side};
}

struct PoseSetup {
    Pt pelvis{0, 3.8f}; // knees a touch soft: nobody stands locked straight
    float lean = 2, headTilt = 0;
    Pt leadHand{0.35f, 3.95f}, rearHand{-0.55f, 3.9f};
    Pt leadFoot{0.35f, ANKLE_Y}, rearFoot{-0.3f, ANKLE_Y};
    float leadElbowSide = 1, rearElbowSide = 1; // +1 elbow back and down
    float weaponDeg = 0, gripGap = 0;
    bool rearHolds = false; // the near arm wields: raised behind the head, clear of the face
};

inline PoseSetup poseSetup(Stance s, Weapon w) {
    PoseSetup p;
    switch (s) {
    case Stance::Auto:
    case Stance::Stand:
        p.weaponDeg = 80;
        break;
    case Stance::Gaze:
        p.headTilt = 18;
        p.lean = -3;
        p.leadFoot = {0.55f, ANKLE_Y};
        p.rearFoot = {-0.45f, ANKLE_Y};
        break;
    case Stance::Stride:
        p.pelvis = {0, 3.85f};
        p.lean = 6;
        p.leadFoot = {0.95f, ANKLE_Y};
        p.rearFoot = {-0.95f, 7.05f};
        // Arms swing against the legs, hanging nearly straight: the far one
        // back, the near one forward past the hip, not bent across the belly.
        p.leadHand = {-0.3f, 3.85f};
        p.rearHand = {0.05f, 3.9f};
        break;
    case Stance::Run:
        p.pelvis = {0, 4.05f};
        p.lean = 16;
        p.leadFoot = {1.35f, 6.95f};
        p.rearFoot = {-1.45f, 6.2f};
        // Elbows bent square, the far fist back as the far foot goes forward.
        p.leadHand = {-0.55f, 3.1f};
        p.rearHand = {0.65f, 2.75f};
        p.weaponDeg = 205; // a blade in the back hand trails, point down
        break;
    case Stance::Guard:
        p.pelvis = {-0.15f, 4.2f};
        p.lean = 8;
        p.leadFoot = {1.3f, ANKLE_Y};
        p.rearFoot = {-1.25f, ANKLE_Y};
        p.leadHand = {1.15f, 3.05f};
        p.weaponDeg = 50;
        p.gripGap = 0.42f;
        break;
    case Stance::Strike:
        p.pelvis = {0, 4.05f};
        p.lean = 10;
        p.headTilt = 8;
        p.leadFoot = {1.25f, ANKLE_Y};
        p.rearFoot = {-1.1f, 7.1f};
        p.rearHand = {-0.55f, -0.15f};
        p.rearElbowSide = -1;
        p.leadHand = {1.2f, 2.7f};
        p.weaponDeg = 145;
        p.rearHolds = true;
        break;
    case Stance::Hammer:
        p.pelvis = {-0.1f, 3.95f};
        p.lean = 12;
        p.headTilt = -6;
        p.leadFoot = {0.9f, ANKLE_Y};
        p.rearFoot = {-0.9f, ANKLE_Y};
        p.rearHand = {-0.35f, -0.1f};
        p.rearElbowSide = -1;
        p.leadHand = {1.3f, 3.55f};
        p.weaponDeg = 115;
        p.rearHolds = true;
        break;
    case Stance::Lunge:
        p.pelvis = {-0.2f, 4.3f};
        p.lean = 14;
        p.leadFoot = {1.55f, ANKLE_Y};
        p.rearFoot = {-1.5f, 7.15f};
        p.leadHand = {1.35f, 2.95f};
        p.weaponDeg = 12;
        p.gripGap = 1.15f;
        break;
    case Stance::Staff:
        p.leadFoot = {0.45f, ANKLE_Y};
        p.rearFoot = {-0.35f, ANKLE_Y};
        p.leadHand = {0.95f, 2.75f};
        p.weaponDeg = 92;
        break;
    case Stance::HoldUp:
        p.lean = -2;
        p.headTilt = 10;
        p.leadFoot = {0.6f, ANKLE_Y};
        p.rearFoot = {-0.45f, ANKLE_Y};
        p.leadHand = {1.55f, 1.05f};
        p.leadElbowSide = 1;
        p.weaponDeg = 80;
        break;
    case Stance::Give:
        p.lean = 5;
        p.headTilt = -4;
        p.leadFoot = {0.6f, ANKLE_Y};
        p.leadHand = {1.65f, 2.8f};
        p.weaponDeg = 0;
        break;
    case Stance::Point:
        p.leadFoot = {0.7f, ANKLE_Y};
        p.rearFoot = {-0.5f, ANKLE_Y};
        p.leadHand = {2.45f, 1.55f};
        p.weaponDeg = 10;
        break;
    case Stance::Kneel:
        p.pelvis = {-0.35f, 5.0f};
        p.lean = 6;
        p.leadFoot = {1.05f, ANKLE_Y};
        p.rearFoot = {-2.0f, 7.15f};
        p.leadHand = {1.05f, 4.85f};
        p.rearHand = {0.4f, 4.7f};
        p.rearElbowSide = 1; // the arm hangs from the shoulder, the forearm forward to the knee
        p.weaponDeg = 80;
        break;
    case Stance::Crouch:
        p.pelvis = {-0.45f, 5.1f};
        p.lean = 28;
        p.leadFoot = {0.95f, ANKLE_Y};
        p.rearFoot = {-0.7f, 7.1f};
        p.leadHand = {1.55f, 3.9f};
        p.rearHand = {0.5f, 4.8f};
        p.weaponDeg = 35;
        break;
    case Stance::Reach:
        p.pelvis = {0, 3.85f};
        p.lean = 12;
        p.headTilt = -10;
        p.leadFoot = {0.8f, ANKLE_Y};
        p.rearFoot = {-0.75f, 7.1f};
        p.leadHand = {2.35f, 2.0f};
        p.rearHand = {1.65f, 2.4f};
        break;
    case Stance::Sit:
        p.pelvis = {-0.3f, 4.95f};
        p.lean = 10;
        p.leadFoot = {1.2f, ANKLE_Y};
        p.rearFoot = {0.85f, 7.2f};
        p.leadHand = {1.15f, 4.6f};
        p.rearHand = {0.35f, 4.55f};
        p.rearElbowSide = 1; // the elbow down at the side, the hand in the lap
        p.weaponDeg = 85;
        break;
    case Stance::Invoke:
        p.lean = -6;
        p.headTilt = 22;
        p.leadFoot = {0.55f, ANKLE_Y};
        p.rearFoot = {-0.45f, ANKLE_Y};
        p.leadHand = {1.95f, 1.0f};
        p.rearHand = {-1.4f, 0.35f};
        p.rearElbowSide = -1; // out behind, clear of the face
        break;
    case Stance::Pole:
        p.pelvis = {-0.2f, 4.05f};
        p.lean = 18;
        p.leadFoot = {1.0f, ANKLE_Y};
        p.rearFoot = {-1.0f, ANKLE_Y};
        p.leadHand = {0.25f, 1.8f};
        p.leadElbowSide = -1;
        p.weaponDeg = -68;
        p.gripGap = -1.1f; // the rear hand lower down the pole
        break;
    case Stance::Carry:
        p.pelvis = {0, 4.0f};
        p.lean = 14;
        p.leadFoot = {1.25f, 7.0f};
        p.rearFoot = {-1.35f, 6.45f};
        p.leadHand = {1.0f, 2.85f};
        p.rearElbowSide = -1;
        p.weaponDeg = 28;
        p.gripGap = 0.75f;
        break;
    }
    if (w == Weapon::None) p.gripGap = 0;
    if (w == Weapon::Spear && s == Stance::Guard) p.gripGap = 1.0f;
    return p;
}

// The joints of a figure seen three-quarters on, in stance `s`, holding `w`
// (which sets where the rear hand goes when both hold it).
inline Skeleton threeQuarterPose(Stance s, Weapon w, float bulk) {
    PoseSetup p = poseSetup(s, w);
    Skeleton k;
    k.lean = p.lean;
    k.headTilt = p.headTilt;
    k.weaponDeg = p.weaponDeg;
    k.gripGap = p.gripGap;
    k.rearHolds = p.rearHolds;
    float a = p.lean * 3.14159265f / 180.0f;
    float ux = std::sin(a), uy = -std::cos(a); // up the spine
    k.pelvis = p.pelvis;
    k.chest = {p.pelvis.first + ux * TORSO, p.pelvis.second + uy * TORSO};
    k.neck = {k.chest.first + ux * 0.3f, k.chest.second + uy * 0.3f};
    float t = (p.lean * 0.5f + p.headTilt * 0.15f) * 3.14159265f / 180.0f;
    k.head = {k.neck.first + std::sin(t) * 0.72f + 0.06f, k.neck.second - std::cos(t) * 0.72f};
    // Seen three-quarters on, the near shoulder and hip sit further from the
    // spine than the far ones; the far shoulder is a touch higher.
    float sw = 0.78f * bulk, fw = 0.5f * bulk;
    k.rearShoulder = {k.chest.first - sw * std::cos(a), k.chest.second - sw * std::sin(a) + 0.1f};
    k.leadShoulder = {k.chest.first + fw * std::cos(a), k.chest.second + fw * std::sin(a) - 0.02f};
    k.rearHip = {p.pelvis.first - 0.3f * bulk, p.pelvis.second};
    k.leadHip = {p.pelvis.first + 0.22f * bulk, p.pelvis.second - 0.05f};

    k.leadTarget = p.leadHand;
    if (p.gripGap != 0) {
        // The second hand further down the same shaft.
        float wa = p.weaponDeg * 3.14159265f / 180.0f;
        Pt g = p.rearHolds ? p.rearHand : p.leadHand;
        Pt other = {g.first - std::cos(wa) * p.gripGap, g.second + std::sin(wa) * p.gripGap};
        if (p.rearHolds)
            p.leadHand = other, k.leadTarget = other;
        else
            p.rearHand = other, p.rearElbowSide = p.gripGap > 0 ? -1.0f : 1.0f;
    }
    k.rearTarget = p.rearHand;
    k.leadHand = p.leadHand;
    k.rearHand = p.rearHand;
    k.leadElbow = bendJoint(k.leadShoulder, k.leadHand, UPPER_ARM, FOREARM, -p.leadElbowSide);
    k.rearElbow = bendJoint(k.rearShoulder, k.rearHand, UPPER_ARM, FOREARM, -p.rearElbowSide);

    k.leadFootTarget = p.leadFoot;
    k.rearFootTarget = p.rearFoot;
    k.leadAnkle = p.leadFoot;
    k.rearAnkle = p.rearFoot;
    // Knees bend forward (a kneeling leg too: its knee comes down to the ground).
    k.leadKnee = bendJoint(k.leadHip, k.leadAnkle, THIGH, SHIN, 1);
    k.rearKnee = bendJoint(k.rearHip, k.rearAnkle, THIGH, SHIN, 1);
    return k;
}

// The joints of a figure in stance `s`, holding `w`, turned to us as `view`
// says. The pose is solved three-quarters on, then turned: everything's reach
// forward shortens across the page by the view's depth (a squeeze about the
// pelvis, so a limb shows shorter than its bone, never longer), and each limb
// moves over with its own shoulder or hip. Arms that hold one shaft together
// are bent afresh so that both hands stay on it.
inline Skeleton pose(Stance s, Weapon w = Weapon::None, float bulk = 1.0f,
                     View view = View::ThreeQuarter) {
    Skeleton b = threeQuarterPose(s, w, bulk);
    b.view = view;
    if (view == View::ThreeQuarter) return b;
    const ViewLayout v = viewLayout(view);
    const float sq = v.depth, P = b.pelvis.first;
    auto squeezed = [&](Pt q) { return Pt{P + (q.first - P) * sq, q.second}; };
    Skeleton k = b;
    float a0 = b.lean * 3.14159265f / 180.0f;
    float a = std::atan2(std::sin(a0) * sq, std::cos(a0));
    k.lean = a * 180.0f / 3.14159265f;
    k.chest = squeezed(b.chest);
    k.neck = squeezed(b.neck);
    k.head = squeezed(b.head);
    float lift = view == View::ThreeQuarterBack ? 1.0f : 0.3f;
    k.rearShoulder = {k.chest.first + v.nearShoulder * bulk * std::cos(a),
                      k.chest.second + v.nearShoulder * bulk * std::sin(a) + 0.1f * lift};
    k.leadShoulder = {k.chest.first + v.farShoulder * bulk * std::cos(a),
                      k.chest.second + v.farShoulder * bulk * std::sin(a) - 0.02f * lift};
    k.rearHip = {P + v.nearHip * bulk, b.rearHip.second};
    k.leadHip = {P + v.farHip * bulk, b.leadHip.second};
    // A limb hangs from its new root as it did from the old, squeezed.
    auto carry = [&](Pt oldRoot, Pt newRoot, Pt q) {
        return Pt{newRoot.first + (q.first - oldRoot.first) * sq,
                  newRoot.second + (q.second - oldRoot.second)};
    };
    // Facing us or away, a stride goes into the page: the feet keep to their
    // own sides instead of crossing.
    const float sqLeg = std::fabs(v.turn) > 80 ? sq * 0.5f : sq;
    auto carryLeg = [&](Pt oldRoot, Pt newRoot, Pt q) {
        return Pt{newRoot.first + (q.first - oldRoot.first) * sqLeg,
                  newRoot.second + (q.second - oldRoot.second)};
    };
    k.leadElbow = carry(b.leadShoulder, k.leadShoulder, b.leadElbow);
    k.leadHand = carry(b.leadShoulder, k.leadShoulder, b.leadHand);
    k.leadTarget = carry(b.leadShoulder, k.leadShoulder, b.leadTarget);
    k.rearElbow = carry(b.rearShoulder, k.rearShoulder, b.rearElbow);
    k.rearHand = carry(b.rearShoulder, k.rearShoulder, b.rearHand);
    k.rearTarget = carry(b.rearShoulder, k.rearShoulder, b.rearTarget);
    k.leadKnee = carryLeg(b.leadHip, k.leadHip, b.leadKnee);
    k.leadAnkle = carryLeg(b.leadHip, k.leadHip, b.leadAnkle);
    k.leadFootTarget = carryLeg(b.leadHip, k.leadHip, b.leadFootTarget);
    k.rearKnee = carryLeg(b.rearHip, k.rearHip, b.rearKnee);
    k.rearAnkle = carryLeg(b.rearHip, k.rearHip, b.rearAnkle);
    k.rearFootTarget = carryLeg(b.rearHip, k.rearHip, b.rearFootTarget);
    {
        float wa = b.weaponDeg * 3.14159265f / 180.0f;
        float dx = std::cos(wa) * sq, dy = std::sin(wa);
        k.weaponDeg = std::atan2(dy, dx) * 180.0f / 3.14159265f;
        k.gripGap = b.gripGap * std::hypot(dx, dy);
    }
    if (b.gripGap != 0) {
        // Both hands on one shaft: the shaft moves over by the mean of the two
        // shoulders' moves, and each arm bends to reach it (its elbow to the
        // same side as before).
        Pt lg = squeezed(b.leadHand), rg = squeezed(b.rearHand);
        float shift = ((k.leadShoulder.first - squeezed(b.leadShoulder).first) +
                       (k.rearShoulder.first - squeezed(b.rearShoulder).first)) /
                      2;
        lg.first += shift, rg.first += shift;
        auto sideOfElbow = [](Pt sh, Pt el, Pt hand) {
            float ux = hand.first - sh.first, uy = hand.second - sh.second;
            float ex = el.first - sh.first, ey = el.second - sh.second;
            return (ex * uy - ey * ux) >= 0 ? 1.0f : -1.0f;
        };
        float ls = sideOfElbow(b.leadShoulder, b.leadElbow, b.leadHand);
        float rs = sideOfElbow(b.rearShoulder, b.rearElbow, b.rearHand);
        k.leadTarget = k.leadHand = lg;
        k.rearTarget = k.rearHand = rg;
        k.leadElbow = bendJoint(k.leadShoulder, k.leadHand, UPPER_ARM, FOREARM, ls);
        k.rearElbow = bendJoint(k.rearShoulder, k.rearHand, UPPER_ARM, FOREARM, rs);
    }
    return k;
}

} // namespace ink

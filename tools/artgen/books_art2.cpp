// The illustrations of demo book 2, "The Drowned Bell of Harrowmere".
#include "books_engrave.h"
#include "books_ink.h"
#include "noise.h"
#include "registry.h"

#include <cmath>

using namespace ink;

namespace {

// Drowned folk: silhouettes with still water where their eyes should be.
void drowned(Canvas& c, float x, float footY, float h, int facing) {
    // They shamble with their arms out to grasp.
    FigureLook look;
    look.hood = false;
    look.longHair = true;
    look.stance = Stance::Reach;
    look.tone = 0.7f;
    figure(c, x, footY, h, facing, look);
    Skeleton k = pose(Stance::Reach);
    float H = h / SOLE_Y, f = static_cast<float>(facing);
    float ex = x + f * (k.head.first + 0.22f) * H, ey = footY - h + (k.head.second + 0.05f) * H;
    blank(c, ellipse(ex, ey, std::max(1.2f, H * 0.12f), std::max(0.8f, H * 0.07f)));
    for (int i = 0; i < 4; ++i)
        blank(c, segment(x - h * 0.08f + i * h * 0.05f, footY - h * 0.5f,
                         x - h * 0.08f + i * h * 0.05f, footY - h * 0.2f, 0.8f));
}

// Wet mud as far as the eye goes: ruled grey that darkens as it comes
// nearer, blotched, with puddles catching the sky and ridges of silt.
void mudFlats(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Shape s = rectShape(x0, y0, x1 - x0, y1 - y0);
    blank(c, s);
    float depth = y1 - y0;
    engraveLines(c, s, 0, 3.0f, [=](float x, float y) {
        return 0.2f + 0.35f * fbm(x, y * 3, 60, 3, seed) + (y - y0) / depth * 0.25f;
    });
    Rng rng(seed);
    for (int i = 0; i < static_cast<int>((x1 - x0) * depth / 3000); ++i) {
        float x = rng.range(x0 + 5, x1 - 5), y = rng.range(y0 + 5, y1 - 5);
        float near = (y - y0) / depth;
        float w = rng.range(8, 24) * (0.5f + near);
        Shape puddle = wobbly(ellipse(x, y, w, w * 0.12f + 0.8f), 0.6f, 6, rng.next());
        blank(c, puddle);
        stroke(c, {{x - w * 0.8f, y + w * 0.1f + 0.6f}, {x + w * 0.7f, y + w * 0.1f + 0.6f}},
               0.5f + near * 0.4f);
    }
}

// Cobbles of a square seen from a standing height: rows of rounded stones
// that grow and part as they come nearer, each shaded on its lower edge.
void cobbles(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    Shape area = rectShape(x0, y0, x1 - x0, y1 - y0);
    blank(c, area);
    // The joints between the stones are dark with wet: hatch the whole square
    // and lay each stone over it, lit on top, shaded on its lower side.
    hatchFill(c, area, 30, 2.0f, 1.1f);
    for (float y = y0 + 1; y < y1;) {
        float near = (y - y0) / (y1 - y0);
        float h = 3 + near * 15;
        for (float x = x0 - rng.range(0, h * 2); x < x1;) {
            float w = h * rng.range(1.1f, 1.9f);
            float cx = x + w / 2 + rng.range(-0.1f, 0.1f) * h, cy = y + h / 2;
            Shape stone = wobbly(ellipse(cx, cy, w * 0.43f, h * 0.4f), h * 0.07f, h * 0.5f,
                                 rng.next());
            blank(c, stone);
            c.fillShape(stone, [=](float px, float py) {
                float d = ((px - cx) * 0.4f / w + (py - cy) / h) * 2; // -1 lit .. 1 shade
                float t = clamp01(0.05f + 0.6f * (d + 0.1f));
                return withAlpha(BLACK, lineCover(px - py * 0.3f, 2.0f, t * 2.0f));
            });
            c.strokeShape(stone, 0.4f + near * 0.6f, BLACK);
            x += w * rng.range(0.95f, 1.05f);
        }
        y += h * 0.95f;
    }
}

// The grey stone town climbing from its quays: two rows of houses seen a
// little from the left, the back row higher up the slope.
void townInDepth(Canvas& c, float x0, float x1, float baseY, float h, uint32_t seed) {
    Rng rng(seed);
    for (int row = 0; row < 2; ++row) {
        float y = baseY - (1 - row) * h * 0.55f, scale = row ? 1.0f : 0.8f;
        for (float x = x0 - rng.range(0, h * 0.5f); x < x1;) {
            float w = h * rng.range(0.4f, 0.8f) * scale;
            float hh = h * rng.range(0.3f, 0.75f) * scale;
            cottage(c, x, y + rng.range(-2, 2), w, w * 0.8f, hh, false, rng.next());
            x += w * rng.range(1.3f, 2.2f);
        }
    }
}

// A boat lying tilted on its keel on the mud.
void strandedBoat(Canvas& c, float x, float y, float len, float tiltDeg, uint32_t seed) {
    float a = tiltDeg * 3.14159f / 180, ca = std::cos(a), sa = std::sin(a);
    auto at = [&](float u, float v) { return Pt{x + u * ca - v * sa, y + u * sa + v * ca}; };
    float h = len * 0.22f;
    Shape hull = poly({at(-len / 2, -h), at(len / 2, -h * 1.3f), at(len * 0.32f, 0), at(-len * 0.36f, 0)});
    blank(c, inflate(hull, 1));
    engrave(c, hull, 0.55f, 1.8f, 0.5f);
    c.strokeShape(hull, 1.0f, BLACK);
    Pt g0 = at(-len / 2, -h), g1 = at(len / 2, -h * 1.3f);
    stroke(c, {g0, g1}, 1.3f);
    // Its shadow on the mud.
    solid(c, wobbly(ellipse(x + len * 0.05f, y + 1, len * 0.45f, 2), 0.6f, 6, seed));
}

// 1. Harrowmere from the ridge: the town ringing the far shore, the lake
// shrunk to a sheet of water in a plain of mud with the broken tower of Stave
// Rock in it, and the mist lying over it all; Greystar and Wenna look down
// from the ridge and the mist leads the eye from them to the town.
Canvas harrowmereFromRidge() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 150), 0, 150, 0);
    cloud(c, 110, 60, 130, 30);
    cloud(c, 320, 80, 100, 29);
    hill(c, {{-10, 118}, {70, 96}, {150, 112}, {250, 90}, {330, 104}, {410, 95}}, 170, 0.3f, 28);
    townInDepth(c, 10, 400, 168, 44, 31);
    keep(c, 270, 150, 16, 10, 52, false, 27);
    plume(c, 90, 130, 70, 1.2f, 26);
    plume(c, 340, 138, 60, 1.0f, 25);
    // The quay wall standing high and dry, boats tilted on the mud below it.
    Shape quay = rectShape(0, 168, ILL_W, 14);
    masonry(c, quay, 6, 24);
    c.strokeShape(quay, 1.2f, BLACK);
    // The plain of mud: ruled grey, cracked, with puddles catching the sky.
    Shape mud = rectShape(0, 182, ILL_W, 250);
    blank(c, mud);
    engraveLines(c, mud, 0, 3.2f, [](float x, float y) {
        return 0.3f + 0.35f * fbm(x, y * 3, 60, 3, 32) + (y - 182) / 700.0f;
    });
    Rng rng(32);
    for (int i = 0; i < 24; ++i) {
        float x = rng.range(10, 390), y = rng.range(195, 420);
        float near = (y - 182) / 250;
        float w = rng.range(8, 26) * (0.5f + near);
        Shape puddle = wobbly(ellipse(x, y, w, w * 0.12f + 0.8f), 0.6f, 6, rng.next());
        blank(c, puddle);
        stroke(c, {{x - w * 0.8f, y + w * 0.1f + 0.6f}, {x + w * 0.7f, y + w * 0.1f + 0.6f}}, 0.5f);
    }
    for (float x : {40.0f, 130.0f, 210.0f, 330.0f})
        strandedBoat(c, x, 196 + (static_cast<int>(x) % 3) * 3.0f, 34, x > 200 ? -14.0f : 12.0f,
                     static_cast<uint32_t>(x));
    mist(c, 0, 190, ILL_W, 250, 0.7f, 37);
    // The shrunken Mere with Stave Rock and the stump of its tower.
    Shape lake = wobbly(ellipse(235, 300, 145, 34), 6, 40, 33);
    blank(c, lake);
    Shape rock = wobbly(poly({{180, 296}, {200, 268}, {250, 256}, {290, 270}, {305, 298}}), 2, 12, 35);
    crag(c, rock, 0.5f, 0.8f, 35);
    c.strokeShape(rock, 1.2f, BLACK);
    keep(c, 242, 268, 30, 16, 64, true, 36);
    reflect(c, 90, 380, 294, 30, 0.6f, 37);
    ripples(c, 95, 294, 375, 330, -1, 34);
    c.strokeShape(lake, 1.2f, BLACK);
    // Mist lying over the flats in long drifts that rise away towards the
    // town, and the paper-white ribbons of its lit upper edges.
    mist(c, 0, 320, ILL_W, 400, 0.55f, 38);
    for (int i = 0; i < 4; ++i) {
        float y0 = 420 - i * 55.0f, x0 = -20 + i * 20.0f;
        Path top = curve({x0, y0}, {x0 + 200, y0 - 60 - i * 6}, {x0 + 420, y0 - 150 + i * 20}, 30);
        Path ribbon = top;
        for (auto it = top.rbegin(); it != top.rend(); ++it) {
            float t = static_cast<float>(it - top.rbegin()) / top.size();
            ribbon.push_back({it->first, it->second + 10 * (1 - t) + 3});
        }
        Shape wisp = wobbly(poly(ribbon), 2.5f, 18, 39 + i);
        blank(c, wisp);
        Path under;
        for (size_t k = 0; k < top.size(); k += 1)
            if (k % 10 < 6) under.push_back({top[k].first, top[k].second + 12 * (1 - static_cast<float>(k) / top.size()) + 3});
            else if (under.size() > 1) {
                stroke(c, under, 0.5f);
                under.clear();
            } else under.clear();
        if (under.size() > 1) stroke(c, under, 0.5f);
    }
    // The ridge where we stand.
    Shape ridge = wobbly(poly({{-10, 420}, {120, 405}, {260, 418}, {410, 440}, {410, 510}, {-10, 510}}),
                         4, 30, 38);
    blank(c, ridge);
    ground(c, 0, 412, ILL_W, 500, 39);
    boulder(c, 350, 492, 110, 50, 40);
    for (float x : {30.0f, 260.0f, 300.0f})
        grassTuft(c, x, 470 + (x > 200 ? 14 : 0), 28, static_cast<uint32_t>(x));
    // Greystar looks down on the town; Wenna points out the quay she must
    // run to.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Gaze;
    hero.view = View::ThreeQuarterBack; // we look over the shoulder at the town
    figure(c, 80, 478, 150, 1, hero);
    FigureLook wenna;
    wenna.hood = false;
    wenna.longHair = true;
    wenna.stance = Stance::Point;
    figure(c, 150, 470, 132, 1, wenna);
    border(c);
    return c;
}

// 2. The Drowned walk out of the mist in the market square.
Canvas drownedInSquare() {
    Canvas c = sheet();
    // A grey evening over tall old houses that close the square in.
    gradedHatch(c, rectShape(0, 0, ILL_W, 200), 0, 200, 0);
    keep(c, 215, 170, 46, 26, 160, false, 44);
    cottage(c, -30, 215, 110, 80, 80, false, 45);
    cottage(c, 270, 205, 90, 70, 70, false, 46);
    cottage(c, 95, 262, 100, 60, 92, false, 47);
    cottage(c, 300, 262, 80, 50, 78, false, 48);
    Shape square = rectShape(0, 262, ILL_W, 240);
    blank(c, square);
    cobbles(c, 0, 262, ILL_W, 500, 43);
    mist(c, 0, 190, ILL_W, 330, 0.85f, 42);
    drowned(c, 85, 400, 190, 1);
    drowned(c, 300, 420, 210, -1);
    drowned(c, 340, 330, 100, -1);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Guard;
    hero.weapon = Weapon::Sword;
    figure(c, 200, 490, 150, 1, hero);
    border(c);
    return c;
}

// The Grandmother Pike rising out of the water, jaws open: a long flat skull,
// the lower jaw dropped, engraved dark above and pale beneath, with spray
// thrown up round her.
void pike(Canvas& c, float x, float y, float len) {
    auto at = [&](float u, float v) { return Pt{x + u * len, y - v * len}; };
    Shape body = taper(at(0.05f, -0.15f), at(0.3f, 0.3f), len * 0.3f, len * 0.2f);
    Shape upper = taper(at(0.25f, 0.28f), at(0.6f, 0.62f), len * 0.2f, len * 0.06f);
    Shape lower = taper(at(0.3f, 0.22f), at(0.68f, 0.42f), len * 0.12f, len * 0.04f);
    Shape head = smoothUnite(smoothUnite(body, upper, len * 0.04f), lower, len * 0.03f);
    // The gape between the jaws.
    Shape gape = poly({at(0.32f, 0.3f), at(0.64f, 0.55f), at(0.66f, 0.46f)});
    blank(c, inflate(head, 2));
    engrave(c, head, 0.62f, 2.4f, 0.5f);
    blank(c, gape);
    hatchFill(c, gape, 30, 1.6f, 1.2f);
    for (int i = 0; i < 8; ++i) {
        float t = 0.15f + i * 0.1f;
        Pt u = at(0.32f + 0.3f * t, 0.31f + 0.25f * t), l = at(0.34f + 0.32f * t, 0.3f + 0.16f * t);
        solid(c, poly({u, {u.first + 3, u.second}, {u.first + 2, u.second + 7}}));
        solid(c, poly({l, {l.first + 3, l.second}, {l.first + 1.5f, l.second - 6}}));
    }
    c.strokeShape(head, 1.6f, BLACK);
    // The gill cover and the scales of the flank.
    stroke(c, curve(at(0.17f, 0.2f), at(0.24f, 0.08f), at(0.16f, -0.04f), 10), 1.6f);
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 4; ++k) {
            Pt p = at(0.02f + k * 0.05f + r * 0.01f, -0.1f + r * 0.06f);
            stroke(
                c,
                curve({p.first, p.second}, {p.first + 4, p.second + 4}, {p.first, p.second + 8}, 4),
                0.7f);
        }
    Pt eye = at(0.33f, 0.4f);
    blank(c, circle(eye.first, eye.second, len * 0.035f));
    c.strokeShape(circle(eye.first, eye.second, len * 0.035f), 1.2f, BLACK);
    solid(c, circle(eye.first + 1, eye.second, len * 0.017f));
    // Spray thrown up where she breaks the water.
    Rng rng(57);
    for (int i = 0; i < 26; ++i) {
        float sx = x + rng.range(-len * 0.2f, len * 0.45f),
              sy = y + rng.range(-len * 0.05f, len * 0.08f);
        float h = rng.range(8, 26);
        blank(c, circle(sx, sy - h * 0.6f, h * 0.35f));
        stroke(c,
               curve({sx, sy}, {sx + rng.range(-6, 6), sy - h * 0.6f},
                     {sx + rng.range(-10, 10), sy - h}, 5),
               0.8f);
        solid(c, circle(sx + rng.range(-8, 8), sy - h - rng.range(2, 10), rng.range(0.8f, 1.8f)));
    }
}

// 3. The Grandmother Pike strikes at Hob's boat.
Canvas pikeAttack() {
    Canvas c = sheet();
    mist(c, 0, 0, ILL_W, 200, 1.0f, 51);
    gradedHatch(c, rectShape(0, 0, ILL_W, 220), 0, 220, 0);
    mist(c, 0, 60, ILL_W, 240, 1.0f, 52);
    // The far shore of the island, dim in the mist, mirrored in the water.
    forestEdge(c, 200, 410, 250, 24, 56);
    keep(c, 330, 250, 22, 12, 44, true, 57);
    mist(c, 0, 200, ILL_W, 250, 0.6f, 58);
    blank(c, rectShape(0, 250, ILL_W, 250));
    reflect(c, 0, ILL_W, 250, 40, 0.5f, 59);
    ripples(c, 0, 254, ILL_W, 500, -1, 53);
    boat(c, 130, 330, 200, false);
    reflect(c, 30, 235, 332, 22, 0.6f, 60);
    // Hob poles the boat away; Greystar cuts at the pike.
    FigureLook hob;
    hob.hood = false;
    hob.bulk = 1.1f;
    hob.beard = true;
    hob.skirt = false;
    hob.stance = Stance::Pole;
    hob.weapon = Weapon::Staff;
    hob.weaponLen = 5.5f;
    figure(c, 70, 318, 100, 1, hob);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Strike;
    hero.weapon = Weapon::Sword;
    hero.weaponLen = 2.6f;
    figure(c, 160, 318, 120, 1, hero);
    pike(c, 230, 360, 200);
    // Reeds in the shallows close by us.
    Rng reed(61);
    for (int i = 0; i < 16; ++i) {
        float x = i < 9 ? reed.range(16, 80) : reed.range(340, 392);
        float h = reed.range(50, 110), lean = reed.range(-12, 12);
        Path stem = curve({x, 496}, {x + lean * 0.2f, 496 - h * 0.5f}, {x + lean, 496 - h}, 10);
        stroke(c, stem, 1.1f);
        if (i % 3 == 0) {
            Pt top = stem[8];
            Shape head = ellipse(top.first, top.second, 2.6f, 9);
            blank(c, inflate(head, 0.8f));
            hatchFill(c, head, 20, 1.4f, 1.0f);
            c.strokeShape(head, 0.8f, BLACK);
        } else {
            // A blade bending over.
            stroke(c, curve({x, 496}, {x - lean, 496 - h * 0.5f}, {x - lean * 2 + 8, 496 - h * 0.7f}, 8),
                   0.8f);
        }
    }
    // Her flank goes down into the water.
    Shape under = wobbly(rectShape(180, 372, 160, 70), 3, 20, 54);
    blank(c, under);
    ripples(c, 180, 374, 340, 440, -1, 55);
    border(c);
    return c;
}

// 4. Old Clarion in the mud of Stave Rock, the Kindled's frame and furnace.
Canvas bellOnStaveRock() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 250), 0, 250, 0);
    cloud(c, 300, 80, 140, 60);
    // The black barge moored beyond, a lantern at her stern.
    ripples(c, 0, 262, ILL_W, 290, -1, 63);
    Shape barge = poly({{250, 262}, {400, 256}, {400, 280}, {265, 280}});
    solid(c, barge);
    Shape cabin = rectShape(300, 240, 60, 18);
    blank(c, cabin);
    hatchFill(c, cabin, 90, 2.0f, 1.2f);
    c.strokeShape(cabin, 1.0f, BLACK);
    solid(c, segment(392, 256, 392, 234, 1.5f));
    fire(c, 392, 234, 6, 10, 64);
    // The stump of the tower, fallen stones round it.
    townInDepth(c, 160, 410, 252, 22, 70);
    cloud(c, 90, 130, 110, 71);
    mist(c, 0, 226, ILL_W, 262, 0.7f, 68);
    stroke(c, jitter({{0, 262}, {400, 260}}, 0.8f, 69), 0.8f);
    keep(c, 90, 288, 70, 36, 130, true, 61);
    boulder(c, 150, 292, 50, 24, 65);
    boulder(c, 40, 300, 60, 30, 66);
    mudFlats(c, 0, 290, ILL_W, 500, 62);
    // The pit and its furnace, its fire licking up round the frame's foot.
    Shape pit = ellipse(330, 462, 60, 16);
    solid(c, pit);
    fire(c, 330, 462, 110, 85, 67);
    bell(c, 210, 360, 150, 25);
    // The frame of rough timbers over her, with chain and tackle.
    for (const Shape& beam : {taper({110, 440}, {180, 226}, 9, 7), taper({320, 440}, {250, 226}, 9, 7),
                              taper({150, 236}, {280, 236}, 8, 8)}) {
        blank(c, inflate(beam, 1));
        engrave(c, beam, 0.6f, 1.8f, 0.5f);
        c.strokeShape(beam, 1.1f, BLACK);
    }
    for (float y = 244; y < 296; y += 6)
        c.strokeShape(ellipse(215, y, 2, 3), 0.9f, BLACK);
    c.strokeShape(circle(215, 240, 5), 1.4f, BLACK);
    // Two of the Kindled at their work round the frame.
    FigureLook kindled;
    kindled.mask = true;
    kindled.stance = Stance::Point;
    figure(c, 82, 386, 84, 1, kindled);
    kindled.stance = Stance::Stride;
    figure(c, 380, 410, 90, -1, kindled);
    // The fallen stone of the tower we crouch behind, close by us.
    Shape top = poly({{-10, 392}, {120, 402}, {160, 436}, {-10, 428}});
    Shape face = poly({{-10, 428}, {160, 436}, {168, 510}, {-10, 510}});
    Shape end = poly({{120, 402}, {138, 398}, {180, 432}, {168, 510}, {160, 436}});
    blank(c, unite(unite(top, face), end));
    hatchFill(c, top, 8, 4.5f, 0.4f);
    hatchFill(c, face, 82, 2.0f, 1.0f);
    // Tooling marks of the mason, and a lichen-dark seam.
    for (float x = 6; x < 150; x += 9)
        stroke(c, jitter({{x, 398 + x * 0.08f}, {x + 10, 426 + x * 0.05f}}, 0.6f, static_cast<uint32_t>(x)), 0.5f);
    hatchFill(c, intersect(face, rectShape(-10, 480, 180, 30)), -30, 2.2f, 1.0f);
    hatchFill(c, end, 70, 1.6f, 1.3f);
    for (const Shape& f : {top, face, end}) c.strokeShape(f, 1.4f, BLACK);
    stroke(c, jitter({{30, 452}, {36, 470}, {31, 490}, {38, 510}}, 1, 76), 1.1f);
    for (float x : {20.0f, 70.0f, 185.0f})
        grassTuft(c, x, x > 170 ? 500.0f : 400.0f + x * 0.08f, 22, static_cast<uint32_t>(x));
    border(c);
    return c;
}

// 5. Sister Cendra in her cabin, a flame on her palm.
Canvas sisterCendra() {
    Canvas c = sheet();
    // The cabin seen down its length: planked sides, deck beams and floor
    // running back to the stern window, where the mist is.
    const float vx = 210, vy = 210;
    Shape back = rectShape(140, 150, 140, 130);
    auto toward = [&](float x, float y, float t) {
        return Pt{x + (vx - x) * t, y + (vy - y) * t};
    };
    // Walls, ceiling and floor as four planes, each ruled towards the back.
    Shape left = poly({{0, 0}, {140, 150}, {140, 280}, {0, 500}});
    Shape right = poly({{400, 0}, {280, 150}, {280, 280}, {400, 500}});
    Shape ceiling = poly({{0, 0}, {400, 0}, {280, 150}, {140, 150}});
    Shape floor = poly({{0, 500}, {140, 280}, {280, 280}, {400, 500}});
    for (float k = -1; k <= 1.01f; k += 0.125f) {
        // Planks of the sides and the floor boards.
        stroke(c, {{0, 250 + k * 250}, toward(0, 250 + k * 250, 0.72f)}, 0.8f);
        stroke(c, {{400, 250 + k * 250}, toward(400, 250 + k * 250, 0.72f)}, 0.8f);
        stroke(c, {{200 + k * 260, 500}, toward(200 + k * 260, 500, 0.78f)}, 0.8f);
    }
    hatchFill(c, left, 80, 3.6f, 0.5f);
    hatchFill(c, right, 100, 2.4f, 1.0f);
    hatchFill(c, floor, 0, 3.6f, 0.5f);
    hatchFill(c, ceiling, 0, 2.2f, 1.1f);
    // Deck beams crossing overhead, closer together as they go back.
    for (float t : {0.0f, 0.35f, 0.55f, 0.68f}) {
        Pt a = toward(0, 0, t), b = toward(400, 0, t);
        Shape beam = rectShape(a.first, a.second, b.first - a.first, 14 * (1 - t) + 3);
        blank(c, beam);
        hatchFill(c, beam, 0, 1.8f, 1.0f);
        c.strokeShape(beam, 1.0f, BLACK);
    }
    for (const Shape& s : {left, right, ceiling, floor}) c.strokeShape(s, 1.0f, BLACK);
    // The stern window at the back, the mist outside it.
    blank(c, back);
    hatchFill(c, back, 90, 3.0f, 0.8f);
    Shape window = rectShape(175, 175, 70, 55);
    blank(c, window);
    mist(c, 175, 175, 245, 230, 0.4f, 91);
    stroke(c, {{175, 202}, {245, 202}}, 1.5f);
    stroke(c, {{210, 175}, {210, 230}}, 1.5f);
    c.strokeShape(window, 2.0f, BLACK);
    c.strokeShape(back, 1.2f, BLACK);
    // Only her flame and the lamp light the cabin.
    vignette(c, rectShape(0, 0, ILL_W, ILL_H), 255, 185, 60, 380);
    solid(c, segment(200, 0, 200, 40, 2));
    Shape lamp = poly({{188, 40}, {212, 40}, {220, 64}, {180, 64}});
    blank(c, inflate(lamp, 1));
    hatchFill(c, lamp, 90, 1.8f, 1.1f);
    c.strokeShape(lamp, 1.2f, BLACK);
    fire(c, 200, 62, 8, 14, 92);
    // Her table in the near corner, with an account book and ink.
    Shape top = poly({{280, 400}, {410, 380}, {410, 420}, {300, 432}});
    Shape front = poly({{300, 432}, {410, 420}, {410, 440}, {300, 452}});
    blank(c, unite(top, front));
    hatchFill(c, top, -8, 3.0f, 0.6f);
    hatchFill(c, front, 85, 1.8f, 1.2f);
    c.strokeShape(top, 1.2f, BLACK);
    c.strokeShape(front, 1.2f, BLACK);
    solid(c, segment(310, 450, 312, 500, 6));
    Shape book = poly({{320, 400}, {360, 394}, {372, 406}, {330, 413}});
    blank(c, book);
    c.strokeShape(book, 1.0f, BLACK);
    stroke(c, {{346, 397}, {351, 410}}, 0.8f);
    solid(c, ellipse(388, 396, 6, 3));
    solid(c, rectShape(384, 386, 8, 10));
    stroke(c, {{390, 386}, {398, 366}}, 0.9f);
    // The staff of black iron.
    solid(c, segment(110, 470, 130, 110, 6));
    solid(c, circle(130, 105, 9));
    // She lifts the flame on her open palm.
    FigureLook cendra;
    cendra.hood = false;
    cendra.longHair = true;
    cendra.cloak = 1;
    cendra.bulk = 1.1f;
    cendra.stance = Stance::HoldUp;
    Pt hand = figure(c, 190, 480, 340, 1, cendra);
    fire(c, hand.first + 8, hand.second - 2, 30, 56, 93);
    border(c);
    return c;
}

// 6. The Drowned rise round the bell as Greystar runs with its tongue.
Canvas drownedRound() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 200), 0, 200, 0);
    cloud(c, 110, 110, 150, 70);
    mudFlats(c, 0, 200, ILL_W, 500, 71);
    // Behind, the barge with its lanterns and the furnace on the rock, the
    // Kindled coming from it.
    Shape barge = poly({{-10, 210}, {120, 206}, {108, 222}, {-10, 224}});
    solid(c, barge);
    for (float x : {30.0f, 100.0f}) fire(c, x, 206, 5, 9, static_cast<uint32_t>(x));
    keep(c, 180, 222, 30, 16, 56, true, 73);
    fire(c, 230, 226, 40, 30, 74);
    FigureLook runner;
    runner.mask = true;
    runner.stance = Stance::Stride;
    figure(c, 150, 240, 40, 1, runner);
    figure(c, 260, 236, 36, -1, runner);
    mist(c, 0, 236, ILL_W, 330, 0.6f, 72);
    bell(c, 290, 270, 150, 20);
    drowned(c, 190, 300, 110, 1);
    drowned(c, 380, 320, 120, -1);
    drowned(c, 250, 360, 90, 1);
    // Greystar runs with the bell's iron tongue across the body.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Carry;
    hero.weapon = Weapon::Club;
    hero.weaponLen = 2.8f;
    figure(c, 110, 470, 200, 1, hero);
    border(c);
    return c;
}

// 7. Morning: the water comes back to Harrowmere and the bell lies safe below.
Canvas morningOnTheMere() {
    Canvas c = sheet();
    hatchFill(c, rectShape(0, 0, ILL_W, 220), 0, 5.0f, 0.45f);
    blank(c, circle(200, 190, 70));
    Shape sun = circle(200, 190, 34);
    for (int i = 0; i < 16; ++i) {
        float a = i * 3.14159f / 15;
        solid(c, segment(200 + 42 * std::cos(a), 190 - 42 * std::sin(a), 200 + 80 * std::cos(a),
                         190 - 80 * std::sin(a), 0.9f));
    }
    c.strokeShape(sun, 1.3f, BLACK);
    cloud(c, 70, 80, 110, 80);
    cloud(c, 340, 110, 90, 79);
    // The town on both shores, and Stave Rock with its stump far out.
    hill(c, {{-10, 185}, {80, 170}, {150, 190}}, 222, 0.35f, 85);
    hill(c, {{260, 192}, {330, 172}, {410, 180}}, 222, 0.35f, 86);
    townInDepth(c, -10, 130, 222, 36, 81);
    townInDepth(c, 285, 410, 222, 32, 82);
    // The water come back, the sun's path laid across it, the shores and
    // the town mirrored.
    Shape mere = rectShape(0, 222, ILL_W, 280);
    blank(c, mere);
    reflect(c, 0, ILL_W, 222, 60, 0.6f, 87);
    ripples(c, 0, 226, ILL_W, 500, 200, 83);
    // The bell dim under the clear water, lying on the bottom below us: her
    // shape wavers through the ripples laid over it.
    bell(c, 205, 410, 100, -8);
    c.fillShape(ellipse(205, 410, 80, 66), [](float x, float y) {
        float wave = std::sin(x * 0.12f + y * 0.05f) * 1.2f;
        return withAlpha(PAPER, lineCover(y + wave, 3.0f, 1.6f));
    });
    // The near shore, with reeds.
    Shape shore = wobbly(poly({{0, 470}, {160, 478}, {260, 500}, {0, 500}}), 3, 20, 85);
    blank(c, shore);
    ground(c, 0, 474, 250, 500, 86);
    Rng reed(89);
    for (int i = 0; i < 14; ++i) {
        float x = i < 7 ? reed.range(150, 200) : reed.range(350, 395);
        float h = reed.range(40, 90), lean = reed.range(-10, 10);
        stroke(c, curve({x, 498}, {x + lean * 0.2f, 498 - h * 0.5f}, {x + lean, 498 - h}, 10), 1.0f);
    }
    // Greystar and Wenna stand and look out over the water come back.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Gaze;
    figure(c, 60, 490, 150, 1, hero);
    FigureLook wenna;
    wenna.hood = false;
    wenna.longHair = true;
    wenna.stance = Stance::Point;
    figure(c, 118, 490, 130, 1, wenna);
    border(c);
    return c;
}

} // namespace

ART_MODULE(bookTwoIllustrations) {
    HandDrawn pen;
    ctx.save(pressed(harrowmereFromRidge()), bookArtPath(2, "ill1.png"));
    ctx.save(pressed(drownedInSquare()), bookArtPath(2, "ill2.png"));
    ctx.save(pressed(pikeAttack()), bookArtPath(2, "ill3.png"));
    ctx.save(pressed(bellOnStaveRock()), bookArtPath(2, "ill4.png"));
    ctx.save(pressed(sisterCendra()), bookArtPath(2, "ill5.png"));
    ctx.save(pressed(drownedRound()), bookArtPath(2, "ill6.png"));
    ctx.save(pressed(morningOnTheMere()), bookArtPath(2, "ill7.png"));
}

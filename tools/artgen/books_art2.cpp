// The illustrations of demo book 2, "The Drowned Bell of Harrowmere".
#include "books_engrave.h"
#include "books_ink.h"
#include "registry.h"

#include <cmath>

using namespace ink;

namespace {

// A row of gabled houses along a shore line.
void town(Canvas& c, float x0, float x1, float baseY, float h, uint32_t seed) {
    Rng rng(seed);
    for (float x = x0; x < x1;) {
        float w = rng.range(h * 0.5f, h * 0.9f), hh = rng.range(h * 0.5f, h);
        Shape wall = rectShape(x, baseY - hh, w, hh);
        Shape roof = poly(
            {{x - 2, baseY - hh}, {x + w / 2, baseY - hh - w * 0.45f}, {x + w + 2, baseY - hh}});
        blank(c, unite(wall, roof));
        hatchFill(c, roof, 60, 2.6f, 1.0f);
        c.strokeShape(unite(wall, roof), 1.2f, BLACK);
        solid(c, rectShape(x + w * 0.35f, baseY - hh * 0.6f, w * 0.18f, hh * 0.25f));
        x += w + rng.range(0, 4);
    }
}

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

void mudFlats(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    Shape s = rectShape(x0, y0, x1 - x0, y1 - y0);
    blank(c, s);
    for (int i = 0; i < 500; ++i) {
        float x = rng.range(x0, x1), y = rng.range(y0, y1);
        solid(c, circle(x, y, 0.5f + (y - y0) / (y1 - y0)));
    }
    hatchFill(c, s, 0, 9, 0.4f);
}

// Cobbles of a square seen from a standing height: rows of rounded stones
// that grow and part as they come nearer, each shaded on its lower edge.
void cobbles(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    blank(c, rectShape(x0, y0, x1 - x0, y1 - y0));
    for (float y = y0 + 2; y < y1;) {
        float near = (y - y0) / (y1 - y0);
        float h = 3 + near * 14;
        for (float x = x0 - rng.range(0, h * 2); x < x1;) {
            float w = h * rng.range(1.3f, 2.0f);
            Shape stone = wobbly(ellipse(x + w / 2, y + h / 2, w * 0.44f, h * 0.4f), h * 0.06f,
                                 h * 0.5f, rng.next());
            hatchFill(c, intersect(stone, rectShape(x, y + h * 0.55f, w, h)), 0, 1.8f,
                      0.5f + near * 0.6f);
            c.strokeShape(stone, 0.5f + near * 0.6f, BLACK);
            x += w;
        }
        y += h;
    }
}

// 1. Harrowmere from the ridge: the town, the empty lake and the broken tower.
Canvas harrowmereFromRidge() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 140), 0, 140, 0);
    cloud(c, 110, 80, 130, 30);
    cloud(c, 310, 110, 100, 29);
    town(c, 10, 390, 200, 50, 31);
    mudFlats(c, 0, 200, ILL_W, 420, 32);
    Shape lake = wobbly(ellipse(220, 300, 150, 45), 6, 40, 33);
    blank(c, lake);
    water(c, 80, 265, 360, 340, 34);
    c.strokeShape(lake, 1.2f, BLACK);
    solid(c, wobbly(ellipse(230, 290, 30, 10), 3, 10, 35));
    tower(c, 232, 285, 18, 40, true, 36);
    mist(c, 0, 180, ILL_W, 360, 0.9f, 37);
    Shape ridge = wobbly(poly({{0, 430}, {200, 410}, {400, 440}, {400, 500}, {0, 500}}), 4, 30, 38);
    blank(c, ridge);
    ground(c, 0, 415, ILL_W, 500, 39);
    boulder(c, 340, 492, 110, 50, 40);
    // Greystar looks down on the town; Wenna points out the quay she must
    // run to.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Gaze;
    hero.view = View::ThreeQuarterBack; // we look over the shoulder at the town
    figure(c, 170, 420, 90, 1, hero);
    FigureLook wenna;
    wenna.hood = false;
    wenna.longHair = true;
    wenna.stance = Stance::Point;
    figure(c, 215, 418, 80, 1, wenna);
    border(c);
    return c;
}

// 2. The Drowned walk out of the mist in the market square.
Canvas drownedInSquare() {
    Canvas c = sheet();
    town(c, 0, 400, 260, 110, 41);
    Shape square = rectShape(0, 260, ILL_W, 240);
    blank(c, square);
    cobbles(c, 0, 260, ILL_W, 500, 43);
    mist(c, 0, 120, ILL_W, 330, 1.0f, 42);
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
    water(c, 20, 260, 390, 490, 53);
    boat(c, 130, 330, 200, false);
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
    // Her flank goes down into the water.
    Shape under = wobbly(rectShape(180, 372, 160, 70), 3, 20, 54);
    blank(c, under);
    water(c, 180, 376, 340, 440, 55);
    border(c);
    return c;
}

// 4. Old Clarion in the mud of Stave Rock, the Kindled's frame and furnace.
Canvas bellOnStaveRock() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 250), 0, 250, 0);
    cloud(c, 300, 90, 140, 60);
    tower(c, 90, 280, 70, 120, true, 61);
    mudFlats(c, 0, 280, ILL_W, 500, 62);
    bell(c, 210, 360, 150, 25);
    solid(c, segment(110, 440, 180, 230, 7));
    solid(c, segment(320, 440, 250, 230, 7));
    solid(c, segment(160, 240, 270, 240, 7));
    stroke(c, {{215, 240}, {215, 295}}, 1.5f);
    Shape pit = ellipse(330, 460, 55, 15);
    solid(c, pit);
    for (int i = 0; i < 4; ++i)
        flame(c, 300 + i * 20.0f, 460, 40 + (i % 2) * 20.0f);
    boat(c, 350, 300, 120, false);
    // Two of the Kindled at their work round the frame.
    FigureLook kindled;
    kindled.mask = true;
    kindled.stance = Stance::Point;
    figure(c, 60, 470, 110, 1, kindled);
    kindled.stance = Stance::Stride;
    figure(c, 385, 400, 80, -1, kindled);
    border(c);
    return c;
}

// 5. Sister Cendra in her cabin, a flame on her palm.
Canvas sisterCendra() {
    Canvas c = sheet();
    // Planked cabin walls, lit only by the lamp above her.
    for (float x = 0; x < ILL_W; x += 34)
        stroke(c, jitter({{x, 0}, {x + 1, 250}, {x, 500}}, 0.8f, static_cast<uint32_t>(x)), 1.1f);
    hatchFill(c, rectShape(0, 0, ILL_W, ILL_H), 88, 5.0f, 0.5f);
    for (float x = 20; x < ILL_W; x += 68)
        for (float y : {60.0f, 300.0f})
            solid(c, circle(x + 5, y + x * 0.3f, 1.6f));
    vignette(c, rectShape(0, 0, ILL_W, ILL_H), 200, 140, 90, 380);
    solid(c, segment(200, 0, 200, 40, 2));
    Shape lamp = poly({{185, 40}, {215, 40}, {225, 70}, {175, 70}});
    solid(c, lamp);
    solid(c, segment(110, 470, 130, 110, 6));
    solid(c, circle(130, 105, 9));
    // She lifts the flame on her open palm.
    FigureLook cendra;
    cendra.hood = false;
    cendra.longHair = true;
    cendra.cloak = 1;
    cendra.bulk = 1.1f;
    cendra.stance = Stance::HoldUp;
    Pt hand = figure(c, 190, 480, 380, 1, cendra);
    flame(c, hand.first + 10, hand.second - 10, 50);
    solid(c, ellipse(206, 126, 3, 1.5f));
    solid(c, segment(195, 140, 205, 140, 1.2f));
    border(c);
    return c;
}

// 6. The Drowned rise round the bell as Greystar runs with its tongue.
Canvas drownedRound() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 200), 0, 200, 0);
    cloud(c, 110, 110, 150, 70);
    mudFlats(c, 0, 200, ILL_W, 500, 71);
    bell(c, 290, 270, 150, 20);
    mist(c, 0, 200, ILL_W, 300, 0.7f, 72);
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
    Shape sun = circle(200, 190, 50);
    for (int i = 0; i < 16; ++i) {
        float a = i * 3.14159f / 15;
        solid(c, segment(200 + 60 * std::cos(a), 190 - 60 * std::sin(a), 200 + 110 * std::cos(a),
                         190 - 110 * std::sin(a), 1.0f));
    }
    c.strokeShape(sun, 1.5f, BLACK);
    cloud(c, 70, 90, 110, 80);
    cloud(c, 340, 130, 90, 79);
    town(c, 0, 120, 220, 50, 81);
    town(c, 290, 400, 220, 45, 82);
    Shape mere = rectShape(0, 220, ILL_W, 280);
    blank(c, mere);
    water(c, 20, 225, 390, 330, 83);
    bell(c, 200, 420, 120, 0);
    water(c, 20, 390, 390, 480, 84);
    // The near shore, with reeds.
    Shape shore = wobbly(poly({{0, 470}, {160, 478}, {260, 500}, {0, 500}}), 3, 20, 85);
    blank(c, shore);
    ground(c, 0, 474, 250, 500, 86);
    for (float x : {150.0f, 170.0f, 190.0f, 360.0f, 380.0f})
        grassTuft(c, x, 492, 40, static_cast<uint32_t>(x));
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

// The illustrations of demo book 1, "Fleeing the Ashen Keep": pen and ink,
// one scene per picture, in the order they appear in the book.
#include "books_engrave.h"
#include "books_ink.h"
#include "registry.h"

#include <cmath>

using namespace ink;

namespace {

void stoneWall(Canvas& c, float x0, float y0, float x1, float y1) {
    masonry(c, rectShape(x0, y0, x1 - x0, y1 - y0), 26, static_cast<uint32_t>(x0 + y1));
}

// A floor of flagstones going back to the wall at y0: joints run towards a
// point on the wall, the rows opening out as they come nearer.
void flagstones(Canvas& c, float x0, float y0, float x1, float y1, float vanishX, uint32_t seed) {
    Shape floor = rectShape(x0, y0, x1 - x0, y1 - y0);
    blank(c, floor);
    Rng rng(seed);
    for (float y = y0 + 3, step = 5; y < y1; y += step, step *= 1.35f)
        stroke(c, jitter({{x0, y}, {x1, y}}, 0.5f, rng.next()), 0.6f + (y - y0) * 0.01f);
    for (float x = -600; x <= 1000; x += 55)
        stroke(c, {{vanishX + (x - vanishX) * 0.25f, y0}, {x, y1}}, 0.7f);
    hatchFill(c, floor, 8, 3.2f, 0.45f);
}

// The inside of a round stair-tower: courses of stone that bow away from
// eye level towards the sides, joints crowding as the wall turns away, and
// shade deepening round the curve.
void curvedWall(Canvas& c, float eyeY, uint32_t seed) {
    Rng rng(seed);
    Shape all = rectShape(0, 0, ILL_W, ILL_H);
    blank(c, all);
    auto yAt = [eyeY](float yk, float x) {
        float u = (x - 200) / 200;
        return eyeY + (yk - eyeY) * (1 + 0.35f * u * u);
    };
    for (float yk = -200; yk < 700; yk += 24) {
        Path p;
        for (float x = -10; x <= 410; x += 10) p.push_back({x, yAt(yk, x)});
        stroke(c, jitter(p, 0.5f, rng.next()), 0.9f);
        // Joints: evenly round the drum, so closer together towards the sides.
        float off = rng.range(0, 0.3f);
        for (float a = -1.4f + off; a < 1.4f; a += 0.16f + rng.range(-0.03f, 0.03f)) {
            float x = 200 + 200 * std::sin(a) / std::sin(1.4f);
            stroke(c, {{x, yAt(yk, x)}, {x, yAt(yk + 24, x)}}, 0.8f);
        }
    }
    c.fillShape(all, [](float x, float y) {
        float u = std::fabs(x - 200) / 200;
        float t = 0.1f + 0.6f * u * u;
        return withAlpha(BLACK, lineCover(x * 0.2f + y, 3.2f, t * 3.2f));
    });
}

// A bracken frond arching from (x, y): a curved stem with paired leaflets
// that shorten towards its tip.
void fern(Canvas& c, float x, float y, float h, float lean, uint32_t seed) {
    Rng rng(seed);
    Path stem = curve({x, y}, {x + lean * h * 0.3f, y - h * 0.9f}, {x + lean * h, y - h * 0.6f}, 16);
    stroke(c, stem, std::max(0.8f, h * 0.02f));
    for (size_t i = 2; i + 1 < stem.size(); ++i) {
        float t = static_cast<float>(i) / stem.size();
        float len = h * 0.22f * (1 - t) + 2;
        float dx = stem[i + 1].first - stem[i].first, dy = stem[i + 1].second - stem[i].second;
        float n = std::hypot(dx, dy) + 0.001f;
        for (float side : {-1.0f, 1.0f}) {
            Pt a = stem[i];
            Pt b{a.first - dy / n * len * side + dx / n * len * 0.5f,
                 a.second + dx / n * len * side + dy / n * len * 0.5f + len * 0.3f};
            Pt m{(a.first + b.first) / 2, (a.second + b.second) / 2 - len * 0.15f};
            Shape leaf = taper(a, b, std::max(1.5f, len * 0.3f), 0.5f);
            blank(c, inflate(leaf, 0.6f));
            hatchFill(c, leaf, 60, 1.6f, 0.9f);
            c.strokeShape(leaf, 0.6f, BLACK);
            (void)m;
        }
    }
}

void darkSky(Canvas& c, float bottom) {
    gradedHatch(c, rectShape(0, 0, static_cast<float>(c.width()), bottom), 0, bottom, 0);
}

// 1. A zealot of the Kindled comes up the stair with a torch.
Canvas zealotOnStair() {
    Canvas c = sheet();
    curvedWall(c, 240, 9);
    // The stair winds up round its newel: wedge steps, their treads lit and
    // their risers in shade, coming round from behind the column.
    for (int i = 0; i < 8; ++i) {
        float y = 490 - i * 36.0f, x = 420 - i * 26.0f;
        Shape step = poly({{x - 190, y - 4}, {x, y - 10}, {x, y + 26}, {x - 190, y + 32}});
        blank(c, step);
        Shape riser = intersect(step, poly({{x - 190, y + 10}, {x, y + 4}, {x, y + 40}, {x - 190, y + 40}}));
        hatchFill(c, riser, 0, 2.0f, 1.2f);
        hatchFill(c, intersect(step, rectShape(x - 190, y - 12, 50, 50)), 80, 2.4f, 0.8f);
        c.strokeShape(step, 1.6f, BLACK);
    }
    // The newel, a column of stone drums.
    Shape newel = rectShape(330, 0, 44, ILL_H);
    blank(c, newel);
    c.fillShape(newel, [](float x, float) {
        float u = (x - 352) / 22;
        float t = std::min(1.0f, 0.15f + 0.7f * (u + 0.5f) * (u + 0.5f));
        return withAlpha(BLACK, lineCover(x, 2.4f, t * 2.4f));
    });
    for (float y = 20; y < ILL_H; y += 34)
        stroke(c, curve({330, y}, {352, y + 8}, {374, y}, 8), 0.9f);
    c.strokeShape(newel, 1.4f, BLACK);
    // Only the torch lights the stairwell.
    vignette(c, rectShape(0, 0, ILL_W, ILL_H), 270, 250, 70, 420);
    // Climbing, the blade drawn back to cut, the torch held out before him.
    FigureLook zealot;
    zealot.mask = true;
    zealot.stance = Stance::Strike;
    zealot.weapon = Weapon::Sword;
    zealot.weaponLen = 2.6f;
    Pt torch = figure(c, 215, 430, 270, -1, zealot);
    solid(c, segment(torch.first + 6, torch.second + 16, torch.first - 14, torch.second - 44, 5));
    fire(c, torch.first - 15, torch.second - 38, 26, 52, 1);
    // The dark jamb of the doorway we watch from.
    Shape jamb = wobbly(rectShape(0, 0, 38, ILL_H), 2, 30, 5);
    crossHatch(c, jamb, 2.6f, 1.2f);
    c.strokeShape(intersect(jamb, rectShape(0, 0, ILL_W, ILL_H)), 1.4f, BLACK);
    border(c);
    return c;
}

// 2. Master Oriel gives Greystar the Ember Key.
Canvas keeperAndKey() {
    Canvas c = sheet();
    curvedWall(c, 250, 21);
    // A deep window through the thick wall: splayed reveals, the lit one on
    // the left, round a narrow light with the night and the moon in it.
    Shape outer = unite(rectShape(150, 80, 100, 110), circle(200, 80, 50));
    Shape light = unite(rectShape(180, 90, 40, 80), circle(200, 90, 20));
    blank(c, outer);
    hatchFill(c, intersect(outer, rectShape(200, 0, 60, 200)), 75, 2.0f, 1.1f);
    hatchFill(c, intersect(outer, rectShape(140, 0, 60, 200)), 80, 4.0f, 0.4f);
    stroke(c, {{150, 190}, {180, 170}}, 0.9f);
    stroke(c, {{250, 190}, {220, 170}}, 0.9f);
    c.strokeShape(outer, 1.8f, BLACK);
    blank(c, light);
    stars(c, 182, 72, 218, 168, 5, 21);
    moon(c, 208, 95, 9);
    c.strokeShape(light, 1.4f, BLACK);
    // Flagstones running back to the wall.
    flagstones(c, 0, 380, ILL_W, 500, 200, 22);
    vignette(c, subtract(rectShape(0, 0, ILL_W, ILL_H), light), 150, 320, 70, 340);
    // The old master holds out the key; Greystar reaches to take it.
    FigureLook oriel;
    oriel.hood = false;
    oriel.bulk = 1.1f;
    oriel.old = true;
    oriel.longHair = true;
    oriel.cloak = 1;
    oriel.stance = Stance::Give;
    Pt give = figure(c, 110, 450, 280, 1, oriel);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Give;
    figure(c, 300, 455, 250, -1, hero);
    // The key, held out between them.
    float kx = give.first + 6, ky = give.second - 4;
    c.strokeShape(circle(kx + 18, ky, 10), 3.5f, BLACK);
    solid(c, segment(kx + 28, ky, kx + 72, ky, 5));
    solid(c, rectShape(kx + 60, ky, 5, 12));
    solid(c, rectShape(kx + 68, ky, 4, 9));
    // A lamp on the table.
    Shape table = rectShape(40, 330, 150, 8);
    blank(c, inflate(table, 1));
    hatchFill(c, table, 0, 2, 1.2f);
    c.strokeShape(table, 1, BLACK);
    solid(c, segment(60, 338, 60, 400, 4));
    solid(c, segment(170, 338, 170, 400, 4));
    solid(c, ellipse(150, 322, 12, 8));
    fire(c, 150, 316, 9, 20, 2);
    border(c);
    return c;
}

// 3. The forge: Gorran over Wenna at the anvil.
Canvas forge() {
    Canvas c = sheet();
    stoneWall(c, 0, 0, ILL_W, 420);
    // The hearth: a deep arched mouth under a stone hood, black at its back,
    // the fire in front of it the brightest thing in the smithy.
    Shape mouth = unite(rectShape(20, 230, 130, 130), ellipse(85, 230, 65, 55));
    Shape arch = subtract(inflate(mouth, 16), mouth);
    blank(c, intersect(arch, rectShape(0, 160, 180, 200)));
    // Voussoirs fanning round the arch.
    for (int i = 0; i <= 10; ++i) {
        float a = 3.14159f * i / 10;
        float ca = std::cos(a), sa = std::sin(a);
        stroke(c, {{85 - 65 * ca, 230 - 55 * sa}, {85 - 81 * ca, 230 - 71 * sa}}, 1.0f);
    }
    hatchFill(c, intersect(arch, rectShape(85, 160, 100, 200)), 70, 2.2f, 0.9f);
    c.strokeShape(inflate(mouth, 16), 1.4f, BLACK);
    blank(c, mouth);
    crossHatch(c, mouth, 2.2f, 1.3f);
    c.strokeShape(mouth, 2.0f, BLACK);
    Shape coals = wobbly(ellipse(85, 352, 62, 12), 2, 8, 32);
    blank(c, coals);
    for (int i = 0; i < 14; ++i)
        c.strokeShape(wobbly(circle(35 + i * 7.5f, 350 + (i % 3) * 2.5f, 4), 0.8f, 3, 33 + i),
                      0.8f, BLACK);
    fire(c, 85, 350, 120, 95, 34);
    flagstones(c, 0, 420, ILL_W, 500, 120, 3);
    // Rows of clay moulds standing in the fire's glow along the near floor.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            float x = 28 + i * 36.0f + row * 16, y = 448 + row * 32.0f, r = 13 + row * 3.0f;
            Shape mould = unite(ellipse(x, y - r * 0.9f, r, r * 0.35f),
                                poly({{x - r, y - r * 0.9f}, {x + r, y - r * 0.9f},
                                      {x + r * 0.8f, y}, {x - r * 0.8f, y}}));
            blank(c, inflate(mould, 1));
            engrave(c, mould, 0.45f, 1.8f, 0.5f);
            c.strokeShape(mould, 1.0f, BLACK);
            Shape mouth = ellipse(x, y - r * 0.9f, r * 0.75f, r * 0.22f);
            solid(c, mouth);
        }
    // The fire is the only light: the smithy darkens away from it.
    vignette(c, subtract(rectShape(0, 0, ILL_W, ILL_H), inflate(mouth, 16)), 90, 290, 110, 380);
    // Gorran behind the anvil, his hammer high over it, the tongs in his
    // other hand on the iron; Wenna kneels at the anvil's foot, chained.
    FigureLook gorran;
    gorran.hood = false;
    gorran.bulk = 1.5f;
    gorran.beard = true;
    gorran.skirt = false;
    gorran.stance = Stance::Hammer;
    gorran.weapon = Weapon::Hammer;
    gorran.tone = 0.55f; // a leather apron
    Pt tongs = figure(c, 320, 440, 300, -1, gorran);
    Shape anvil = poly({{180, 360},
                        {330, 360},
                        {310, 385},
                        {280, 390},
                        {285, 430},
                        {225, 430},
                        {230, 390},
                        {200, 385}});
    blank(c, inflate(anvil, 2));
    engrave(c, anvil, 0.85f, 2.4f, 0.5f);
    c.strokeShape(anvil, 1.2f, BLACK);
    stroke(c, {tongs, {tongs.first - 22, 352}}, 2.6f);
    stroke(c, {{tongs.first + 4, tongs.second + 2}, {tongs.first - 14, 354}}, 2.2f);
    Shape iron = ellipse(tongs.first - 24, 354, 12, 4);
    blank(c, inflate(iron, 1));
    c.strokeShape(iron, 1.2f, BLACK);
    FigureLook wenna;
    wenna.hood = false;
    wenna.longHair = true;
    wenna.stance = Stance::Kneel;
    figure(c, 170, 440, 150, 1, wenna);
    Path chain = curve({175, 438}, {200, 452}, {250, 430}, 10);
    for (size_t i = 0; i < chain.size(); ++i)
        c.strokeShape(ellipse(chain[i].first, chain[i].second, 3.5f, 2.5f), 1.2f, BLACK);
    border(c);
    return c;
}

// 4. The Bridge of Chains over the fume-crack: we stand at its near end and
// look along it to the far lip, the ember river glowing at the crack's floor.
Canvas bridgeOfChains() {
    Canvas c = sheet();
    darkSky(c, 200);
    cloud(c, 90, 70, 150, 44);
    hill(c, {{-10, 150}, {80, 118}, {170, 140}, {260, 105}, {410, 135}}, 200, 0.35f, 43);
    // The far wall of the crack, its lip against the sky, lit from the embers
    // below and dark under the lip.
    Shape farWall = wobbly(poly({{-10, 185}, {120, 178}, {250, 170}, {410, 162}, {410, 500},
                                 {-10, 500}}),
                           4, 30, 46);
    crag(c, farWall, 0.95f, 0.05f, 46);
    stroke(c, jitter(curve({-10, 185}, {200, 168}, {410, 160}, 16), 1, 47), 2.0f);
    // The keep's north postern on the far lip.
    keep(c, 335, 172, 46, 26, 120, false, 45);
    plume(c, 322, 40, 60, 0.6f, 41);
    // The river of embers on the floor, its flames licking up the walls.
    Shape floor = wobbly(poly({{60, 460}, {250, 448}, {410, 440}, {410, 500}, {60, 500}}), 4, 20, 48);
    blank(c, inflate(floor, 6));
    stroke(c, jitter({{70, 462}, {250, 450}, {400, 442}}, 2, 49), 1.0f);
    // Fumes drifting up the crack, paling the rock behind them.
    mist(c, 0, 240, ILL_W, 430, 0.5f, 53);
    fire(c, 200, 484, 170, 130, 50);
    fire(c, 340, 468, 120, 90, 51);
    // The near lip, in shade, falling sheer into the crack.
    Shape nearRock = wobbly(poly({{-10, 300}, {70, 318}, {120, 360}, {140, 420}, {150, 510},
                                  {-10, 510}}),
                            6, 40, 54);
    crag(c, nearRock, 0.75f, 0.9f, 54);
    c.strokeShape(nearRock, 2.0f, BLACK);
    // The bridge: deck chains with planks, hand chains above, going away from
    // us and sagging in the heat; two planks are gone halfway.
    auto deck = [](float t, float side) {
        float x = -20 + t * 330, y = 345 - t * 150 + std::sin(t * 3.14159f) * 38;
        float half = 34 * (1 - t) + 6 * t;
        return Pt{x + side * half * 0.35f, y + side * half};
    };
    auto hand = [&](float t, float side) {
        Pt p = deck(t, side);
        return Pt{p.first, p.second - (70 * (1 - t) + 16 * t)};
    };
    Path d0, d1, h0, h1;
    for (int k = 0; k <= 40; ++k) {
        float t = k / 40.0f;
        d0.push_back(deck(t, -1));
        d1.push_back(deck(t, 1));
        h0.push_back(hand(t, -1));
        h1.push_back(hand(t, 1));
    }
    for (int k = 0; k < 40; ++k) {
        float t = std::pow(k / 40.0f, 0.8f);
        if (t > 0.46f && t < 0.54f) continue;
        Pt a = deck(t, -1), b = deck(t, 1);
        float thick = 7 * (1 - t) + 1.5f;
        Shape plank = segment(a.first, a.second, b.first, b.second, thick);
        blank(c, inflate(plank, 1));
        engrave(c, plank, 0.45f, 1.8f, 0.3f);
        c.strokeShape(plank, 0.8f, BLACK);
    }
    for (const Path& p : {d0, d1}) stroke(c, p, 2.2f);
    for (const Path& p : {h0, h1}) stroke(c, p, 1.8f);
    // Links of the near chains, big enough to see; hangers down to the deck.
    for (int k = 1; k < 12; ++k) {
        float t = k / 40.0f;
        for (float side : {-1.0f, 1.0f}) {
            Pt p = hand(t, side);
            c.strokeShape(ellipse(p.first, p.second, 5 * (1 - t * 2), 2.6f * (1 - t * 2)), 1.1f,
                          BLACK);
        }
    }
    for (int k = 0; k <= 40; k += 4) {
        float t = k / 40.0f;
        for (float side : {-1.0f, 1.0f}) {
            Pt a = hand(t, side), b = deck(t, side);
            stroke(c, {a, b}, 0.8f);
        }
    }
    // Greystar halfway over, his back to us, gripping the hand chains.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Stride;
    hero.view = View::Back;
    Pt at = deck(0.38f, 0);
    figure(c, at.first, at.second + 2, 62, 1, hero);
    // The anchor posts on our side.
    for (float side : {-1.0f, 1.0f}) {
        Pt p = deck(0.02f, side);
        Shape post = taper({p.first, p.second + 12}, {p.first + 2, p.second - 70}, 12, 9);
        blank(c, inflate(post, 1));
        engrave(c, post, 0.7f, 2.2f, 0.5f);
        c.strokeShape(post, 1.4f, BLACK);
    }
    border(c);
    return c;
}

// 5. Dawn on the slopes of Mount Cindral, the keep smoking behind: the
// mountain on the left with the keep on its shoulder, the slopes falling away
// on the right to the forest and the river, Greystar on the scree looking back.
Canvas slopesAtDawn() {
    Canvas c = sheet();
    // The sun low on the left, where the light comes from.
    Shape sun = circle(62, 120, 26);
    c.strokeShape(sun, 1.2f, BLACK);
    for (int i = 0; i < 18; ++i) {
        float a = i * 3.14159f / 9;
        solid(c, segment(62 + 33 * std::cos(a), 120 - 33 * std::sin(a), 62 + 48 * std::cos(a),
                         120 - 48 * std::sin(a), 0.9f));
    }
    hatchFill(c, rectShape(180, 20, 220, 140), 0, 5, 0.5f);
    cloud(c, 320, 95, 130, 51);
    cloud(c, 230, 150, 80, 52);
    // Far hills, the river winding silver below them, the forest's dark line.
    hill(c, {{170, 250}, {250, 230}, {320, 244}, {410, 226}}, 300, 0.2f, 53);
    Shape plain = rectShape(170, 262, 240, 80);
    blank(c, plain);
    hatchFill(c, plain, 0, 4, 0.4f);
    Path bankA = curve({410, 268}, {300, 275}, {330, 292}, 16), bankB = curve({330, 292}, {360, 305}, {250, 318}, 16);
    Path bankA2 = curve({410, 274}, {312, 280}, {345, 294}, 16), bankB2 = curve({345, 294}, {380, 308}, {270, 324}, 16);
    Path river = bankA;
    river.insert(river.end(), bankB.begin(), bankB.end());
    Path other = bankA2;
    other.insert(other.end(), bankB2.begin(), bankB2.end());
    Path ribbon = river;
    ribbon.insert(ribbon.end(), other.rbegin(), other.rend());
    blank(c, poly(ribbon));
    stroke(c, river, 0.8f);
    stroke(c, other, 0.8f);
    forestEdge(c, 170, 410, 342, 30, 9);
    // The mountain, lit on its left flank, the keep on its shoulder.
    hill(c, {{-10, 235}, {30, 190}, {50, 172}, {80, 125}, {110, 96}, {150, 84}, {190, 104},
             {215, 140}, {232, 150}, {255, 210}, {290, 285}, {320, 318}, {360, 345}, {410, 360}},
         430, 0.8f, 5);
    plume(c, 160, 60, 55, 1.6f, 8);
    roundTower(c, 118, 100, 9, 32, true, 6);
    keep(c, 150, 98, 30, 16, 50, false, 7);
    roundTower(c, 182, 104, 8, 28, true, 17);
    // The scree we stand on, with boulders, falling to the right.
    Shape scree = wobbly(poly({{-10, 385}, {120, 392}, {260, 372}, {410, 380}, {410, 510},
                               {-10, 510}}),
                         3, 30, 10);
    blank(c, scree);
    ground(c, -10, 380, ILL_W, 500, 10);
    // Loose scree: stones that grow as they come nearer, each shaded below.
    Rng loose(19);
    for (int i = 0; i < 60; ++i) {
        float y = loose.range(392, 498), near = (y - 385) / 115;
        float x = loose.range(0, 400), r = 1.5f + near * 6 * loose.range(0.6f, 1.3f);
        Shape stone = wobbly(ellipse(x, y, r * 1.4f, r * 0.8f), r * 0.15f, r, loose.next());
        blank(c, inflate(stone, 0.6f));
        hatchFill(c, intersect(stone, rectShape(x - r * 2, y, r * 4, r * 2)), 70, 1.6f, 0.9f);
        c.strokeShape(stone, 0.5f + near * 0.5f, BLACK);
    }
    boulder(c, 60, 480, 130, 80, 11);
    boulder(c, 150, 470, 60, 30, 12);
    boulder(c, 370, 420, 70, 36, 13);
    // Greystar stops to look back up at the keep.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Gaze;
    hero.view = View::ThreeQuarterBack; // over his shoulder, up at the keep
    figure(c, 270, 470, 130, -1, hero);
    border(c);
    return c;
}

// 6. The gloamwing drops on Greystar on the ridge: the spine of black rock
// runs away behind him up the mountain; the beast turns against the sun.
Canvas gloamwingAttack() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 330), 0, 330, -10);
    // The sun behind the beast, its glare left as paper.
    blank(c, circle(300, 120, 70));
    c.strokeShape(circle(300, 120, 30), 1.0f, BLACK);
    for (int i = 0; i < 24; ++i) {
        float a = i * 3.14159f / 12;
        solid(c, segment(300 + 38 * std::cos(a), 120 - 38 * std::sin(a),
                         300 + 62 * std::cos(a), 120 - 62 * std::sin(a), 0.8f));
    }
    cloud(c, 90, 230, 150, 61);
    // Far below on the right, the foothills and the forest's dark line.
    hill(c, {{140, 322}, {190, 300}, {240, 310}, {300, 288}, {350, 302}, {410, 296}}, 345, 0.25f,
         63);
    forestEdge(c, 150, 410, 343, 20, 64);
    // The ridge climbing away behind him to the mountain, and the scree
    // falling from it on the right.
    hill(c, {{-10, 190}, {40, 215}, {90, 250}, {150, 300}, {220, 345}, {300, 370}, {410, 385}},
         420, 0.55f, 65);
    Shape spine = wobbly(poly({{-10, 195}, {30, 205}, {70, 235}, {110, 262}, {150, 300},
                               {200, 340}, {240, 362}, {330, 372}, {410, 392}, {410, 500},
                               {-10, 500}}),
                         5, 22, 66);
    crag(c, spine, 0.85f, 0.55f, 66);
    c.strokeShape(spine, 1.6f, BLACK);
    // The near top of the ridge where he stands, broken rock in the light.
    Shape top = wobbly(poly({{-10, 395}, {60, 380}, {150, 372}, {240, 384}, {330, 378},
                             {410, 392}, {410, 510}, {-10, 510}}),
                       4, 26, 12);
    crag(c, top, 0.35f, 0.75f, 13);
    c.strokeShape(top, 2, BLACK);
    boulder(c, 340, 430, 120, 60, 14);
    gloamwing(c, 255, 165, 290, -1);
    // On guard, the blade up at the beast as it drops.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Guard;
    hero.weapon = Weapon::Sword;
    figure(c, 140, 388, 190, 1, hero);
    border(c);
    return c;
}

// 7. Maud Ferrow's hut in the green valley: the thatched hut under its trees
// in the middle, the valley's flanks behind, Maud and her dog on the path.
Canvas shepherdsHut() {
    Canvas c = sheet();
    hatchFill(c, rectShape(0, 0, ILL_W, 150), 0, 6, 0.45f);
    cloud(c, 110, 70, 140, 71);
    cloud(c, 320, 95, 100, 72);
    hill(c, {{-10, 170}, {80, 120}, {170, 150}, {260, 105}, {340, 130}, {410, 115}}, 260, 0.35f,
         13);
    hill(c, {{-10, 210}, {60, 190}, {140, 230}, {210, 250}}, 300, 0.6f, 14);
    hill(c, {{200, 240}, {280, 200}, {350, 190}, {410, 205}}, 300, 0.55f, 15);
    forestEdge(c, 200, 410, 268, 26, 73);
    Shape valley = wobbly(poly({{-10, 262}, {150, 270}, {410, 258}, {410, 510}, {-10, 510}}), 3,
                          30, 16);
    blank(c, valley);
    ground(c, 0, 262, ILL_W, 500, 74);
    // Trees behind the hut, and the hut itself with smoke from its chimney.
    broadleaf(c, 130, 292, 120, 0.8f, 78);
    broadleaf(c, 300, 296, 100, 0.85f, 79);
    Shape chimney = poly({{230, 196}, {244, 191}, {244, 218}, {230, 223}});
    plume(c, 237, 190, 75, -0.8f, 14);
    cottage(c, 150, 330, 80, 90, 52, true, 75);
    blank(c, chimney);
    hatchFill(c, intersect(chimney, rectShape(238, 180, 10, 60)), 90, 1.8f, 1.1f);
    c.strokeShape(chimney, 1.1f, BLACK);
    // A low dry-stone wall along the path.
    Shape wall = wobbly(poly({{0, 372}, {140, 360}, {140, 376}, {0, 392}}), 1.5f, 8, 76);
    masonry(c, wall, 9, 77);
    // The path coming down to us.
    Shape path = poly({{160, 332}, {205, 332}, {300, 510}, {120, 510}});
    blank(c, path);
    stroke(c, jitter(curve({160, 332}, {150, 420}, {120, 510}, 12), 1, 80), 1.0f);
    stroke(c, jitter(curve({205, 332}, {240, 420}, {300, 510}, 12), 1, 81), 1.0f);
    for (float y = 345; y < 500; y += 8 + (y - 330) * 0.08f)
        stroke(c, jitter({{170 - (y - 332) * 0.2f, y}, {200 + (y - 332) * 0.4f, y}}, 1.5f,
                         static_cast<uint32_t>(y)),
               0.5f);
    broadleaf(c, 392, 505, 330, 0.9f, 82);
    FigureLook maud;
    maud.hood = false;
    maud.bulk = 0.9f;
    maud.old = true;
    maud.cloak = 1;
    maud.stance = Stance::Staff;
    maud.weapon = Weapon::Staff;
    figure(c, 100, 430, 150, 1, maud);
    BeastLook dog;
    dog.shade = 0.12f; // a darker coat than the sunlit grass
    hound(c, 262, 452, 80, -1, dog);
    border(c);
    return c;
}

// 8. Skarre the Houndmaster and his hounds in the forest.
Canvas houndmaster() {
    Canvas c = sheet();
    // The forest's depths are dark; the near trunks stand against them.
    gradedHatch(c, rectShape(0, 0, ILL_W, 350), 350, 0, 80);
    forestEdge(c, -10, 420, 300, 90, 81);
    mist(c, 0, 230, ILL_W, 320, 0.8f, 15);
    // Light falls into the clearing from the upper left.
    mist(c, 60, 0, 260, 350, 0.35f, 86);
    for (int i = 0; i < 5; ++i)
        pine(c, 20 + i * 92.0f, 345 + (i % 3) * 8.0f, 230 + (i % 2) * 60.0f);
    Shape clearing = rectShape(0, 340, ILL_W, 160);
    blank(c, clearing);
    ground(c, 0, 340, ILL_W, 500, 82);
    // Bracken at the clearing's edge.
    for (int i = 0; i < 5; ++i) {
        float x = i < 3 ? 40 + i * 30.0f : 350 + (i - 3) * 30.0f;
        fern(c, x, 500, 100 + (i % 3) * 18.0f, i < 3 ? 0.8f - i * 0.5f : -0.7f + (i - 3) * 0.4f,
             85 + i);
    }

    // The houndmaster drives in with his boar-spear levelled.
    FigureLook skarre;
    skarre.mask = true;
    skarre.hood = false;
    skarre.skirt = false;
    skarre.armour = true;
    skarre.cloak = 1;
    skarre.stance = Stance::Lunge;
    skarre.weapon = Weapon::Spear;
    skarre.weaponLen = 6.0f;
    figure(c, 190, 440, 260, 1, skarre);
    // Down on their bellies at his whistle, grinning; the third still
    // loping out of the trees.
    BeastLook lying;
    lying.pose = BeastPose::Crouch;
    lying.shade = 0.1f;
    hound(c, 100, 462, 100, 1, lying);
    BeastLook snarling = lying;
    snarling.pose = BeastPose::Snarl;
    snarling.seed = 2;
    hound(c, 330, 470, 105, -1, snarling);
    BeastLook loping;
    loping.pose = BeastPose::Trot;
    loping.shade = 0.1f;
    loping.seed = 3;
    hound(c, 305, 388, 68, -1, loping);
    // An old oak at the clearing's edge, and bracken close by us.
    Shape trunk = smoothUnite(taper({18, 510}, {30, -10}, 46, 30),
                              taper({26, 170}, {90, 120}, 14, 5), 6);
    trunk = smoothUnite(trunk, taper({22, 500}, {62, 512}, 16, 4), 6);
    blank(c, inflate(trunk, 1.5f));
    engrave(c, trunk, 0.8f, 2.2f, 0.45f);
    Rng bark(84);
    for (int i = 0; i < 9; ++i) {
        float x = bark.range(4, 40), y = bark.range(0, 480);
        stroke(c, jitter(curve({x, y}, {x + 2, y + 20}, {x, y + 40}, 6), 0.8f, bark.next()), 0.9f);
    }
    c.strokeShape(trunk, 1.4f, BLACK);
    border(c);
    return c;
}

// 9. Cinder Ford: the ferry-house on the near bank, the jetty running out
// with Brannoch on his barrel and the traveller on a bundle, the raft at the
// jetty's end and the rope across; the mountain smoking far off.
Canvas cinderFord() {
    Canvas c = sheet();
    hatchFill(c, rectShape(0, 0, ILL_W, 190), 0, 5.5f, 0.45f);
    cloud(c, 330, 60, 120, 91);
    cloud(c, 90, 110, 90, 92);
    hill(c, {{150, 190}, {230, 120}, {260, 112}, {320, 150}, {410, 178}}, 200, 0.3f, 15);
    plume(c, 246, 110, 45, 1.8f, 97);
    // The far bank and its trees, mirrored in the river.
    forestEdge(c, -10, 410, 205, 34, 16);
    Shape farBank = rectShape(0, 203, ILL_W, 5);
    blank(c, farBank);
    stroke(c, jitter({{0, 205}, {400, 203}}, 0.8f, 18), 1.0f);
    Shape river = rectShape(0, 208, ILL_W, 230);
    blank(c, river);
    reflect(c, 0, ILL_W, 207, 40, 0.55f, 17);
    ripples(c, 0, 214, ILL_W, 430, -1, 19);
    // The ferry-rope slung across the water.
    stroke(c, curve({0, 250}, {230, 262}, {410, 228}, 24), 1.3f);
    // The raft at the jetty's end.
    boat(c, 300, 330, 130, true);
    reflect(c, 235, 365, 332, 16, 0.6f, 20);
    // The near bank and the ferry-house on it, thatched.
    Path edge = {{-10, 330}, {60, 326}, {140, 350}, {230, 420}, {410, 440}};
    Path body = edge;
    body.push_back({410, 510});
    body.push_back({-10, 510});
    Shape bank = poly(body);
    blank(c, bank);
    ground(c, 0, 340, ILL_W, 500, 94);
    // The earth face of the bank where it drops to the water, dark beneath
    // the grass, and its shadow on the water.
    Path face = edge;
    for (auto it = edge.rbegin(); it != edge.rend(); ++it) face.push_back({it->first, it->second + 7});
    blank(c, poly(face));
    hatchFill(c, poly(face), 80, 1.8f, 1.2f);
    stroke(c, jitter(edge, 0.8f, 98), 1.6f);
    for (const Pt& p : edge) grassTuft(c, p.first + 12, p.second + 1, 12, static_cast<uint32_t>(p.first + 99));
    cottage(c, 10, 370, 70, 60, 52, true, 95);
    // The jetty on its piles, going out towards the raft.
    Shape deck = poly({{110, 372}, {250, 336}, {262, 341}, {128, 381}});
    blank(c, inflate(deck, 1));
    hatchFill(c, deck, -14, 2.2f, 0.8f);
    for (float t = 0.0f; t <= 1.0f; t += 0.1f)
        stroke(c, {{110 + 140 * t, 372 - 36 * t}, {128 + 134 * t, 381 - 40 * t}}, 0.6f);
    c.strokeShape(deck, 1.2f, BLACK);
    for (float t = 0.1f; t <= 1.0f; t += 0.22f) {
        float x = 122 + 134 * t, y = 380 - 40 * t;
        Shape pile = rectShape(x - 2.5f, y, 5, 24 - 10 * t);
        blank(c, inflate(pile, 0.8f));
        hatchFill(c, pile, 90, 1.6f, 1.0f);
        c.strokeShape(pile, 0.8f, BLACK);
    }
    // The hooded traveller waits at the jetty's end, sitting on a bundle.
    Shape bundle = wobbly(ellipse(236, 336, 14, 9), 1.2f, 8, 96);
    blank(c, inflate(bundle, 1));
    engrave(c, bundle, 0.45f, 2.0f);
    c.strokeShape(bundle, 1, BLACK);
    FigureLook traveller;
    traveller.bulk = 0.9f;
    traveller.stance = Stance::Sit;
    figure(c, 237, 346, 60, -1, traveller);
    // Brannoch on his barrel by the house, not getting up.
    Shape barrel = roundRect(138, 398, 32, 38, 7);
    blank(c, inflate(barrel, 1));
    engrave(c, barrel, 0.5f, 2.0f);
    for (float y : {405.0f, 427.0f}) stroke(c, {{139, y}, {169, y}}, 1.2f);
    c.strokeShape(barrel, 1.1f, BLACK);
    FigureLook brannoch;
    brannoch.hood = false;
    brannoch.bulk = 1.3f;
    brannoch.beard = true;
    brannoch.skirt = false;
    brannoch.stance = Stance::Sit;
    figure(c, 156, 434, 96, 1, brannoch);
    boulder(c, 350, 492, 110, 55, 95);
    for (float x : {270.0f, 290.0f, 310.0f, 392.0f})
        grassTuft(c, x, 494, 30, static_cast<uint32_t>(x));
    border(c);
    return c;
}

// 10. Morrac Vell and Greystar fight on the raft in mid-river.
Canvas fightOnRaft() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 200), 0, 200, 5);
    cloud(c, 300, 90, 130, 101);
    hill(c, {{-10, 150}, {60, 120}, {110, 100}, {170, 130}, {260, 160}, {410, 170}}, 190, 0.3f, 102);
    plume(c, 110, 98, 50, 1.5f, 103);
    forestEdge(c, -10, 410, 195, 30, 18);
    Shape river = rectShape(0, 196, ILL_W, 304);
    blank(c, river);
    reflect(c, 0, ILL_W, 195, 40, 0.5f, 104);
    ripples(c, 0, 200, ILL_W, 500, -1, 19);
    // The tow-rope, taut across the current.
    stroke(c, curve({0, 232}, {200, 250}, {410, 226}, 24), 1.4f);
    boat(c, 200, 380, 320, true);
    reflect(c, 40, 360, 383, 40, 0.6f, 105);
    // The current piling up white against the raft's upstream end and
    // trailing away behind it.
    Rng spray(106);
    for (int i = 0; i < 18; ++i) {
        float x = 40 + spray.range(-6, 10), y = 384 + spray.range(-14, 10);
        float h = spray.range(4, 12);
        stroke(c, curve({x, y}, {x - h * 0.5f, y - h * 0.6f}, {x - h * 0.2f, y - h}, 5), 0.7f);
    }
    for (int i = 0; i < 6; ++i) {
        float y = 392 + i * 6.0f;
        stroke(c, jitter(curve({360, y - 4}, {380, y}, {410, y + 2}, 8), 0.8f, 107 + i), 0.7f);
    }
    // Morrac low over his knife; Greystar's sword raised to cut.
    FigureLook morrac;
    morrac.hood = false;
    morrac.skirt = false;
    morrac.cloak = 1;
    morrac.stance = Stance::Crouch;
    morrac.weapon = Weapon::Knife;
    morrac.weaponLen = 1.1f;
    figure(c, 275, 372, 220, -1, morrac);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Strike;
    hero.weapon = Weapon::Sword;
    hero.weaponLen = 2.6f;
    figure(c, 130, 372, 200, 1, hero);
    border(c);
    return c;
}

// 11. Saltmarrow at sunset: the long road down to the chapter-house gate
// between its two round towers, the sun going down on the left.
Canvas saltmarrowGate() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 280), 0, 280, 0);
    // The sun going down behind the hills on the left, whence the light.
    blank(c, circle(34, 250, 48));
    Shape sun = circle(34, 250, 18);
    c.strokeShape(sun, 1.0f, BLACK);
    for (int i = 0; i < 9; ++i) {
        float a = i * 3.14159f / 8;
        solid(c, segment(34 + 23 * std::cos(a), 250 - 23 * std::sin(a), 34 + 40 * std::cos(a),
                         250 - 40 * std::sin(a), 0.8f));
    }
    cloud(c, 300, 90, 140, 112);
    cloud(c, 130, 130, 110, 113);
    hill(c, {{-10, 255}, {90, 240}, {200, 250}, {300, 232}, {410, 246}}, 300, 0.25f, 114);
    // The chapter-house's hall and chapel tower behind the wall.
    keep(c, 150, 215, 40, 24, 120, false, 115);
    cottage(c, 222, 215, 70, 90, 40, false, 116);
    // The curtain wall with its walk and merlons, the gate in the middle.
    float wx0 = 80, wx1 = 320, wtop = 215, wbase = 305;
    Shape wall = rectShape(wx0, wtop, wx1 - wx0, wbase - wtop);
    masonry(c, wall, 13, 117);
    hatchFill(c, wall, 80, 4.0f, 0.5f);
    c.strokeShape(wall, 1.4f, BLACK);
    for (float x = wx0; x < wx1 - 4; x += 16) {
        Shape m = rectShape(x, wtop - 10, 9, 10);
        Shape ms = poly({{x + 9, wtop - 10}, {x + 12, wtop - 12}, {x + 12, wtop - 1}, {x + 9, wtop}});
        blank(c, unite(m, ms));
        hatchFill(c, ms, 90, 1.6f, 1.1f);
        c.strokeShape(m, 0.9f, BLACK);
        c.strokeShape(ms, 0.7f, BLACK);
    }
    // The gate: voussoirs round a deep arch, the passage dark, and the door
    // at its far end half open on lamplight.
    float gx = 200, gw = 44, spring = 262;
    Shape mouth = unite(rectShape(gx - gw / 2, spring, gw, wbase - spring), circle(gx, spring, gw / 2));
    Shape ring = subtract(inflate(mouth, 9), mouth);
    blank(c, intersect(ring, rectShape(0, 0, ILL_W, spring + 2)));
    for (int i = 0; i <= 9; ++i) {
        float a = 3.14159f * i / 9;
        stroke(c, {{gx - gw / 2 * std::cos(a), spring - gw / 2 * std::sin(a)},
                   {gx - (gw / 2 + 9) * std::cos(a), spring - (gw / 2 + 9) * std::sin(a)}},
               0.9f);
    }
    c.strokeShape(inflate(mouth, 9), 1.0f, BLACK);
    blank(c, mouth);
    crossHatch(c, mouth, 2.0f, 1.2f);
    Shape door = rectShape(gx - 8, 276, 16, 29);
    blank(c, door);
    hatchFill(c, intersect(door, rectShape(gx - 8, 276, 6, 29)), 90, 1.8f, 1.0f);
    c.strokeShape(mouth, 1.6f, BLACK);
    roundTower(c, 80, 310, 28, 150, true, 22);
    roundTower(c, 320, 310, 28, 140, true, 23);
    // The road down to the gate, rutted, with grass verges.
    Shape land = rectShape(0, 305, ILL_W, 200);
    blank(c, land);
    ground(c, 0, 306, ILL_W, 500, 111);
    Shape road = poly({{180, 305}, {220, 305}, {340, 510}, {60, 510}});
    blank(c, road);
    hatchFill(c, intersect(road, rectShape(0, 380, ILL_W, 130)), 2, 5.0f, 0.35f);
    Rng dust(121);
    for (float y = 310; y < 500; y += 4 + (y - 305) * 0.05f) {
        float half = 20 + (y - 305) * 0.68f;
        for (int k = 0; k < 3; ++k) {
            float x = 200 + dust.range(-half, half) * 0.9f, len = dust.range(3, 10) * (y / 300);
            stroke(c, {{x, y}, {x + len, y + dust.range(-0.5f, 0.5f)}}, 0.35f + (y - 305) * 0.003f);
        }
    }
    for (float k : {-0.25f, 0.25f})
        stroke(c, jitter(curve({200 + k * 20, 305}, {200 + k * 90, 400}, {200 + k * 280, 510}, 16),
                         0.8f, static_cast<uint32_t>(k * 100 + 300)),
               1.1f);
    stroke(c, jitter({{180, 305}, {60, 510}}, 1, 118), 1.4f);
    stroke(c, jitter({{220, 305}, {340, 510}}, 1, 119), 1.4f);
    for (float x : {40.0f, 70.0f, 350.0f, 375.0f})
        grassTuft(c, x, 470 + (x > 200 ? 10 : 0), 26, static_cast<uint32_t>(x));
    boulder(c, 360, 405, 40, 26, 120);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Stride;
    hero.view = View::Back; // walking away from us up the road to the gate
    figure(c, 225, 440, 120, -1, hero);
    border(c);
    return c;
}

} // namespace

ART_MODULE(bookOneIllustrations) {
    HandDrawn pen;
    ctx.save(pressed(zealotOnStair()), bookArtPath(1, "ill1.png"));
    ctx.save(pressed(keeperAndKey()), bookArtPath(1, "ill2.png"));
    ctx.save(pressed(forge()), bookArtPath(1, "ill3.png"));
    ctx.save(pressed(bridgeOfChains()), bookArtPath(1, "ill4.png"));
    ctx.save(pressed(slopesAtDawn()), bookArtPath(1, "ill5.png"));
    ctx.save(pressed(gloamwingAttack()), bookArtPath(1, "ill6.png"));
    ctx.save(pressed(shepherdsHut()), bookArtPath(1, "ill7.png"));
    ctx.save(pressed(houndmaster()), bookArtPath(1, "ill8.png"));
    ctx.save(pressed(cinderFord()), bookArtPath(1, "ill9.png"));
    ctx.save(pressed(fightOnRaft()), bookArtPath(1, "ill10.png"));
    ctx.save(pressed(saltmarrowGate()), bookArtPath(1, "ill11.png"));
}

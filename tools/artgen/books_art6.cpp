// The pictures of demo book 6, "The Road to Dravenhold": its six plates, its
// title banner, its map and its two covers.
#include "books_cover.h"
#include "books_engrave.h"
#include "books_ink.h"
#include "books_sea.h"
#include "kit.h"
#include "noise.h"
#include "palette.h"
#include "registry.h"

#include <array>
#include <cmath>
#include <functional>

using namespace ink;

namespace {

using cover::COVER_H;
using cover::COVER_W;

// A milestone: a block of stone with a rounded head, its face to the viewer
// lit and its right side in shadow, the miles cut into the face.
void milestone(Canvas& c, float x, float baseY, float h, uint32_t seed) {
    const float w = h * 0.5f, side = h * 0.16f;
    Shape face = wobbly(unite(rectShape(x - w / 2, baseY - h * 0.72f, w, h * 0.72f),
                              ellipse(x, baseY - h * 0.72f, w / 2, h * 0.28f)),
                        0.8f, 10, seed);
    Shape flank = wobbly(polygon({{x + w / 2 - 1, baseY}, {x + w / 2 - 1, baseY - h * 0.74f},
                                  {x + w / 2 + side, baseY - h * 0.78f},
                                  {x + w / 2 + side, baseY - h * 0.06f}}),
                         0.6f, 10, seed + 1);
    flank = unite(flank, intersect(ellipse(x + side, baseY - h * 0.74f, w / 2, h * 0.27f),
                                   rectShape(x, baseY - h, w, h * 0.3f)));
    blank(c, inflate(unite(face, flank), 1.5f));
    engrave(c, flank, 0.82f, 2.0f, 0.2f);
    c.strokeShape(flank, 1.1f, BLACK);
    blank(c, face);
    engrave(c, face, 0.22f, 2.2f, 0.4f);
    c.strokeShape(face, 1.4f, BLACK);
    // Lichen and pitting on the old stone.
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        float px = x + rng.range(-w * 0.4f, w * 0.4f), py = baseY - rng.range(0.05f, 0.9f) * h;
        if (face.sdf(px, py) < -1.5f) solid(c, circle(px, py, rng.range(0.5f, 1.1f)));
    }
    // The cut letters: the miles to Dravenhold, and the two ways.
    for (int k = 0; k < 2; ++k) {
        float ly = baseY - h * (0.62f - k * 0.16f), lw = w * (0.3f - k * 0.06f);
        stroke(c, {{x - lw, ly}, {x + lw, ly}}, 1.6f);
        blank(c, rectShape(x - lw, ly + 0.4f, 2 * lw, 0.6f));
    }
    stroke(c, {{x - w * 0.28f, baseY - h * 0.3f}, {x - w * 0.08f, baseY - h * 0.38f}}, 1.3f);
    stroke(c, {{x + w * 0.28f, baseY - h * 0.3f}, {x + w * 0.08f, baseY - h * 0.38f}}, 1.3f);
    // Its foot sunk in the turf.
    for (int i = 0; i < 3; ++i)
        grassTuft(c, x - w * 0.5f + i * w * 0.5f, baseY + 1, h * 0.18f, seed + 3 + i);
}

// A road as a band along `p`, `w0` wide at its start narrowing to `w1`.
Shape roadBand(const Path& p, float w0, float w1) {
    Shape s;
    for (size_t i = 1; i < p.size(); ++i) {
        float t0 = static_cast<float>(i - 1) / (p.size() - 1), t1 = static_cast<float>(i) / (p.size() - 1);
        Shape seg = taper(p[i - 1], p[i], w0 + (w1 - w0) * t0, w0 + (w1 - w0) * t1);
        s = i == 1 ? seg : smoothUnite(s, seg, 3);
    }
    return s;
}

// Ruts worn along a road: two lines at `offset` (a share of the half width)
// either side of its middle, broken now and then.
void ruts(Canvas& c, const Path& p, float w0, float w1, float weight, uint32_t seed) {
    Path smooth;
    for (size_t i = 1; i < p.size(); ++i)
        for (int k = 0; k < 8; ++k) {
            float t = k / 8.0f;
            smooth.push_back({p[i - 1].first + (p[i].first - p[i - 1].first) * t,
                              p[i - 1].second + (p[i].second - p[i - 1].second) * t});
        }
    smooth.push_back(p.back());
    Rng rng(seed);
    for (int side : {-1, 1}) {
        Path rut;
        for (size_t i = 0; i < smooth.size(); ++i) {
            size_t j = std::min(i + 1, smooth.size() - 1), h = i > 0 ? i - 1 : 0;
            float dx = smooth[j].first - smooth[h].first, dy = smooth[j].second - smooth[h].second;
            float l = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
            float t = static_cast<float>(i) / (smooth.size() - 1);
            float hw = (w0 + (w1 - w0) * t) / 2 * 0.42f * side;
            rut.push_back({smooth[i].first - dy / l * hw, smooth[i].second + dx / l * hw});
        }
        for (size_t i = 1; i < rut.size(); ++i) {
            if (rng.uniform() < 0.18f) continue;
            float t = static_cast<float>(i) / rut.size();
            stroke(c, {rut[i - 1], rut[i]}, weight * (1 - 0.6f * t));
        }
    }
}

// The road dividing: one track from the foreground that forks into two,
// each narrowing and winding off towards the horizon; pale, rutted, with
// the turf breaking over its edges.
void forkingRoad(Canvas& c) {
    Path main{{216, 516}, {212, 460}, {208, 420}, {205, 388}};
    Path left{{199, 390}, {170, 352}, {142, 320}, {124, 292}, {113, 264}, {108, 244}};
    Path right{{211, 390}, {248, 356}, {278, 324}, {294, 294}, {300, 266}, {297, 244}};
    Shape road = unite(roadBand(main, 170, 60), unite(roadBand(left, 48, 4), roadBand(right, 48, 4)));
    road = wobbly(road, 1.5f, 14, 603);
    blank(c, inflate(road, 1));
    // The far stretches sink into shade; near, the dust is bare paper.
    engraveLines(c, road, 0, 2.6f, [](float, float y) { return 0.3f * clamp01((330 - y) / 80); });
    ruts(c, main, 170, 60, 1.2f, 611);
    ruts(c, left, 48, 4, 0.8f, 612);
    ruts(c, right, 48, 4, 0.8f, 613);
    // Pebbles in the dust.
    Rng rng(614);
    for (int i = 0; i < 40; ++i) {
        float x = rng.range(110, 320), y = rng.range(330, 500);
        if (road.sdf(x, y) > -3) continue;
        float r = 0.6f + (y - 340) / 160 * 1.6f;
        Shape stone = ellipse(x, y, r * 1.4f, r * 0.8f);
        c.strokeShape(stone, 0.6f, BLACK);
        solid(c, intersect(stone, rectShape(x - r * 2, y + r * 0.2f, r * 4, r)));
    }
    // The verges: the turf's broken edge, dark under its lip.
    c.fillShape(outline(road, 1.2f), [](float x, float y) {
        return withAlpha(BLACK, valueNoise(x / 7, y / 7, 615) > 0.25f ? 1.0f : 0.0f);
    });
}

// 1. The milestone where the north road divides, the hero beside it.
Canvas roadDivides() {
    Canvas c = sheet();
    engravedSky(c, rectShape(0, 0, ILL_W, 190), 0, 200, 0.6f, 603);
    cloud(c, 110, 50, 150, 604);
    cloud(c, 310, 90, 110, 605);
    fell(c, {{0, 200}, {70, 150}, {130, 170}, {210, 110}, {290, 160}, {350, 140}, {400, 180}}, 240,
         601);
    fadeToPaper(c, 0, 160, ILL_W, 246, 0.9f, 602);
    // Heath on either side of the roads, bolder towards the viewer.
    ground(c, 0, 236, ILL_W, 490, 606);
    forkingRoad(c);
    for (int i = 0; i < 3; ++i)
        pine(c, 60 + i * 24.0f, 270 + i * 6.0f, 50 - i * 8.0f);
    boulder(c, 110, 420, 56, 32, 607);
    grassTuft(c, 150, 398, 12, 608);
    grassTuft(c, 205, 330, 10, 609);
    framingTree(c, 18, 490, 360, 0.12f, 610);
    milestone(c, 292, 404, 66, 616);
    // Greystar rests on a spear by the stone and weighs the two roads.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Staff;
    hero.weapon = Weapon::Spear;
    figure(c, 350, 476, 150, -1, hero);
    border(c);
    return c;
}

// A face of a curtain wall seen at a slant, from its near end at `a` (its
// foot) to its far end at `b`, `ha` and `hb` tall there: courses of stone that
// close up as they go away, staggered joints, and battlements along the top.
Shape wallFace(Canvas& c, Pt a, Pt b, float ha, float hb, float tone, uint32_t seed) {
    Shape face = polygon({a, {a.first, a.second - ha}, {b.first, b.second - hb}, b});
    blank(c, face);
    const int courses = std::max(4, static_cast<int>(ha / 5));
    const float len = std::fabs(b.first - a.first);
    c.fillShape(face, [=](float x, float y) {
        float s = (x - a.first) / (b.first - a.first);
        float foot = a.second + (b.second - a.second) * s;
        float hgt = ha + (hb - ha) * s;
        float v = (foot - y) / hgt * courses;
        int row = static_cast<int>(std::floor(v));
        float fv = v - row;
        // Joints: stones the same size on the wall, so closer together far off.
        float u = std::log(1 + s * (ha / hb - 1)) / std::log(ha / hb) * len / 9 + row * 0.5f;
        float fu = u - std::floor(u);
        float pxV = hgt / courses, pxU = 9 * hgt / ha;
        float jitterTone = (hash2(static_cast<int>(std::floor(u)), row, seed) % 1000) / 1000.0f - 0.5f;
        float t = tone + jitterTone * 0.12f;
        float cover = lineCover(y + x * 0.05f, 2.4f, std::max(0.0f, t) * 2.4f);
        if (std::min(fv, 1 - fv) * pxV < 0.5f || std::min(fu, 1 - fu) * pxU < 0.45f)
            cover = std::max(cover, 0.85f);
        return withAlpha(BLACK, cover);
    });
    // Battlements.
    int merlons = std::max(3, static_cast<int>(len / 9));
    for (int i = 0; i < merlons; i += 2) {
        float s0 = static_cast<float>(i) / merlons, s1 = static_cast<float>(i + 1) / merlons;
        float x0 = a.first + (b.first - a.first) * s0, x1 = a.first + (b.first - a.first) * s1;
        float y0 = a.second + (b.second - a.second) * s0 - (ha + (hb - ha) * s0);
        float y1 = a.second + (b.second - a.second) * s1 - (ha + (hb - ha) * s1);
        float mh = (ha + (hb - ha) * s0) * 0.16f;
        Shape m = polygon({{x0, y0 + 0.5f}, {x0, y0 - mh}, {x1, y1 - mh}, {x1, y1 + 0.5f}});
        blank(c, m);
        hatchFill(c, m, 0, 2.4f, tone * 2.2f);
        c.strokeShape(m, 0.8f, BLACK);
    }
    c.strokeShape(face, 1.2f, BLACK);
    return face;
}

// A house of the town seen over the wall: its gable end to us, its roof
// steep and dark, a lit window or two.
void townHouse(Canvas& c, float x, float baseY, float w, float h, uint32_t seed) {
    Rng rng(seed);
    float roofH = w * rng.range(0.55f, 0.8f);
    Shape front = rectShape(x - w / 2, baseY - h, w, h);
    Shape gable = polygon({{x - w / 2 - 1, baseY - h}, {x, baseY - h - roofH}, {x + w / 2 + 1, baseY - h}});
    float sideW = w * rng.range(0.35f, 0.6f);
    Shape roofSide = polygon({{x, baseY - h - roofH}, {x + sideW, baseY - h - roofH - 2},
                              {x + w / 2 + sideW + 1, baseY - h - 1}, {x + w / 2 + 1, baseY - h}});
    Shape wallSide = polygon({{x + w / 2, baseY - h}, {x + w / 2 + sideW, baseY - h - 1},
                              {x + w / 2 + sideW, baseY}, {x + w / 2, baseY}});
    blank(c, inflate(unite(unite(front, gable), unite(roofSide, wallSide)), 1));
    hatchFill(c, wallSide, 90, 2.2f, 1.1f);
    hatchFill(c, roofSide, -60, 2.0f, 1.2f);
    hatchFill(c, front, 0, 3.0f, 0.4f);
    for (const Shape& s : {front, gable, roofSide, wallSide}) c.strokeShape(s, 0.8f, BLACK);
    if (rng.uniform() < 0.7f) {
        Shape win = rectShape(x - w * 0.12f, baseY - h * 0.7f, w * 0.24f, h * 0.3f);
        solid(c, win);
        if (rng.uniform() < 0.5f) blank(c, inflate(win, -0.8f)); // lamplit
    }
    if (rng.uniform() < 0.4f) {
        Shape chimney = rectShape(x + sideW * 0.5f, baseY - h - roofH - 4, 3, 7);
        blank(c, chimney);
        c.strokeShape(chimney, 0.7f, BLACK);
    }
}

// 2. Dravenhold at dusk from the last rise: the walled city on its crag above
// the river, its roofs climbing to the Lantern tower, where a light burns;
// the road winds up the crag to the shut gate.
Canvas dravenholdAtDusk() {
    Canvas c = sheet();
    const Pt lantern{224, 72};
    // Dusk: the sky heavy overhead, paling to the hills, clear round the lamp.
    engravedSky(c, rectShape(0, 0, ILL_W, 330), 0, 420, 0.8f, 611, [lantern](float x, float y) {
        return lightFalloff(x, y, lantern.first, lantern.second, 90);
    });
    moon(c, 340, 58, 18);
    stars(c, 20, 20, 380, 140, 24, 611);
    cloud(c, 80, 150, 130, 617);
    // Far hills, pale with distance.
    fell(c, {{0, 300}, {60, 270}, {120, 282}, {190, 262}, {280, 276}, {340, 258}, {400, 280}}, 330,
         612);
    mist(c, 0, 250, ILL_W, 330, 0.7f, 613);

    // The Lantern tower: tall and slender above the roofs, its light burning.
    radiance(c, lantern.first, lantern.second, 7, 46, 20, 614);
    Shape shaft = stoneDrum(c, 224, 250, 24, 20, 170, -0.3f, 5);
    c.strokeShape(shaft, 1.1f, BLACK);
    Shape gallery = roundRect(211, 78, 26, 5, 1.5f);
    blank(c, gallery);
    engrave(c, gallery, 0.55f, 1.5f, 0.4f);
    c.strokeShape(gallery, 0.9f, BLACK);
    Shape room = rectShape(216, 62, 16, 16);
    blank(c, room);
    for (int i = 0; i <= 2; ++i) stroke(c, {{216 + i * 8.0f, 62}, {216 + i * 8.0f, 78}}, 0.9f);
    Shape roof = polygon({{212, 63}, {224, 34}, {236, 63}});
    blank(c, roof);
    engrave(c, roof, 0.7f, 1.6f, 0.5f);
    c.strokeShape(roof, 1.0f, BLACK);
    stroke(c, {{224, 34}, {224, 26}}, 1.0f);

    // The roofs climbing the crag behind the wall, the highest round the tower.
    Rng rng(615);
    const float rows[][3] = {{236, 150, 300}, {250, 130, 320}, {264, 110, 340}, {278, 96, 352}};
    for (const auto& r : rows)
        for (float x = r[1] + rng.range(0, 8); x < r[2]; x += rng.range(15, 22)) {
            if (r[0] < 255 && std::fabs(x - 224) < 14) continue;
            townHouse(c, x, r[0] + rng.range(-3, 3), rng.range(11, 16), rng.range(9, 14), rng.next());
        }

    // The crag, its top under the wall, falling sheer to the river: blocks of
    // rock split by fissures, lit on the left.
    Shape crag = wobbly(polygon({{50, 470}, {74, 400}, {90, 340}, {110, 306}, {140, 298}, {236, 314},
                                 {330, 290}, {366, 300}, {376, 350}, {372, 400}, {392, 440},
                                 {400, 470}}),
                        4, 24, 616);
    blank(c, crag);
    auto cragSdf = crag.sdf;
    rockFace(c, crag, 2.4f, 0.1f, 0, 617, [=](float x, float y) {
        float rim = clamp01(1 + cragSdf(x, y) / 10);
        float bx = x + (fbm(x, y, 40, 2, 619) - 0.5f) * 30;
        float inBlock = std::fmod(bx + 1000, 34) / 34;
        return 0.12f + 0.4f * clamp01((x - 150) / 230) + 0.3f * (fbm(x, y, 26, 3, 618) - 0.5f) +
               0.3f * inBlock * inBlock + 0.2f * rim * (x > 236 ? 1.0f : 0.0f) +
               0.25f * clamp01((y - 330) / 140);
    });
    joints(c, crag, 80, 380, 320, 450, 22, 1.0f, 626);
    c.strokeShape(crag, 1.5f, BLACK);
    // The river at its foot, and the last rise in front, where we stand.
    Shape river = rectShape(0, 440, ILL_W, 40);
    blank(c, intersect(river, subtract(rectShape(0, 0, ILL_W, ILL_H), crag)));
    water(c, 150, 452, ILL_W, 478, 627);
    Shape rise = wobbly(polygon({{0, 430}, {70, 446}, {200, 468}, {400, 478}, {400, 500}, {0, 500}}), 3, 30, 628);
    blank(c, rise);
    c.strokeShape(rise, 1.2f, BLACK);
    ground(c, 0, 440, ILL_W, 498, 629);

    // The wall: one face lit, running off to the left past the gate, the
    // other in shadow; round towers at the corners.
    wallFace(c, {236, 318}, {104, 302}, 42, 30, 0.14f, 619);
    wallFace(c, {236, 318}, {352, 296}, 42, 30, 0.62f, 620);
    // The gate, shut for the night.
    Shape gate = unite(rectShape(158, 291, 18, 18), ellipse(167, 291, 9, 8));
    blank(c, inflate(gate, 2));
    engrave(c, gate, 0.75f, 1.6f, 0.2f);
    for (int i = 1; i < 4; ++i) stroke(c, {{158 + i * 4.5f, 285}, {158 + i * 4.5f, 309}}, 0.6f);
    c.strokeShape(inflate(gate, 2), 1.0f, BLACK);
    for (auto [tx, ty, tw, th] : {std::array<float, 4>{104, 304, 18, 44},
                                  std::array<float, 4>{352, 298, 18, 44},
                                  std::array<float, 4>{236, 322, 26, 60}}) {
        Shape t = stoneDrum(c, tx, ty, tw, tw * 0.94f, th, -0.2f, 4.5f);
        for (int i = 0; i < 3; ++i) {
            Shape m = rectShape(tx - tw * 0.45f + i * tw * 0.35f, ty - th - tw * 0.22f, tw * 0.2f, tw * 0.24f);
            blank(c, m);
            c.strokeShape(m, 0.7f, BLACK);
        }
        c.strokeShape(t, 1.1f, BLACK);
        Shape slit = rectShape(tx - 1, ty - th * 0.6f, 2, 6);
        solid(c, slit);
    }
    // Guards on the wall, too many for a city at peace.
    for (float gx : {132.0f, 192.0f, 282.0f, 322.0f}) {
        float t = gx < 236 ? (236 - gx) / 132 : (gx - 236) / 116;
        float foot = 318 + ((gx < 236 ? 302.0f : 296.0f) - 318) * t;
        float gy = foot - (42 - 12 * t) - (42 - 12 * t) * 0.16f;
        solid(c, unite(ellipse(gx, gy - 9, 2.2f, 4.5f), circle(gx, gy - 14.5f, 1.8f)));
        stroke(c, {{gx + 2.5f, gy - 4}, {gx + 2.5f, gy - 22}}, 0.6f);
    }

    // The road winding up from the rise and the crag to the gate.
    Path road{{40, 506}, {86, 470}, {108, 432}, {98, 392}, {130, 356}, {126, 334}, {166, 312}};
    Shape way = roadBand(road, 40, 8);
    way = wobbly(way, 1, 10, 621);
    blank(c, inflate(way, 1));
    ruts(c, road, 40, 8, 0.7f, 622);
    c.fillShape(outline(way, 1.1f), [](float x, float y) {
        return withAlpha(BLACK, valueNoise(x / 6, y / 6, 623) > 0.3f ? 1.0f : 0.0f);
    });
    boulder(c, 350, 488, 50, 26, 624);
    grassTuft(c, 20, 470, 14, 625);
    border(c);
    return c;
}

// 3. Vorrel Ashgrave in the ring of the singing Lore-stones.
Canvas ashgraveInTheRing() {
    Canvas c = sheet();
    // The round chamber under the Archive: dark, but for the pale light of
    // the four stones, which thins the shadow round each of them.
    struct Lore {
        float x, baseY, w, h;
        uint32_t seed;
    };
    const Lore stones[] = {{128, 328, 34, 140, 623}, {282, 326, 36, 150, 624},
                           {54, 452, 58, 236, 621}, {350, 456, 58, 246, 622}};
    auto gloom = [stones](float x, float y) {
        float t = 0.92f;
        for (const Lore& s : stones)
            t *= lightFalloff(x, y, s.x, s.baseY - s.h * 0.55f, s.h * 0.85f + 30);
        return t;
    };
    // The wall: courses of stone curving round the back of the chamber.
    c.fillShape(rectShape(0, 0, ILL_W, 316), [gloom](float x, float y) {
        float bow = 30 * (1 - std::pow((x - 200) / 260, 2.0f));
        float u = (y - bow * (y / 316)) / 22;
        int row = static_cast<int>(std::floor(u));
        float fu = u - row;
        float jx = (x + row * 17.0f) / 38;
        float fj = jx - std::floor(jx);
        float t = gloom(x, y);
        float cover = lineCover(x * 0.6f + y, 3.0f, t * 3.0f);
        if (t > 0.55f) cover = std::max(cover, lineCover(x * -0.6f + y, 3.4f, (t - 0.55f) * 5));
        if (std::min(fu, 1 - fu) * 22 < 0.7f || std::min(fj, 1 - fj) * 38 < 0.6f) cover = std::max(cover, 0.9f);
        return withAlpha(BLACK, cover);
    });
    // The floor: flags laid in rings round the middle of the chamber.
    c.fillShape(rectShape(0, 316, ILL_W, 184), [gloom](float x, float y) {
        float dx = (x - 200) / 1.0f, dy = (y - 340) / 0.32f;
        float r = std::sqrt(dx * dx + dy * dy) / 46;
        float fr = r - std::floor(r);
        float ang = std::atan2(dy, dx) * (3 + std::floor(r) * 2) / 3.14159265f;
        float fa = ang - std::floor(ang);
        float t = gloom(x, y) * 0.85f;
        float cover = lineCover(y, 2.6f, t * 2.6f);
        if (std::min(fr, 1 - fr) * 46 * (0.3f + (y - 316) / 260) < 0.8f ||
            std::min(fa, 1 - fa) * r * 40 * (0.3f + (y - 316) / 260) < 0.7f)
            cover = std::max(cover, 0.9f);
        return withAlpha(BLACK, cover);
    });
    stroke(c, {{0, 316}, {ILL_W, 316}}, 1.4f);
    // The stones, pale and glowing, cut with the runes that sing.
    for (const Lore& s : stones) {
        radiance(c, s.x, s.baseY - s.h * 0.55f, 1, s.h * 0.75f, 18, s.seed);
        Shape stone = wobbly(polygon({{s.x - s.w / 2, s.baseY},
                                      {s.x - s.w * 0.45f, s.baseY - s.h * 0.8f},
                                      {s.x - s.w * 0.2f, s.baseY - s.h},
                                      {s.x + s.w * 0.3f, s.baseY - s.h * 0.95f},
                                      {s.x + s.w / 2, s.baseY}}),
                             2.5f, 20, s.seed);
        blank(c, inflate(stone, 3));
        auto sdf = stone.sdf;
        float sx = s.x, sw = s.w;
        rockFace(c, stone, 2.4f, 0.2f, 0, s.seed + 1, [=](float x, float y) {
            float rim = clamp01(1 + sdf(x, y) / 6);
            return 0.05f + 0.25f * clamp01((x - sx) / sw + 0.3f) + 0.2f * rim;
        });
        c.strokeShape(stone, 1.4f, BLACK);
        Rng rng(s.seed);
        for (int k = 0; k < 5; ++k) {
            float ry = s.baseY - s.h * (0.25f + k * 0.13f), rx = s.x + rng.range(-s.w * 0.15f, s.w * 0.05f);
            float rw = s.w * 0.1f;
            // A rune: an upright stave with two of its branches.
            stroke(c, {{rx, ry - rw}, {rx, ry + rw}}, 0.9f);
            int shape = rng.below(4);
            float d1 = shape & 1 ? 1.0f : -1.0f, d2 = shape & 2 ? 1.0f : -1.0f;
            stroke(c, {{rx, ry - rw * 0.6f}, {rx + d1 * rw, ry - rw * (shape == 0 ? 1.0f : 0.1f)}}, 0.8f);
            stroke(c, {{rx, ry + rw * 0.2f}, {rx + d2 * rw * 0.9f, ry + rw * 0.8f}}, 0.8f);
        }
    }
    // Ashgrave in armour, his sword raised to strike.
    FigureLook kindled;
    kindled.mask = true;
    kindled.hood = false;
    kindled.bulk = 1.2f;
    kindled.armour = true;
    kindled.cloak = 1;
    kindled.skirt = false;
    kindled.stance = Stance::Strike;
    kindled.weapon = Weapon::Sword;
    figure(c, 205, 470, 230, -1, kindled);
    border(c);
    return c;
}

// Vorrel Ashgrave's iron mask lying face up on a table, its middle at
// (cx, cy), `w` across, seen from above at a slant (so squashed to `squash`
// of its height) and turned by `turnDeg`: a shell of dark iron hammered over
// a brow, a nose and a mouth, polished where the window's light catches it,
// its eye-holes black, riveted at the rim, its strap trailing on the table.
void ironMask(Canvas& c, float cx, float cy, float w, float squash, float turnDeg) {
    const float a = turnDeg * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    const float rx = w / 2, ry = w * 0.62f * squash;
    // From the plate into the mask's own coordinates (u across, v down its
    // length, both -1..1 at the rim).
    auto local = [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        return Pt{(dx * ca + dy * sa) / rx, (-dx * sa + dy * ca) / ry};
    };
    auto toPlate = [=](float u, float v) {
        float dx = u * rx, dy = v * ry;
        return Pt{cx + dx * ca - dy * sa, cy + dx * sa + dy * ca};
    };
    // Its height over the table: a shallow dome with the brow, the nose and
    // the lips raised on it.
    auto height = [](float u, float v) {
        float r2 = u * u * 1.05f + v * v;
        float dome = std::sqrt(std::max(0.0f, 1 - r2));
        float brow = 0.18f * std::exp(-((v + 0.22f) * (v + 0.22f)) / 0.006f) *
                     clamp01(1 - std::fabs(u) / 0.8f);
        float nose = 0.3f * std::exp(-(u * u) / 0.012f) * clamp01((v + 0.25f) / 0.2f) *
                     clamp01((0.32f - v) / 0.1f);
        float lips = 0.08f * std::exp(-((v - 0.52f) * (v - 0.52f)) / 0.004f) * clamp01(1 - std::fabs(u) / 0.3f);
        return dome + brow + nose + lips;
    };
    Shape shell;
    shell.sdf = [=](float x, float y) {
        Pt p = local(x, y);
        // The chin narrows: an egg rather than an oval.
        float u = p.first / (1 - 0.22f * clamp01(p.second)), v = p.second;
        return (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
    };
    float reach = std::max(rx, ry) + 4;
    shell.x0 = cx - reach, shell.x1 = cx + reach, shell.y0 = cy - reach, shell.y1 = cy + reach;

    // Its shadow on the table, thrown away from the window.
    Shape shadow = shell;
    auto sf = shell.sdf;
    shadow.sdf = [=](float x, float y) { return sf(x - w * 0.1f, y - w * 0.05f); };
    shadow.x1 += w * 0.1f, shadow.y1 += w * 0.05f;
    hatchFill(c, shadow, 30, 2.0f, 1.3f);
    hatchFill(c, shadow, -30, 2.4f, 0.9f);

    // The strap, lying in a loose curl.
    Pt s0 = toPlate(-1.0f, -0.1f), s1 = toPlate(1.0f, -0.1f);
    for (auto [from, bend, to] : {std::array<Pt, 3>{s0, {s0.first - w * 0.3f, s0.second + w * 0.05f},
                                                    {s0.first - w * 0.25f, s0.second + w * 0.35f}},
                                  std::array<Pt, 3>{s1, {s1.first + w * 0.25f, s1.second - w * 0.2f},
                                                    {s1.first + w * 0.45f, s1.second + w * 0.05f}}}) {
        Path strap = curve(from, bend, to, 20);
        for (size_t i = 1; i < strap.size(); ++i) {
            Shape seg = segment(strap[i - 1].first, strap[i - 1].second, strap[i].first,
                                strap[i].second, w * 0.07f);
            blank(c, inflate(seg, 1));
        }
        for (size_t i = 1; i < strap.size(); ++i) {
            Shape seg = segment(strap[i - 1].first, strap[i - 1].second, strap[i].first,
                                strap[i].second, w * 0.07f);
            hatchFill(c, seg, 80, 2.2f, 1.0f);
        }
        stroke(c, strap, 0.6f);
        Shape buckle = outline(circle(to.first, to.second, w * 0.045f), 1.2f);
        solid(c, buckle);
    }

    blank(c, inflate(shell, 1));
    // The iron: lines that run across the face and bow over its form, heavier
    // where it turns from the light, broken to white where the light glints.
    const float lx = -0.55f, ly = -0.6f, lz = 0.58f; // the window, up and to the left
    c.fillShape(shell, [=](float x, float y) {
        Pt p = local(x, y);
        float u = p.first, v = p.second, e = 0.02f;
        float hu = (height(u + e, v) - height(u - e, v)) / (2 * e);
        float hv = (height(u, v + e) - height(u, v - e)) / (2 * e);
        float nx = -hu * 0.5f, ny = -hv * 0.5f, nz = 1;
        float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        float lit = (nx * lx + ny * ly + nz * lz) / nl;
        float glint = std::pow(clamp01(lit), 14.0f);
        float tone = 0.92f - 0.75f * clamp01(lit);
        tone = clamp01(tone - glint * 1.2f);
        float line = v * ry - height(u, v) * ry * 0.22f;
        float cover = lineCover(line, 2.3f, tone * 2.3f);
        if (tone > 0.6f) cover = std::max(cover, lineCover(u * rx + v * ry * 0.4f, 2.6f, (tone - 0.6f) * 5));
        return withAlpha(BLACK, cover);
    });
    // The eye-holes, black, each with a rim of hammered iron round it.
    for (int side : {-1, 1}) {
        Path eye;
        for (int i = 0; i <= 24; ++i) {
            float t = i / 24.0f * 2 * 3.14159265f;
            float u = side * 0.36f + 0.2f * std::cos(t), v = -0.08f + 0.075f * std::sin(t) * (std::cos(t) * side > 0 ? 0.8f : 1.2f);
            eye.push_back(toPlate(u, v));
        }
        Shape hole = poly(eye);
        c.strokeShape(inflate(hole, 1.8f), 1.0f, BLACK);
        solid(c, hole);
    }
    // The mouth-slit and the breathing holes.
    Pt m0 = toPlate(-0.22f, 0.56f), m1 = toPlate(0.22f, 0.56f);
    solid(c, segment(m0.first, m0.second, m1.first, m1.second, 2.2f));
    for (int i = -1; i <= 1; ++i) {
        Pt h = toPlate(i * 0.12f, 0.72f);
        solid(c, circle(h.first, h.second, 1.2f));
    }
    // Rivets round the rim, each catching a point of light.
    for (int i = 0; i < 18; ++i) {
        float t = i / 18.0f * 2 * 3.14159265f;
        float v = std::sin(t) * 0.88f, u = std::cos(t) * 0.88f * (1 - 0.22f * clamp01(v));
        Pt r = toPlate(u, v);
        blank(c, circle(r.first, r.second, 2.0f));
        c.strokeShape(circle(r.first, r.second, 1.6f), 0.7f, BLACK);
        solid(c, circle(r.first + 0.5f, r.second + 0.5f, 0.7f));
    }
    c.strokeShape(shell, 1.5f, BLACK);
}

// 4. Morning in Greystar's room at Dravenhold: the iron mask on the table
// under the window, beside a book of the Archive.
Canvas maskOnTheTable() {
    Canvas c = sheet();
    // The wall, and the window letting in the sun.
    Shape window = unite(rectShape(70, 60, 80, 110), circle(110, 60, 40));
    masonry(c, subtract(rectShape(0, 0, ILL_W, 300), inflate(window, 8)), 28, 641);
    Shape reveal = subtract(inflate(window, 8), window);
    blank(c, reveal);
    engrave(c, intersect(reveal, rectShape(110, 0, 60, 200)), 0.6f, 1.8f, 0.2f);
    c.strokeShape(inflate(window, 8), 1.4f, BLACK);
    blank(c, window);
    // The sky outside, bright; only its lowest panes ruled faintly.
    engraveLines(c, window, 0, 3.0f, [](float, float y) { return 0.25f * clamp01((y - 120) / 50); });
    stroke(c, {{110, 20}, {110, 170}}, 2.0f);
    stroke(c, {{70, 110}, {150, 110}}, 2.0f);
    c.strokeShape(window, 1.4f, BLACK);
    // The table, its boards running away from us, lit across from the window.
    Shape table = polygon({{-10, 318}, {ILL_W + 10, 300}, {ILL_W + 10, 452}, {-10, 468}});
    blank(c, table);
    c.fillShape(table, [](float x, float y) {
        // Boards converge on a point far beyond the window.
        float vx = 140, vy = -400;
        float ang = std::atan2(x - vx, y - vy);
        float board = ang * 900 / 3.14159265f * 0.22f;
        float fb = board - std::floor(board);
        float grain = fbm(ang * 400, y * 0.15f, 6, 3, 645);
        float light = clamp01(1 - std::hypot(x - 160, y - 360) / 260);
        float tone = 0.55f - 0.4f * light + 0.2f * (grain - 0.5f);
        float cover = lineCover(ang * 2600, 2.4f, std::max(0.3f, tone) * 2.4f);
        if (std::min(fb, 1 - fb) < 0.03f) cover = 1;
        return withAlpha(BLACK, cover);
    });
    Shape edge = polygon({{-10, 468}, {ILL_W + 10, 452}, {ILL_W + 10, 472}, {-10, 490}});
    blank(c, edge);
    hatchFill(c, edge, 80, 2.0f, 1.3f);
    c.strokeShape(edge, 1.2f, BLACK);
    solid(c, rectShape(-10, 486, ILL_W + 20, 20));
    // The wall meets the table in shadow.
    stroke(c, {{-10, 318}, {ILL_W + 10, 300}}, 2.0f);
    // A book of the Archive, shut, at the back of the table.
    Shape cover = polygon({{262, 322}, {352, 314}, {376, 352}, {282, 362}});
    Shape pages = polygon({{282, 362}, {376, 352}, {376, 360}, {282, 370}});
    blank(c, inflate(unite(cover, pages), 1));
    engrave(c, cover, 0.7f, 1.8f, 0.3f);
    c.strokeShape(cover, 1.1f, BLACK);
    hatchFill(c, pages, 4, 1.6f, 0.5f);
    c.strokeShape(pages, 0.9f, BLACK);
    ironMask(c, 170, 384, 150, 0.62f, -12);
    // The room falls into shade away from the window.
    vignette(c, subtract(rectShape(0, 0, ILL_W, ILL_H), inflate(window, 10)), 150, 300, 190, 430);
    border(c);
    return c;
}

// 5. Wolves come out of the dusk of the Greyfell at a run; the hero has set
// his back against a rock.
Canvas wolvesAtNightfall() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 300), 0, 300, 0);
    moon(c, 300, 72, 22);
    cloud(c, 150, 70, 150, 654);
    cloud(c, 330, 150, 100, 655);
    fell(c, {{0, 250}, {120, 205}, {240, 232}, {320, 204}, {400, 196}}, 330, 651);
    // The wood the wolves come out of, dark under its eaves.
    forestEdge(c, -20, 230, 330, 150, 656);
    Shape eaves = wobbly(polygon({{0, 230}, {200, 280}, {240, 340}, {0, 350}}), 8, 30, 657);
    vignette(c, intersect(eaves, rectShape(0, 0, 240, 350)), 240, 330, 40, 220);
    // Night heath: hatching darker towards the wood and the foreground.
    Shape heath = wobbly(
        polygon({{0, 335}, {140, 318}, {260, 326}, {400, 300}, {400, 500}, {0, 500}}), 6, 30, 652);
    blank(c, heath);
    engraveLines(c, heath, -6, 3.2f, [](float x, float y) {
        return 0.22f + 0.3f * (1 - x / ILL_W) * (1 - x / ILL_W) + (y - 320) / 600.0f;
    });
    c.strokeShape(heath, 1.2f, BLACK);
    for (int i = 0; i < 7; ++i)
        grassTuft(c, 30 + i * 58.0f, 470 + (i % 3) * 9.0f, 10 + (i % 2) * 6.0f, 658 + i);
    // The third wolf still in the trees, the second close behind the first.
    BeastLook far;
    far.kind = BeastKind::Wolf;
    far.pose = BeastPose::Trot;
    far.eyeShine = true;
    far.shade = 0.38f;
    far.seed = 3;
    hound(c, 50, 340, 52, 1, far);
    BeastLook second = far;
    second.shade = 0.18f;
    second.jawOpen = true;
    second.seed = 2;
    hound(c, 70, 392, 84, 1, second);
    // The rock at the hero's back: a split outcrop, lit from the upper left
    // like the rest, darkening to its foot.
    Shape rock = wobbly(polygon({{286, 446}, {292, 400}, {306, 364}, {332, 336}, {366, 326}, {404, 334},
                                 {404, 500}, {330, 470}}),
                        5, 26, 653);
    blank(c, rock);
    auto rockSdf = rock.sdf;
    rockFace(c, rock, 2.4f, -0.15f, 0, 659, [=](float x, float y) {
        float rim = clamp01(1 + rockSdf(x, y) / 8);
        return 0.38f + 0.35f * clamp01((y - 340) / 140) + 0.3f * (fbm(x, y, 22, 3, 660) - 0.5f) +
               0.2f * rim;
    });
    joints(c, rock, 300, 400, 340, 470, 10, 1.0f, 661);
    c.strokeShape(rock, 1.6f, BLACK);
    BeastLook first;
    first.kind = BeastKind::Wolf;
    first.pose = BeastPose::Leap;
    first.eyeShine = true;
    first.seed = 1;
    hound(c, 168, 480, 130, 1, first);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.armRaised = true;
    Pt hand = figure(c, 310, 430, 130, -1, hero);
    sword(c, hand, 70, -130);
    border(c);
    return c;
}

// One span of chain from a to b sagging by `sag`, its links `link` long at a
// and `linkFar` at b: links seen flat (rings) alternate with links seen edge
// on (bars), outlined heavily so the chain reads as iron with weight.
Path chainPath(Pt a, Pt b, float sag) {
    Pt mid{(a.first + b.first) / 2, std::max(a.second, b.second) + sag};
    return curve(a, {2 * mid.first - (a.first + b.first) / 2, 2 * mid.second - (a.second + b.second) / 2},
                 b, 200);
}

void chain(Canvas& c, const Path& p, float link, float linkFar) {
    float walked = 0, next = 0;
    bool flat = true;
    for (size_t i = 1; i < p.size(); ++i) {
        float dx = p[i].first - p[i - 1].first, dy = p[i].second - p[i - 1].second;
        float seg = std::sqrt(dx * dx + dy * dy);
        walked += seg;
        if (walked < next) continue;
        float t = static_cast<float>(i) / p.size();
        float l = link + (linkFar - link) * t;
        float ux = dx / seg, uy = dy / seg;
        float x = p[i].first, y = p[i].second;
        if (flat) {
            Shape ring = outline(ellipse(0, 0, l * 0.55f, l * 0.3f), l * 0.16f);
            // Turn the ring along the chain.
            auto f = ring.sdf;
            Shape r;
            r.sdf = [f, x, y, ux, uy](float px, float py) {
                float lx = (px - x) * ux + (py - y) * uy, ly = -(px - x) * uy + (py - y) * ux;
                return f(lx, ly);
            };
            r.x0 = x - l, r.y0 = y - l, r.x1 = x + l, r.y1 = y + l;
            c.fillShape(inflate(r, 0.8f), PAPER);
            c.fillShape(r, BLACK);
        } else {
            c.fillShape(segment(x - ux * l * 0.45f, y - uy * l * 0.45f, x + ux * l * 0.45f,
                                y + uy * l * 0.45f, l * 0.28f),
                        BLACK);
        }
        flat = !flat;
        next = walked + l * 0.62f;
    }
}

// 6. The Bridge of Chains: a chasm in the rock under the tower, seen along
// its length, the sky far above; a bridge of chains slung across it into the
// dark of a door on the far side, and a narrow stair going down the near
// wall into the mist.
Canvas bridgeOfChains() {
    Canvas c = sheet();
    // The sky over the rift, and the tower on its rim.
    gradedHatch(c, rectShape(0, 0, ILL_W, 150), 0, 150, 0);
    cloud(c, 180, 42, 130, 664);
    // How far down the chasm a point lies: 0 at the rims, 1 at the foot.
    auto depth = [&](float y) { return clamp01((y - 110) / 380); };

    // Far along the chasm: pale buttresses fading into haze toward the bend.
    Shape farRim = wobbly(polygon({{100, 150}, {170, 118}, {230, 132}, {300, 112}, {330, 150},
                                   {330, 500}, {100, 500}}),
                          3, 30, 666);
    rockFace(c, farRim, 2.6f, 0.0f, 0, 667,
             [&](float, float y) { return 0.05f + 0.18f * depth(y); });
    stroke(c, jitter({{150, 127}, {170, 118}, {200, 126}, {230, 132}, {265, 120}, {300, 112}}, 0.5f,
                     668),
           0.8f);
    Shape farLeft = wobbly(polygon({{130, 125}, {196, 150}, {206, 230}, {190, 320}, {205, 500},
                                    {120, 500}}),
                           4, 30, 669);
    Shape farRight = wobbly(polygon({{300, 110}, {246, 160}, {236, 240}, {250, 320}, {232, 500},
                                     {320, 500}}),
                            4, 30, 670);
    for (const Shape* s : {&farLeft, &farRight}) {
        blank(c, *s);
        bool leftSide = s == &farLeft;
        fracturedRock(c, *s, 14, 2.4f, leftSide ? 671 : 672,
                      [&](float, float y) { return 0.02f + 0.3f * depth(y) * depth(y); });
        c.strokeShape(*s, 0.7f, BLACK);
    }
    mist(c, 100, 170, 330, 250, 0.9f, 673);
    // Below the bridge the chasm sinks into the dark.
    Shape pit = rectShape(100, 300, 240, 200);
    rockFace(c, pit, 3.0f, 0.0f, 0, 674, [&](float x, float y) {
        float centre = 1 - std::fabs(x - 218) / 120;
        return clamp01((y - 320) / 130) * (0.75f + 0.5f * centre);
    });
    mist(c, 100, 300, 340, 372, 1.0f, 675);

    // The near walls, lit from the sky above and darkening as they go down;
    // the right wall stands in its own shadow.
    Shape left = wobbly(polygon({{0, 90}, {60, 84}, {128, 104}, {150, 150}, {136, 220},
                                 {152, 296}, {124, 360}, {140, 430}, {118, 500}, {0, 500}}),
                        4, 26, 661);
    Shape right = wobbly(polygon({{400, 70}, {400, 500}, {318, 500}, {300, 420}, {314, 340},
                                  {290, 266}, {306, 196}, {284, 128}, {302, 88}, {340, 74}}),
                         4, 26, 662);
    auto sdfL = left.sdf, sdfR = right.sdf;
    blank(c, left);
    fracturedRock(c, left, 26, 3.0f, 676, [&](float x, float y) {
        float rim = clamp01(1 + sdfL(x, y) / 16); // the face turning into the chasm
        return 0.05f + 0.3f * (fbm(x, y, 60, 3, 677) - 0.5f) + 0.45f * depth(y) + 0.25f * rim;
    });
    c.strokeShape(left, 1.8f, BLACK);
    blank(c, right);
    fracturedRock(c, right, 22, 2.8f, 679, [&](float x, float y) {
        float rim = clamp01(1 + sdfR(x, y) / 16);
        return 0.25f + 0.3f * (fbm(x, y, 60, 3, 680) - 0.5f) + 0.45f * depth(y) + 0.2f * rim;
    });
    c.strokeShape(right, 1.8f, BLACK);
    // The Archive's tower on the rim, seen from far below.
    {
        Shape t = stoneDrum(c, 356, 80, 36, 32, 62, -0.5f, 5);
        for (int i = 0; i < 4; ++i) {
            Shape m = rectShape(342 + i * 8.5f, 10, 5, 9);
            blank(c, m);
            hatchFill(c, m, 90, 2.2f, 0.3f + i * 0.25f);
            c.strokeShape(m, 0.8f, BLACK);
        }
        c.strokeShape(t, 1.2f, BLACK);
        solid(c, roundRect(353, 36, 5, 11, 2.5f));
    }

    // The far landing: a door cut in the rock, opening on nothing but dark.
    Shape door = unite(rectShape(288, 236, 22, 30), ellipse(299, 236, 11, 10));
    Shape jamb = inflate(door, 4);
    blank(c, jamb);
    hatchFill(c, intersect(jamb, rectShape(299, 200, 20, 80)), 0, 2.2f, 0.9f);
    c.strokeShape(jamb, 1.0f, BLACK);
    solid(c, door);
    Shape sill = polygon({{280, 266}, {318, 266}, {322, 274}, {278, 274}});
    blank(c, sill);
    hatchFill(c, sill, 0, 2.0f, 0.9f);
    c.strokeShape(sill, 0.8f, BLACK);

    // The stair cut down the near wall, each tread lit, each riser shaded,
    // and the cut's shadow under it.
    solid(c, wobbly(polygon({{152, 318}, {152, 330}, {28, 462}, {18, 462}}), 1, 20, 686));
    for (int i = 0; i < 12; ++i) {
        float x = 150 - i * 11.0f, y = 318 + i * 12.0f;
        float w = 16 - i * 0.3f;
        Shape step = polygon({{x - w, y}, {x, y}, {x + 2, y + 9}, {x - w + 2, y + 9}});
        Shape riser = polygon({{x - w, y + 3}, {x + 1, y + 3}, {x + 2, y + 9}, {x - w + 2, y + 9}});
        blank(c, inflate(step, 1));
        hatchFill(c, riser, 0, 1.8f, 0.9f);
        stroke(c, {{x - w, y}, {x, y}}, 1.0f);
    }

    // The near landing where the bridge starts.
    Shape landing = wobbly(polygon({{0, 296}, {166, 300}, {162, 318}, {0, 314}}), 1.2f, 20, 682);
    blank(c, landing);
    hatchFill(c, intersect(landing, rectShape(0, 303, 170, 20)), 0, 2.0f, 1.0f);
    stroke(c, jitter({{0, 296}, {60, 297}, {120, 299}, {166, 300}}, 0.6f, 683), 1.6f);

    // Tamsin's lantern, hung on the near post: a pool of light on the rock,
    // its rays drawn as an engraver draws light.
    const Pt lamp{148, 268};
    c.fillShape(circle(lamp.first, lamp.second, 24), [=](float x, float y) {
        float r = std::hypot(x - lamp.first, y - lamp.second);
        return withAlpha(PAPER, std::min(1.0f, std::max(0.0f, (24 - r) / 10)));
    });
    for (int i = 0; i < 16; ++i) {
        float a = i * 3.14159265f / 8;
        float r0 = 9 + (i % 2) * 3, r1 = 16 + (i % 2) * 6;
        stroke(c, {{lamp.first + std::cos(a) * r0, lamp.second + std::sin(a) * r0},
                   {lamp.first + std::cos(a) * r1, lamp.second + std::sin(a) * r1}},
               0.5f);
    }

    // The Bridge of Chains: a foot chain carrying planks and a hand chain
    // above it, slung from iron posts.
    Path foot = chainPath({162, 300}, {286, 268}, 58);
    Path hand = chainPath({162, 262}, {286, 246}, 50);
    for (size_t i = 6; i + 6 < foot.size(); i += 9) {
        float t = static_cast<float>(i) / foot.size();
        const Pt& f = foot[i];
        stroke(c, {hand[i], f}, 1.1f - 0.4f * t);
        float pw = 9 - 5 * t, ph = 4.5f - 2 * t;
        Shape plank = roundRect(f.first - pw / 2, f.second - 0.5f, pw, ph, 1);
        blank(c, inflate(plank, 0.8f));
        solid(c, plank);
    }
    chain(c, foot, 11, 5);
    chain(c, hand, 9, 4.5f);
    for (Pt post : {Pt{162, 300}, Pt{286, 268}}) {
        bool nearPost = post.first < 200;
        float w = nearPost ? 9 : 5, h = nearPost ? 44 : 26;
        Shape p = roundRect(post.first - w / 2, post.second - h, w, h, w / 3);
        blank(c, inflate(p, 1.2f));
        engrave(c, p, 0.55f, 1.6f);
        c.strokeShape(p, 1.1f, BLACK);
        Shape cap = circle(post.first, post.second - h, w * 0.7f);
        blank(c, cap);
        c.strokeShape(cap, 1.2f, BLACK);
    }

    // The lantern on its bracket.
    stroke(c, {{160, 258}, {148, 258}, {148, 262}}, 1.0f);
    Shape lantern = roundRect(lamp.first - 3, lamp.second - 4, 6, 9, 1.5f);
    blank(c, inflate(lantern, 1));
    c.strokeShape(lantern, 1.0f, BLACK);
    stroke(c, {{lamp.first - 3.5f, lamp.second - 4.5f}, {lamp.first + 3.5f, lamp.second - 4.5f}},
           1.4f);
    stroke(c, {{lamp.first - 3.5f, lamp.second + 5.2f}, {lamp.first + 3.5f, lamp.second + 5.2f}},
           1.4f);

    FigureLook hero;
    hero.cloakHatched = true;
    figure(c, 84, 300, 70, 1, hero);

    // The deepest shadow at the foot of the chasm, with mist rising off it.
    c.fillShape(wobbly(ellipse(218, 510, 96, 70), 6, 30, 684), BLACK);
    mist(c, 130, 400, 310, 450, 0.45f, 685);
    border(c);
    return c;
}

// The north road from Saltmarrow to Dravenhold.
Canvas mapOfTheNorthRoad(ArtContext& ctx) {
    Canvas d = sheet(600, 800);
    auto label = [&](const std::string& text, float x, float y, int size) {
        TextStyle s;
        s.fill = solid(BLACK);
        drawText(d, ctx.font(FONT_BOOK, size), text, x, y, 0, s);
    };
    tower(d, 300, 150, 26, 70, false, 671);
    wallWithGate(d, 240, 360, 160, 20);
    label("Dravenhold", 300, 40, 22);
    label("the Lantern Archive", 430, 100, 14);
    mountain(d, {{340, 420}, {400, 340}, {460, 360}, {520, 300}, {590, 400}}, 460, 672);
    label("The Greyfell", 470, 470, 18);
    Shape fen = wobbly(ellipse(170, 420, 120, 80), 10, 40, 673);
    d.strokeShape(fen, 1.2f, BLACK);
    for (int i = 0; i < 30; ++i)
        stroke(d,
               {{90.0f + (i * 37) % 160, 380.0f + (i * 23) % 80},
                {96.0f + (i * 37) % 160, 380.0f + (i * 23) % 80}},
               1.0f);
    label("The Marrowfen", 170, 520, 18);
    Path north = curve({300, 760}, {300, 500}, {300, 200}, 40);
    for (size_t i = 0; i + 1 < north.size(); i += 2)
        stroke(d, {north[i], north[i + 1]}, 1.6f);
    Path fenRoad = curve({300, 640}, {170, 470}, {300, 300}, 40);
    Path hillRoad = curve({300, 640}, {460, 470}, {300, 300}, 40);
    for (const Path& p : {fenRoad, hillRoad})
        for (size_t i = 0; i + 1 < p.size(); i += 2)
            stroke(d, {p[i], p[i + 1]}, 1.0f);
    for (int i = 0; i < 9; ++i)
        solid(d, circle(300 + 14 * std::cos(i * 0.7f), 290 + 8 * std::sin(i * 0.7f), 2));
    label("the Kesser stones", 410, 280, 14);
    tower(d, 290, 780, 30, 40, false, 674);
    label("Saltmarrow", 300, 700, 20);
    border(d);
    Canvas map(d.width(), d.height());
    paintParchment(map, 675, PARCHMENT, 0.6f, false);
    vignette(map, 0.5f, PARCHMENT_EDGE, 0.55f);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const Color& p = d.at(x, y);
            float dark = 1.0f - (p.r + p.g + p.b) / 3.0f;
            if (dark > 0.01f) map.blend(x, y, INK, dark);
        }
    return map.resized(d.width() * 3 / 4, d.height() * 3 / 4);
}

void lettering(ArtContext& ctx, Canvas& c, float titleY, bool bound = false) {
    cover::lettering(ctx, c, "DRAVIC SERIES  -  BOOK 6", "The Road", "to Dravenhold", titleY, bound);
}

// First cover: Dravenhold on its crag against a winter sunset, the Lantern
// lit in its tower; the north road winds up to the gate, and a traveller
// stands at the milestone in the snow of the foreground.
Canvas cityAtSunset(ArtContext& ctx) {
    using namespace cover;
    Canvas c(COVER_W, COVER_H);
    c.fill(linearGradient(0, 0, 0, 420,
                          {{0, hex(0x141a30)},
                           {0.35f, hex(0x3c3652)},
                           {0.62f, hex(0xa05a5a)},
                           {0.82f, hex(0xe8a060)},
                           {1, hex(0xf4d29a)}}));
    glow(c, 150, 380, 200, hex(0xffc880, 0.45f));
    // Long bands of cloud, lit beneath by the sun gone down.
    c.fill([](float x, float y) {
        if (y > 360) return TRANSPARENT;
        float n = fbm(x * 0.3f, y * 1.8f, 45, 5, 686);
        float band = std::max(0.0f, 1 - std::fabs(y - 250) / 80);
        float d = std::min(1.0f, std::max(0.0f, (n - 0.48f) * 3)) * band;
        Color col = mix(hex(0x4a3a56), hex(0xf0a070), std::min(1.0f, std::max(0.0f, (y - 190) / 130)));
        return withAlpha(col, d * 0.85f);
    });
    // Snow-capped ranges far off, blue with distance.
    Shape far = ridge(392, 30, 70, 687);
    paintMass(c, far, hex(0x5a5a7a), hex(0x8a86a0), 40, 688, 60);
    rimLight(c, far, -0.6f, -1, 3, hex(0xffe0c0, 0.6f));
    haze(c, 380, 430, hex(0xd8a890), 0.4f, 689);
    paintMass(c, ridge(430, 18, 60, 690), hex(0x3a3850), hex(0x55506a), 40, 691);

    // The crag, and the city on it.
    Shape crag = wobbly(polygon({{90, 600}, {120, 420}, {150, 360}, {190, 336}, {270, 334},
                                 {320, 370}, {350, 450}, {380, 600}}),
                        5, 30, 692);
    paintMass(c, crag, hex(0x1a1622), hex(0x3a3040), 24, 693, 80);
    rimLight(c, crag, -1, -0.5f, 4, hex(0xf0a878, 0.6f));
    // Houses crowded up the crown of the crag, each its own width and height,
    // their roofs pitched at odds; the Lantern's tower above them.
    Shape city = rectShape(150, 320, 150, 20);
    {
        Rng h(700);
        float x = 150;
        while (x < 296) {
            float w = h.range(9, 17), top = 318 - h.range(4, 20) * (1 - std::fabs(x - 224) / 110);
            city = unite(city, rectShape(x, top, w, 340 - top));
            if (h.range(0, 1) < 0.75f)
                city = unite(city, polygon({{x - 1, top + 0.5f}, {x + w * h.range(0.3f, 0.7f),
                                            top - w * h.range(0.4f, 0.8f)}, {x + w + 1, top + 0.5f}}));
            x += w * h.range(0.7f, 1.0f);
        }
    }
    city = unite(city, polygon({{212, 324}, {215, 200}, {237, 200}, {240, 324}}));
    for (int i = 0; i < 3; ++i) city = unite(city, rectShape(214 + i * 9.0f, 193, 6, 8));
    city = unite(city, rectShape(160, 282, 20, 44));
    city = unite(city, polygon({{156, 284}, {170, 258}, {184, 284}}));
    city = unite(city, rectShape(268, 290, 20, 36));
    city = unite(city, polygon({{264, 292}, {278, 270}, {292, 292}}));
    c.fillShape(city, hex(0x1c1824));
    rimLight(c, city, -1, -0.3f, 2, hex(0xf8b880, 0.6f));
    Rng rng(694);
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(156, 294), y = rng.range(300, 334);
        c.fillShape(roundRect(x, y, 2.5f, 4, 1), hex(0xffd080, 0.9f));
    }
    // The Lantern at the top of its tower.
    glow(c, 226, 212, 46, hex(0xffe0a0, 0.6f));
    c.fillShape(roundRect(221, 206, 10, 14, 3), hex(0xfff2c8));

    // The north road, winding up from the foreground to the gate: a smooth
    // track narrowing as it climbs, lit along its upper edge.
    {
        const Path knots{{250, 610}, {250, 610}, {305, 548}, {236, 498}, {286, 446},
                         {246, 396}, {228, 342}, {228, 342}};
        Path road;
        for (size_t i = 1; i + 2 < knots.size(); ++i)
            for (int k = 0; k < 16; ++k) {
                float t = k / 16.0f, t2 = t * t, t3 = t2 * t;
                auto cr = [&](float p0, float p1, float p2, float p3) {
                    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                   (3 * p1 - p0 - 3 * p2 + p3) * t3);
                };
                road.push_back({cr(knots[i - 1].first, knots[i].first, knots[i + 1].first,
                                   knots[i + 2].first),
                                cr(knots[i - 1].second, knots[i].second, knots[i + 1].second,
                                   knots[i + 2].second)});
            }
        road.push_back(knots.back());
        // Built whole before it is painted, so that its joints do not bead.
        for (int pass = 0; pass < 2; ++pass) {
            Shape band = circle(0, 0, 0);
            for (size_t i = 1; i < road.size(); ++i) {
                float t = static_cast<float>(i) / road.size();
                float w = 16 * std::pow(1 - t, 1.4f) + 2.5f;
                float dy = pass == 0 ? w * 0.22f : 0;
                band = unite(band, segment(road[i - 1].first, road[i - 1].second + dy, road[i].first,
                                           road[i].second + dy, pass == 0 ? w * 1.1f : w * 0.8f));
            }
            if (pass == 0) {
                c.fillShape(band, hex(0x16121e, 0.5f));
            } else {
                c.fillShape(band, [](float, float y) {
                    return hex(0xd8bca8, 0.25f + 0.35f * clamp01((y - 340) / 260));
                });
            }
        }
    }
    haze(c, 450, 500, hex(0xe0c8c0), 0.35f, 695);

    // The foreground: snow on dark ground, the milestone, the traveller.
    Shape near = wobbly(polygon({{-10, 500}, {80, 486}, {160, 500}, {230, 530}, {330, 536},
                                 {430, 520}, {430, 620}, {-10, 620}}),
                        4, 30, 696);
    paintMass(c, near, hex(0x2a2634), hex(0xa49cac), 24, 697, 10);
    rimLight(c, near, 0, -1, 3, hex(0xf0d0c0, 0.5f));
    for (int i = 0; i < 18; ++i) {
        float x = rng.range(0, 140), y = rng.range(500, 560);
        c.fillShape(segment(x, y, x + rng.range(-3, 3), y - rng.range(8, 18), 1.2f),
                    hex(0x1a1620, 0.9f));
    }
    // The milestone stands in the snow beside the road, its foot sunk in it.
    c.fillShape(ellipse(330, 546, 26, 5), hex(0x16121e, 0.5f));
    Shape stone = unite(rectShape(310, 496, 26, 50), ellipse(323, 496, 13, 10));
    paintMass(c, stone, hex(0x3a3440), hex(0x7a7280), 10, 698, 90);
    rimLight(c, stone, -1, -0.4f, 2.5f, hex(0xffc890, 0.6f));
    c.fillShape(rectShape(316, 512, 14, 2), hex(0x1a1620));
    c.fillShape(rectShape(318, 520, 10, 2), hex(0x1a1620));
    Shape hero = cloakedFigure(84, 500, 110, 1, 0.35f, true);
    c.fillShape(hero, hex(0x141220));
    rimLight(c, hero, 1, -0.5f, 2.5f, hex(0xffc890, 0.75f));

    grain(c, 699, 0.02f);
    lettering(ctx, c, 60);
    vignette(c, 0.5f, hex(0x000000), 0.6f);
    return c;
}

// Second cover: a blue leather binding with the Lantern of the Archive in gold.
Canvas boundInBlue(ArtContext& ctx) {
    Canvas c(COVER_W, COVER_H);
    paintLeather(c, 691, hex(0x1c2a4a));
    Shape frame = outline(roundRect(24, 24, COVER_W - 48, COVER_H - 48, 8), 5);
    metalBar(c, frame, 0, COVER_H, GOLD);
    c.strokeShape(roundRect(36, 36, COVER_W - 72, COVER_H - 72, 6), 1.5f, GOLD);
    for (int dx : {1, -1})
        for (int dy : {1, -1})
            cornerOrnament(c, dx > 0 ? 44.0f : COVER_W - 44.0f, dy > 0 ? 44.0f : COVER_H - 44.0f,
                           36, dx, dy, GOLD);
    // The Lantern of the Archive, tooled in gold: a hanging lantern, its
    // light ruled out round it in fine lines.
    const float cx = 210;
    for (int i = 0; i < 24; ++i) {
        float a = i * 3.14159265f / 12;
        float r0 = 70, r1 = i % 2 ? 96 : 114;
        c.fillShape(segment(cx + std::cos(a) * r0, 238 + std::sin(a) * r0, cx + std::cos(a) * r1,
                            238 + std::sin(a) * r1, i % 2 ? 1.2f : 2.0f),
                    withAlpha(GOLD_LIGHT, 0.75f));
    }
    Shape ring = outline(circle(cx, 140, 11), 4);
    Shape hook = rectShape(cx - 2.5f, 150, 5, 12);
    Shape cap = unite(polygon({{cx - 16, 176}, {cx, 158}, {cx + 16, 176}}),
                      roundRect(cx - 44, 174, 88, 12, 3));
    cap = unite(cap, polygon({{cx - 36, 186}, {cx + 36, 186}, {cx + 28, 198}, {cx - 28, 198}}));
    Shape panes = outline(roundRect(cx - 30, 198, 60, 88, 4), 5);
    panes = unite(panes, rectShape(cx - 2.5f, 198, 5, 88));
    Shape base = unite(polygon({{cx - 30, 286}, {cx + 30, 286}, {cx + 40, 300}, {cx - 40, 300}}),
                       roundRect(cx - 44, 300, 88, 10, 3));
    base = unite(base, polygon({{cx - 12, 310}, {cx + 12, 310}, {cx, 324}}));
    Shape lantern = unite(unite(unite(ring, hook), unite(cap, panes)), base);
    dropShadow(c, lantern, 4, 3, 4, 0.6f);
    metalBar(c, lantern, 130, 324, GOLD);
    // The flame inside, bright gold behind the glass.
    Shape flame = unite(circle(cx, 262, 11), polygon({{cx - 10.5f, 258}, {cx + 3, 214}, {cx + 10.5f, 258}}));
    dropShadow(c, flame, 2, 1, 2, 0.5f);
    metalBar(c, flame, 214, 274, GOLD_LIGHT);
    diamondOrnament(c, cx, 334, 10, GOLD_LIGHT);
    c.strokeShape(outline(circle(cx, 238, 124), 0.5f), 1.2f, withAlpha(GOLD_LIGHT, 0.5f));
    lettering(ctx, c, 400, true);
    return c;
}

} // namespace

ART_MODULE(bookSixPictures) {
    {
        HandDrawn pen;
        ctx.save(pressed(roadDivides()), bookArtPath(6, "ill1.png"));
        ctx.save(pressed(dravenholdAtDusk()), bookArtPath(6, "ill2.png"));
        ctx.save(pressed(ashgraveInTheRing()), bookArtPath(6, "ill3.png"));
        ctx.save(pressed(maskOnTheTable()), bookArtPath(6, "ill4.png"));
        ctx.save(pressed(wolvesAtNightfall()), bookArtPath(6, "ill5.png"));
        ctx.save(pressed(bridgeOfChains()), bookArtPath(6, "ill6.png"));
    }
    ctx.save(mapOfTheNorthRoad(ctx), bookArtPath(6, "map.png"));
    {
        Canvas banner = sheet(600, 120);
        const std::string title = "The Road to Dravenhold";
        int size = fittingSize(ctx.fontPath(FONT_DISPLAY), title, 540, 56);
        const Font& f = ctx.font(FONT_DISPLAY, size);
        TextStyle s;
        s.fill = solid(BLACK);
        drawText(banner, f, title, 300, (120 - f.lineHeight()) / 2.0f, 0, s);
        stroke(banner, {{20, 14}, {580, 14}}, 2.0f);
        stroke(banner, {{20, 106}, {580, 106}}, 2.0f);
        flourish(banner, 300, 14, 160, 2.5f, BLACK);
        flourish(banner, 300, 106, 160, 2.5f, BLACK);
        ctx.save(banner, bookArtPath(6, "title.png"));
    }
    ctx.save(cityAtSunset(ctx), "books/book6/covers/GS06a.png");
    ctx.save(boundInBlue(ctx), "books/book6/covers/GS06b.png");
}

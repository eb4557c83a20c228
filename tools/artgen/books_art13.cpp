// The pictures of demo book 13, "Storm over Vaelhaven": its plates, title
// banner and covers. The cutter and the harrier are public-domain drawings of
// Debian's openclipart-png (data/credits.txt names each one), turned into pen
// and ink here; the sea, the lighthouse, the Needle, the storm and the people
// are drawn with the ink kit (books_sea.cpp for the coast). Without the
// package the plates keep their ink-kit scenery only.
#include "books_cover.h"
#include "books_engrave.h"
#include "books_ink.h"
#include "books_sea.h"
#include "kit.h"
#include "noise.h"
#include "palette.h"
#include "png_io.h"
#include "registry.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace ink;

namespace {

// The storm: a dark wall of cloud hatched close, lit by forked lightning.
void stormSky(Canvas& c, float bottom, uint32_t seed) {
    gradedHatch(c, rectShape(0, 0, ILL_W, bottom), 0, bottom, 20);
    Rng rng(seed);
    for (int b = 0; b < 2; ++b) {
        float x = rng.range(60, ILL_W - 60), y = 20;
        Path bolt{{x, y}};
        while (y < bottom * 0.8f) {
            x += rng.range(-18, 18);
            y += rng.range(14, 26);
            bolt.push_back({x, y});
        }
        for (size_t i = 0; i + 1 < bolt.size(); ++i)
            blank(c, segment(bolt[i].first, bolt[i].second, bolt[i + 1].first, bolt[i + 1].second,
                             3.5f));
    }
}

// The Needle: the sea-stack beyond the harbour mouth.
Pt needle(Canvas& c, float x, float baseY, float h) {
    return seaStack(c, x, baseY, h * 0.75f, h, 1313);
}

// 1: the wall of storm over Vaelhaven, seen from the Tower: the harbour
// light on its headland, the Needle out in a sea whipped up by the storm.
Canvas stormOverVaelhaven() {
    Canvas c = sheet();
    stormSky(c, 300, 11);
    // Over the sea, the storm stands up out of the water like a cliff, black
    // and solid, lit from inside by lightning.
    {
        Rng rng(19);
        // Towers of cloud heaped along its top, the highest to the right.
        Shape wall = rectShape(150, 190, 270, 110);
        for (int i = 0; i < 8; ++i) {
            float x = 150 + i * 36.0f + rng.range(-8, 8), r = rng.range(26, 44) + i * 2.5f;
            float top = 180 - i * 9.0f + rng.range(-14, 14);
            wall = smoothUnite(wall, circle(x, top, r), 14);
            wall = smoothUnite(wall, circle(x + r * 0.5f, top - r * 0.6f, r * 0.55f), 10);
        }
        wall = smoothUnite(wall, ellipse(150, 262, 40, 40), 16);
        wall = intersect(wobbly(wall, 3, 14, 20), rectShape(0, 0, ILL_W, 292));
        const Pt flash[] = {{230, 190}, {340, 240}};
        blank(c, wall);
        c.fillShape(wall, [flash](float x, float y) {
            float lit = std::min(lightFalloff(x, y, flash[0].first, flash[0].second, 60),
                                 lightFalloff(x, y, flash[1].first, flash[1].second, 50));
            float billow = fbm(x, y * 1.4f, 30, 3, 21);
            float tone = clamp01((0.55f + 0.45f * billow) * lit + 0.05f);
            float u = y + (billow - 0.5f) * 14;
            float cover = lineCover(u, 2.6f, tone * 2.6f);
            if (tone > 0.6f) cover = std::max(cover, lineCover(x * 0.8f + y, 3.0f, (tone - 0.6f) * 6));
            return withAlpha(BLACK, cover);
        });
        // Its crest lit by the moon it has hidden.
        c.fillShape(intersect(outline(wall, 3), rectShape(0, 0, ILL_W, 200)), PAPER);
        c.strokeShape(wall, 1.1f, BLACK);
        for (const Pt& f : flash) {
            Path bolt{f};
            for (int k = 0; k < 5; ++k)
                bolt.push_back({bolt.back().first + rng.range(-10, 10), bolt.back().second + rng.range(8, 16)});
            for (size_t k = 1; k < bolt.size(); ++k)
                blank(c, segment(bolt[k - 1].first, bolt[k - 1].second, bolt[k].first, bolt[k].second, 2.2f));
        }
    }
    stormSea(c, 0, 292, ILL_W, 500, 0.7f, 12);
    needle(c, 300, 322, 96);
    Shape cliff =
        wobbly(polygon({{0, 500}, {0, 300}, {60, 290}, {130, 318}, {150, 400}, {176, 500}}), 4, 20, 13);
    blank(c, cliff);
    auto cliffSdf = cliff.sdf;
    rockFace(c, cliff, 2.4f, -0.1f, 0, 19, [=](float x, float y) {
        float rim = clamp01(1 + cliffSdf(x, y) / 14);
        float bx = x + (fbm(x, y, 40, 2, 17) - 0.5f) * 30;
        float inBlock = std::fmod(bx + 1000, 30) / 30;
        return 0.3f + 0.3f * (fbm(x, y, 30, 3, 18) - 0.5f) + 0.25f * inBlock * inBlock +
               0.3f * rim + (y - 300) / 600;
    });
    joints(c, cliff, 10, 160, 310, 490, 20, 1.0f, 22);
    c.strokeShape(cliff, 1.5f, BLACK);
    Lighthouse light;
    light.eye = 0.35f;
    light.beamDeg = 14;
    lighthouse(c, 74, 302, 42, 232, light, 16);
    boulder(c, 122, 318, 30, 18, 16);
    grassTuft(c, 22, 300, 14, 17);
    grassTuft(c, 112, 312, 10, 18);
    border(c);
    return c;
}

// A boat left lying on its side on the mud, `len` long, its keel towards
// us, heeled by `heelDeg`: clinker strakes curving from stem to stern,
// darkening under the turn of the bilge, its shadow pooled beneath.
void strandedBoat(Canvas& c, float x, float y, float len, float heelDeg, uint32_t seed) {
    const float a = heelDeg * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    auto at = [=](float u, float v) { // u -1..1 stern to stem, v 0 gunwale .. 1 keel
        float half = len / 2;
        float depth = len * 0.26f * std::sqrt(std::max(0.0f, 1 - u * u));
        float px = u * half, py = -len * 0.06f * u * u + v * depth - len * 0.16f;
        return Pt{x + px * ca - py * sa, y + px * sa + py * ca};
    };
    Path hull;
    for (int i = 0; i <= 24; ++i) hull.push_back(at(-1 + i / 12.0f, 0));
    for (int i = 24; i >= 0; --i) hull.push_back(at(-1 + i / 12.0f, 1));
    Shape s = poly(hull);
    solid(c, wobbly(ellipse(x, y + 2, len * 0.55f, len * 0.06f), 2, 12, seed));
    blank(c, inflate(s, 1));
    engrave(c, s, 0.45f, 2.2f, 0.5f);
    for (int k = 1; k < 5; ++k) {
        Path strake;
        for (int i = 0; i <= 24; ++i) strake.push_back(at(-1 + i / 12.0f, k / 5.0f));
        stroke(c, strake, 0.8f);
    }
    c.strokeShape(s, 1.3f, BLACK);
    // Its mast, unstepped and lying across it.
    Pt m0 = at(-0.2f, 0.2f), m1 = at(0.9f, -0.6f);
    c.fillShape(segment(m0.first, m0.second, m1.first, m1.second, 3), PAPER);
    stroke(c, {m0, m1}, 1.4f);
}

// 2: the storm-wight walking out of the drained harbour.
Canvas stormWight() {
    Canvas c = sheet();
    stormSky(c, 290, 21);
    cloud(c, 110, 60, 160, 24);
    cloud(c, 320, 110, 130, 25);
    // The sea drawn far back, piling up at the harbour mouth.
    stormSea(c, 0, 276, ILL_W, 306, 0.9f, 28);
    // The harbour run dry: wet mud shining in streaks, puddles, stones.
    Shape mud = rectShape(0, 304, ILL_W, 196);
    blank(c, mud);
    engraveLines(c, mud, 0, 2.6f, [](float x, float y) {
        float near = (y - 304) / 196;
        float sheen = fbm(x * 0.25f, y * 2, 30, 3, 29);
        return clamp01(0.25f + 0.35f * near + (sheen - 0.5f) * 0.9f);
    });
    Rng rng(30);
    for (int i = 0; i < 9; ++i) {
        float x = rng.range(20, 380), y = rng.range(330, 490), near = (y - 304) / 196;
        Shape pool = wobbly(ellipse(x, y, 12 + 26 * near, 2 + 5 * near), 1.5f, 8, rng.next());
        blank(c, pool);
        c.strokeShape(pool, 0.7f, BLACK);
        // Frozen where the wight has passed: cracks across the ice.
        if (x > 170 && x < 300)
            for (int k = 0; k < 3; ++k) {
                float a = rng.range(0, 3.14159265f);
                float l = (8 + 16 * near);
                stroke(c, {{x - std::cos(a) * l, y - std::sin(a) * l * 0.25f},
                           {x + std::cos(a) * l, y + std::sin(a) * l * 0.25f}}, 0.5f);
            }
    }
    strandedBoat(c, 300, 360, 100, 12, 31);
    strandedBoat(c, 120, 430, 130, -16, 32);
    boulder(c, 360, 470, 44, 26, 27);
    // The quay on the left, its steps going down to the mud.
    Shape quayTop = polygon({{-10, 312}, {130, 318}, {140, 324}, {-10, 324}});
    Shape quayFace = polygon({{-10, 324}, {140, 324}, {140, 366}, {-10, 378}});
    masonry(c, quayFace, 14, 33);
    blank(c, quayTop);
    hatchFill(c, quayTop, 0, 2.4f, 0.5f);
    c.strokeShape(quayTop, 1.0f, BLACK);
    c.strokeShape(quayFace, 1.2f, BLACK);
    for (int i = 0; i < 5; ++i) {
        float sx = 140 + i * 7.0f, sy = 324 + i * 9.0f;
        Shape tread = rectShape(sx - 6, sy, 16, 3);
        Shape riser = rectShape(sx - 6, sy + 3, 16, 6);
        blank(c, unite(tread, riser));
        hatchFill(c, riser, 90, 2.0f, 0.9f);
        c.strokeShape(unite(tread, riser), 0.8f, BLACK);
    }
    // The wight comes on with its arms out to seize.
    FigureLook look;
    look.hood = false;
    look.longHair = true;
    look.bulk = 1.3f;
    look.tone = 0.72f;
    look.stance = Stance::Reach;
    figure(c, 220, 420, 250, -1, look);
    Skeleton wight = pose(Stance::Reach, Weapon::None, 1.3f);
    float wH = 250 / SOLE_Y;
    auto eyeX = [&](float u) { return 220 - (wight.head.first + u) * wH; };
    float eyeY = 170 + (wight.head.second + 0.03f) * wH;
    // Sleet blowing off it, and its two points of lightning for eyes.
    rng = Rng(23);
    for (int i = 0; i < 60; ++i) {
        float x = rng.range(150, 300), y = rng.range(170, 420);
        blank(c, segment(x, y, x + 6, y + 9, 1.2f));
    }
    // A face of storm-dark, and the lightning in it.
    solid(c, ellipse(eyeX(0.24f), eyeY + 0.1f * wH, 0.19f * wH, 0.3f * wH));
    blank(c, circle(eyeX(0.2f), eyeY, 2.6f));
    blank(c, circle(eyeX(0.34f), eyeY + 0.5f, 2.0f));
    FigureLook watcher;
    watcher.stance = Stance::Gaze;
    figure(c, 60, 320, 84, 1, watcher);
    border(c);
    return c;
}

// 3: the cutter in the harbour mouth, with the drowned climbing aboard.
// The cutter's hull side-on, stern at x0 and bow at x1, its gunwale sheering
// up towards the ends and its side planked in strakes that follow the sheer,
// lit under the rail and darkening to the water. Returns the gunwale's height
// at a given x.
std::function<float(float)> cutterHull(Canvas& c, float x0, float x1, float gunwale,
                                       float water) {
    const float mid = (x0 + x1) / 2, half = (x1 - x0) / 2;
    auto sheer = [=](float x) {
        float s = (x - mid) / half;
        return gunwale - 5 * s * s - (s > 0 ? 6 * s * s * s : 0);
    };
    Path top;
    for (int i = 0; i <= 24; ++i) {
        float x = x0 + (x1 - x0) * i / 24;
        top.push_back({x, sheer(x)});
    }
    Path outline = top;
    // The stem curves down and back to the water; the transom is upright.
    outline.push_back({x1 - 4, sheer(x1) + (water - sheer(x1)) * 0.6f});
    outline.push_back({x1 - 14, water});
    outline.push_back({x0 + 6, water});
    outline.push_back({x0 + 2, sheer(x0) + 8});
    Shape hull = polygon(outline);
    blank(c, hull);
    c.fillShape(hull, [=](float x, float y) {
        float u = y - sheer(x);
        float depth = clamp01(u / (water - sheer(x)));
        if (u < 3.2f) return withAlpha(BLACK, lineCover(x * 0.2f, 2.2f, 0.5f)); // the rail
        float strake = std::fmod(u - 3.2f, 6.0f);
        if (strake < 0.9f) return BLACK;
        float t = 0.3f + 0.6f * depth;
        return withAlpha(BLACK, lineCover(y - 0.08f * x, 2.6f, t * 2.6f));
    });
    stroke(c, top, 1.6f);
    c.strokeShape(hull, 1.2f, BLACK);
    return sheer;
}

Canvas cutterInTheStorm() {
    Canvas c = sheet();
    stormSky(c, 260, 31);
    stormSea(c, 0, 262, ILL_W, 500, 0.8f, 32);
    // The same sea again, to close over whatever is down in the water.
    Canvas sea = sheet();
    stormSea(sea, 0, 262, ILL_W, 500, 0.8f, 32);
    needle(c, 330, 300, 170);
    Canvas ship = inkedClip("transportation/boating/boat_jarno_vasamaa_.png", 250, 320);
    place(c, ship, 180, 422);
    FigureLook drowned;
    drowned.hood = false;
    drowned.longHair = true;
    drowned.tone = 0.7f;
    // One of the drowned up over the far gunwale at the bow, reaching in;
    // the hull hides him from the waist down.
    drowned.stance = Stance::Reach;
    figure(c, 268, 452, 124, -1, drowned);
    auto sheer = cutterHull(c, 60, 300, 394, 424);
    // Oars run out over the near side.
    for (float ox : {140.0f, 210.0f}) {
        float gy = sheer(ox);
        Shape oar = segment(ox, gy - 8, ox + 30, 440, 2.6f);
        blank(c, inflate(oar, 1));
        c.fillShape(oar, BLACK);
    }
    // The other hauls himself up the near side at the stern, his back to us,
    // reaching over the gunwale, the sea to his waist.
    drowned.view = View::ThreeQuarterBack;
    figure(c, 104, 476, 124, 1, drowned);
    for (int y = 430; y < ILL_H; ++y)
        for (int x = 30; x < 330; ++x) c.at(x, y) = sea.at(x, y);
    // The sea breaking white along her side.
    Shape wash = wobbly(ellipse(180, 426, 130, 8), 4, 10, 33);
    blank(c, wash);
    Rng rng(34);
    for (int i = 0; i < 14; ++i) {
        float x = rng.range(56, 300), y = rng.range(420, 432), len = rng.range(6, 16);
        stroke(c, curve({x - len, y + 2}, {x, y - len * 0.35f}, {x + len, y}, 8), 0.8f);
    }
    Shape splash = wobbly(ellipse(104, 432, 30, 5), 3, 8, 35);
    blank(c, splash);
    for (int i = 0; i < 7; ++i) {
        float x = rng.range(76, 132), y = rng.range(428, 436), len = rng.range(5, 10);
        stroke(c, curve({x - len, y + 1}, {x, y - len * 0.4f}, {x + len, y}, 6), 0.7f);
    }
    border(c);
    return c;
}

// The feathers of a wing inside `wing`, its leading edge running from `root`
// to `tip`: rows of coverts along the edge, each feather hatched round its
// rounded end, then the long flight feathers behind them, fanning out
// towards the tip. `depth` is how much of the wing's width the coverts take.
void featheredWing(Canvas& c, const Shape& wing, Pt root, Pt tip, float depth) {
    float dx = tip.first - root.first, dy = tip.second - root.second;
    float len = std::sqrt(dx * dx + dy * dy);
    dx /= len, dy /= len;
    // The trailing edge lies to the side of the leading edge away from the
    // wing's middle.
    float mx = (wing.x0 + wing.x1) / 2 - root.first, my = (wing.y0 + wing.y1) / 2 - root.second;
    float nx = -dy, ny = dx;
    if (mx * nx + my * ny < 0) nx = -nx, ny = -ny;
    const float coverts = depth * len * 0.55f;
    c.fillShape(wing, [=](float x, float y) {
        float a = (x - root.first) * dx + (y - root.second) * dy;
        float b = (x - root.first) * nx + (y - root.second) * ny;
        float along = clamp01(a / len);
        if (b < coverts) {
            const float rowH = 6.5f, fw = 8.5f;
            int row = static_cast<int>(std::floor(b / rowH));
            float fb = b - row * rowH;
            float f = a / fw + row * 0.5f;
            f -= std::floor(f);
            float edge = rowH * (0.3f + 0.7f * (1 - (2 * f - 1) * (2 * f - 1)));
            float d = fb - edge; // < 0 on the feather, > 0 in the next one's shade
            if (std::fabs(d) < 0.6f) return withAlpha(BLACK, 1.0f);
            float tone = d > 0 ? 0.75f - 0.1f * d : 0.22f + 0.2f * along + 0.25f * f;
            return withAlpha(BLACK, lineCover(d, 2.0f, tone * 2.0f));
        }
        // Flight feathers: their edges lean out towards the tip.
        float slant = 0.15f + 1.1f * clamp01((along - 0.5f) / 0.5f);
        float q = a - (b - coverts) * slant;
        const float fw = 9.0f;
        float k = std::floor(q / fw), fq = q / fw - k;
        if (fq < 0.1f) return withAlpha(BLACK, 1.0f);
        float tone = 0.3f + 0.45f * fq + 0.15f * along;
        float cover = lineCover(q, 2.2f, tone * 2.2f);
        if (std::fabs(fq - 0.45f) < 0.05f) cover *= 0.1f; // the quill, lit
        return withAlpha(BLACK, cover);
    });
}

// 4: the storm harrier stooping on the cliff path.
Canvas stormHarrier() {
    Canvas c = sheet();
    stormSky(c, 330, 41);
    cloud(c, 90, 90, 150, 43);
    // Far below the path, the sea, and the headland the hero is making for.
    stormSea(c, 0, 330, ILL_W, 500, 0.8f, 46);
    Shape headland = wobbly(polygon({{-10, 340}, {-10, 292}, {30, 286}, {70, 298}, {96, 322}, {110, 340}}), 2, 14, 47);
    blank(c, headland);
    hatchFill(c, headland, 0, 2.0f, 1.3f);
    c.strokeShape(headland, 1.0f, BLACK);
    // The cliff: its face dropping to the sea, the path along its top.
    Shape cliff = wobbly(polygon({{96, 500}, {136, 446}, {206, 412}, {290, 396}, {400, 386}, {400, 500}}), 4, 24, 42);
    Shape face = wobbly(polygon({{40, 500}, {84, 452}, {136, 430}, {196, 420}, {180, 462}, {150, 500}}), 3, 18, 48);
    blank(c, unite(cliff, face));
    auto faceSdf = face.sdf;
    rockFace(c, face, 2.3f, 0.3f, 0, 49, [=](float x, float y) {
        return 0.55f + 0.3f * (fbm(x, y, 20, 3, 50) - 0.5f) + 0.25f * clamp01(1 + faceSdf(x, y) / 6);
    });
    c.strokeShape(face, 1.2f, BLACK);
    engraveLines(c, cliff, -8, 3.0f, [](float x, float y) {
        return 0.2f + 0.2f * clamp01((y - 400) / 100) + 0.15f * (fbm(x, y, 20, 2, 51) - 0.5f);
    });
    c.strokeShape(cliff, 1.5f, BLACK);
    for (float x : {200.0f, 250.0f, 290.0f, 380.0f})
        grassTuft(c, x, 430 - (x - 200) * 0.12f, 14, static_cast<uint32_t>(x));
    boulder(c, 250, 470, 56, 30, 45);
    // The clip art is a black silhouette: its body is engraved in contour
    // lines, its wings feather by feather.
    Shape bird = clipShape("animals/birds/eagle_01.png", 260, 220, 220, 280, true);
    if (bird.sdf) {
        // The drawing's own proportions: (u, v) across its box.
        auto at = [&](float u, float v) {
            return Pt{bird.x0 + u * (bird.x1 - bird.x0), bird.y0 + v * (bird.y1 - bird.y0)};
        };
        Shape farWing = intersect(bird, poly({at(0.05f, -0.05f), at(0.36f, -0.05f), at(0.62f, 0.45f),
                                              at(0.58f, 0.56f), at(0.3f, 0.66f), at(0.05f, 0.45f)}));
        Shape nearWing = intersect(bird, poly({at(0.8f, -0.05f), at(0.98f, -0.05f), at(0.93f, 0.2f),
                                               at(0.76f, 0.5f), at(0.64f, 0.52f), at(0.6f, 0.45f),
                                               at(0.7f, 0.2f)}));
        blank(c, bird);
        engrave(c, subtract(bird, unite(farWing, nearWing)), 0.6f, 2.4f, 0.45f);
        // The breast and the thighs in small feathers, rows running down the
        // body from the neck to the tail; the head stays smooth.
        Pt head = at(0.8f, 0.6f);
        Shape breast = subtract(subtract(bird, unite(farWing, nearWing)),
                                unite(circle(head.first, head.second, (bird.x1 - bird.x0) * 0.09f),
                                      rectShape(bird.x0, at(0, 0.86f).second, bird.x1 - bird.x0, 200)));
        featheredWing(c, breast, at(0.74f, 0.5f), at(0.3f, 0.92f), 3.0f);
        featheredWing(c, farWing, at(0.58f, 0.45f), at(0.31f, 0.0f), 0.42f);
        featheredWing(c, nearWing, at(0.75f, 0.45f), at(0.9f, 0.05f), 0.22f);
        c.fillShape(outline(bird, 1.3f), solid(BLACK));
        // The fierce eye under its brow, and the hooked beak.
        Pt eye = at(0.76f, 0.56f);
        blank(c, circle(eye.first, eye.second, 3.2f));
        c.strokeShape(circle(eye.first, eye.second, 3.2f), 0.9f, BLACK);
        solid(c, circle(eye.first + 0.6f, eye.second + 0.3f, 1.5f));
        stroke(c, {{eye.first - 5, eye.second - 3.5f}, {eye.first + 4, eye.second - 4.5f}}, 1.6f);
    }
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Guard;
    hero.weapon = Weapon::Sword;
    figure(c, 330, 400, 118, -1, hero);
    border(c);
    return c;
}

// 5: the beacon-room: Veyra Caul singing beside the beacon-stone.
Canvas beaconRoom() {
    Canvas c = sheet();
    const Pt glow{205, 300};
    // The storm wheeling overhead, the roofless room open to it: arms of
    // cloud spiralling in to a clear eye, far up, with stars in it.
    const Pt eye{215, 62};
    c.fillShape(rectShape(0, 0, ILL_W, 250), [eye](float x, float y) {
        float dx = x - eye.first, dy = (y - eye.second) * 1.6f;
        float r = std::sqrt(dx * dx + dy * dy);
        float th = std::atan2(dy, dx);
        if (r < 24) return TRANSPARENT;
        // Three arms wound steeply in to the eye, the pen following each arm.
        // Once round adds a whole number of lines and of arms, so they meet
        // themselves without a seam.
        const float PI = 3.14159265f;
        float u = r + 150 * th / PI + (fbm(x, y, 70, 3, 57) - 0.5f) * 40;
        float arm = 0.5f + 0.5f * std::sin(u * 2 * PI / 100);
        // The cloud's body: dark at the arm's trailing edge, thinning to
        // paper at its lit leading edge; darker further out from the eye.
        float body = clamp01((arm - 0.2f) / 0.7f);
        float out = clamp01((r - 24) / 120);
        float tone = clamp01(body * (0.45f + 0.5f * out) + 0.1f * out -
                             0.35f * clamp01(1 - (r - 24) / 20));
        if (tone < 0.04f) return TRANSPARENT;
        // The strokes are cut short and swell and thin along their length,
        // as a graver lifts and presses.
        float k = std::floor(u / 3.0f);
        float p = valueNoise(k * 5.17f + x / 37.0f, y / 29.0f, 59);
        if (p < 0.22f) return TRANSPARENT;
        float w = tone * 3.0f * (0.55f + 0.8f * p);
        float cover = lineCover(u, 3.0f, w);
        // The heaviest cloud crossed once more, along the wind.
        if (tone > 0.7f) cover = std::max(cover, lineCover(x * 0.5f - y, 3.4f, (tone - 0.7f) * 6));
        return withAlpha(BLACK, cover);
    });
    stars(c, eye.first - 18, eye.second - 12, eye.first + 18, eye.second + 12, 5, 51);
    // The parapet of the room, its courses curving round behind the stone,
    // lit by it and darkening away from it.
    auto gloom = [glow](float x, float y) { return 0.9f * lightFalloff(x, y, glow.first, glow.second, 230); };
    Shape wall = wobbly(polygon({{0, 240}, {60, 226}, {110, 236}, {140, 224}, {200, 232}, {260, 222},
                                 {300, 236}, {350, 226}, {400, 240}, {400, 420}, {0, 420}}),
                        2, 14, 55);
    blank(c, wall);
    c.fillShape(wall, [gloom](float x, float y) {
        float bow = 26 * (1 - std::pow((x - 205) / 240, 2.0f));
        float u = (y + bow) / 20;
        int row = static_cast<int>(std::floor(u));
        float fu = u - row;
        float jx = (x + row * 19.0f) / 34;
        float fj = jx - std::floor(jx);
        float t = gloom(x, y);
        float cover = lineCover(y + x * 0.3f, 2.8f, t * 2.8f);
        if (t > 0.55f) cover = std::max(cover, lineCover(y - x * 0.7f, 3.2f, (t - 0.55f) * 5));
        if (std::min(fu, 1 - fu) * 20 < 0.7f || std::min(fj, 1 - fj) * 34 < 0.6f) cover = std::max(cover, 0.9f);
        return withAlpha(BLACK, cover);
    });
    c.strokeShape(wall, 1.4f, BLACK);
    Shape floor = rectShape(0, 420, ILL_W, 80);
    blank(c, floor);
    c.fillShape(floor, [gloom](float x, float y) {
        float t = gloom(x, y) * 0.9f;
        float cover = lineCover(y, 2.4f, t * 2.4f);
        float fu = (y - 420) / 16;
        float fj = (x - 205) / (30 + (y - 420) * 0.6f);
        fu -= std::floor(fu), fj -= std::floor(fj);
        if (std::min(fu, 1 - fu) * 16 < 0.6f || std::min(fj, 1 - fj) * 30 < 0.6f) cover = std::max(cover, 0.9f);
        return withAlpha(BLACK, cover);
    });
    stroke(c, {{0, 420}, {ILL_W, 420}}, 1.4f);
    // The beacon-stone: a six-sided pillar of crystal as tall as a man, its
    // faces catching its own cold light.
    radiance(c, glow.first, glow.second, 1, 120, 26, 58);
    const float cx = 205, base = 428, top = 228, hw = 22;
    Shape left = polygon({{cx - hw, base}, {cx - hw, top + 20}, {cx - hw * 0.4f, top}, {cx - hw * 0.4f, base + 4}});
    Shape mid = polygon({{cx - hw * 0.4f, base + 4}, {cx - hw * 0.4f, top}, {cx + hw * 0.1f, top - 26},
                         {cx + hw * 0.45f, top}, {cx + hw * 0.45f, base + 4}});
    Shape right = polygon({{cx + hw * 0.45f, base + 4}, {cx + hw * 0.45f, top}, {cx + hw, top + 22}, {cx + hw, base}});
    Shape crystal = unite(unite(left, mid), right);
    blank(c, inflate(crystal, 3));
    hatchFill(c, left, 90, 3.0f, 0.5f);
    hatchFill(c, right, 90, 2.0f, 1.0f);
    hatchFill(c, intersect(right, rectShape(cx, top + 120, 60, 200)), 80, 2.0f, 0.9f);
    // Flaws and planes of light inside it.
    stroke(c, {{cx - 3, top + 40}, {cx + 4, top + 90}, {cx - 2, top + 130}}, 0.6f);
    stroke(c, {{cx + 2, top + 150}, {cx - 5, top + 185}}, 0.6f);
    for (const Shape& f : {left, mid, right}) c.strokeShape(f, 1.0f, BLACK);
    c.strokeShape(crystal, 1.4f, BLACK);
    // Veyra sings with her arms lifted; Greystar comes on, sword ready.
    FigureLook veyra;
    veyra.hood = false;
    veyra.longHair = true;
    veyra.cloak = 1;
    veyra.stance = Stance::Invoke;
    figure(c, 300, 430, 200, -1, veyra);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Guard;
    hero.weapon = Weapon::Sword;
    figure(c, 80, 440, 180, 1, hero);
    border(c);
    return c;
}

// 6: the beacon on the Needle burning gold over a sea gone calm, its light
// laid across the water.
Canvas beaconAtPeace() {
    Canvas c = sheet();
    const Pt fire{196, 126};
    // The night sky, paling round the fire and down to the sea.
    engravedSky(c, rectShape(0, 0, ILL_W, 400), 0, 640, 0.95f, 69, [fire](float x, float y) {
        return lightFalloff(x, y, fire.first, fire.second, 170);
    });
    stars(c, 20, 20, 380, 200, 30, 61);
    moon(c, 330, 78, 22);
    cloud(c, 80, 200, 120, 63);
    cloud(c, 340, 232, 90, 64);
    // The light, before the rock that stands in front of it.
    radiance(c, fire.first, fire.second, 16, 120, 28, 65);
    // The sea: still now, ruled fine, the beacon's road of light across it.
    Shape sea = rectShape(0, 400, ILL_W, 100);
    blank(c, sea);
    // Still water takes the same broken ruling as the sky, heavier as it
    // comes forward, cleared along the road of light.
    engravedSky(c, sea, 520, 250, 1.0f, 70, [](float x, float y) {
        float near = (y - 400) / 100;
        return 1 - 0.95f * clamp01(1 - std::fabs(x - 196) / (10 + near * 40));
    });
    water(c, 0, 404, ILL_W, 498, 62);
    Rng rng(66);
    for (int i = 0; i < 40; ++i) {
        float y = rng.range(404, 496), near = (y - 400) / 100;
        float x = 196 + rng.range(-1, 1) * (10 + near * 40), len = rng.range(4, 10) * (0.5f + near);
        blank(c, rectShape(x - len, y, 2 * len, 1.4f + near));
    }
    Pt top = seaStack(c, 196, 404, 120, 250, 67);
    // The beacon-room crowning it: a drum of old stone, roofless, the fire
    // blazing up out of it.
    float by = top.second + 3;
    Shape drum = stoneDrum(c, top.first, by, 40, 36, 28, -0.4f, 5);
    for (int i = 0; i < 4; ++i) {
        float mx = top.first - 15 + i * 10;
        Shape merlon = rectShape(mx - 3, by - 34, 6, 7);
        blank(c, merlon);
        engrave(c, merlon, 0.3f + i * 0.15f, 1.5f, 0.2f);
        c.strokeShape(merlon, 0.8f, BLACK);
    }
    c.strokeShape(drum, 1.2f, BLACK);
    blaze(c, fire.first, by - 28, 30, 68);
    border(c);
    return c;
}

Canvas titleBanner13(ArtContext& ctx) {
    Canvas c = sheet(600, 120);
    const std::string title = "Storm over Vaelhaven";
    int size = fittingSize(ctx.fontPath(FONT_DISPLAY), title, 540, 56);
    const Font& f = ctx.font(FONT_DISPLAY, size);
    TextStyle s;
    s.fill = solid(BLACK);
    drawText(c, f, title, 300, (120 - f.lineHeight()) / 2.0f, 0, s);
    stroke(c, {{20, 14}, {580, 14}}, 2.0f);
    stroke(c, {{20, 106}, {580, 106}}, 2.0f);
    flourish(c, 300, 14, 160, 2.5f, BLACK);
    flourish(c, 300, 106, 160, 2.5f, BLACK);
    return c;
}

using cover::COVER_H;
using cover::COVER_W;

void lettering(ArtContext& ctx, Canvas& c, float titleY, bool bound = false) {
    cover::lettering(ctx, c, "GRAND MASTER SERIES  -  BOOK 13", "Storm over", "Vaelhaven", titleY, bound);
}

// The painted cover: Vaelhaven at night, the town falling in steps down its
// cliff to the harbour under the Tower of Masters; over the moonlit western
// sea the storm comes on against no wind, lightning inside it, and the Grand
// Master watches it from a parapet in the foreground.
Canvas paintedCover(ArtContext& ctx) {
    using namespace cover;
    auto clamp01 = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    Canvas c(COVER_W, COVER_H);
    c.fill(linearGradient(0, 0, 0, 360,
                          {{0, hex(0x080c16)}, {0.6f, hex(0x1c2a40)}, {1, hex(0x3a5068)}}));
    // The moon, low over the sea to the left, and its light on the haze.
    glow(c, 168, 282, 150, hex(0xc8d8e8, 0.4f));
    c.fillShape(circle(168, 282, 16), hex(0xf0f4f0));
    // The storm: a wall of cloud rolling in over the sea from the west, its
    // lower edge silvered by the moon, lit within by lightning.
    c.fill([=](float x, float y) {
        float edgeY = 318 - x * 0.62f + (fbm(x, 0, 40, 3, 1308) - 0.5f) * 50;
        float inside = edgeY - y;
        if (inside < -10) return TRANSPARENT;
        float n = fbm(x, y * 1.3f, 60, 5, 1301);
        float d = clamp01((inside + 10) / 30 + (n - 0.5f));
        Color col = mix(hex(0x0c101c), hex(0x2e3650), clamp01((n - 0.4f) * 2.5f));
        col = mix(col, hex(0x9aaac0), clamp01(1 - inside / 18) * clamp01((n - 0.35f) * 3) * 0.8f);
        return withAlpha(col, d * 0.97f);
    });
    glow(c, 70, 190, 110, hex(0xb8a8ff, 0.35f));
    glow(c, 200, 120, 70, hex(0xa8a0f0, 0.22f));
    Rng rng(1302);
    // A stroke of lightning down to the sea.
    Path bolt{{84, 230}};
    for (int i = 0; i < 11; ++i)
        bolt.push_back({bolt.back().first + rng.range(-9, 11), bolt.back().second + 11});
    for (size_t i = 1; i < bolt.size(); ++i) {
        c.fillShape(segment(bolt[i - 1].first, bolt[i - 1].second, bolt[i].first, bolt[i].second, 6),
                    hex(0xc8c0ff, 0.25f));
        c.fillShape(segment(bolt[i - 1].first, bolt[i - 1].second, bolt[i].first, bolt[i].second,
                            1.6f),
                    hex(0xf8f4ff));
    }

    // The western sea, the moon's path broken on it.
    Shape sea = rectShape(0, 352, COVER_W, 248);
    c.fillShape(sea, linearGradient(0, 352, 0, 600,
                                    {{0, hex(0x2a3a50)}, {0.4f, hex(0x141e2c)}, {1, hex(0x080c14)}}));
    c.fillShape(sea, [=](float x, float y) {
        float path = clamp01(1 - std::fabs(x - 168) / (20 + (y - 352) * 0.25f));
        float w = streaks(x, y, 30, 1.5f, 1303);
        float shimmer = clamp01((w - 0.5f) * 4);
        return withAlpha(hex(0xd8e4f0), path * shimmer * 0.8f + shimmer * 0.06f);
    });
    c.fillShape(rectShape(0, 351, COVER_W, 2), hex(0x8aa0b8, 0.5f));

    // The cliff on the right, the town falling down it in steps to the
    // harbour, the Tower of Masters above.
    Shape cliff = wobbly(polygon({{220, 620}, {236, 520}, {262, 470}, {280, 400}, {300, 330},
                                  {330, 300}, {430, 292}, {430, 620}}),
                         5, 30, 1304);
    paintMass(c, cliff, hex(0x0a0e16), hex(0x1e2636), 24, 1305, 75);
    rimLight(c, cliff, -1, -0.3f, 3, hex(0x9ab0c8, 0.5f));
    // The town in terraces down the slope, row behind row, each row's houses
    // shouldering one another; dark against the cliff, caught by the moon on
    // their western gables, a few windows still lit.
    for (int row = 0; row < 7; ++row) {
        float t = row / 6.0f;
        float y = 318 + t * 186;
        float x = 296 - t * 50 + rng.range(-4, 4);
        const float xEnd = 430 - t * 30;
        while (x < xEnd) {
            float w = rng.range(9, 20), h = rng.range(7, 15);
            float pitch = rng.range(0.3f, 0.6f);
            float ridgeX = x + w * rng.range(0.35f, 0.65f);
            Shape house = unite(rectShape(x, y - h, w, h + 10),
                                polygon({{x - 1.5f, y - h}, {ridgeX, y - h - w * pitch},
                                         {x + w + 1.5f, y - h}}));
            float gap = rng.uniform() < 0.3f ? rng.range(8, 22) : rng.range(-2, 3);
            if (cliff.sdf(x + w / 2, y) < -3 && x + w < xEnd) {
                c.fillShape(house, mix(hex(0x0e131e), hex(0x252d3e), rng.uniform()));
                rimLight(c, house, -1, -0.5f, 1.1f, hex(0xa8bccc, 0.35f));
                if (rng.uniform() < 0.3f) {
                    float wx = x + w * rng.range(0.2f, 0.6f), wy = y - h * rng.range(0.4f, 0.7f);
                    glow(c, wx + 1, wy + 1.5f, 5, hex(0xffc870, 0.45f));
                    c.fillShape(rectShape(wx, wy, 2.2f, 3), hex(0xffd890));
                }
            }
            x += w + gap;
        }
    }
    // The Tower of Masters: a round tower tapering to its lantern storey under
    // a spire, risen from the hall on the summit.
    Shape tower = unite(polygon({{347, 300}, {352, 200}, {378, 200}, {383, 300}}),
                        polygon({{344, 202}, {365, 156}, {386, 202}}));
    tower = unite(tower, rectShape(344, 196, 42, 6));
    Shape hall = rectShape(324, 266, 82, 36);
    for (int i = 0; i < 7; ++i) hall = unite(hall, rectShape(325 + i * 12.0f, 260, 6, 7));
    tower = unite(tower, hall);
    c.fillShape(tower, hex(0x141a28));
    rimLight(c, tower, -1, -0.4f, 2, hex(0xc0d0e0, 0.55f));
    c.fillShape(roundRect(360, 208, 10, 14, 5), hex(0xffd890)); // the bell-chamber, lit
    glow(c, 365, 215, 22, hex(0xffc870, 0.45f));
    // The harbour wall and the beacon at its end.
    Shape wall = polygon({{236, 520}, {150, 500}, {100, 492}, {100, 484}, {152, 490}, {240, 510}});
    c.fillShape(wall, hex(0x1a2030));
    rimLight(c, wall, 0, -1, 1.5f, hex(0xa0b4c8, 0.6f));
    Shape beacon = unite(rectShape(96, 456, 10, 32), polygon({{94, 458}, {101, 446}, {108, 458}}));
    c.fillShape(beacon, hex(0x1a2030));
    glow(c, 101, 452, 26, hex(0xffd080, 0.6f));
    c.fillShape(circle(101, 452, 3), hex(0xfff0c0));

    // The parapet in front, and the Grand Master at it.
    Shape parapet = rectShape(-10, 540, COVER_W + 20, 70);
    paintMass(c, parapet, hex(0x10141c), hex(0x2a3240), 10, 1306, 0);
    c.fillShape(rectShape(-10, 532, COVER_W + 20, 10), hex(0x2a3242));
    rimLight(c, rectShape(-10, 532, COVER_W + 20, 10), 0, -1, 2, hex(0xc0d0e0, 0.6f));
    for (int i = 0; i < 9; ++i)
        c.fillShape(rectShape(14 + i * 46.0f, 548, 2, 60), hex(0x080a10, 0.6f));
    Shape master = cloakedFigure(176, 540, 124, -1, 0.05f, true);
    c.fillShape(master, hex(0x0c1018));
    rimLight(c, master, -1, -0.6f, 2.2f, hex(0xc8d8e8, 0.7f));

    grain(c, 1307, 0.02f);
    lettering(ctx, c, 60);
    vignette(c, 0.5f, hex(0x000000), 0.6f);
    return c;
}

// The bound cover: deep red leather, gold frame, the beacon on the Needle in gold.
Canvas boundCover13(ArtContext& ctx) {
    Canvas c(COVER_W, COVER_H);
    paintLeather(c, 113, hex(0x5e1a16));
    Shape frame = outline(roundRect(24, 24, COVER_W - 48, COVER_H - 48, 8), 5);
    metalBar(c, frame, 0, COVER_H, GOLD);
    c.strokeShape(roundRect(36, 36, COVER_W - 72, COVER_H - 72, 6), 1.5f, GOLD);
    for (int dx : {1, -1})
        for (int dy : {1, -1})
            cornerOrnament(c, dx > 0 ? 44.0f : COVER_W - 44.0f, dy > 0 ? 44.0f : COVER_H - 44.0f,
                           36, dx, dy, GOLD);
    // The beacon on the Needle, tooled in gold: the tower on its stack of
    // rock, its light thrown out in two beams over the waves.
    const float cx = 210;
    for (int side : {-1, 1}) {
        Shape beam = polygon({{cx, 176}, {cx + side * 150.0f, 128}, {cx + side * 150.0f, 188}});
        c.fillShape(beam, [=](float x, float) {
            return withAlpha(GOLD_LIGHT, 0.28f * (1 - std::fabs(x - cx) / 160));
        });
        c.strokeShape(beam, 0.8f, withAlpha(GOLD_LIGHT, 0.6f));
    }
    Shape tower = polygon({{cx - 16, 196}, {cx + 16, 196}, {cx + 22, 300}, {cx - 22, 300}});
    Shape gallery = roundRect(cx - 24, 190, 48, 7, 2);
    Shape lamp = outline(rectShape(cx - 11, 166, 22, 24), 3);
    lamp = unite(lamp, rectShape(cx - 1.5f, 166, 3, 24));
    Shape dome = intersect(ellipse(cx, 167, 15, 13), rectShape(cx - 16, 150, 32, 17));
    Shape vane = unite(rectShape(cx - 1.5f, 140, 3, 14), circle(cx, 142, 3));
    Shape rock = polygon({{cx - 24, 298}, {cx + 24, 298}, {cx + 34, 322}, {cx + 40, 352},
                          {cx - 44, 352}, {cx - 36, 330}});
    Shape beacon = unite(unite(unite(tower, gallery), unite(lamp, dome)), unite(vane, rock));
    // Courses of stone cut into the tower, and its door.
    for (int i = 1; i < 6; ++i)
        beacon = subtract(beacon, rectShape(cx - 30, 196 + i * 17.0f, 60, 1.6f));
    beacon = subtract(beacon, unite(rectShape(cx - 5, 282, 10, 18), circle(cx, 282, 5)));
    dropShadow(c, beacon, 4, 3, 4, 0.6f);
    metalBar(c, beacon, 140, 352, GOLD);
    c.fillShape(circle(cx, 178, 6), GOLD_LIGHT);
    // The sea: rows of curling waves tooled across the foot.
    for (int row = 0; row < 3; ++row) {
        float y = 350 + row * 14.0f;
        Shape waves;
        for (int i = 0; i < 8; ++i) {
            float x = 86 + i * 36.0f + (row % 2) * 18.0f;
            Shape crest = subtract(circle(x, y, 12), circle(x + 4, y + 3, 10));
            crest = intersect(crest, rectShape(x - 14, y - 14, 28, 14));
            waves = i == 0 ? crest : unite(waves, crest);
        }
        waves = intersect(waves, rectShape(70, 0, 280, 600));
        metalBar(c, waves, y - 12, y, GOLD);
    }
    lettering(ctx, c, 390, true);
    return c;
}

} // namespace

ART_MODULE(bookThirteenIllustrations) {
    {
        HandDrawn pen;
        ctx.save(pressed(stormOverVaelhaven()), bookArtPath(13, "ill1.png"));
        ctx.save(pressed(stormWight()), bookArtPath(13, "ill2.png"));
        ctx.save(pressed(cutterInTheStorm()), bookArtPath(13, "ill3.png"));
        ctx.save(pressed(stormHarrier()), bookArtPath(13, "ill4.png"));
        ctx.save(pressed(beaconRoom()), bookArtPath(13, "ill5.png"));
        ctx.save(pressed(beaconAtPeace()), bookArtPath(13, "ill6.png"));
    }
    ctx.save(titleBanner13(ctx), bookArtPath(13, "title.png"));
    ctx.save(paintedCover(ctx), "books/book13/covers/GS13a.png");
    ctx.save(boundCover13(ctx), "books/book13/covers/GS13b.png");
}

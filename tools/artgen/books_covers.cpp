// The demo books' covers (two each, shown by the cover view and the book
// selection), the title banner on each book's title page, and each book's map.
#include "books_cover.h"
#include "books_engrave.h"
#include "books_ink.h"
#include "kit.h"
#include "noise.h"
#include "palette.h"
#include "registry.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace ink;

namespace {

using cover::cloakedFigure;
using cover::COVER_H;
using cover::COVER_W;
using cover::glow;
using cover::haze;
using cover::paintMass;
using cover::ridge;
using cover::rimLight;

struct BookNames {
    int number;
    const char* title1; // the title, split over two lines
    const char* title2;
};

const BookNames BOOK1{1, "Fleeing the", "Ashen Keep"};
const BookNames BOOK2{2, "The Drowned Bell", "of Harrowmere"};

// Lays a black-on-white drawing onto a painted canvas as ink of one colour.
void inkOnto(Canvas& dest, const Canvas& drawing, Color inkColour) {
    for (int y = 0; y < dest.height() && y < drawing.height(); ++y)
        for (int x = 0; x < dest.width() && x < drawing.width(); ++x) {
            const Color& p = drawing.at(x, y);
            float dark = 1.0f - (p.r + p.g + p.b) / 3.0f;
            if (dark > 0.01f) dest.blend(x, y, inkColour, dark);
        }
}

void coverLettering(ArtContext& ctx, Canvas& c, const BookNames& b, float titleY,
                    bool bound = false) {
    cover::lettering(ctx, c, "VAEL SERIES  -  BOOK " + std::to_string(b.number), b.title1, b.title2,
                     titleY, bound);
}

// A dead tree: a trunk from `foot` growing at `angleDeg` (-90 is up), `len`
// long and `width` thick, forking `depth` times.
Shape deadTree(Pt foot, float angleDeg, float len, float width, int depth, uint32_t seed) {
    Rng rng(seed);
    float a = angleDeg * 3.14159265f / 180.0f;
    Pt tip{foot.first + std::cos(a) * len, foot.second + std::sin(a) * len};
    Pt bend{(foot.first + tip.first) / 2 + rng.range(-len, len) * 0.08f,
            (foot.second + tip.second) / 2};
    Shape s = unite(taper(foot, bend, width, width * 0.8f), taper(bend, tip, width * 0.8f, width * 0.55f));
    if (depth > 0) {
        int forks = depth > 2 ? 3 : 2;
        for (int i = 0; i < forks; ++i) {
            float t = 0.45f + 0.5f * i / forks;
            Pt from{foot.first + (tip.first - foot.first) * t, foot.second + (tip.second - foot.second) * t};
            float turn = (i % 2 ? 1 : -1) * rng.range(25, 50);
            s = unite(s, deadTree(from, angleDeg + turn, len * rng.range(0.4f, 0.6f), width * 0.55f,
                                  depth - 1, rng.next()));
        }
    }
    return s;
}

// Book 1, first cover: the Ashen Keep burning on its mountain at night, its
// smoke lit from below; torches of the Kindled wind down the mountain path,
// and on a crag in the foreground the Initiate looks back as he flees.
Canvas keepAtNight(ArtContext& ctx) {
    Canvas c(COVER_W, COVER_H);
    c.fill(linearGradient(0, 0, 0, COVER_H,
                          {{0, hex(0x06080f)},
                           {0.28f, hex(0x12122a)},
                           {0.45f, hex(0x3a1a2a)},
                           {0.6f, hex(0x8a3a1c)},
                           {0.72f, hex(0x3a1614)},
                           {1, hex(0x0c0608)}}));
    // Stars, fewer toward the glow.
    Rng sky(101);
    for (int i = 0; i < 140; ++i) {
        float x = sky.range(0, COVER_W), y = sky.range(0, 300), b = sky.range(0.2f, 1.0f);
        float fade = clamp01(1 - y / 300) * b;
        c.fillShape(circle(x, y, b > 0.9f ? 1.3f : 0.8f), hex(0xfff4dc, fade));
    }
    const float kx = 240, ky = 314; // the keep's foot
    glow(c, kx, ky - 40, 270, hex(0xff6a20, 0.55f));

    // The smoke, leaning away on the wind, lit orange low down where the fire
    // is and dark above.
    c.fill([=](float x, float y) {
        float up = ky - 80 - y;
        if (up < -20) return TRANSPARENT;
        float axis = kx + 10 + up * 0.5f + std::sin(up / 60) * 14;
        float width = 34 + std::max(0.0f, up) * 0.6f;
        float across = std::fabs(x - axis) / width;
        float body = clamp01(1.3f - across) * clamp01((up + 20) / 40);
        float n = fbm(x - up * 0.3f, y, 60, 5, 102);
        float d = clamp01((n - 0.22f) * 2.6f) * body;
        Color lit = mix(hex(0xf08a3a), hex(0x5a4450), clamp01(up / 170));
        lit = mix(lit, hex(0x1a141c), clamp01((n - 0.66f) * 2.5f));
        return withAlpha(lit, d * 0.95f);
    });

    // Far ranges, paler with distance.
    paintMass(c, ridge(420, 24, 90, 103), hex(0x2a1a2c), hex(0x3e2436), 60, 104);
    haze(c, 410, 460, hex(0x6a3a3a), 0.35f, 105);
    paintMass(c, ridge(452, 16, 70, 106), hex(0x1c1220), hex(0x2c1a26), 50, 107);

    // Mount Cindral, the fire lighting its upper slopes; spurs catch the
    // light and gullies fall away dark between them.
    Shape mount = wobbly(polygon({{-10, 540},
                                  {50, 500},
                                  {120, 420},
                                  {180, 346},
                                  {206, 322},
                                  {280, 318},
                                  {308, 344},
                                  {370, 420},
                                  {430, 470},
                                  {430, 620},
                                  {-10, 620}}),
                         5, 40, 108);
    paintMass(c, mount, hex(0x0c0708), hex(0x22100e), 26, 109, 70);
    c.fillShape(mount, [=](float x, float y) {
        float d = std::sqrt((x - kx) * (x - kx) + (y - ky) * (y - ky));
        float streak = streaks(x, y, 30, 3, 110);
        return withAlpha(hex(0xc8501c), clamp01(1 - d / 190) * 0.5f * (0.4f + streak));
    });
    // The flank away from the fire falls into shadow.
    c.fillShape(mount, [=](float x, float y) {
        float side = clamp01((x - kx - 20 - (y - ky) * 0.15f) / 80);
        return withAlpha(hex(0x06040a), 0.55f * side);
    });
    // Spurs and gullies running down from the summit: each spur lit on the
    // side toward the fire, the gully beside it dark.
    c.fillShape(mount, [=](float x, float y) {
        float dx = x - kx, dy = std::max(1.0f, y - ky + 30);
        // Spurs wander, branch and die out at their own lengths rather than
        // fanning evenly from the summit.
        float r = std::hypot(dx, dy);
        float u = std::atan2(dx, dy) * 6 + (fbm(x, y, 90, 3, 116) - 0.5f) * 5.0f +
                  (fbm(x, y, 24, 2, 117) - 0.5f) * 1.4f;
        float k = std::floor(u), f = u - k;
        float strength = clamp01(0.2f + 1.1f * valueNoise(k * 1.7f, r / 70.0f, 118));
        float near = clamp01(1 - r / 320);
        float ridgeLight = std::pow(f, 3.0f) * near * strength;
        float gully = clamp01((0.25f - f) * 4) * 0.5f * (0.4f + 0.6f * strength);
        if (ridgeLight > gully) return withAlpha(hex(0xd0602a), ridgeLight * 0.55f);
        return withAlpha(hex(0x040203), gully);
    });
    Rng rng(115);
    // The ridges near the fire catch its light.
    rimLight(c, intersect(mount, circle(kx, ky, 190)), 0, -1, 4, hex(0xff8a3a, 0.6f));

    // The path down from the gate, and the torches of the Kindled on it.
    Path path = {{228, 320}, {196, 352}, {246, 380}, {170, 418}, {226, 450}, {130, 500}};
    for (size_t i = 1; i < path.size(); ++i)
        c.fillShape(segment(path[i - 1].first, path[i - 1].second, path[i].first,
                            path[i].second, 2.0f),
                    hex(0x6a321c, 0.7f));
    for (int i = 0; i < 10; ++i) {
        float t = 0.06f + i * 0.09f;
        size_t seg = std::min(path.size() - 2, static_cast<size_t>(t * (path.size() - 1)));
        float u = t * (path.size() - 1) - seg;
        float x = path[seg].first + (path[seg + 1].first - path[seg].first) * u;
        float y = path[seg].second + (path[seg + 1].second - path[seg].second) * u;
        glow(c, x, y - 4, 10, hex(0xffa040, 0.6f));
        c.fillShape(circle(x, y - 5, 1.4f), hex(0xffe8a0));
        c.fillShape(roundRect(x - 1.5f, y - 3, 3, 7, 1.2f), hex(0x100606));
    }

    // Flames out of the tower's top and over the wall: ragged tongues, each
    // with a hot core.
    for (int i = 0; i < 30; ++i) {
        float fx = 172 + i * 4.6f + rng.range(-3, 3);
        bool tower = fx > 216 && fx < 264;
        float base = tower ? 212.0f : 290.0f;
        if (!tower && i % 3 == 0) base -= rng.range(0, 30); // from the side towers
        float h = rng.range(14, 44) * (tower ? 1.6f : 1.0f);
        float w = rng.range(4, 9);
        float lean = rng.range(2, 14);
        Shape tongue = wobbly(polygon({{fx - w, base + 6},
                                       {fx - w * 0.6f, base - h * 0.4f},
                                       {fx + lean * 0.5f, base - h * 0.75f},
                                       {fx + lean, base - h},
                                       {fx + w * 0.4f, base - h * 0.45f},
                                       {fx + w, base + 6}}),
                              1.5f, 6, rng.next());
        c.fillShape(tongue, linearGradient(0, base - h, 0, base + 6,
                                           {{0, hex(0xd03a0a, 0)},
                                            {0.3f, hex(0xff6a18, 0.8f)},
                                            {0.75f, hex(0xffa640, 0.95f)},
                                            {1, hex(0xffe69a, 1)}}));
    }
    // The keep: a great tower among lesser ones and a curtain wall, black
    // against its own fire, the windows lit.
    Shape keep = rectShape(174, 286, 132, 32);
    for (int i = 0; i < 11; ++i) keep = unite(keep, rectShape(176 + i * 12.0f, 280, 6, 7));
    keep = unite(keep, rectShape(222, 210, 36, 82));
    for (int i = 0; i < 4; ++i) keep = unite(keep, rectShape(222 + i * 10.0f, 202, 6, 9));
    keep = unite(keep, rectShape(178, 248, 24, 50));
    keep = unite(keep, polygon({{174, 250}, {190, 222}, {206, 250}}));
    keep = unite(keep, rectShape(280, 258, 22, 40));
    for (int i = 0; i < 3; ++i) keep = unite(keep, rectShape(280 + i * 8.0f, 252, 5, 7));
    keep = unite(keep, polygon({{232, 296}, {248, 296}, {248, 318}, {232, 318}}));
    c.fillShape(keep, hex(0x0a0505));
    rimLight(c, keep, -1, -0.2f, 2, hex(0xff9a40, 0.6f));
    rimLight(c, keep, 1, 0, 1.5f, hex(0xff7a30, 0.35f));
    c.fillShape(roundRect(234, 300, 12, 18, 5), hex(0xff9a38)); // the gate, open on fire
    for (Pt w : {Pt{232, 224}, Pt{246, 224}, Pt{239, 244}, Pt{232, 266}, Pt{246, 266},
                 Pt{188, 264}, Pt{289, 272}, Pt{206, 298}, Pt{270, 300}}) {
        glow(c, w.first + 1.5f, w.second + 3, 9, hex(0xffb040, 0.5f));
        c.fillShape(roundRect(w.first, w.second, 3.5f, 7, 1.7f), hex(0xffd070));
    }
    glow(c, 240, 200, 60, hex(0xffb050, 0.45f));
    // Sparks carried up into the smoke.
    for (int i = 0; i < 70; ++i) {
        float up = rng.range(10, 220);
        float x = kx + 14 + up * 0.5f + rng.range(-34, 34), y = 200 - up;
        c.fillShape(circle(x, y, rng.range(0.5f, 1.3f)), hex(0xffd080, rng.range(0.4f, 0.9f)));
    }

    haze(c, 470, 520, hex(0x4a3040), 0.45f, 111);

    // The foreground crag, with a dead tree at its edge.
    Shape crag = wobbly(polygon({{-10, 520},
                                 {50, 516},
                                 {110, 530},
                                 {170, 546},
                                 {250, 566},
                                 {330, 574},
                                 {430, 570},
                                 {430, 620},
                                 {-10, 620}}),
                        4, 30, 112);
    paintMass(c, crag, hex(0x050406), hex(0x140c10), 22, 113, 20);
    rimLight(c, crag, 0.6f, -1, 3, hex(0xd06a30, 0.6f));
    Shape tree = deadTree({392, 600}, -96, 150, 10, 4, 116);
    c.fillShape(tree, hex(0x050304));
    rimLight(c, tree, -1, -0.3f, 1.5f, hex(0xc05a28, 0.55f));

    // The Initiate, looking back at the keep, his cloak blown out behind.
    Shape hero = cloakedFigure(86, 536, 112, 1, 0.5f, true);
    c.fillShape(hero, hex(0x0a080a));
    rimLight(c, hero, 1, -0.5f, 2.5f, hex(0xff9a48, 0.8f));

    grain(c, 114, 0.025f);
    coverLettering(ctx, c, BOOK1, 60);
    vignette(c, 0.55f, hex(0x000000), 0.55f);
    return c;
}

// A leather binding with a gold frame, the emblem drawn by `emblem`.
template <typename Emblem>
Canvas boundCover(ArtContext& ctx, const BookNames& b, Color leather, uint32_t seed,
                  Emblem emblem) {
    Canvas c(COVER_W, COVER_H);
    paintLeather(c, seed, leather);
    Shape frame = outline(roundRect(24, 24, COVER_W - 48, COVER_H - 48, 8), 5);
    metalBar(c, frame, 0, COVER_H, GOLD);
    c.strokeShape(roundRect(36, 36, COVER_W - 72, COVER_H - 72, 6), 1.5f, GOLD);
    for (int dx : {1, -1})
        for (int dy : {1, -1})
            cornerOrnament(c, dx > 0 ? 44.0f : COVER_W - 44.0f, dy > 0 ? 44.0f : COVER_H - 44.0f,
                           36, dx, dy, GOLD);
    emblem(c);
    coverLettering(ctx, c, b, 390, true);
    return c;
}

void keyEmblem(Canvas& c) {
    Shape ring = outline(circle(210, 200, 42), 14);
    Shape shaft = rectShape(203, 240, 14, 120);
    Shape bits = unite(rectShape(217, 320, 34, 12), rectShape(217, 342, 24, 12));
    Shape key = unite(unite(ring, shaft), bits);
    dropShadow(c, key, 4, 3, 4, 0.6f);
    metalBar(c, key, 150, 360, GOLD);
    diamondOrnament(c, 210, 200, 18, GOLD_LIGHT);
}

void bellEmblem(Canvas& c) {
    Shape body = polygon({{180, 150},
                          {240, 150},
                          {250, 210},
                          {262, 260},
                          {300, 300},
                          {120, 300},
                          {158, 260},
                          {170, 210}});
    Shape b = unite(unite(body, outline(circle(210, 140, 14), 6)), circle(210, 312, 12));
    dropShadow(c, b, 4, 3, 4, 0.6f);
    metalBar(c, b, 120, 320, GOLD);
    for (int i = 0; i < 3; ++i)
        c.strokeShape(outline(circle(210, 230, 110 + i * 18.0f), 0.5f), 1.2f,
                      withAlpha(GOLD_LIGHT, 0.5f - i * 0.12f));
}

// A great bronze bell lying on its side, half sunk in mud that is level at
// mudY: its crown at (x, y), its mouth turned toward `tilt` degrees, `h`
// long; lit from the right by the low sun, green with verdigris.
void sunkenBell(Canvas& c, float x, float y, float h, float tiltDeg, float mudY, uint32_t seed) {
    float a = tiltDeg * 3.14159265f / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    // The profile in the bell's own frame: u along the axis from the crown,
    // v across it.
    auto toCover = [&](float u, float v) { return Pt{x + u * ca - v * sa, y + u * sa + v * ca}; };
    Path side{{0, 0.16f}, {0.08f, 0.26f}, {0.45f, 0.3f}, {0.8f, 0.36f}, {0.95f, 0.48f}, {1, 0.52f}};
    Path outlinePts;
    for (const Pt& p : side) outlinePts.push_back(toCover(p.first * h, p.second * h));
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        outlinePts.push_back(toCover(it->first * h, -it->second * h));
    Shape body = poly(outlinePts);
    Pt crown = toCover(-0.04f * h, 0);
    body = unite(body, circle(crown.first, crown.second, 0.1f * h));
    Shape mouth = ellipse(0, 0, 0.1f * h, 0.52f * h);
    Pt m = toCover(h, 0);
    Shape mouthAt;
    mouthAt.sdf = [=](float px, float py) {
        float lx = (px - m.first) * ca + (py - m.second) * sa;
        float ly = -(px - m.first) * sa + (py - m.second) * ca;
        return mouth.sdf(lx, ly);
    };
    mouthAt.x0 = m.first - 0.6f * h, mouthAt.x1 = m.first + 0.6f * h;
    mouthAt.y0 = m.second - 0.6f * h, mouthAt.y1 = m.second + 0.6f * h;
    Shape above = rectShape(x - 2 * h, y - 2 * h, 4 * h, mudY - (y - 2 * h));
    Shape bell = intersect(unite(body, mouthAt), above);
    c.fillShape(bell, [=](float px, float py) {
        // Light from the right: the side toward it gleams gold, the rest is
        // dark bronze going green.
        float across = ((px - x) * -sa + (py - y) * ca) / (0.5f * h);
        float lit = clamp01(0.5f - 0.5f * across + (px - x) / (3 * h));
        Color bronze = mix(hex(0x2e2618), hex(0xd8a452), lit * lit);
        float v = fbm(px, py, 14, 3, seed);
        bronze = mix(bronze, hex(0x4e7a66), clamp01((v - 0.55f) * 3) * 0.7f);
        return bronze;
    });
    // The dark inside of the mouth, and its lit lip.
    c.fillShape(intersect(inflate(mouthAt, -0.05f * h), above), hex(0x0e0c0a));
    c.strokeShape(intersect(outline(mouthAt, 0.5f), above), 1.8f, hex(0xf0c070, 0.8f));
    // Bands cast round the shoulder and the waist.
    for (float u : {0.12f, 0.2f, 0.78f}) {
        Pt p0 = toCover(u * h, -0.45f * h), p1 = toCover(u * h, 0.45f * h);
        c.fillShape(intersect(segment(p0.first, p0.second, p1.first, p1.second, 1.6f), body),
                    hex(0x1a140c, 0.6f));
    }
    cover::rimLight(c, bell, 1, -0.4f, 2.5f, hex(0xffe0a0, 0.75f));
    // Weed hanging from it, and the wet mud heaped against it.
    Rng rng(seed + 1);
    for (int i = 0; i < 7; ++i) {
        float wx = x + rng.range(-0.2f, 0.8f) * h, wy = mudY - rng.range(0, 0.5f) * h;
        if (bell.sdf(wx, wy) > 0) continue;
        c.fillShape(segment(wx, wy, wx + rng.range(-3, 3), wy + rng.range(6, 16), 1.4f),
                    hex(0x2a3a22, 0.9f));
    }
    c.fillShape(ellipse(x + 0.4f * h * ca, mudY + 2, 0.9f * h, 0.08f * h), hex(0x2a2420, 0.8f));
}

// Book 2, first cover: the Mere run out to a sheet of water in a plain of
// mud at dusk, the stump of the bell tower on Stave Rock, the grey town on
// the shore with its boats lying on the mud under the quays, the white mist;
// in front, the great bell lies sunk in the mud, and Wenna and the Initiate
// stand before it.
Canvas mereAtDusk(ArtContext& ctx) {
    Canvas c(COVER_W, COVER_H);
    c.fill(linearGradient(0, 0, 0, 330,
                          {{0, hex(0x1e2840)},
                           {0.35f, hex(0x4a5068)},
                           {0.7f, hex(0xb88478)},
                           {1, hex(0xf2cc96)}}));
    // The sun going down behind long bands of cloud lit from beneath.
    glow(c, 320, 300, 190, hex(0xffd8a0, 0.5f));
    c.fillShape(circle(320, 300, 15), hex(0xfff2d0, 0.95f));
    c.fill([](float x, float y) {
        if (y > 310) return TRANSPARENT;
        float n = fbm(x * 0.3f, y * 2.0f, 45, 5, 201);
        float band = clamp01(1 - std::fabs(y - 250) / 60) + 0.8f * clamp01(1 - std::fabs(y - 200) / 30);
        float d = clamp01((n - 0.42f) * 3) * band;
        Color col = mix(hex(0x5a4a60), hex(0xf4b88a), clamp01((y - 180) / 110));
        return withAlpha(col, d * 0.85f);
    });

    // The far hills beyond the Mere.
    paintMass(c, ridge(322, 10, 80, 202), hex(0x5a5a6e), hex(0x7a7482), 60, 203);
    // The mud plain where the Mere was, coming right up to the foreground.
    Shape plain = rectShape(0, 328, COVER_W, 272);
    c.fillShape(plain, linearGradient(0, 328, 0, 600,
                                      {{0, hex(0x9a8a80)}, {0.3f, hex(0x6a5e56)}, {1, hex(0x231e1c)}}));
    c.fill([](float x, float y) {
        if (y < 330) return TRANSPARENT;
        // Wet streaks and puddles on the mud catch the sky.
        float s = streaks(x, y * (1 + (y - 330) / 200), 90, 2, 205);
        float near = clamp01((y - 330) / 270);
        Color col = mix(hex(0xf0c8a0), hex(0x8a7a90), near);
        return withAlpha(col, clamp01((s - 0.58f) * 3.5f) * (0.55f - 0.25f * near));
    });
    // What is left of the water, the sun's path in it.
    Shape mere = wobbly(polygon({{150, 352}, {230, 342}, {340, 344}, {420, 350}, {420, 372},
                                 {330, 380}, {210, 378}}),
                        3, 30, 206);
    c.fillShape(mere, linearGradient(0, 340, 0, 380,
                                     {{0, hex(0xe8c4a0)}, {1, hex(0x8a7c80)}}));
    c.fillShape(mere, [](float x, float y) {
        float path = clamp01(1 - std::fabs(x - 320) / 20);
        float r = streaks(x, y, 40, 1.5f, 207);
        return withAlpha(hex(0xfff4d8), path * clamp01((r - 0.35f) * 3) * 0.9f);
    });
    // Stave Rock and the white stump of the bell tower.
    Shape rock = wobbly(polygon({{196, 352}, {212, 340}, {236, 337}, {254, 344}, {262, 354}}), 2,
                        20, 208);
    paintMass(c, rock, hex(0x2a2a30), hex(0x4a4448), 12, 209);
    Shape stump = polygon({{220, 342}, {221, 304}, {228, 298}, {232, 309}, {237, 301}, {240, 340}});
    paintMass(c, stump, hex(0xb8b0a8), hex(0xe8e0d4), 10, 210, 90);
    rimLight(c, stump, -1, 0, 2.5f, hex(0x8a8490, 0.8f));
    c.fillShape(polygon({{221, 356}, {240, 356}, {238, 378}, {224, 378}}), hex(0xd8d0c4, 0.25f));

    // The grey town along the shore on the left, bigger as it comes near,
    // its quay wall standing high over the mud, boats lying tilted below.
    Rng rng(211);
    // A house `w` wide and `h` to the eaves on `base`: a gable towards us or
    // a long roof turned side-on, lit windows here and there.
    auto house = [&](float x, float base, float w, float h, float s, float t, bool sideOn) {
        Shape roof = sideOn ? polygon({{x - 2 * s, base - h},
                                       {x + 3 * s, base - h - w * 0.35f},
                                       {x + w - 3 * s, base - h - w * 0.35f},
                                       {x + w + 2 * s, base - h}})
                            : polygon({{x - 2 * s, base - h}, {x + w / 2, base - h - w * 0.55f},
                                       {x + w + 2 * s, base - h}});
        Shape body = unite(rectShape(x, base - h, w, h + 12 * s), roof);
        Color wall = mix(hex(0x4a4650), hex(0x7a7478), rng.uniform());
        c.fillShape(body, mix(wall, hex(0x9a9098), t * 0.5f));
        c.fillShape(roof, mix(hex(0x2e2a34), hex(0x6a6470), t * 0.6f));
        rimLight(c, body, 1, -0.3f, 1.5f, hex(0xf0c090, 0.45f));
        int lit = rng.below(3);
        for (int k = 0; k < lit; ++k)
            c.fillShape(rectShape(x + w * rng.range(0.15f, 0.75f), base - h * rng.range(0.3f, 0.8f),
                                  2 * s, 3 * s),
                        hex(0xffd07a, 0.9f));
        if (rng.uniform() < 0.25f) {
            // A chimney and its smoke, a soft wisp drifting off to the right.
            float sx = x + w * 0.7f, sy = base - h - w * (sideOn ? 0.3f : 0.4f);
            c.fillShape(rectShape(sx, sy - 6 * s, 3 * s, 8 * s), hex(0x2e2a34));
            uint32_t seed = rng.next();
            c.fillShape(rectShape(sx - 10, sy - 70 * s - 10, 90 * s + 20, 70 * s + 10),
                        [=](float px, float py) {
                            float up = (sy - 6 * s - py) / (70 * s);
                            if (up < 0 || up > 1) return TRANSPARENT;
                            float axis = sx + 1.5f * s + up * up * 60 * s;
                            float across = std::fabs(px - axis) / (2 * s + up * 10 * s);
                            float n = fbm(px, py, 14, 3, seed);
                            float d = clamp01(1 - across) * clamp01((n - 0.3f) * 2.5f) * (1 - up);
                            return withAlpha(hex(0xb0a8b0), d * 0.35f);
                        });
        }
    };
    // The back rank higher up the slope, paler, with the church's tower.
    for (int i = 0; i < 24; ++i) {
        float t = i / 23.0f;
        if (rng.uniform() < 0.2f) continue;
        float s = (1.4f - t * 1.0f) * 0.75f;
        float x = -4 + t * 200 + rng.range(-4, 4);
        float base = 420 - t * 68 - 14 * s;
        house(x, base, rng.range(12, 22) * s, rng.range(12, 26) * s, s, std::min(1.0f, t + 0.3f),
              rng.uniform() < 0.4f);
    }
    {
        float t = 0.55f, s = 1.4f - t * 1.0f, x = -10 + t * 200, base = 420 - t * 68 - 10;
        Shape tower = unite(rectShape(x, base - 54 * s, 12 * s, 54 * s),
                            polygon({{x - 1, base - 54 * s}, {x + 6 * s, base - 78 * s},
                                     {x + 12 * s + 1, base - 54 * s}}));
        c.fillShape(tower, hex(0x5a5460));
        rimLight(c, tower, 1, -0.3f, 1.5f, hex(0xf0c090, 0.45f));
    }
    // The front rank along the quay, bigger as it comes near, with gaps for
    // lanes down to the water.
    for (int i = 0; i < 30; ++i) {
        float t = i / 29.0f; // 0 near (left), 1 far
        if (rng.uniform() < 0.12f) continue;
        float x = -10 + t * 200 + rng.range(-3, 3);
        float base = 420 - t * 68;
        float s = 1.4f - t * 1.0f;
        bool tall = rng.uniform() < 0.2f;
        house(x, base, rng.range(13, 22) * s, (tall ? rng.range(24, 32) : rng.range(10, 20)) * s, s,
              t, rng.uniform() < 0.35f);
    }
    Shape quay = polygon({{-10, 428}, {190, 356}, {192, 364}, {-10, 450}});
    paintMass(c, quay, hex(0x3a363c), hex(0x5e585e), 8, 217, 0);
    rimLight(c, quay, 0.3f, -1, 1.5f, hex(0xf0c8a0, 0.5f));
    for (int i = 0; i < 4; ++i) {
        float x = 20 + i * 44.0f, y = 466 - i * 22.0f, len = 30 - i * 5.0f;
        float tilt = (i % 2 ? 0.2f : -0.15f);
        Shape hull = polygon({{x - len / 2, y - 4 + tilt * len / 2},
                              {x + len / 2, y - 4 - tilt * len / 2},
                              {x + len / 3, y + 3 - tilt * len / 3},
                              {x - len / 3, y + 3 + tilt * len / 3}});
        c.fillShape(hull, hex(0x2a2220));
        rimLight(c, hull, 0.5f, -1, 1.2f, hex(0xe0b088, 0.6f));
        c.fillShape(segment(x, y - 4, x + tilt * 20, y - 4 - len * 0.8f, 1.2f), hex(0x2a2220));
    }
    // The white mist lying over the mud, that does not move with the wind.
    haze(c, 334, 400, hex(0xf4ece4), 0.6f, 212);
    haze(c, 380, 440, hex(0xece4e0), 0.45f, 213);

    // The bell in the mud, and the two of them before it.
    sunkenBell(c, 372, 410, 136, 142, 522, 218);
    haze(c, 520, 560, hex(0xd8d0d0), 0.25f, 219);
    Shape hero = cloakedFigure(100, 548, 116, 1, 0.25f, true);
    Shape wenna = cloakedFigure(148, 544, 98, 1, 0.15f, false);
    for (const Shape& s : {hero, wenna}) {
        c.fillShape(s, hex(0x12141a));
        rimLight(c, s, 1, -0.4f, 2.2f, hex(0xf0b888, 0.75f));
        c.fillShape(ellipse((s.x0 + s.x1) / 2 + 20, 548, 26, 3), hex(0x0c0a0a, 0.5f));
    }

    grain(c, 216, 0.02f);
    coverLettering(ctx, c, BOOK2, 60);
    vignette(c, 0.5f, hex(0x000000), 0.6f);
    return c;
}

// The title banner of each book's title page: ink lettering between rules.
Canvas titleBanner(ArtContext& ctx, const std::string& title) {
    Canvas c = sheet(600, 120);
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

void label(ArtContext& ctx, Canvas& c, const std::string& text, float x, float y, int size) {
    TextStyle s;
    s.fill = solid(BLACK);
    drawText(c, ctx.font(FONT_BOOK, size), text, x, y, 0, s);
}

Canvas onParchment(const Canvas& drawing, uint32_t seed) {
    Canvas map(drawing.width(), drawing.height());
    paintParchment(map, seed, PARCHMENT, 0.6f, false);
    vignette(map, 0.5f, PARCHMENT_EDGE, 0.55f);
    inkOnto(map, drawing, INK);
    // Drawn large for clean lines, shipped at the size the map window shows.
    return map.resized(drawing.width() * 3 / 4, drawing.height() * 3 / 4);
}

// Book 1's map: from the Ashen Keep down Mount Cindral to the Sennet and Saltmarrow.
Canvas mapOfCindral(ArtContext& ctx) {
    Canvas d = sheet(600, 800);
    hill(d, {{60, 330}, {160, 220}, {240, 110}, {300, 80}, {360, 120}, {450, 230}, {560, 320}},
         360, 0.7f, 91);
    keep(d, 262, 118, 28, 14, 52, false, 92);
    roundTower(d, 244, 120, 7, 26, true, 98);
    label(ctx, d, "The Ashen Keep", 150, 80, 20);
    label(ctx, d, "Mount Cindral", 420, 150, 18);
    forestEdge(d, 40, 560, 470, 50, 93);
    forestEdge(d, 80, 520, 530, 45, 94);
    label(ctx, d, "The Thornwold", 300, 540, 20);
    Path river = curve({0, 640}, {300, 560}, {600, 690}, 40);
    for (int i = -3; i <= 3; ++i) {
        Path bank = river;
        for (Pt& p : bank)
            p.second += i * 3.0f;
        stroke(d, bank, i == -3 || i == 3 ? 1.8f : 0.5f);
    }
    label(ctx, d, "River Sennet", 140, 660, 18);
    Path drovers = curve({300, 150}, {170, 330}, {250, 460}, 40);
    for (size_t i = 0; i + 1 < drovers.size(); i += 2)
        stroke(d, {drovers[i], drovers[i + 1]}, 1.5f);
    label(ctx, d, "drovers' path", 150, 380, 15);
    boat(d, 330, 612, 40, true);
    label(ctx, d, "Cinder Ford", 390, 580, 16);
    keep(d, 478, 770, 34, 18, 62, false, 95);
    roundTower(d, 462, 772, 12, 44, true, 96);
    roundTower(d, 536, 772, 11, 40, true, 99);
    label(ctx, d, "Saltmarrow", 490, 650, 18);
    border(d);
    return onParchment(d, 97);
}

// Book 2's map: the Harrow Mere, Stave Rock, the town and the sluices.
Canvas mapOfHarrowmere(ArtContext& ctx) {
    Canvas d = sheet(600, 800);
    Shape mere = wobbly(ellipse(300, 420, 230, 260), 14, 80, 101);
    d.strokeShape(mere, 2.0f, BLACK);
    Shape low = wobbly(ellipse(300, 440, 120, 90), 8, 40, 102);
    d.strokeShape(low, 1.2f, BLACK);
    // Ripples on what water is left, and none on the mud round it.
    ripples(d, 170, 340, 430, 540, -1, 103);
    blank(d, subtract(rectShape(166, 336, 268, 208), inflate(low, -1)));
    d.strokeShape(low, 1.2f, BLACK);
    label(ctx, d, "The Harrow Mere", 300, 600, 22);
    label(ctx, d, "(mud flats)", 300, 300, 14);
    solid(d, wobbly(ellipse(300, 430, 26, 12), 3, 10, 104));
    keep(d, 294, 428, 16, 8, 34, true, 105);
    label(ctx, d, "Stave Rock", 300, 528, 15);
    for (int i = 0; i < 9; ++i) {
        float a = 3.6f + i * 0.2f;
        float x = 300 + 250 * std::cos(a), y = 420 + 280 * std::sin(a);
        cottage(d, x - 9, y + 4, 16, 12, 10, i % 4 == 1, 110 + i);
    }
    label(ctx, d, "Harrowmere", 300, 64, 22);
    stroke(d, curve({300, 14}, {330, 40}, {300, 60}, 20), 1.5f);
    stroke(d, curve({300, 92}, {290, 120}, {300, 150}, 10), 1.5f);
    label(ctx, d, "road to Saltmarrow", 420, 40, 14);
    solid(d, rectShape(285, 672, 30, 12));
    label(ctx, d, "the sluice-gates", 300, 700, 16);
    Path outflow = curve({300, 684}, {320, 740}, {300, 800}, 20);
    stroke(d, outflow, 1.5f);
    border(d);
    return onParchment(d, 106);
}

} // namespace

Shape cover::ridge(float baseY, float amp, float scale, uint32_t seed) {
    Shape s;
    s.sdf = [=](float x, float y) {
        float top = baseY + (fbm(x, 0, scale, 4, seed) - 0.5f) * 2 * amp;
        return top - y;
    };
    s.x0 = 0, s.y0 = baseY - amp, s.x1 = COVER_W, s.y1 = COVER_H;
    return s;
}

void cover::paintMass(Canvas& c, const Shape& s, Color dark, Color light, float scale,
                      uint32_t seed, float angleDeg) {
    float a = angleDeg * 3.14159265f / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    c.fillShape(s, [=](float x, float y) {
        float u = x * ca + y * sa, v = -x * sa + y * ca;
        float n = 0.6f * fbm(x, y, scale, 4, seed) + 0.4f * streaks(u, v, scale * 1.5f, 2, seed + 1);
        return mix(dark, light, clamp01((n - 0.3f) * 1.6f));
    });
}

void cover::rimLight(Canvas& c, const Shape& s, float dx, float dy, float width, Color light) {
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    float ux = dx / len * width, uy = dy / len * width;
    auto f = s.sdf;
    c.fillShape(s, [=](float x, float y) {
        // Inside the shape, but outside it a little way toward the light.
        float out = f(x + ux, y + uy);
        return withAlpha(light, light.a * clamp01(out / width + 0.5f));
    });
}

void cover::glow(Canvas& c, float x, float y, float r, Color colour) {
    c.fillShape(circle(x, y, r), radialGradient(x, y, r,
                                                {{0, colour},
                                                 {0.35f, withAlpha(colour, colour.a * 0.45f)},
                                                 {1, withAlpha(colour, 0)}}));
}

void cover::haze(Canvas& c, float y0, float y1, Color colour, float strength, uint32_t seed) {
    c.fillShape(rectShape(0, y0, COVER_W, y1 - y0), [=](float x, float y) {
        float mid = (y0 + y1) / 2, half = (y1 - y0) / 2;
        float edge = clamp01(1 - std::fabs(y - mid) / half);
        float n = fbm(x * 0.4f, y * 2.0f, 50, 4, seed);
        return withAlpha(colour, clamp01((n - 0.35f) * 2.5f) * edge * strength);
    });
}

Shape cover::cloakedFigure(float x, float footY, float h, int facing, float billow, bool staff) {
    float f = static_cast<float>(facing);
    auto at = [&](float ux, float uy) { return Pt{x + f * ux * h, footY - uy * h}; };
    // Hood, peaked at the back; shoulders; the cloak falling to the calves and
    // blown out behind, its hem ragged.
    // The hood: rounded over the head, drawn forward over the face, its
    // tip falling back onto the shoulders.
    Shape hood = ellipse(at(0.015f, 0.905f).first, at(0, 0.905f).second, 0.068f * h, 0.08f * h);
    hood = smoothUnite(hood, poly({at(-0.01f, 0.975f), at(-0.085f, 0.9f), at(-0.1f, 0.8f),
                                   at(-0.02f, 0.84f)}),
                       0.03f * h);
    Path cloak{at(-0.08f, 0.84f), at(0.09f, 0.82f), at(0.13f, 0.62f), at(0.12f, 0.4f),
               at(0.15f, 0.16f)};
    int teeth = 7;
    for (int i = 1; i <= teeth; ++i) {
        float t = static_cast<float>(i) / teeth;
        float ux = 0.15f - t * (0.32f + billow * 0.55f);
        float uy = 0.16f + t * billow * 0.35f + (i % 2 ? 0.03f : -0.01f);
        cloak.push_back(at(ux, uy));
    }
    cloak.push_back(at(-0.12f - billow * 0.3f, 0.55f));
    cloak.push_back(at(-0.12f, 0.78f));
    Shape body = smoothUnite(hood, poly(cloak), 0.03f * h);
    // Legs in stride below the hem.
    body = unite(body, taper(at(0.06f, 0.2f), at(0.12f, 0.0f), 0.06f * h, 0.045f * h));
    body = unite(body, taper(at(-0.04f, 0.2f), at(-0.1f, 0.01f), 0.06f * h, 0.045f * h));
    if (staff) body = unite(body, segment(at(0.2f, 1.02f).first, at(0.2f, 1.02f).second,
                                          at(0.26f, 0.0f).first, at(0.26f, 0.0f).second,
                                          0.022f * h));
    // The forward arm, reaching to the staff or held at the side.
    body = unite(body, taper(at(0.08f, 0.78f), at(staff ? 0.2f : 0.12f, staff ? 0.6f : 0.5f),
                             0.07f * h, 0.045f * h));
    return body;
}

void cover::lettering(ArtContext& ctx, Canvas& c, const std::string& series,
                      const std::string& title1, const std::string& title2, float titleY,
                      bool bound) {
    // A binding's gold frame and corner pieces take the cover's edges: the
    // lettering keeps inside them.
    const float seriesY = bound ? 88.0f : 26.0f, flourishY = bound ? COVER_H - 72.0f : COVER_H - 40.0f;
    const int width = bound ? COVER_W - 130 : COVER_W - 60;
    TextStyle gold;
    gold.fill = linearGradient(0, 0, 0, 60, {{0, GOLD_LIGHT}, {0.5f, GOLD}, {1, GOLD_DARK}});
    gold.outline = hex(0x1a0f08);
    gold.outlineWidth = 2;
    gold.shadow = hex(0x000000, 0.7f);
    gold.shadowBlur = 3;
    gold.shadowDx = 2;
    gold.shadowDy = 3;
    drawText(c, ctx.font(FONT_BOOK, 18), series, COVER_W / 2.0f, seriesY, 0, gold);
    // Sized so that the wider line fits, whichever of the two it is.
    int size = std::min(fittingSize(ctx.fontPath(FONT_DISPLAY), title1, width, 54),
                        fittingSize(ctx.fontPath(FONT_DISPLAY), title2, width, 54));
    const Font& title = ctx.font(FONT_DISPLAY, size);
    drawText(c, title, title1, COVER_W / 2.0f, titleY, 0, gold);
    drawText(c, title, title2, COVER_W / 2.0f, titleY + title.lineHeight() * 0.95f, 0, gold);
    flourish(c, COVER_W / 2.0f, flourishY, 200, 2.5f, GOLD);
}

ART_MODULE(bookCovers) {
    ctx.save(keepAtNight(ctx), "books/book1/covers/GS01a.png");
    ctx.save(boundCover(ctx, BOOK1, hex(0x5a2418), 111, keyEmblem), "books/book1/covers/GS01b.png");
    ctx.save(mereAtDusk(ctx), "books/book2/covers/GS02a.png");
    ctx.save(boundCover(ctx, BOOK2, hex(0x1f3a30), 112, bellEmblem),
             "books/book2/covers/GS02b.png");
}

ART_MODULE(bookPages) {
    ctx.save(titleBanner(ctx, "Fleeing the Ashen Keep"), bookArtPath(1, "title.png"));
    ctx.save(titleBanner(ctx, "The Drowned Bell of Harrowmere"), bookArtPath(2, "title.png"));
    ctx.save(mapOfCindral(ctx), bookArtPath(1, "map.png"));
    ctx.save(mapOfHarrowmere(ctx), bookArtPath(2, "map.png"));
}

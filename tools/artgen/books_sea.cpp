// Coast and stone for the plates of books 6 and 13 (see books_sea.h).
#include "books_sea.h"

#include "books_engrave.h"
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;

// Where a point of the sea lies among the rows of waves.
struct WavePlace {
    int row = 0;       // counted from the horizon
    float t = 0;       // 0 at the row's crest .. 1 at the next crest
    float bandPx = 1;  // how tall the row is there, in pixels
    float breaking = 0; // 0 calm .. 1 a crest breaking into foam
    float warpedY = 0; // y bent along the waves: the engraver's lines follow it
    float near = 0;    // 0 at the horizon .. 1 at the foot
};

struct Waves {
    float x0, y0, x1, y1, rage;
    uint32_t seed;
    static constexpr float ROWS = 7.5f, POWER = 0.55f;

    float rowsAt(float y) const {
        float p = clamp01((y - y0) / (y1 - y0));
        return ROWS * std::pow(p, POWER);
    }
    WavePlace at(float x, float y) const {
        WavePlace w;
        float h = y1 - y0;
        w.near = clamp01((y - y0) / h);
        float p = std::max(0.004f, w.near);
        w.bandPx = h * std::pow(p, 1 - POWER) / (POWER * ROWS);
        // The crests swell and sink along their length, and no two rows agree.
        float lambda = 50 + 260 * p;
        float rows0 = rowsAt(y);
        float swell = 0.55f * std::sin(x * 2 * PI / lambda + rows0 * 1.3f + seed) +
                      (fbm(x, rows0 * 40, 30 + 100 * p, 3, seed) - 0.5f) * 1.4f;
        w.warpedY = y + swell * w.bandPx * 0.3f;
        float rows = rowsAt(w.warpedY);
        w.row = static_cast<int>(std::floor(rows));
        w.t = rows - w.row;
        float br = valueNoise(x / (26 + 110 * p), w.row * 3.7f, seed + 11);
        w.breaking = clamp01((br - (1 - rage * 0.8f)) * 3);
        return w;
    }
};

} // namespace

void stormSea(Canvas& c, float x0, float y0, float x1, float y1, float rage, uint32_t seed) {
    Waves waves{x0, y0, x1, y1, rage, seed};
    c.fillShape(rectShape(x0, y0, x1 - x0, y1 - y0), [=](float x, float y) {
        WavePlace w = waves.at(x, y);
        float t = w.t;
        // The crest's foam cap, ragged where it breaks.
        float lace = fbm(x * 0.7f, w.warpedY * 1.5f, 6 + 14 * w.near, 3, seed + 3);
        float cap = 0.07f + w.breaking * (0.14f + 0.34f * lace);
        float tone;
        if (t < cap)
            tone = 0.02f;
        else if (t < 0.68f) // the face, darkening down into the trough
            tone = 0.38f + 0.6f * std::pow((t - cap) / (0.68f - cap), 0.8f);
        else // the back of the next wave, lit by the sky as it rises
            tone = 0.88f - 0.8f * std::pow((t - 0.68f) / 0.32f, 0.7f);
        // Foam blown down the face in streaks.
        if (t > cap && t < 0.75f && w.breaking > 0.05f) {
            float f = fbm(x * 0.3f + w.row * 40.0f, t * 6, 8 + 24 * w.near, 2, seed + 5);
            float streak = std::fabs(f - 0.5f);
            float fade = 1 - (t - cap) / (0.75f - cap);
            if (streak < 0.05f * w.breaking * fade) tone *= 0.1f;
        }
        // The far sea pales under the haze of rain.
        tone *= 0.55f + 0.45f * std::sqrt(w.near);
        // Lines that open out as they come forward: counted along the bent y so
        // that they run with the waves (spacing 1.8 at the horizon, 4.2 at the foot).
        float s = 1.8f + 2.4f * w.near;
        float pw = std::max(0.0f, (w.warpedY - y0) / (y1 - y0));
        float u = (y1 - y0) / 2.4f * std::log(1.8f + 2.4f * pw);
        float cover = lineCover(u, 1, std::max(0.35f / s, tone));
        if (tone < 0.05f) cover = 0;
        if (tone > 0.55f) {
            float v = x * 0.42f + w.warpedY;
            cover = std::max(cover, lineCover(v, 3.4f, (tone - 0.55f) / 0.45f * 3.0f));
        }
        // The crest's edge, drawn where it stands against the wave behind.
        if ((1 - t) * w.bandPx < 0.9f + 0.6f * w.near && w.breaking < 0.5f) cover = 1;
        return withAlpha(BLACK, cover);
    });
    // Spray torn off the breaking crests: white flecks over the dark behind,
    // each with a speck of shadow.
    Rng rng(seed + 7);
    int count = static_cast<int>((x1 - x0) * (y1 - y0) / 14);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(x0, x1), y = rng.range(y0, y1);
        WavePlace w = waves.at(x, y);
        if (w.breaking < 0.2f || w.t < 0.72f) continue;
        float lift = (1 - w.t) / 0.28f; // 0 at the crest .. 1 highest
        if (rng.uniform() > w.breaking * (1 - lift * 0.8f)) continue;
        float r = (0.6f + 1.6f * rng.uniform()) * (0.5f + w.near);
        blank(c, circle(x, y, r));
        if (rng.uniform() < 0.3f) c.fillShape(circle(x + r * 0.6f, y + r * 0.6f, 0.45f), BLACK);
    }
}

// Rock cut by an engraver: bedding lines that follow the strata (tilted by
// `dip`, bent gently by noise) and swell where `tone` (0 paper .. 1 black)
// darkens, broken now and then as a pen lifts. Every `bed` pixels the rock
// steps out in a ledge: a lit top, then a dark undercut that fades down the
// face below it. Dark rock gets a second set of lines down its joints.
void rockFace(Canvas& c, const Shape& s, float spacing, float dip, float bed, uint32_t seed,
              const std::function<float(float, float)>& tone) {
    c.fillShape(s, [=](float x, float y) {
        float bend = (fbm(x, y, 140, 2, seed) - 0.5f) * spacing * 9;
        float u = y + dip * x + bend;
        float t = tone(x, y);
        if (bed > 0) {
            float phase = std::fmod(u + 1000 * bed, bed) / bed;
            float jag = (valueNoise(x / 9.0f, std::floor(u / bed) * 3.3f, seed + 5) - 0.5f) * 0.2f;
            phase += jag;
            // The lit top of a ledge, broken where the rock has crumbled.
            if (phase < 0.07f && valueNoise(x / 14.0f, std::floor(u / bed) * 2.1f, seed + 6) > 0.3f)
                return TRANSPARENT;
            t += 0.45f * std::pow(std::max(0.0f, 1 - (phase - 0.08f) / 0.5f), 2.0f);
        }
        t = std::min(1.0f, std::max(0.0f, t));
        if (t >= 0.97f) return BLACK;
        float k = std::floor(u / spacing);
        float d = std::fabs(u - k * spacing - spacing / 2);
        float p = valueNoise(x / 31.0f, k * 5.17f, seed + 1);
        float w = std::max(0.35f, t * spacing) * (0.75f + 0.5f * p);
        if (p < 0.1f) w *= p / 0.1f;
        float cover = std::min(1.0f, std::max(0.0f, w / 2 - d + 0.5f));
        if (t > 0.5f) {
            float v = x - 0.15f * y + (fbm(x, y, 60, 2, seed + 2) - 0.5f) * 4;
            float sp = spacing * 1.2f;
            float m = std::fmod(v + 1000 * sp, sp);
            float w2 = (t - 0.5f) * 2 * sp * 0.8f;
            cover = std::max(cover,
                             std::min(1.0f, std::max(0.0f, w2 / 2 - std::fabs(m - sp / 2) + 0.5f)));
        }
        return withAlpha(BLACK, cover);
    });
}


void fracturedRock(Canvas& c, const Shape& s, float colW, float spacing, uint32_t seed,
                   const std::function<float(float, float)>& tone) {
    c.fillShape(s, [=](float x, float y) {
        // The cracks wander as they go down, so a column is never ruled.
        float u = x + (fbm(x * 0.8f, y * 0.6f, 70, 3, seed) - 0.5f) * colW * 1.1f +
                  (fbm(x, y, 18, 2, seed + 11) - 0.5f) * colW * 0.15f;
        // Columns differ in width: warp the run of them unevenly.
        u += std::sin(u / colW * 1.7f + seed) * colW * 0.3f;
        float k = std::floor(u / colW);
        float f = u / colW - k;
        float split = 0.35f + 0.4f * valueNoise(k * 3.7f, 0.5f, seed + 1);
        float t = tone(x, y) + (valueNoise(k * 2.3f, y / 90.0f, seed + 2) - 0.5f) * 0.4f;
        // The plane turned from the light.
        if (f > split) t += 0.3f;
        // Blocks broken across the column: a lit top, then a shadowed undercut.
        float blockH = colW * (1.4f + 1.6f * valueNoise(k * 1.9f, 2.5f, seed + 3));
        float v = y + valueNoise(k * 4.1f, 7.5f, seed + 4) * blockH +
                  (f - 0.5f) * colW * 0.35f * (valueNoise(k, 9.5f, seed + 5) - 0.5f);
        float bk = std::floor(v / blockH), bp = v / blockH - bk;
        bool broken = valueNoise(k * 2.9f, bk * 3.1f, seed + 6) > 0.62f;
        if (broken) {
            if (bp < 0.035f) return TRANSPARENT;
            if (bp < 0.035f + 2.2f / blockH) return BLACK;
            t += 0.3f * std::max(0.0f, 1 - (bp - 0.05f) / 0.25f);
        }
        // The crack itself, dark with a lit lip on its left.
        float edge = f * colW;
        float crackW = 1.1f + 1.4f * valueNoise(k * 1.3f, y / 23.0f, seed + 7);
        if (edge < crackW) return BLACK;
        if (edge < crackW + 0.8f && t < 0.6f) return TRANSPARENT;
        t = std::min(1.0f, std::max(0.0f, t));
        if (t >= 0.97f) return BLACK;
        // Lines run down the column, leaning with its plane.
        // Each plane is flat, so its lines are straight; only the cracks
        // wander. The lean differs from column to column.
        float lean = (f > split ? 0.1f : -0.08f) + (valueNoise(k * 6.1f, 3.5f, seed + 12) - 0.5f) * 0.2f;
        float w = x + lean * y + (fbm(x, y, 40, 2, seed + 8) - 0.5f) * 0.5f;
        float kk = std::floor(w / spacing);
        float d = std::fabs(w - kk * spacing - spacing / 2);
        float p = valueNoise(kk * 5.17f, y / 27.0f, seed + 9);
        float lw = std::max(0.35f, t * spacing) * (0.7f + 0.6f * p);
        if (p < 0.12f) lw *= p / 0.12f; // a line lifts off and starts again
        float cover = clamp01(lw / 2 - d + 0.5f);
        if (t > 0.55f) {
            // Deep shadow crossed with a diagonal.
            float q = x * 0.6f + y + (fbm(x, y, 50, 2, seed + 10) - 0.5f) * 4;
            float sp = spacing * 1.3f;
            float m = std::fmod(q + 1000 * sp, sp);
            float w2 = (t - 0.55f) * 2.2f * sp * 0.8f;
            cover = std::max(cover, clamp01(w2 / 2 - std::fabs(m - sp / 2) + 0.5f));
        }
        return withAlpha(BLACK, cover);
    });
}

void engravedSky(Canvas& c, const Shape& s, float denseY, float paperY, float weight,
                 uint32_t seed, const std::function<float(float, float)>& light) {
    const float spacing = 3.2f;
    c.fillShape(s, [=](float x, float y) {
        // The rows sag and lift a little, each its own way.
        float v = y + (fbm(x, y, 160, 2, seed) - 0.5f) * 3;
        float k = std::floor(v / spacing);
        float t = 1 - clamp01((y - denseY) / (paperY - denseY));
        t = t * t * (3 - 2 * t);
        // Drifts where the lines thin out: light cloud.
        t *= 0.45f + 0.75f * clamp01(fbm(x, y * 3, 120, 3, seed + 1) * 1.6f - 0.3f);
        float p = valueNoise(x / 45.0f + k * 7.3f, k * 1.9f, seed + 2);
        // A line lifts off where its weight runs out, and starts again.
        if (light) t *= light(x, y);
        float w = spacing * weight * t * (0.5f + 0.9f * p);
        if (w < 0.45f) return TRANSPARENT;
        return withAlpha(BLACK, lineCover(v, spacing, w));
    });
}

void fadeToPaper(Canvas& c, float x0, float y0, float x1, float y1, float strength,
                 uint32_t seed) {
    const float h = y1 - y0;
    c.fillShape(rectShape(x0, y0, x1 - x0, h), [=](float x, float y) {
        float f = (y - y0) / h;
        // Banks drawn out along the ground; the edges ragged, not ruled.
        float ragTop = 0.25f * (fbm(x, 0.5f, 70, 3, seed) - 0.5f);
        float ragFoot = 0.25f * (fbm(x, 9.5f, 70, 3, seed + 1) - 0.5f);
        float body = clamp01((f - 0.05f + ragTop) / 0.35f) * clamp01((0.95f + ragFoot - f) / 0.3f);
        float n = fbm(x, y * 3.0f, 90, 4, seed + 2);
        float a = clamp01(body * (0.55f + 1.1f * (n - 0.35f))) * strength;
        return withAlpha(PAPER, a * a * (3 - 2 * a));
    });
}

// Joints splitting a cliff face: short cracks, each ending at a ledge.
void joints(Canvas& c, const Shape& wall, float x0, float x1, float y0, float y1, int count,
            float weight, uint32_t seed) {
    Rng rng(seed);
    for (int j = 0; j < count; ++j) {
        float x = rng.range(x0, x1), y = rng.range(y0, y1), len = rng.range(12, 30);
        Path crack = jitter(curve({x, y}, {x + rng.range(-3, 3), y + len / 2},
                                  {x + rng.range(-5, 5), y + len}, 5),
                            0.7f, rng.next());
        for (size_t i = 1; i < crack.size(); ++i)
            c.fillShape(intersect(segment(crack[i - 1].first, crack[i - 1].second,
                                          crack[i].first, crack[i].second, weight),
                                  wall),
                        BLACK);
    }
}

namespace {

float courseWave(float xn, float eye) {
    return eye * std::sqrt(std::max(0.0f, 1 - xn * xn));
}

} // namespace

Shape stoneDrum(Canvas& c, float x, float baseY, float w, float topW, float height, float eyeAt,
                float course) {
    const float shaftTop = baseY - height;
    // Engraved lines run up it, closer where it turns from the light; the
    // courses wrap round it, bowed by the viewer's eye.
    Shape shaft = polygon({{x - w / 2, baseY}, {x - topW / 2, shaftTop}, {x + topW / 2, shaftTop},
                           {x + w / 2, baseY}});
    const float eye = eyeAt * 0.16f;
    const float blockA = 0.55f;
    blank(c, shaft);
    c.fillShape(shaft, [=](float px, float py) {
        float k = clamp01((baseY - py) / (baseY - shaftTop));
        float hw = (w + (topW - w) * k) / 2;
        float xn = std::max(-0.999f, std::min(0.999f, (px - x) / hw));
        float th = std::asin(xn);
        float yc = py - courseWave(xn, eye) * hw;
        float u = (baseY - yc) / course;
        int row = static_cast<int>(std::floor(u));
        float fu = u - row;
        // Each stone a little lighter or darker than its neighbours.
        float off = (row % 2) * blockA * 0.5f;
        int stoneIdx = static_cast<int>(std::floor((th + off) / blockA));
        float jitterTone = (hash2(stoneIdx, row, 77) % 1000) / 1000.0f - 0.5f;
        float lightT = clamp01((xn + 0.45f) / 1.45f);
        float tone = 0.1f + 0.78f * std::pow(lightT, 1.3f) + jitterTone * 0.14f;
        float sp = 2.4f;
        float cover = lineCover(th * w * 0.5f, sp, std::max(0.3f, tone * sp));
        if (tone > 0.62f) cover = std::max(cover, lineCover(yc + px * 0.5f, sp * 1.4f, (tone - 0.62f) * 3));
        // Mortar: the bed joints and the staggered upright joints.
        float bedPx = std::min(fu, 1 - fu) * course;
        float jointA = std::fmod(th + off + 10 * blockA, blockA);
        float jointPx = std::min(jointA, blockA - jointA) * hw * std::sqrt(1 - xn * xn);
        if (bedPx < 0.55f || jointPx < 0.45f) cover = std::max(cover, 0.9f);
        // A lit edge along the top of each course on the bright side.
        else if (fu > 0.78f && fu < 0.9f && lightT < 0.5f) cover *= 0.2f;
        return withAlpha(BLACK, cover);
    });
    return shaft;
}

void blaze(Canvas& c, float x, float baseY, float h, uint32_t seed) {
    Rng rng(seed);
    // Tongues of fire licking up, each outlined and lit white within, the
    // tallest in the middle, with sparks above.
    for (int i = 0; i < 5; ++i) {
        float off = (i - 2) * h * 0.16f + rng.range(-h * 0.04f, h * 0.04f);
        float th = h * (1 - std::fabs(i - 2.0f) * 0.22f) * rng.range(0.85f, 1.05f);
        float lean = rng.range(-0.2f, 0.25f) * th;
        float bw = h * 0.16f;
        Path tongue = curve({x + off - bw, baseY}, {x + off - bw * 0.8f, baseY - th * 0.6f},
                            {x + off + lean, baseY - th}, 12);
        Path other = curve({x + off + lean, baseY - th}, {x + off + bw * 0.9f, baseY - th * 0.45f},
                           {x + off + bw, baseY}, 12);
        tongue.insert(tongue.end(), other.begin() + 1, other.end());
        Shape s = poly(tongue);
        blank(c, inflate(s, 1.2f));
        c.strokeShape(s, 0.8f, BLACK);
        stroke(c, curve({x + off - bw * 0.3f, baseY - 1}, {x + off - bw * 0.2f, baseY - th * 0.4f},
                        {x + off + lean * 0.6f, baseY - th * 0.7f}, 8),
               0.5f);
    }
    for (int i = 0; i < 10; ++i) {
        float sx = x + rng.range(-h * 0.5f, h * 0.5f), sy = baseY - h * rng.range(1.1f, 1.8f);
        stroke(c, {{sx, sy}, {sx + rng.range(-1.5f, 1.5f), sy - rng.range(1.5f, 3.5f)}}, 0.8f);
    }
}

void radiance(Canvas& c, float x, float y, float r, float reach, int rays, uint32_t seed) {
    c.fillShape(circle(x, y, r * 1.6f), [=](float px, float py) {
        float d = std::hypot(px - x, py - y);
        return withAlpha(PAPER, clamp01((r * 1.6f - d) / (r * 0.6f)));
    });
    Rng rng(seed);
    for (int i = 0; i < rays; ++i) {
        float a = (i + rng.range(-0.2f, 0.2f)) * 2 * PI / rays;
        float r0 = r * 1.15f, r1 = r + (reach - r) * (i % 2 ? 0.55f : 1.0f) * rng.range(0.7f, 1.0f);
        stroke(c, {{x + std::cos(a) * r0, y + std::sin(a) * r0},
                   {x + std::cos(a) * r1, y + std::sin(a) * r1}},
               i % 2 ? 0.45f : 0.7f);
    }
}

void lighthouse(Canvas& c, float x, float baseY, float w, float h, const Lighthouse& look,
                uint32_t seed) {
    Rng rng(seed);
    const float shaftTop = baseY - h * 0.7f, topW = w * 0.68f;
    const float galleryH = h * 0.035f, galleryW = topW * 1.34f;
    const float lanternW = topW * 0.7f, lanternH = h * 0.12f;
    const float lanternY = shaftTop - galleryH - lanternH; // top of the glass
    const float domeH = h * 0.075f;
    const Pt lamp{x, lanternY + lanternH * 0.5f};

    // The beams first: the tower stands in front of them.
    if (look.lit && look.beams) {
        for (int side : {1, -1}) {
            float a = (side > 0 ? -look.beamDeg : 180 + look.beamDeg) * PI / 180;
            float spread = 0.16f, len = 900;
            Pt a1{lamp.first + std::cos(a - spread) * len, lamp.second + std::sin(a - spread) * len};
            Pt a2{lamp.first + std::cos(a + spread) * len, lamp.second + std::sin(a + spread) * len};
            Shape beam = polygon({{lamp.first, lamp.second - 3}, a1, a2, {lamp.first, lamp.second + 3}});
            float ca = std::cos(a), sa = std::sin(a);
            c.fillShape(beam, [=](float px, float py) {
                float along = (px - lamp.first) * ca + (py - lamp.second) * sa;
                return withAlpha(PAPER, clamp01(1.1f - along / 420));
            });
            for (const Pt& edge : {a1, a2}) {
                Pt mid{lamp.first + (edge.first - lamp.first) * 0.25f,
                       lamp.second + (edge.second - lamp.second) * 0.25f};
                stroke(c, {{lamp.first, lamp.second}, mid}, 0.5f);
            }
        }
    }

    // The shaft: dressed stone in courses that wrap round it.
    Shape shaft = stoneDrum(c, x, baseY, w, topW, baseY - shaftTop, look.eye,
                            std::max(4.0f, h * 0.032f));
    // The door at its foot, and windows climbing the stair inside.
    Shape door = unite(rectShape(x - w * 0.11f, baseY - w * 0.34f, w * 0.22f, w * 0.34f),
                       circle(x, baseY - w * 0.34f, w * 0.11f));
    blank(c, inflate(door, 2));
    solid(c, door);
    c.strokeShape(inflate(door, 2.5f), 0.9f, BLACK);
    for (int i = 0; i < 3; ++i) {
        float k = 0.3f + i * 0.22f;
        float wy = baseY - (baseY - shaftTop) * k;
        float hw = (w + (topW - w) * k) / 2;
        float wx = x + (i % 2 ? 0.25f : -0.2f) * hw;
        Shape win = roundRect(wx - hw * 0.07f, wy - hw * 0.2f, hw * 0.14f, hw * 0.3f, hw * 0.07f);
        blank(c, inflate(win, 1.6f));
        solid(c, win);
    }
    c.strokeShape(shaft, 1.4f, BLACK);

    // The gallery on its corbels, with a railing round it.
    const float gy = shaftTop - galleryH;
    for (int i = -3; i <= 3; ++i) {
        float xn = i / 3.6f;
        float cx = x + xn * topW / 2;
        float cw = topW * 0.07f * std::sqrt(1 - xn * xn);
        Shape corbel = polygon({{cx - cw, shaftTop}, {cx + cw, shaftTop}, {cx + cw * 0.5f, shaftTop + galleryH * 1.8f},
                                {cx - cw * 0.5f, shaftTop + galleryH * 1.8f}});
        blank(c, corbel);
        engrave(c, corbel, 0.5f + xn * 0.3f, 1.6f, 0.2f);
        c.strokeShape(corbel, 0.7f, BLACK);
    }
    Shape gallery = roundRect(x - galleryW / 2, gy, galleryW, galleryH, galleryH * 0.3f);
    blank(c, gallery);
    engrave(c, gallery, 0.55f, 1.6f, 0.45f);
    c.strokeShape(gallery, 1.1f, BLACK);
    const float railH = lanternH * 0.42f;

    // The lantern room: glazing between iron bars, the lamp blazing inside.
    Shape glass = rectShape(x - lanternW / 2, lanternY, lanternW, lanternH);
    if (look.lit) {
        blank(c, inflate(glass, 1));
        radiance(c, lamp.first, lamp.second, lanternW * 0.18f, lanternW * 0.9f, 0, seed);
        blank(c, glass);
        solid(c, ellipse(lamp.first, lamp.second + lanternH * 0.1f, lanternW * 0.1f, lanternH * 0.16f));
        blank(c, ellipse(lamp.first, lamp.second + lanternH * 0.06f, lanternW * 0.05f, lanternH * 0.09f));
    } else {
        blank(c, glass);
        engrave(c, glass, 0.75f, 1.8f, 0.3f);
    }
    for (int i = 0; i <= 4; ++i) {
        float px = x - lanternW / 2 + i * lanternW / 4;
        stroke(c, {{px, lanternY}, {px, lanternY + lanternH}}, i == 0 || i == 4 ? 1.3f : 0.8f);
    }
    stroke(c, {{x - lanternW / 2, lanternY + lanternH * 0.5f}, {x + lanternW / 2, lanternY + lanternH * 0.5f}}, 0.6f);
    // Railing in front of the glass.
    for (int i = 0; i <= 8; ++i) {
        float px = x - galleryW / 2 + 1.5f + i * (galleryW - 3) / 8;
        stroke(c, {{px, gy}, {px, gy - railH}}, 0.7f);
    }
    stroke(c, {{x - galleryW / 2 + 1, gy - railH}, {x + galleryW / 2 - 1, gy - railH}}, 1.0f);

    // The cap: a dome of copper gone dark, a ball and a vane on top.
    Shape rim = roundRect(x - lanternW * 0.62f, lanternY - galleryH * 0.6f, lanternW * 1.24f, galleryH * 0.7f, 1);
    Shape dome = intersect(ellipse(x, lanternY - galleryH * 0.5f, lanternW * 0.55f, domeH),
                           rectShape(x - lanternW, lanternY - galleryH * 0.5f - domeH, lanternW * 2, domeH));
    blank(c, inflate(unite(dome, rim), 1));
    engrave(c, dome, 0.6f, 1.7f, 0.5f);
    c.strokeShape(dome, 1.0f, BLACK);
    blank(c, rim);
    c.strokeShape(rim, 0.9f, BLACK);
    float topY = lanternY - galleryH * 0.5f - domeH;
    Shape ball = circle(x, topY - 2.5f, 2.5f);
    blank(c, inflate(ball, 0.8f));
    c.strokeShape(ball, 0.9f, BLACK);
    stroke(c, {{x, topY - 5}, {x, baseY - h}}, 1.0f);
    (void)rng;
}

void fell(Canvas& c, const Path& rough, float baseY, uint32_t seed) {
    // The ridge drawn through the given points every few pixels, broken by
    // crags and saddles so that no slope is a ruled edge.
    Path ridge;
    for (size_t i = 1; i < rough.size(); ++i) {
        float x0 = rough[i - 1].first, x1 = rough[i].first;
        for (float x = x0; x < x1; x += 3) {
            float t = (x - x0) / (x1 - x0);
            float st = t * t * (3 - 2 * t) * 0.5f + t * 0.5f; // shoulders, not straight lines
            float y = rough[i - 1].second + (rough[i].second - rough[i - 1].second) * st;
            y += (fbm(x, 0, 40, 4, seed + 3) - 0.5f) * 16;
            ridge.push_back({x, y});
        }
    }
    ridge.push_back(rough.back());
    Path body = ridge;
    body.push_back({ridge.back().first, baseY});
    body.push_back({ridge.front().first, baseY});
    Shape m = poly(body);
    blank(c, m);
    auto heightAt = [ridge](float x) {
        for (size_t i = 1; i < ridge.size(); ++i)
            if (x <= ridge[i].first || i + 1 == ridge.size()) {
                float x0 = ridge[i - 1].first, x1 = ridge[i].first;
                float t = clamp01((x - x0) / std::max(1e-3f, x1 - x0));
                return ridge[i - 1].second + (ridge[i].second - ridge[i - 1].second) * t;
            }
        return ridge.back().second;
    };
    c.fillShape(m, [=](float x, float y) {
        float top = heightAt(x);
        // The lines run with the ridge's broad lie, not with every crag.
        float lie = (heightAt(x - 30) + heightAt(x - 15) + top + heightAt(x + 15) + heightAt(x + 30)) / 5;
        // Which way the ground falls, judged over a broad stretch: slopes
        // falling to the right face away from the light.
        float fall = (heightAt(x + 24) - heightAt(x - 24)) / 48;
        float depth = clamp01((y - top) / std::max(1.0f, baseY - top));
        float shadow = clamp01(0.5f + fall * 1.6f);
        float gully = fbm(x * 0.6f, (y - top) * 0.15f, 16, 3, seed);
        float tone = 0.08f + 0.55f * shadow + 0.4f * (gully - 0.5f) - 0.15f * depth;
        float u = y - lie * (1 - depth * 0.7f) + (gully - 0.5f) * 3;
        float cover = lineCover(u, 2.6f, clamp01(tone) * 2.6f);
        if (tone > 0.45f) {
            float v = x + (y - top) * 0.55f;
            cover = std::max(cover, lineCover(v, 3.0f, (tone - 0.45f) * 4));
        }
        return withAlpha(BLACK, cover);
    });
    stroke(c, ridge, 1.4f);
    // Gullies running down from the ridge.
    Rng rng(seed + 7);
    for (size_t i = 1; i < rough.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            float t = rng.uniform();
            float gx = rough[i - 1].first + (rough[i].first - rough[i - 1].first) * t;
            Pt a{gx, heightAt(gx) + 1};
            float len = rng.range(10, (baseY - a.second) * 0.6f);
            float dx = rng.range(-6, 6);
            stroke(c, jitter(curve(a, {a.first + dx * 0.3f, a.second + len * 0.5f}, {a.first + dx, a.second + len}, 8),
                             0.6f, rng.next()),
                   0.7f);
        }
    }
}

Pt seaStack(Canvas& c, float x, float baseY, float w, float h, uint32_t seed) {
    Rng rng(seed);
    const float top = baseY - h;
    Path outlineP{{x - w / 2, baseY}};
    // The left flank climbs in steps; the right one is sheer, with an overhang.
    for (int i = 1; i < 11; ++i) {
        float k = i / 11.0f;
        outlineP.push_back({x - w / 2 + w * 0.22f * std::pow(k, 0.6f) + rng.range(-w * 0.06f, w * 0.05f),
                            baseY - h * k});
    }
    outlineP.push_back({x - w * 0.3f, top + h * 0.02f});
    outlineP.push_back({x - w * 0.22f, top});
    outlineP.push_back({x + w * 0.2f, top + h * 0.01f});
    outlineP.push_back({x + w * 0.3f, top + h * 0.05f});
    for (int i = 1; i < 11; ++i) {
        float k = i / 11.0f;
        outlineP.push_back({x + w * 0.3f + w * 0.2f * std::pow(k, 1.6f) + rng.range(-w * 0.06f, w * 0.06f),
                            top + h * k});
    }
    outlineP.push_back({x + w / 2, baseY});
    Shape rock = wobbly(poly(outlineP), std::max(1.5f, w * 0.02f), w * 0.15f, seed);
    blank(c, rock);
    auto sdf = rock.sdf;
    // Crags: blocks of rock split by upright fissures, each block lit on its
    // left face and dark on its right.
    const float block = w * 0.22f;
    rockFace(c, rock, 2.3f, 0.1f, 0, seed + 1, [=](float px, float py) {
        float across = (px - x) / w + 0.5f;
        float rim = clamp01(1 + sdf(px, py) / 8);
        float bx = px + (fbm(px, py, 50, 2, seed + 4) - 0.5f) * block * 1.2f;
        float inBlock = std::fmod(bx - x + 100 * block, block) / block;
        return 0.1f + 0.6f * across * across + 0.3f * (fbm(px, py, 24, 3, seed + 2) - 0.5f) +
               0.3f * inBlock * inBlock + 0.15f * rim * (px > x ? 1.0f : -0.5f) +
               0.15f * clamp01((py - top) / h);
    });
    for (int i = 0; i < 14; ++i) {
        float fx = x + rng.range(-w * 0.4f, w * 0.4f), fy = top + rng.range(0.05f, 0.9f) * h;
        float len = rng.range(0.06f, 0.18f) * h;
        Path crack = jitter(curve({fx, fy}, {fx + rng.range(-4, 4), fy + len / 2},
                                  {fx + rng.range(-6, 6), fy + len}, 6),
                            0.8f, rng.next());
        for (size_t k = 1; k < crack.size(); ++k)
            c.fillShape(intersect(segment(crack[k - 1].first, crack[k - 1].second,
                                          crack[k].first, crack[k].second, 1.1f),
                                  rock),
                        BLACK);
    }
    c.strokeShape(rock, 1.6f, BLACK);
    // Surf breaking round its foot.
    Shape surf = wobbly(ellipse(x, baseY, w * 0.62f, h * 0.035f + 3), 3, 12, seed + 3);
    blank(c, surf);
    for (int i = 0; i < 9; ++i) {
        float sx = x + rng.range(-w * 0.6f, w * 0.6f), sy = baseY + rng.range(-2, 4);
        float len = rng.range(6, 16);
        stroke(c, curve({sx - len, sy}, {sx, sy - len * 0.3f}, {sx + len, sy + 1}, 8), 0.7f);
    }
    return {x - w * 0.01f, top};
}

} // namespace ink

/*
 * Draws pen-and-ink illustration pieces onto a Canvas: hatching paints, borders, curves and
 * strokes, and scenery such as mountains, pines, water, mist, smoke, towers, weapons, bells and
 * boats. Hatching is a Paint evaluated per pixel inside a Shape, with penHatch giving the line
 * coverage at each point. Most scenery helpers first blank their area with paper, then hatch it,
 * then outline it, so whatever is drawn later covers what is behind. A file-scope flag, set while
 * a HandDrawn object lives, switches penHatch and pine between a ruled look and a noisy hand-drawn
 * one. pressed reduces a finished canvas to five ink tones.
 */
#include "books_ink.h"

#include "books_engrave.h"

#include "noise.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;

float clamp01f(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Returns a at t = 0 and b at t = 1; curve nests it to evaluate a quadratic Bézier.
Pt lerp(Pt a, Pt b, float t) {
    return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
}

} // namespace

std::string bookArtPath(int book, const std::string& file) {
    // Relative to the working directory, e.g. book 3 and "cover.png" give
    // "../bookart/book3/cover.png".
    return "../bookart/book" + std::to_string(book) + "/" + file;
}

Canvas sheet(int w, int h) {
    return Canvas(w, h, PAPER);
}

// Ink coverage t runs from 0 at luminance 1 to 1 at BLACK's luminance and is rounded to quarters,
// giving five tones. E.g. a pixel 40% of the way to ink has t 0.4, and round(1.6)/4 = 0.5. Source
// alpha is ignored and every output pixel is opaque.
Canvas pressed(const Canvas& c) {
    Canvas out(c.width(), c.height(), PAPER);
    // Snaps a channel to the nearest multiple of 1/255.
    auto exact = [](float v) { return std::round(v * 255.0f) / 255.0f; };
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Color& p = c.at(x, y);
            float lum = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            float inkLum = 0.3f * BLACK.r + 0.59f * BLACK.g + 0.11f * BLACK.b;
            float t = clamp01f((1 - lum) / (1 - inkLum));
            Color q = mix(PAPER, BLACK, std::round(t * 4) / 4);
            // Whole byte values, so the encoder's dither leaves them alone.
            out.at(x, y) = Color{exact(q.r), exact(q.g), exact(q.b), 1};
        }
    return out;
}

// Two concentric frames: a heavy one inset 6 px and a thin one inset 11 px.
void border(Canvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.strokeShape(rectShape(6, 6, w - 12, h - 12), 2.2f, BLACK);
    c.strokeShape(rectShape(11, 11, w - 22, h - 22), 0.8f, BLACK);
}

// Coverage of hatching at a point, drawn as a pen draws it: the lines drift a
// little, press harder and lighter along their length, and now and then the
// pen lifts, so a field of hatching never looks ruled.
namespace {
// One flag for the whole process. Each HandDrawn saves the prior value and restores it on
// destruction, so nested scopes unwind correctly only in reverse order of creation.
bool penHand = false;
}

HandDrawn::HandDrawn() : was_(penHand) {
    penHand = true;
}

HandDrawn::~HandDrawn() {
    penHand = was_;
}

bool handDrawn() {
    return penHand;
}

// d is the coordinate across the lines and v the coordinate along them. In ruled mode the lines
// are centred at spacing/2 within each period, with a one-pixel soft edge. E.g. spacing 4 and
// weight 1 give full coverage at m = 2 and none at m = 3.
static float penHatch(float x, float y, float ca, float sa, float spacing, float weight) {
    float d = -x * sa + y * ca;
    if (!penHand) {
        float m = std::fmod(d, spacing);
        if (m < 0) m += spacing;
        return clamp01f(weight / 2 - std::fabs(m - spacing / 2) + 0.5f);
    }
    float v = x * ca + y * sa;
    // Low-frequency noise shifts d by up to ±0.35 spacing, so the lines wander.
    d += (valueNoise(x / 47.0f, y / 47.0f, 911) - 0.5f) * spacing * 0.7f;
    // k identifies which line the point belongs to, so each line gets its own pressure pattern
    // along v.
    float k = std::floor(d / spacing);
    float dist = std::fabs(d - k * spacing - spacing / 2);
    float p = valueNoise(v / 26.0f, k * 7.31f, 433);
    // Pressure scales weight between 0.55 and 1.45 times. Where p falls below 0.14 the width
    // tapers to zero, which is the pen lift.
    float w = weight * (0.55f + 0.9f * p);
    if (p < 0.14f) w *= p / 0.14f;
    return clamp01f(w / 2 - dist + 0.5f);
}

Paint hatch(float angleDeg, float spacing, float weight, Color inkColour) {
    // The angle is converted once and captured by value, so the returned Paint does not depend on
    // the caller's variables.
    float a = angleDeg * PI / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    return [=](float x, float y) {
        return withAlpha(inkColour, penHatch(x, y, ca, sa, spacing, weight));
    };
}

void hatchFill(Canvas& c, const Shape& s, float angleDeg, float spacing, float weight) {
    c.fillShape(s, hatch(angleDeg, spacing, weight));
}

void crossHatch(Canvas& c, const Shape& s, float spacing, float weight) {
    // Two passes at ±35° produce a lattice.
    hatchFill(c, s, 35, spacing, weight);
    hatchFill(c, s, -35, spacing, weight);
}

void gradedHatch(Canvas& c, const Shape& s, float denseY, float lightY, float angleDeg) {
    float a = angleDeg * PI / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    c.fillShape(s, [=](float x, float y) {
        // t is 0 at denseY and 1 at lightY. E.g. halfway gives weight 0.975 and an alpha factor of
        // 0.7.
        float t = clamp01f((y - denseY) / (lightY - denseY));
        float weight = 1.6f * (1 - t) + 0.35f * t;
        return withAlpha(BLACK, penHatch(x, y, ca, sa, 4.0f, weight) * (1 - 0.6f * t));
    });
}

// Inside r0 nothing is painted. Between r0 and r1 the hatching thickens, and past 45% of the ring
// a second set of lines at -50° is added. Coverage fades in over the first quarter of the ring.
void vignette(Canvas& c, const Shape& area, float cx, float cy, float r0, float r1) {
    const float a1 = 40 * PI / 180.0f, a2 = -50 * PI / 180.0f;
    c.fillShape(area, [=](float x, float y) {
        float r = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        float t = clamp01f((r - r0) / (r1 - r0));
        if (t <= 0) return TRANSPARENT;
        float cover = penHatch(x, y, std::cos(a1), std::sin(a1), 3.4f, 0.3f + 1.5f * t);
        if (t > 0.45f)
            cover = std::max(cover,
                             penHatch(x, y, std::cos(a2), std::sin(a2), 3.8f, (t - 0.45f) * 3.0f));
        return withAlpha(BLACK, cover * clamp01f(t * 4));
    });
}

void solid(Canvas& c, const Shape& s) {
    c.fillShape(s, BLACK);
}

void blank(Canvas& c, const Shape& s) {
    c.fillShape(s, PAPER);
}

Shape poly(const Path& p) {
    return polygon(p);
}

// a is the start, b the control point and cpt the end, giving steps + 1 points.
Path curve(Pt a, Pt b, Pt cpt, int steps) {
    Path out;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        out.push_back(lerp(lerp(a, b, t), lerp(b, cpt, t), t));
    }
    return out;
}

void stroke(Canvas& c, const Path& p, float weight) {
    // Paths with fewer than two points draw nothing.
    for (size_t i = 1; i < p.size(); ++i) {
        // Pens press harder mid-stroke.
        float t = static_cast<float>(i) / p.size();
        // Width goes from about 0.75 × weight near the ends to 1.25 × weight mid-path. E.g. with 5
        // points, i = 2 gives t 0.4 and w ≈ 1.225 × weight.
        float w = weight * (0.75f + 0.5f * std::sin(t * PI));
        c.fillShape(segment(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, w), BLACK);
    }
}

Path jitter(const Path& p, float amp, uint32_t seed) {
    // The same seed always gives the same offsets, each uniform in [-amp, amp].
    Rng rng(seed);
    Path out;
    for (const Pt& q : p)
        out.push_back({q.first + rng.range(-amp, amp), q.second + rng.range(-amp, amp)});
    return out;
}

Shape wobbly(const Shape& s, float amp, float scale, uint32_t seed) {
    // The result starts as s inflated by amp and keeps whatever else inflate sets. Only its sdf is
    // replaced, by s's distance plus noise scaled by 2 × amp around fbm's 0.5.
    Shape o = inflate(s, amp);
    auto f = s.sdf;
    o.sdf = [f, amp, scale, seed](float x, float y) {
        return f(x, y) + (fbm(x, y, scale, 3, seed) - 0.5f) * 2 * amp;
    };
    return o;
}

// ridge must not be empty. It is closed down to baseY, then drawn in this order: paper, shadow
// hatching, light hatching, ridge line, gullies.
void mountain(Canvas& c, const Path& ridge, float baseY, uint32_t seed) {
    Path body = ridge;
    body.push_back({ridge.back().first, baseY});
    body.push_back({ridge.front().first, baseY});
    Shape m = poly(body);
    blank(c, m);
    // The flank right of the summit lies in shadow.
    size_t top = 0;
    // The summit is the highest point (smallest y); with ties the first point wins.
    for (size_t i = 1; i < ridge.size(); ++i)
        if (ridge[i].second < ridge[top].second) top = i;
    float sx = ridge[top].first;
    // The shadow covers everything right of the summit, down to baseY.
    Shape shadow = intersect(m, rectShape(sx, 0, static_cast<float>(c.width()), baseY));
    hatchFill(c, wobbly(shadow, 3, 30, seed), 60, 3.2f, 1.1f);
    hatchFill(c, m, -20, 9, 0.5f);
    stroke(c, jitter(ridge, 0.8f, seed), 2.0f);
    // Gullies running down from the ridge.
    Rng rng(seed + 7);
    for (size_t i = 1; i + 1 < ridge.size(); ++i) {
        Pt a = ridge[i];
        float len = rng.range(20, 60);
        // Gullies lean away from the summit, and only interior ridge points get one.
        float dx = (a.first < sx ? -1.0f : 1.0f) * rng.range(5, 25);
        stroke(
            c,
            curve(a, {a.first + dx * 0.3f, a.second + len * 0.5f}, {a.first + dx, a.second + len}),
            0.9f);
    }
}

// A pine as a flat black silhouette.
static void flatPine(Canvas& c, float x, float baseY, float h) {
    // Builds the right half as tier tips alternating with notches, then mirrors it across x.
    Path p{{x, baseY - h}};
    int tiers = 4;
    for (int i = 1; i <= tiers; ++i) {
        float y = baseY - h + h * 0.85f * i / tiers;
        float w = h * 0.12f * (0.6f + i * 0.25f);
        p.push_back({x + w, y});
        if (i < tiers) p.push_back({x + w * 0.45f, y - h * 0.04f});
    }
    Path left;
    // Stops before p[0], so the apex is not duplicated.
    for (auto it = p.rbegin(); it != p.rend() - 1; ++it)
        left.push_back({2 * x - it->first, it->second});
    p.insert(p.end(), left.begin(), left.end());
    solid(c, poly(p));
    solid(c, segment(x, baseY - h * 0.2f, x, baseY, std::max(1.5f, h * 0.05f)));
}

void pine(Canvas& c, float x, float baseY, float h) {
    // In ruled mode the tree is a flat silhouette.
    if (!penHand) {
        flatPine(c, x, baseY, h);
        return;
    }
    // Tiers of drooping boughs, ragged at their tips.
    Path p{{x, baseY - h}};
    const int tiers = 6;
    for (int i = 1; i <= tiers; ++i) {
        float y = baseY - h + h * 0.85f * i / tiers;
        float w = h * 0.1f * (0.45f + i * 0.17f);
        p.push_back({x + w * 0.8f, y - h * 0.03f});
        p.push_back({x + w, y + h * 0.012f});
        if (i < tiers) p.push_back({x + w * 0.4f, y - h * 0.025f});
    }
    Path left;
    for (auto it = p.rbegin(); it != p.rend() - 1; ++it)
        left.push_back({2 * x - it->first, it->second});
    p.insert(p.end(), left.begin(), left.end());
    // The seed comes from x and h, so the same tree redraws identically.
    Shape tree = wobbly(poly(p), std::max(0.6f, h * 0.012f), std::max(3.0f, h * 0.04f),
                        static_cast<uint32_t>(x * 13 + h));
    Shape trunk = segment(x, baseY - h * 0.2f, x, baseY, std::max(1.5f, h * 0.03f));
    // Blanking one pixel beyond the tree leaves a paper halo that separates it from trees behind.
    blank(c, inflate(unite(tree, trunk), 1.0f));
    if (h >= 110) {
        engrave(c, tree, 0.72f, std::max(2.0f, h * 0.011f), 0.45f);
    } else {
        // Far trees are lighter than near ones: the air between greys them.
        float dark = std::min(1.0f, 0.5f + h / 140.0f);
        hatchFill(c, tree, 78, 2.0f, 1.5f * dark);
        // The second layer only covers the right half, from x to x + h.
        hatchFill(c, intersect(tree, rectShape(x, 0, h, baseY)), -30, 2.6f, 1.0f * dark);
    }
    c.strokeShape(tree, std::max(0.6f, h * 0.006f), BLACK);
    solid(c, trunk);
}

void leafyTree(Canvas& c, float x, float baseY, float h, uint32_t seed) {
    // Tapered trunk up to 0.55 h. The crown drawn over it hides its top.
    solid(c, poly({{x - h * 0.04f, baseY},
                   {x + h * 0.04f, baseY},
                   {x + h * 0.02f, baseY - h * 0.55f},
                   {x - h * 0.02f, baseY - h * 0.55f}}));
    Shape crown =
        wobbly(ellipse(x, baseY - h * 0.65f, h * 0.3f, h * 0.32f), h * 0.06f, h * 0.15f, seed);
    blank(c, crown);
    hatchFill(c, intersect(crown, rectShape(x, 0, h, baseY)), 45, 3.0f, 1.0f);
    c.strokeShape(crown, 1.4f, BLACK);
}

void forestEdge(Canvas& c, float x0, float x1, float baseY, float h, uint32_t seed) {
    Rng rng(seed);
    // Trees step 12–22% of h apart, left to right, so each later tree overlaps the one before.
    // Bases shift ±3 px and heights vary from 70% to 110%.
    for (float x = x0; x < x1; x += rng.range(h * 0.12f, h * 0.22f))
        pine(c, x, baseY + rng.range(-3, 3), h * rng.range(0.7f, 1.1f));
}

void water(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    // Rows spread downward, e.g. 50 px below y0 the gap is 8. Strokes also grow longer and heavier
    // toward y1, with weight going from 0.6 to 1.6.
    for (float y = y0; y < y1; y += 4 + (y - y0) * 0.08f) {
        float x = x0 + rng.range(-20, 10);
        while (x < x1) {
            float len = rng.range(12, 40) * (0.6f + (y - y0) / std::max(1.0f, y1 - y0));
            float weight = 0.6f + 1.0f * (y - y0) / std::max(1.0f, y1 - y0);
            // Strokes are clipped to [x0, x1] at both ends.
            float xe = std::min(x1, x + len);
            if (xe > x0 && x < x1)
                stroke(c, curve({std::max(x, x0), y}, {(x + xe) / 2, y - 1.2f}, {xe, y}, 6),
                       weight);
            x = xe + rng.range(6, 22);
        }
    }
}

void mist(Canvas& c, float x0, float y0, float x1, float y1, float strength, uint32_t seed) {
    // Fog as an engraver cuts it: white horizontal streaks that widen where the
    // fog thickens, so what is behind fades without turning grey.
    c.fillShape(rectShape(x0, y0, x1 - x0, y1 - y0), [=](float x, float y) {
        // y is scaled by 2.5, so the fog features stretch horizontally.
        float n = fbm(x, y * 2.5f, 110, 4, seed);
        // Fog fades out within 12 px of the top and bottom edges.
        float edge = std::min(1.0f, std::min(y - y0, y1 - y) / 12.0f);
        float density = clamp01f((n - 0.3f) * 3.0f) * strength * std::max(0.0f, edge);
        // Streaks repeat every 3 rows. E.g. density 0.5 gives width 1.8, fully covering the centre
        // row and leaving the period's edge row bare.
        float m = std::fmod(y, 3.0f);
        float width = density * 3.6f;
        return withAlpha(PAPER, clamp01f(width / 2 - std::fabs(m - 1.5f) + 0.5f));
    });
}

void smoke(Canvas& c, float x, float y, float height, float lean, uint32_t seed) {
    Rng rng(seed);
    // Puffs rise and grow: the radius is 6 + 0.18 × height × t, and the drift follows lean × t² ×
    // height. Hatch spacing widens and outlines thin going up. Each puff is blanked, so higher
    // puffs cover lower ones.
    for (float t = 0; t < 1; t += 0.08f) {
        float r = 6 + t * height * 0.18f;
        float cx = x + lean * t * t * height + rng.range(-3, 3);
        float cy = y - t * height;
        Shape puff = wobbly(circle(cx, cy, r), r * 0.2f, r, seed + static_cast<uint32_t>(t * 100));
        blank(c, puff);
        hatchFill(c, puff, 80, 3.5f + t * 3, 0.8f);
        c.strokeShape(puff, 1.0f - t * 0.5f, BLACK);
    }
}

void flame(Canvas& c, float x, float baseY, float h) {
    float r = h * 0.28f;
    float sway = h * 0.12f;
    // A round base united with a main tongue tipped by sway, plus a tongue on each side.
    Shape outer = unite(circle(x, baseY - r, r), poly({{x - r, baseY - r},
                                                       {x - r * 0.2f, baseY - h * 0.55f},
                                                       {x + sway, baseY - h},
                                                       {x + r * 0.5f, baseY - h * 0.5f},
                                                       {x + r, baseY - r}}));
    outer = unite(outer, poly({{x - r * 0.9f, baseY - r * 1.2f},
                               {x - r * 1.5f, baseY - h * 0.6f},
                               {x - r * 0.3f, baseY - r * 1.6f}}));
    outer = unite(outer, poly({{x + r * 0.9f, baseY - r * 1.2f},
                               {x + r * 1.4f, baseY - h * 0.7f},
                               {x + r * 0.4f, baseY - r * 1.8f}}));
    // Order matters here: paper halo, solid flame, then a paper core cut back out of the flame.
    blank(c, inflate(outer, 1.5f));
    solid(c, outer);
    blank(c,
          unite(circle(x, baseY - r * 0.9f, r * 0.5f), poly({{x - r * 0.5f, baseY - r * 0.9f},
                                                             {x + sway * 0.4f, baseY - h * 0.6f},
                                                             {x + r * 0.5f, baseY - r * 0.9f}})));
}

void moon(Canvas& c, float x, float y, float r) {
    // The halo of r + 4 clears stars or hatching behind the moon.
    blank(c, circle(x, y, r + 4));
    c.strokeShape(circle(x, y, r), 1.2f, BLACK);
    // Only the crescent left after removing a slightly smaller circle shifted up-left is hatched.
    hatchFill(c, subtract(circle(x, y, r), circle(x - r * 0.35f, y - r * 0.2f, r * 0.95f)), 45,
              2.5f, 0.9f);
}

void stars(Canvas& c, float x0, float y0, float x1, float y1, int count, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        float x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(0.8f, 2.0f);
        // Each dot sits in a paper ring so it reads against hatching.
        blank(c, circle(x, y, r + 1.5f));
        solid(c, circle(x, y, r * 0.6f));
    }
}

void tower(Canvas& c, float x, float baseY, float w, float h, bool ruined, uint32_t seed) {
    float top = baseY - h;
    // The outline runs up the left side, across the top, and down the right side.
    Path body{{x - w / 2, baseY}, {x - w / 2, top}};
    Rng rng(seed);
    if (ruined) {
        for (float t = 0; t <= 1.0f; t += 0.2f)
            body.push_back({x - w / 2 + w * t, top + rng.range(0, h * 0.25f)});
    } else {
        // The top has 2m − 1 equal slots, with even slots raised by one slot width. E.g. w 60
        // gives 5 merlons, 9 slots and mw ≈ 6.67.
        int merlons = std::max(3, static_cast<int>(w / 12));
        float mw = w / (2 * merlons - 1);
        for (int i = 0; i < 2 * merlons - 1; ++i) {
            float xl = x - w / 2 + i * mw;
            float y = (i % 2 == 0) ? top - mw : top;
            body.push_back({xl, y});
            body.push_back({xl + mw, y});
        }
    }
    body.push_back({x + w / 2, top});
    body.push_back({x + w / 2, baseY});
    Shape s = poly(body);
    blank(c, s);
    // The rectangle starts w above top so the raised merlons are included; this shades the right
    // half.
    hatchFill(c, intersect(s, rectShape(x, top - w, w, h + w)), 90, 3.0f, 1.0f);
    hatchFill(c, s, 0, 10, 0.6f); // courses of stone
    c.strokeShape(s, 1.6f, BLACK);
    for (int i = 0; i < 3; ++i) {
        float wy = top + h * (0.2f + 0.25f * i);
        // A ruined tower loses its top window.
        if (ruined && i == 0) continue;
        solid(c, roundRect(x - w * 0.08f, wy, w * 0.16f, w * 0.3f, w * 0.08f));
    }
}

void wallWithGate(Canvas& c, float x0, float x1, float baseY, float h) {
    Shape wall = rectShape(x0, baseY - h, x1 - x0, h);
    blank(c, wall);
    hatchFill(c, wall, 0, 8, 0.7f);
    hatchFill(c, wall, 90, 14, 0.5f);
    c.strokeShape(wall, 1.6f, BLACK);
    // The gate is half as wide as the wall is high and rises to 55% of it, with a semicircular
    // arch.
    float gx = (x0 + x1) / 2, gw = h * 0.5f;
    solid(c, unite(rectShape(gx - gw / 2, baseY - h * 0.55f, gw, h * 0.55f),
                   circle(gx, baseY - h * 0.55f, gw / 2)));
}

void sword(Canvas& c, Pt hand, float len, float angleDeg) {
    float a = angleDeg * PI / 180.0f;
    // y is negated, so angles run counterclockwise on screen.
    float dx = std::cos(a), dy = -std::sin(a);
    Pt tip{hand.first + dx * len, hand.second + dy * len};
    // The wider paper band clears behind the blade before its outline is drawn.
    blank(c, segment(hand.first, hand.second, tip.first, tip.second, 5.5f));
    c.strokeShape(segment(hand.first, hand.second, tip.first, tip.second, 3.2f), 1.0f, BLACK);
    // The crossguard is 14 px long and perpendicular to the blade at the hand.
    solid(c, segment(hand.first - dy * 7, hand.second + dx * 7, hand.first + dy * 7,
                     hand.second - dx * 7, 2.5f));
}

void spear(Canvas& c, Pt hand, float len, float angleDeg) {
    float a = angleDeg * PI / 180.0f;
    float dx = std::cos(a), dy = -std::sin(a);
    // The shaft extends 35% of len behind the hand and 65% ahead of it. The head reaches 14 px
    // past the tip and is 8 px wide.
    Pt back{hand.first - dx * len * 0.35f, hand.second - dy * len * 0.35f};
    Pt tip{hand.first + dx * len * 0.65f, hand.second + dy * len * 0.65f};
    solid(c, segment(back.first, back.second, tip.first, tip.second, 2.4f));
    solid(c, poly({{tip.first + dx * 14, tip.second + dy * 14},
                   {tip.first - dy * 4, tip.second + dx * 4},
                   {tip.first + dy * 4, tip.second - dx * 4}}));
}

void bell(Canvas& c, float x, float y, float h, float tiltDeg) {
    float a = tiltDeg * PI / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    // Maps local (u, v), with v running toward the mouth, into the canvas rotated by the tilt
    // about (x, y).
    auto at = [&](float u, float v) { return Pt{x + u * ca - v * sa, y + u * sa + v * ca}; };
    float w = h * 0.5f;
    Path p{at(-w * 0.35f, -h * 0.5f), at(-w * 0.45f, -h * 0.2f), at(-w * 0.55f, h * 0.2f),
           at(-w * 0.95f, h * 0.5f),  at(w * 0.95f, h * 0.5f),   at(w * 0.55f, h * 0.2f),
           at(w * 0.45f, -h * 0.2f),  at(w * 0.35f, -h * 0.5f)};
    Shape s = poly(p);
    blank(c, inflate(s, 2));
    // The hatching angle follows the tilt so its lines stay along the bell.
    hatchFill(c, s, 90 + tiltDeg, 3.0f, 1.1f);
    Pt l0 = at(-w * 0.2f, -h * 0.45f), l1 = at(-w * 0.45f, h * 0.45f);
    // Drawn before the outline so the outline stays intact.
    blank(c, segment(l0.first, l0.second, l1.first, l1.second, w * 0.12f)); // highlight
    c.strokeShape(s, 1.8f, BLACK);
    Pt b0 = at(-w * 0.85f, h * 0.42f), b1 = at(w * 0.85f, h * 0.42f);
    solid(c, segment(b0.first, b0.second, b1.first, b1.second, 2.5f));
    Pt crown = at(0, -h * 0.55f);
    c.strokeShape(circle(crown.first, crown.second, h * 0.07f), 2.5f, BLACK);
}

void boat(Canvas& c, float x, float y, float len, bool raft) {
    // A raft is a flat slab 6% of len tall. A boat hull is 14% tall, with the bow raised 1.3× at
    // the right and a shorter keel.
    float h = raft ? len * 0.06f : len * 0.14f;
    Path p = raft ? Path{{x - len / 2, y - h},
                         {x + len / 2, y - h},
                         {x + len / 2, y + 2},
                         {x - len / 2, y + 2}}
                  : Path{{x - len / 2, y - h},
                         {x + len / 2, y - h * 1.3f},
                         {x + len * 0.35f, y + 2},
                         {x - len * 0.38f, y + 2}};
    Shape s = poly(p);
    blank(c, inflate(s, 1.5f));
    hatchFill(c, s, 0, 2.6f, 1.0f);
    c.strokeShape(s, 1.6f, BLACK);
    if (raft)
        for (float t = -0.4f; t <= 0.41f; t += 0.2f)
            solid(c, segment(x + len * t, y - h, x + len * t, y + 2, 1.0f));
}

} // namespace ink

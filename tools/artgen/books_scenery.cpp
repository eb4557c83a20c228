// Scenery for the demo books' plates drawn the way an engraver would: stone,
// ground, clouds, boulders and trees built from many small pen strokes, each
// a little different, instead of ruled fills.
#include "books_engrave.h"
#include "books_ink.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;

} // namespace

void masonry(Canvas& c, const Shape& area, float course, uint32_t seed) {
    Rng rng(seed);
    blank(c, area);
    for (float y = area.y0; y < area.y1;) {
        float h = course * rng.range(0.8f, 1.15f);
        for (float x = area.x0 - rng.range(0, course * 1.5f); x < area.x1;) {
            float w = course * rng.range(1.2f, 2.5f);
            Shape stone = intersect(
                area, wobbly(roundRect(x + 1.5f, y + 1.5f, w - 3, h - 3, 3), 0.8f, 9, rng.next()));
            // The lower right of each stone turns from the light.
            Shape shade = intersect(stone, subtract(rectShape(x, y, w, h),
                                                    roundRect(x - 1, y - 1, w - 3, h - 3.5f, 3)));
            hatchFill(c, shade, 45, 2.0f, 0.9f);
            if (rng.uniform() > 0.7f) hatchFill(c, stone, -25 + rng.range(-10, 10), 4.5f, 0.45f);
            c.strokeShape(stone, 0.9f, BLACK);
            if (rng.uniform() < 0.12f) {
                float cx = x + w * rng.range(0.3f, 0.7f);
                stroke(c,
                       jitter({{cx, y + 2}, {cx + 3, y + h * 0.4f}, {cx - 1, y + h * 0.7f}}, 1,
                              rng.next()),
                       0.7f);
            }
            x += w;
        }
        y += h;
    }
}

void grassTuft(Canvas& c, float x, float y, float h, uint32_t seed) {
    Rng rng(seed);
    int blades = 4 + rng.below(4);
    for (int i = 0; i < blades; ++i) {
        float lean = rng.range(-0.7f, 0.7f);
        float bx = x + rng.range(-h * 0.25f, h * 0.25f);
        float bh = h * rng.range(0.55f, 1.0f);
        stroke(c,
               curve({bx, y}, {bx + lean * bh * 0.3f, y - bh * 0.6f},
                     {bx + lean * bh * 0.8f, y - bh}, 6),
               std::max(0.6f, h * 0.06f));
    }
}

void ground(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    float depth = std::max(1.0f, y1 - y0);
    for (float y = y0 + 2; y < y1; y += 2.5f + (y - y0) * 0.05f) {
        float near = (y - y0) / depth;
        float x = x0 + rng.range(-30, 0);
        while (x < x1) {
            float len = rng.range(5, 28) * (0.6f + near * 1.4f);
            float xe = std::min(x1, x + len);
            if (xe > x0)
                stroke(c, {{std::max(x, x0), y + rng.range(-0.6f, 0.6f)}, {xe, y}},
                       0.45f + near * 0.8f);
            x = xe + rng.range(4, 26) * (0.6f + near);
        }
    }
    int tufts = static_cast<int>((x1 - x0) * depth / 1800);
    for (int i = 0; i < tufts; ++i) {
        float near = std::sqrt(rng.uniform());
        float y = y0 + 6 + near * (depth - 8);
        grassTuft(c, rng.range(x0 + 4, x1 - 4), y, 4 + near * 16, rng.next());
    }
    for (int i = 0; i < tufts / 3; ++i) {
        float near = rng.uniform();
        float y = y0 + 4 + near * (depth - 6), x = rng.range(x0 + 4, x1 - 4);
        float r = 1.5f + near * 5;
        Shape stone = ellipse(x, y, r * 1.4f, r * 0.8f);
        blank(c, stone);
        solid(c, intersect(stone, rectShape(x - r * 2, y + r * 0.15f, r * 4, r)));
        c.strokeShape(stone, 0.7f, BLACK);
    }
}

void cloud(Canvas& c, float x, float y, float w, uint32_t seed) {
    Rng rng(seed);
    Shape s = ellipse(x, y, w * 0.5f, w * 0.07f);
    for (int i = 0; i < 7; ++i) {
        float t = (i + 0.5f) / 7 - 0.5f;
        float r = w * (0.17f - std::fabs(t) * 0.16f) * rng.range(0.75f, 1.25f);
        s = smoothUnite(s, circle(x + t * w * 0.85f, y - r * rng.range(0.3f, 0.9f), r), w * 0.02f);
    }
    s = wobbly(s, w * 0.01f, w * 0.05f, seed);
    blank(c, inflate(s, 2));
    // Shade in the belly only; the lit tops stay paper with a broken outline.
    hatchFill(c, intersect(s, rectShape(x - w, y - w * 0.06f, 2 * w, w)), 0, 2.4f, 0.9f);
    hatchFill(c, intersect(s, rectShape(x - w, y - w * 0.13f, 2 * w, w * 0.07f)), 0, 3.6f, 0.5f);
    c.strokeShape(s, 0.8f, BLACK);
}

void boulder(Canvas& c, float x, float footY, float w, float h, uint32_t seed) {
    Rng rng(seed);
    Path p;
    for (int i = 0; i < 9; ++i) {
        float a = PI + PI * i / 8;
        float r = rng.range(0.85f, 1.05f);
        p.push_back({x + std::cos(a) * w * 0.5f * r, footY + std::sin(a) * h * r});
    }
    Shape s = wobbly(poly(p), std::max(1.0f, w * 0.02f), w * 0.2f, seed);
    blank(c, inflate(s, 1.5f));
    engrave(c, s, 0.45f, std::max(2.0f, w * 0.025f), 0.45f);
    // Cracks and a facet edge.
    for (int i = 0; i < 3; ++i) {
        float sx = x + rng.range(-w * 0.3f, w * 0.3f);
        float sy = footY - h * rng.range(0.5f, 0.9f);
        stroke(c,
               jitter(curve({sx, sy}, {sx + rng.range(-8, 8), sy + h * 0.2f},
                            {sx + rng.range(-10, 10), sy + h * 0.4f}, 5),
                      1, rng.next()),
               std::max(0.7f, w * 0.01f));
    }
    solid(c, intersect(s, ellipse(x + w * 0.05f, footY, w * 0.55f, h * 0.12f)));
    c.strokeShape(s, std::max(1.0f, w * 0.012f), BLACK);
}

void framingTree(Canvas& c, float x, float baseY, float h, float lean, uint32_t seed) {
    Rng rng(seed);
    auto at = [&](float u, float v) { return Pt{x + u * h + lean * v * v * h, baseY - v * h}; };
    Shape trunk =
        smoothUnite(taper(at(0, 0), at(0, 0.55f), h * 0.11f, h * 0.07f),
                    taper(at(0, 0.5f), at(0.02f, 1.05f), h * 0.07f, h * 0.04f), h * 0.02f);
    // Roots spread into the ground.
    trunk = smoothUnite(trunk, taper(at(0, 0.08f), at(-0.12f, -0.01f), h * 0.06f, h * 0.02f),
                        h * 0.02f);
    trunk =
        smoothUnite(trunk, taper(at(0, 0.08f), at(0.12f, -0.01f), h * 0.06f, h * 0.02f), h * 0.02f);
    Shape boughs = taper(at(0, 0.6f), at(0.3f, 0.78f), h * 0.04f, h * 0.012f);
    boughs = unite(boughs, taper(at(0, 0.72f), at(-0.25f, 0.95f), h * 0.035f, h * 0.01f));
    boughs = unite(boughs, taper(at(0.01f, 0.45f), at(0.2f, 0.55f), h * 0.03f, h * 0.008f));
    Shape wood = smoothUnite(trunk, boughs, h * 0.015f);
    blank(c, inflate(wood, 1.5f));
    engrave(c, wood, 0.78f, std::max(2.0f, h * 0.009f), 0.4f);
    // Bark: long strokes up the trunk.
    for (int i = 0; i < 7; ++i) {
        float u = rng.range(-0.04f, 0.04f);
        Pt a = at(u, rng.range(0.02f, 0.2f)), b = at(u * 0.7f, rng.range(0.3f, 0.6f));
        stroke(c,
               jitter(curve(a, {(a.first + b.first) / 2 + 2, (a.second + b.second) / 2}, b, 8),
                      0.8f, rng.next()),
               0.8f);
    }
    c.strokeShape(wood, 1.2f, BLACK);
    // The crown: scalloped clumps of leaves merged into one dark mass, lit on
    // its upper left, so it reads as foliage and not as a bunch of balls.
    Shape crown = circle(at(0, 0.9f).first, at(0, 0.9f).second, h * 0.05f);
    Pt light = at(-0.2f, 1.05f);
    for (int i = 0; i < 5; ++i) {
        Pt p = at(rng.range(-0.25f, 0.3f), rng.range(0.78f, 1.05f));
        crown = smoothUnite(
            crown,
            ellipse(p.first, p.second, h * rng.range(0.12f, 0.18f), h * rng.range(0.08f, 0.12f)),
            h * 0.04f);
    }
    // A ragged edge of leaves rather than a smooth lump.
    crown =
        wobbly(wobbly(crown, h * 0.035f, h * 0.09f, rng.next()), h * 0.012f, h * 0.02f, rng.next());
    blank(c, inflate(crown, 1));
    hatchFill(c, crown, 50, 2.2f, 1.0f);
    hatchFill(c, subtract(crown, circle(light.first, light.second, h * 0.22f)), -40, 2.4f, 1.1f);
    c.strokeShape(crown, 1.0f, BLACK);
}

} // namespace ink

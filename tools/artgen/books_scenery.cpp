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

// Lays rows of stones across the area, each row starting a random distance left of area.x0 so the
// joints stagger from row to row. Rows advance by the drawn height h and stones by their width w,
// so the rectangles tile with no gaps. With course 20, rows are 16 to 23 tall and stones 24 to 50
// wide. The rng draws run in a fixed order, so one seed always gives the same wall, and adding a
// draw shifts every stone after it.
void masonry(Canvas& c, const Shape& area, float course, uint32_t seed) {
    Rng rng(seed);
    // Blanking first puts every stone's hatching and outline on paper instead of over whatever lay
    // under the area.
    blank(c, area);
    for (float y = area.y0; y < area.y1;) {
        float h = course * rng.range(0.8f, 1.15f);
        for (float x = area.x0 - rng.range(0, course * 1.5f); x < area.x1;) {
            float w = course * rng.range(1.2f, 2.5f);
            // Insetting by 1.5 on each side and shrinking by 3 leaves a mortar gap of about 3
            // between neighbouring stones. Clipping to the area trims the stones that overhang the
            // edges.
            Shape stone = intersect(
                area, wobbly(roundRect(x + 1.5f, y + 1.5f, w - 3, h - 3, 3), 0.8f, 9, rng.next()));
            // The lower right of each stone turns from the light.
            Shape shade = intersect(stone, subtract(rectShape(x, y, w, h),
                                                    roundRect(x - 1, y - 1, w - 3, h - 3.5f, 3)));
            // The shade is the stone's rectangle minus a rounded rect shifted one pixel up and
            // left and cut short on the right and bottom, so only a band along the lower and right
            // edges gets the 45° hatch.
            hatchFill(c, shade, 45, 2.0f, 0.9f);
            // About three stones in ten get a sparse extra hatch, tilted between -35 and -15
            // degrees.
            if (rng.uniform() > 0.7f) hatchFill(c, stone, -25 + rng.range(-10, 10), 4.5f, 0.45f);
            c.strokeShape(stone, 0.9f, BLACK);
            // About one stone in eight gets a three-point crack. It starts near the top and runs
            // down to 70% of the stone's height.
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

// Each blade is a curve from its base at (bx, y) up to height bh. The tip is pushed sideways by
// lean*bh*0.8 but the control point only by 0.3 of that, so blades bend more towards the tip. With
// h 10, blades stand 5.5 to 10 tall within ±2.5 of x. Their width is the 0.6 floor, which holds
// until h exceeds 10.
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

// Ground is drawn as rows of short horizontal dashes, then grass tufts, then pebbles. Row spacing
// is 2.5 + 0.05 × (y - y0): 2.5 at the top edge and 7.5 a hundred pixels down. Far rows crowd
// together and near rows spread apart, which reads as perspective.
void ground(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed) {
    Rng rng(seed);
    // Clamping to at least 1 keeps a zero-height band from dividing by zero below. Such a band
    // still draws no rows.
    float depth = std::max(1.0f, y1 - y0);
    for (float y = y0 + 2; y < y1; y += 2.5f + (y - y0) * 0.05f) {
        // near runs from 0 at y0 to 1 at y1, and it scales dash length, gap and weight together.
        float near = (y - y0) / depth;
        // Starting up to 30 left of x0 keeps the first dash from always lining up on the edge. The
        // check on the next lines and the max() clip each dash to [x0, x1].
        float x = x0 + rng.range(-30, 0);
        while (x < x1) {
            // Far dashes are 3 to 16.8 long and near ones 5 to 56. Their weight runs from 0.45 to
            // 1.25.
            float len = rng.range(5, 28) * (0.6f + near * 1.4f);
            float xe = std::min(x1, x + len);
            if (xe > x0)
                stroke(c, {{std::max(x, x0), y + rng.range(-0.6f, 0.6f)}, {xe, y}},
                       0.45f + near * 0.8f);
            x = xe + rng.range(4, 26) * (0.6f + near);
        }
    }
    // There is one tuft per 1800 square pixels of band. A 300 by 60 band gets 10 tufts and 3
    // pebbles.
    int tufts = static_cast<int>((x1 - x0) * depth / 1800);
    for (int i = 0; i < tufts; ++i) {
        // The square root of a uniform draw leans towards 1, so more tufts land low in the band,
        // where they are also larger (4 to 20 tall).
        float near = std::sqrt(rng.uniform());
        float y = y0 + 6 + near * (depth - 8);
        grassTuft(c, rng.range(x0 + 4, x1 - 4), y, 4 + near * 16, rng.next());
    }
    // Each pebble is a blanked ellipse. The part of it from 0.15r below its centre downward is
    // filled solid, giving a dark underside.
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

// The base is a flat ellipse half the width wide and 0.07w tall. Seven circles are smooth-united
// across 85% of the width. Their radius factor, 0.17 - 0.16 × |t|, is 0.17w at the middle circle
// (t = 0) and about 0.10w at the two ends, each varied ±25%. Each circle is lifted 0.3 to 0.9 of
// its radius above y.
void cloud(Canvas& c, float x, float y, float w, uint32_t seed) {
    Rng rng(seed);
    Shape s = ellipse(x, y, w * 0.5f, w * 0.07f);
    for (int i = 0; i < 7; ++i) {
        float t = (i + 0.5f) / 7 - 0.5f;
        float r = w * (0.17f - std::fabs(t) * 0.16f) * rng.range(0.75f, 1.25f);
        s = smoothUnite(s, circle(x + t * w * 0.85f, y - r * rng.range(0.3f, 0.9f), r), w * 0.02f);
    }
    s = wobbly(s, w * 0.01f, w * 0.05f, seed);
    // The blank is inflated by 2, so a rim of paper separates the cloud from anything drawn behind
    // it.
    blank(c, inflate(s, 2));
    // Shade in the belly only; the lit tops stay paper with a broken outline.
    hatchFill(c, intersect(s, rectShape(x - w, y - w * 0.06f, 2 * w, w)), 0, 2.4f, 0.9f);
    hatchFill(c, intersect(s, rectShape(x - w, y - w * 0.13f, 2 * w, w * 0.07f)), 0, 3.6f, 0.5f);
    c.strokeShape(s, 0.8f, BLACK);
}

// Nine points trace the upper half of an ellipse. The angles run from PI to 2PI, and with y
// pointing down their sines are negative, so the points rise above footY. The first and last
// points sit on footY, and the polygon closes along the foot. Each radius is scaled by 0.85 to
// 1.05 for an uneven profile.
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
        // Three cracks start between half and nine tenths of the height above the foot. Each runs
        // 0.4h down, with its two later points pushed sideways by up to 8 and 10 pixels.
        float sx = x + rng.range(-w * 0.3f, w * 0.3f);
        float sy = footY - h * rng.range(0.5f, 0.9f);
        stroke(c,
               jitter(curve({sx, sy}, {sx + rng.range(-8, 8), sy + h * 0.2f},
                            {sx + rng.range(-10, 10), sy + h * 0.4f}, 5),
                      1, rng.next()),
               std::max(0.7f, w * 0.01f));
    }
    // Only the part of the boulder inside a low ellipse centred on the foot line is filled solid.
    // That ellipse is slightly right of centre and reaches 0.12h up, which darkens the base where
    // the rock meets the ground.
    solid(c, intersect(s, ellipse(x + w * 0.05f, footY, w * 0.55f, h * 0.12f)));
    c.strokeShape(s, std::max(1.0f, w * 0.012f), BLACK);
}

void framingTree(Canvas& c, float x, float baseY, float h, float lean, uint32_t seed) {
    Rng rng(seed);
    // at(u, v) maps tree coordinates, in units of h, to the canvas: u across and v up from the
    // base. The lean × v² term bends the tree while keeping the base fixed. With h 200 and lean
    // 0.1, a point at v 1 moves 20 to the right and one at v 0.5 moves 5.
    auto at = [&](float u, float v) { return Pt{x + u * h + lean * v * v * h, baseY - v * h}; };
    // The two trunk pieces overlap between v 0.5 and 0.55 and are joined smoothly. The trunk thins
    // from 0.11h at the base to 0.04h at the top.
    Shape trunk =
        smoothUnite(taper(at(0, 0), at(0, 0.55f), h * 0.11f, h * 0.07f),
                    taper(at(0, 0.5f), at(0.02f, 1.05f), h * 0.07f, h * 0.04f), h * 0.02f);
    // Roots spread into the ground.
    trunk = smoothUnite(trunk, taper(at(0, 0.08f), at(-0.12f, -0.01f), h * 0.06f, h * 0.02f),
                        h * 0.02f);
    // The second root mirrors the first. Both run from v 0.08 to just below the base (v -0.01),
    // spreading 0.12h to each side.
    trunk =
        smoothUnite(trunk, taper(at(0, 0.08f), at(0.12f, -0.01f), h * 0.06f, h * 0.02f), h * 0.02f);
    // Three boughs leave the trunk at v 0.45, 0.6 and 0.72. They are plainly united with each
    // other and then smooth-united with the trunk, so only the joins to the trunk are rounded.
    Shape boughs = taper(at(0, 0.6f), at(0.3f, 0.78f), h * 0.04f, h * 0.012f);
    boughs = unite(boughs, taper(at(0, 0.72f), at(-0.25f, 0.95f), h * 0.035f, h * 0.01f));
    boughs = unite(boughs, taper(at(0.01f, 0.45f), at(0.2f, 0.55f), h * 0.03f, h * 0.008f));
    Shape wood = smoothUnite(trunk, boughs, h * 0.015f);
    // Blanking before engraving puts the wood on paper instead of over whatever lies behind the
    // tree.
    blank(c, inflate(wood, 1.5f));
    engrave(c, wood, 0.78f, std::max(2.0f, h * 0.009f), 0.4f);
    // Bark: long strokes up the trunk.
    for (int i = 0; i < 7; ++i) {
        // Bark strokes stay within 0.04h of the trunk axis, running from the lower fifth up to
        // between 0.3 and 0.6. Each midpoint is pushed 2 pixels right so the stroke bows.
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
    // light sits at the crown's upper left. The second hatch below skips a circle of radius 0.22h
    // around it, so cross-hatching darkens all of the crown except that lit part.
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
    // The crown is blanked after the trunk and boughs are finished, so it hides the upper wood
    // wherever the two overlap.
    blank(c, inflate(crown, 1));
    hatchFill(c, crown, 50, 2.2f, 1.0f);
    hatchFill(c, subtract(crown, circle(light.first, light.second, h * 0.22f)), -40, 2.4f, 1.1f);
    c.strokeShape(crown, 1.0f, BLACK);
}


namespace {

// Returns how much ink a pixel holds. It takes luminance with 0.3/0.59/0.11 weights, inverts it,
// scales it by alpha and clamps to [0, 1]. Opaque black gives 1, and grey of luminance 0.5 at
// alpha 0.5 gives 0.25.
float lumInk(const Color& p) {
    float lum = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
    return clamp01((1 - lum) * p.a);
}

// Height and slope of a ridge line at x (slope averaged over `span` pixels,
// so hatching turns smoothly round a summit).
std::pair<float, float> ridgeAt(const Path& r, float x, float span) {
    // yAt interpolates linearly between the ridge points and takes the end heights beyond either
    // end. It expects the ridge to be non-empty and sorted by x.
    auto yAt = [&](float q) {
        if (q <= r.front().first) return r.front().second;
        for (size_t i = 1; i < r.size(); ++i)
            if (q <= r[i].first) {
                // The 0.001 floor keeps two points with the same x from dividing by zero.
                float t = (q - r[i - 1].first) / std::max(0.001f, r[i].first - r[i - 1].first);
                return r[i - 1].second + t * (r[i].second - r[i - 1].second);
            }
        return r.back().second;
    };
    // The slope is a central difference over ±span, with y pointing down. On a ridge running from
    // (0, 100) to (100, 50), it gives -0.5 where the ground rises to the right.
    return {yAt(x), (yAt(x + span) - yAt(x - span)) / (2 * span)};
}

Pt add(Pt a, float dx, float dy) {
    return {a.first + dx, a.second + dy};
}

// Ruled courses across a face given by its four corners (a-b the top edge,
// d-c the bottom): lines parallel to the top edge with staggered joints.
void courses(Canvas& c, Pt a, Pt b, Pt cc, Pt d, float course, float weight, uint32_t seed) {
    // The row count is the left edge's height divided by course, never below 1. A 60-high face
    // with course 10 gets 6 rows, with lines at t = 1/6 through 5/6.
    Rng rng(seed);
    float hLeft = d.second - a.second;
    int rows = std::max(1, static_cast<int>(hLeft / course));
    for (int i = 1; i <= rows; ++i) {
        float t = static_cast<float>(i) / rows;
        Pt l{a.first + (d.first - a.first) * t, a.second + (d.second - a.second) * t};
        Pt r{b.first + (cc.first - b.first) * t, b.second + (cc.second - b.second) * t};
        // The line at t = 1 lies on the bottom edge, so it is not stroked. The joints for that
        // last row are still drawn.
        if (i < rows) stroke(c, jitter({l, r}, 0.4f, rng.next()), weight);
        // Joints between the stones of the course above this line.
        float t0 = static_cast<float>(i - 1) / rows;
        Pt l0{a.first + (d.first - a.first) * t0, a.second + (d.second - a.second) * t0};
        Pt r0{b.first + (cc.first - b.first) * t0, b.second + (cc.second - b.second) * t0};
        // Joints are placed at a fraction k of this length and mapped onto both the upper and
        // lower lines. They stay between the two edges even when those edges differ in length, as
        // on a face seen at an angle.
        float len = std::hypot(r.first - l.first, r.second - l.second);
        // The first joint falls 0.32 to 1.92 courses in. Later joints follow at 1.4 to 2.4 courses
        // apart.
        for (float u = rng.range(0.2f, 1.2f) * course * 1.6f; u < len;
             u += course * rng.range(1.4f, 2.4f)) {
            float k = u / len;
            Pt p0{l0.first + (r0.first - l0.first) * k, l0.second + (r0.second - l0.second) * k};
            Pt p1{l.first + (r.first - l.first) * k, l.second + (r.second - l.second) * k};
            stroke(c, {p0, p1}, weight * 0.9f);
        }
    }
}

void slit(Canvas& c, float x, float y, float w, float h) {
    // The slot is centred on x with its top at y. A corner radius of w/2 fully rounds its head.
    Shape opening = roundRect(x - w / 2, y, w, h, w / 2);
    solid(c, opening);
    // The splay: a lit stone reveal round the dark slot.
    c.strokeShape(inflate(opening, w * 0.7f), 0.7f, BLACK);
    stroke(c, {{x - w * 1.3f, y + h + w * 0.7f}, {x + w * 1.3f, y + h + w * 0.7f}}, 1.1f);
}

} // namespace

void hill(Canvas& c, const Path& ridge, float baseY, float tone, uint32_t seed) {
    // The ridge is closed down to baseY at both ends to form the hill body. The lambda below
    // captures its own copy of the ridge, with tone and seed, by value.
    Path body = ridge;
    body.push_back({ridge.back().first, baseY});
    body.push_back({ridge.front().first, baseY});
    Shape m = poly(body);
    blank(c, m);
    Path r = ridge;
    c.fillShape(m, [r, tone, seed](float x, float y) {
        // depth is the distance below the ridge at this column, never negative. The shear, the
        // slope window and the fading below all grow with it.
        float ry = ridgeAt(r, x, 14).first;
        float depth = std::max(0.0f, y - ry);
        // Lower down the slope follows the mountain's general fall rather than
        // every notch of the ridge, and the edge of the shadow wanders.
        float xs = x + (fbm(x, y, 50, 2, seed + 8) - 0.5f) * std::min(depth, 120.0f) * 0.9f;
        // The slope window widens with depth: 14 at the ridge and 74 at depth 100.
        float s = ridgeAt(r, xs, 14 + depth * 0.6f).second;
        // Strokes run down the fall line, leaning the way the slope drops.
        float sLean = ridgeAt(r, x, 14 + depth * 0.6f).second;
        // Hatch lines are lines of constant u. Shifting x against the slope by an amount that
        // grows with depth (capped at 50) slants them down the fall. With sLean 0.5 at depth 20,
        // the shift is 6 pixels.
        float u = x - std::min(depth, 50.0f) * std::max(-1.2f, std::min(1.2f, sLean)) * 0.6f;
        u += (valueNoise(x / 23.0f, y / 31.0f, seed) - 0.5f) * 3.0f;
        // A positive slope means the ground drops to the right. face is 0.4 on level ground,
        // reaches 1 at slope 0.27 and falls to 0 at slope -0.18.
        float face = clamp01(0.4f + s * 2.2f); // 0 turned to the light, 1 away
        float lump = 0.8f + 0.4f * fbm(x, y, 60, 2, seed + 3);
        // Tone is scaled by 0.12 + 0.95 × face², then by a lump of 0.8 to 1.2, then lightened by
        // up to 35% as depth reaches 250. With tone 0.6, face 1, lump 1 and depth 0, t is about
        // 0.64. That is under the 0.8 cap and just above the 0.62 contour threshold.
        float t = tone * (0.12f + 0.95f * face * face) * lump *
                  (1.0f - 0.35f * clamp01(depth / 250.0f));
        const float sp = 3.2f;
        t = std::min(t, 0.8f);
        // At the 0.8 cap the band is 2.43 wide on a 3.2 spacing.
        float cover = lineCover(u, sp, t * sp * 0.95f);
        // On the lit flank the pen lifts often: broken dashes, mostly paper.
        float dash = valueNoise(std::floor(u / sp) * 3.7f, y / 7.0f, seed + 5);
        if (dash < 0.55f - face * 0.5f) cover = 0;
        // Deep shade gets contour lines across the fall lines.
        if (t > 0.62f) cover = std::max(cover, lineCover(y + x * 0.2f, 4.0f, (t - 0.62f) * 5));
        return withAlpha(BLACK, cover);
    });
    // Spurs and gullies running down the fall lines, so the slope reads as
    // ground that folds, not a flat wedge.
    Rng fall(seed + 13);
    float x0 = ridge.front().first, x1 = ridge.back().first;
    // There is one fall stroke per 14 pixels of ridge width. Strokes landing less than 30 pixels
    // above baseY are skipped.
    int n = static_cast<int>((x1 - x0) / 14);
    for (int i = 0; i < n; ++i) {
        float x = fall.range(x0, x1);
        float ry = ridgeAt(ridge, x, 14).first;
        float room = baseY - ry;
        if (room < 30) continue;
        float len = room * fall.range(0.2f, 0.6f);
        Path p;
        for (int k = 0; k <= 10; ++k) {
            float d = len * k / 10;
            float sl = ridgeAt(ridge, x, 14 + d * 0.6f).second;
            // Each point uses the same shear as the fill's u, so these strokes follow the
            // hatching. The first point starts 3 below the ridge, and each point is jittered by
            // ±0.75.
            p.push_back({x + std::min(d, 50.0f) * std::max(-1.2f, std::min(1.2f, sl)) * 0.6f +
                             (fall.uniform() - 0.5f) * 1.5f,
                         ry + 3 + d});
        }
        stroke(c, p, 0.5f + tone * 0.5f);
    }
    stroke(c, jitter(ridge, 0.8f, seed), 1.6f);
    // Gullies and spurs on the shadowed side.
    Rng rng(seed + 7);
    // Only the inner ridge vertices are used. Each one sends a curve 20 to 70 long downward,
    // bending towards the side where the slope says the ground drops.
    for (size_t i = 1; i + 1 < ridge.size(); ++i) {
        Pt a = ridge[i];
        float len = rng.range(20, 70);
        float s = ridgeAt(ridge, a.first, 14).second;
        float dx = (s > 0 ? 1.0f : -1.0f) * rng.range(5, 20);
        stroke(c,
               jitter(curve(a, {a.first + dx * 0.3f, a.second + len * 0.5f},
                            {a.first + dx, a.second + len}, 8),
                      1, rng.next()),
               0.8f);
    }
}

void crag(Canvas& c, const Shape& area, float toneTop, float toneBottom, uint32_t seed) {
    blank(c, area);
    float y0 = area.y0, y1 = area.y1;
    // Faces: blocks of rock, each turned its own way to the light and hatched
    // along its own grain, with the fractures between them drawn dark.
    // Nearest of a scatter of points, one per cell of a tall grid: facets
    // shaped like split rock, taller than wide.
    auto facet = [seed](float x, float y) {
        // The plane is cut into 30 by 75 cells, each holding one hashed point. Checking the 3×3
        // block of neighbouring cells finds the nearest point. The facet's id comes from a second
        // hash on seed+77, so it does not depend on where the point lies.
        const float cw = 30, ch = 75;
        float gx = x / cw, gy = y / ch;
        int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
        float best = 1e9f;
        uint32_t id = 0;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                uint32_t hsh = hash2(ix + i, iy + j, seed);
                // The two offsets within the cell come from hsh % 997 and (hsh / 997) % 991, which
                // puts each in [0, 1).
                float px = ix + i + (hsh % 997) / 997.0f, py = iy + j + ((hsh / 997) % 991) / 991.0f;
                float d = (gx - px) * (gx - px) + (gy - py) * (gy - py);
                if (d < best) {
                    best = d;
                    id = hash2(ix + i, iy + j, seed + 77);
                }
            }
        return id;
    };
    c.fillShape(area, [=](float x, float y) {
        uint32_t f = facet(x, y);
        // A pixel whose facet differs 1.3 pixels to the right or below lies on a fracture. It gets
        // 0.8 ink only where the noise is above 0.5, so the fractures are broken.
        if (f != facet(x + 1.3f, y) || f != facet(x, y + 1.3f))
            return withAlpha(BLACK, valueNoise(x / 9.0f, y / 9.0f, seed + 4) > 0.5f ? 0.8f : 0.0f);
        // The low three digits of the id set the facet's brightness factor, from 0.45 to 1.35
        // times the tone. The next two digits set its hatch angle, from 70 to 110 degrees.
        float k = static_cast<float>(f % 1000) / 1000.0f;
        // The base tone blends from toneTop at the area's top to toneBottom at its foot. The
        // height is floored at 1 so a flat area does not divide by zero.
        float g = clamp01((y - y0) / std::max(1.0f, y1 - y0));
        float tone = toneTop + (toneBottom - toneTop) * g;
        float t = clamp01(tone * (0.45f + 0.9f * k));
        float ang = (70 + 40 * static_cast<float>((f / 1000) % 100) / 100.0f) * PI / 180;
        float u = x * std::cos(ang) + y * std::sin(ang) +
                  (valueNoise(x / 19.0f, y / 27.0f, seed + 2) - 0.5f) * 3;
        float cover = lineCover(u, 3.0f, t * 2.8f);
        // Above 0.72, cross lines are added on the second grain.
        if (t > 0.72f) cover = std::max(cover, lineCover(y - x * 0.3f, 3.4f, (t - 0.72f) * 5));
        return withAlpha(BLACK, cover);
    });
    Rng rng(seed + 11);
    float w = area.x1 - area.x0, h = area.y1 - area.y0;
    // Ledges: a lit lip with a band of shadow under it.
    for (int i = 0; i < static_cast<int>(h / 50); ++i) {
        float y = area.y0 + rng.range(0.05f, 0.95f) * h;
        float x = area.x0 + rng.range(0, 0.6f) * w, len = rng.range(0.15f, 0.35f) * w;
        Path lip = jitter(curve({x, y}, {x + len / 2, y + rng.range(-6, 6)}, {x + len, y + 3}, 10),
                          1.2f, rng.next());
        Shape under = intersect(area, poly({lip.front(), lip.back(),
                                            {lip.back().first - 4, lip.back().second + 8},
                                            {lip.front().first + 8, lip.front().second + 6}}));
        blank(c, intersect(area, poly({{x, y - 4}, {x + len, y - 1}, {x + len, y + 1}, {x, y}})));
        hatchFill(c, under, -30, 1.8f, 1.2f);
        Path inside;
        for (const Pt& q : lip)
            if (area.sdf(q.first, q.second) < -1) inside.push_back(q);
        if (inside.size() > 1) stroke(c, inside, 1.3f);
    }
}

void fire(Canvas& c, float x, float baseY, float w, float h, uint32_t seed) {
    Rng rng(seed);
    // There are always at least three tongues, otherwise about w / (0.3h). With w 60 and h 100
    // that is 2, so 3 tongues.
    int n = std::max(3, static_cast<int>(w / (h * 0.3f)));
    std::vector<Shape> tongues;
    std::vector<Path> spines;
    // Every tongue is united onto this low ellipse, so the flames rise from a common bed.
    Shape all = ellipse(x, baseY - h * 0.12f, w * 0.46f, h * 0.16f);
    for (int i = 0; i < n; ++i) {
        float t = (i + 0.5f) / n;
        float bx = x + (t - 0.5f) * w * 0.9f + rng.range(-1, 1) * w * 0.03f;
        // mid is 1 at the centre and falls towards 0.25 at the outer tongues. Tongue heights
        // therefore run from 0.35h at the sides to the full h in the middle.
        float mid = 1 - std::fabs(t - 0.5f) * 1.5f;
        float th = h * (0.35f + 0.65f * mid) * rng.range(0.7f, 1.05f);
        // Each base is 1.5 to 2 times the spacing between tongues, so neighbouring tongues
        // overlap.
        float bw = w / n * rng.range(1.5f, 2.0f);
        float lean = ((t - 0.5f) * 0.5f + rng.range(-0.15f, 0.15f)) * th;
        float phase = rng.range(0, 2 * PI), amp = th * rng.range(0.08f, 0.18f);
        Path left, right, spine;
        const int N = 18;
        for (int k = 0; k <= N; ++k) {
            float u = static_cast<float>(k) / N;
            // The sideways wiggle is scaled by u, so it is zero at the base and largest at the
            // tip. The lean grows as u².
            float cx = bx + lean * u * u + amp * std::sin(phase + u * PI * 2.4f) * u;
            float cy = baseY - u * th;
            // The half-width shrinks as (1 - u)^1.5 to nothing at the tip. Below u 0.2 it is also
            // pinched, by a factor of 0.75 at the base that rises to 1 at u 0.2.
            float half = bw * 0.5f * std::pow(1 - u, 1.5f) * (u < 0.2f ? 0.75f + 1.25f * u : 1);
            left.push_back({cx - half, cy});
            right.push_back({cx + half, cy});
            spine.push_back({cx + half * 0.35f, cy});
        }
        Path outline = left;
        // The outline goes up the left side and back down the right side in reverse, making a
        // single closed polygon.
        outline.insert(outline.end(), right.rbegin(), right.rend());
        Shape s = poly(outline);
        tongues.push_back(s);
        spines.push_back(spine);
        all = unite(all, s);
    }
    // Wisps torn off the tips.
    std::vector<Shape> wisps;
    // There are n/2 + 1 wisps, each a small four-point polygon above the flames.
    for (int i = 0; i < n / 2 + 1; ++i) {
        float wx = x + rng.range(-0.3f, 0.3f) * w, wy = baseY - h * rng.range(0.8f, 1.1f);
        float wh = h * rng.range(0.08f, 0.15f);
        wisps.push_back(poly(curve({wx - wh * 0.2f, wy}, {wx + wh * 0.4f, wy - wh * 0.5f},
                                   {wx + wh * 0.1f, wy - wh}, 6)) );
        Path wp{{wx - wh * 0.25f, wy}, {wx + wh * 0.3f, wy - wh * 0.4f}, {wx + wh * 0.15f, wy - wh},
                {wx - wh * 0.05f, wy - wh * 0.45f}};
        wisps.back() = poly(wp);
    }
    blank(c, inflate(all, 2.0f));
    for (const Shape& s : wisps) blank(c, inflate(s, 1.5f));
    // The outer rim of the blaze carries a little shade on its right; the
    // heart is paper, the brightest thing in the picture.
    Shape rim = subtract(all, inflate(all, -std::max(2.0f, w * 0.03f)));
    hatchFill(c, intersect(rim, rectShape(x, baseY - h * 1.2f, w, h * 1.3f)), 70, 1.8f, 0.9f);
    c.strokeShape(all, std::max(0.9f, h * 0.012f), BLACK);
    for (size_t i = 0; i < tongues.size(); ++i) {
        // Each inner tongue shows as a flicker line up its right side.
        const Path& sp = spines[i];
        // Each flicker line uses the tongue's spine from a sixth of the way up to two points short
        // of the tip. With 19 points, that is points 3 to 16.
        size_t from = sp.size() / 6, to = sp.size() - 2;
        Path part(sp.begin() + static_cast<long>(from), sp.begin() + static_cast<long>(to));
        stroke(c, part, std::max(0.6f, h * 0.008f));
    }
    for (const Shape& s : wisps) c.strokeShape(s, 0.8f, BLACK);
    // Sparks.
    for (int i = 0; i < n + 2; ++i) {
        float sx = x + rng.range(-0.5f, 0.5f) * w, sy = baseY - h * rng.range(0.9f, 1.4f);
        solid(c, circle(sx, sy, rng.range(0.7f, 1.4f)));
    }
}

void plume(Canvas& c, float x, float y, float height, float lean, uint32_t seed) {
    Rng rng(seed);
    // One billowing body, wider as it rises, so it reads as a column of smoke
    // rather than a stack of balls; shaded on its right, curls drawn inside.
    Shape body = circle(x, y, 4);
    std::vector<Pt> centres;
    // A circle is placed every 0.07 of t up the column. Each radius is 3 + 0.15 × height × t,
    // varied by 0.75 to 1.3. The centres follow lean × t² × height sideways and keep their order
    // for the curls drawn below.
    for (float t = 0; t <= 1.0f; t += 0.07f) {
        float r = (3 + t * height * 0.15f) * rng.range(0.75f, 1.3f);
        float cx = x + lean * t * t * height + rng.range(-0.4f, 0.4f) * r;
        float cy = y - t * height;
        body = smoothUnite(body, circle(cx, cy, r), r * 0.3f);
        centres.push_back({cx, cy});
    }
    body = wobbly(body, 3.0f, 9, seed);
    blank(c, body);
    float xr = x, yr = y;
    // Shade is measured from the unjittered centre line against the nominal radius. It runs from
    // -1 on the left to 1 on the right, and tone halves towards the top. At the base, side 1 gives
    // tone 0.64.
    c.fillShape(body, [=](float px, float py) {
        float t = clamp01((yr - py) / height);
        float cx = xr + lean * t * t * height;
        float side = (px - cx) / (3 + t * height * 0.15f); // -1 lit .. 1 shade
        float tone = clamp01(0.1f + 0.45f * (side + 0.2f)) * (1 - 0.5f * t);
        return withAlpha(BLACK, lineCover(py + px * 0.2f, 3.0f, tone * 3));
    });
    // Curls go on every second centre from index 2, leaving out the last. Each one's radius is
    // recomputed from its height without the random factor.
    for (size_t i = 2; i + 1 < centres.size(); i += 2) {
        Pt p = centres[i];
        float r = 3 + (y - p.second) * 0.15f;
        stroke(c,
               curve({p.first - r * 0.6f, p.second + r * 0.3f}, {p.first, p.second - r * 0.5f},
                     {p.first + r * 0.6f, p.second + r * 0.1f}, 8),
               0.6f);
    }
    c.strokeShape(body, 0.9f, BLACK);
}

void ripples(Canvas& c, float x0, float y0, float x1, float y1, float glintX, uint32_t seed) {
    Rng rng(seed);
    float depth = std::max(1.0f, y1 - y0);
    // Row spacing is 1.8 + 7 × near² plus up to 1.2. Rows near y0 are about 2 to 3 apart, and the
    // last rows near y1 are up to 10 apart.
    for (float y = y0 + 1.5f; y < y1;) {
        float near = (y - y0) / depth;
        float x = x0 + rng.range(-40, 0);
        while (x < x1) {
            float len = rng.range(18, 70) * (0.5f + near * 1.2f);
            float th = (0.35f + near * 1.1f) * rng.range(0.7f, 1.2f);
            float xe = std::min(x1, x + len);
            float mx = (x + xe) / 2;
            // Light lies on the water in broad bands where the pen leaves off.
            float band = valueNoise(mx / 90.0f, y / 22.0f, seed + 3);
            // A negative glintX turns the glint off. Otherwise strokes within 8 to 68 pixels of
            // glintX, the reach widening with near, are left out 80% of the time. The &&
            // conditions short-circuit, so the rng is drawn only inside that column, which shifts
            // every later draw.
            bool inGlint =
                glintX >= 0 && std::fabs(mx - glintX) < 8 + near * 60 && rng.uniform() < 0.8f;
            if (xe > x0 && !inGlint && band > 0.3f) {
                // A ripple: a long stroke swelling in its middle, lifting a
                // little over the swell.
                float cy = y + rng.range(-0.5f, 0.5f);
                Path p;
                for (int k = 0; k <= 8; ++k) {
                    float u = k / 8.0f;
                    // Each point is lifted by sin(u × PI), so the stroke arches upward by up to
                    // 1.2 × th at its middle.
                    p.push_back({x + (xe - x) * u, cy - std::sin(u * PI) * th * 1.2f});
                }
                Shape clip = rectShape(x0, y0, x1 - x0, y1 - y0);
                (void)clip;
                // A dash that started more than a pixel left of x0 is not drawn. Dashes where the
                // band is above 0.6 are drawn 1.5 times as thick.
                if (x >= x0 - 1) stroke(c, p, th * (band > 0.6f ? 1.5f : 1.0f));
            }
            x = xe + rng.range(3, 14) * (0.6f + near);
        }
        y += 1.8f + near * near * 7 + rng.range(0, 1.2f);
    }
}

void reflect(Canvas& c, float x0, float x1, float waterY, float depth, float strength,
             uint32_t seed) {
    // The column range is clamped to the canvas, and the row range is clamped to its height. All
    // values go into out first and are blended only after every row has been read.
    int ix0 = std::max(0, static_cast<int>(x0)), ix1 = std::min(c.width(), static_cast<int>(x1));
    int iy0 = static_cast<int>(waterY);
    int iy1 = std::min(c.height(), static_cast<int>(waterY + depth));
    std::vector<float> out(static_cast<size_t>(std::max(0, ix1 - ix0)) *
                           std::max(0, iy1 - iy0));
    for (int y = iy0; y < iy1; ++y) {
        float d = static_cast<float>(y - iy0);
        // Row d below the water reads row d + 1 above it, so the first row below mirrors the row
        // just above the waterline. Rows whose source lies above the canvas are skipped.
        float sy = waterY - d - 1;
        if (sy < 0) continue;
        // fade falls from 1 at the waterline to 0 at the given depth.
        float fade = 1 - d / depth;
        // The horizontal wave offset for each row grows with distance below the water. Its
        // amplitude is 1 + 0.06d, so 4 pixels at d 50.
        float wave = std::sin(y * 0.8f + valueNoise(0, y * 0.3f, seed) * 6) * (1 + d * 0.06f);
        // keep depends only on y, so the reflection shows only in bands along the rows.
        float keep = lineCover(y + 0.5f, 3.0f, 2.0f);
        for (int x = ix0; x < ix1; ++x) {
            float gap = valueNoise(x / 14.0f, y / 2.0f, seed + 1);
            // The gap threshold rises from 0.22 at the waterline to 0.52 at the bottom, so the
            // reflection breaks up more with depth.
            if (gap < 0.22f + 0.3f * (1 - fade)) continue;
            float v = lumInk(c.get(static_cast<int>(x + wave), static_cast<int>(sy)));
            out[static_cast<size_t>(y - iy0) * (ix1 - ix0) + (x - ix0)] =
                v * keep * fade * strength;
        }
    }
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float v = out[static_cast<size_t>(y - iy0) * (ix1 - ix0) + (x - ix0)];
            if (v > 0) c.blend(x, y, BLACK, clamp01(v));
        }
}

void broadleaf(Canvas& c, float x, float baseY, float h, float tone, uint32_t seed) {
    Rng rng(seed);
    // The trunk rises to 0.6h. Two forks leave it at 0.45h and 0.5h, heading left and right to
    // about 0.7h, and are smooth-united onto it.
    Shape trunk = taper({x, baseY}, {x + h * 0.02f, baseY - h * 0.6f}, h * 0.07f, h * 0.035f);
    trunk = smoothUnite(trunk,
                        taper({x + h * 0.01f, baseY - h * 0.45f},
                              {x - h * 0.16f, baseY - h * 0.7f}, h * 0.03f, h * 0.012f),
                        h * 0.015f);
    trunk = smoothUnite(trunk,
                        taper({x + h * 0.015f, baseY - h * 0.5f},
                              {x + h * 0.18f, baseY - h * 0.72f}, h * 0.03f, h * 0.012f),
                        h * 0.015f);
    blank(c, inflate(trunk, 1));
    engrave(c, trunk, 0.7f, std::max(1.8f, h * 0.012f), 0.45f);
    c.strokeShape(trunk, std::max(0.8f, h * 0.006f), BLACK);
    // Clumps from the back of the crown forward, each lit on its upper left.
    int clumps = 10;
    // Ten clumps are drawn in turn, each blanking over the ones before it. The first five get 0.2
    // extra tone as the back of the crown. Their centres are spread evenly over an ellipse about
    // 0.31h by 0.2h around baseY - 0.74h, and the last clump is forced down to 0.6h.
    for (int i = 0; i < clumps; ++i) {
        float a = rng.range(0, 2 * PI);
        float rr = std::sqrt(rng.uniform()) * 0.26f * h;
        float cx = x + std::cos(a) * rr * 1.2f, cy = baseY - h * 0.74f + std::sin(a) * rr * 0.75f;
        if (i == clumps - 1) cy = baseY - h * 0.6f; // a low one in front
        float rx = h * rng.range(0.15f, 0.22f), ry = rx * rng.range(0.7f, 0.9f);
        Shape clump = wobbly(wobbly(ellipse(cx, cy, rx, ry), h * 0.02f, h * 0.05f, rng.next()),
                             h * 0.012f, h * 0.014f, rng.next());
        blank(c, inflate(clump, 1));
        float back = i < clumps / 2 ? 0.2f : 0.0f;
        c.fillShape(clump, [=](float px, float py) {
            // d measures distance along (0.75, 0.65) in units of rx. It is negative towards the
            // upper left and positive towards the lower right, so the lit side is the upper left.
            float d = ((px - cx) * 0.75f + (py - cy) * 0.65f) / rx; // -1 lit .. 1 dark
            float t = clamp01(tone * (0.3f + 0.6f * (d + 0.6f)) + back);
            float cover = lineCover(px * 0.64f + py * 0.77f, 2.3f, t * 2.4f);
            // Hatching stops where t is under 0.35, and leaf marks cover exactly that region.
            if (t < 0.35f) cover = 0; // the lit side gets leaf marks instead
            return withAlpha(BLACK, cover);
        });
        // Leaf marks on the lit side: small cups, thicker towards the shade.
        float leaf = std::max(2.0f, h * 0.014f);
        // The mark count is 0.8 times rx × ry over leaf². With h 200, rx 36 and ry 29, leaf is 2.8
        // and the clump gets 106 marks.
        int marks = static_cast<int>(rx * ry / (leaf * leaf) * 0.8f);
        for (int k = 0; k < marks; ++k) {
            float a = rng.range(0, 2 * PI), rr = std::sqrt(rng.uniform());
            float px = cx + std::cos(a) * rr * rx * 0.92f, py = cy + std::sin(a) * rr * ry * 0.92f;
            float d = ((px - cx) * 0.75f + (py - cy) * 0.65f) / rx;
            float t = tone * (0.3f + 0.6f * (d + 0.6f)) + back;
            // Marks are kept only where t < 0.35, with probability 0.35 + 1.8t, so they crowd
            // towards the shade. Stroke width grows with t.
            if (t >= 0.35f || rng.uniform() > 0.35f + t * 1.8f) continue;
            stroke(c, curve({px - leaf, py - leaf * 0.3f}, {px, py + leaf * 0.7f},
                            {px + leaf, py - leaf * 0.3f}, 4),
                   std::max(0.5f, leaf * (0.12f + t * 0.5f)));
        }
        c.strokeShape(clump, std::max(0.7f, h * 0.005f), BLACK);
    }
}

void cottage(Canvas& c, float x, float baseY, float w, float d, float h, bool thatch,
             uint32_t seed) {
    Rng rng(seed);
    // Depth is drawn obliquely, d mapping to (0.75d, -0.32d), so the side wall runs up and to the
    // right. The apex sits 0.55w above the eave.
    float dx = d * 0.75f, dy = -d * 0.32f;
    float eave = baseY - h, apexY = eave - w * 0.55f;
    Pt fl{x, baseY}, fr{x + w, baseY}, tl{x, eave}, tr{x + w, eave}, apex{x + w / 2, apexY};
    Shape front = poly({fl, tl, apex, tr, fr});
    Shape side = poly({fr, tr, add(tr, dx, dy), add(fr, dx, dy)});
    blank(c, unite(front, side));
    // The gable end catches the light: bare stones and a little shade.
    hatchFill(c, front, 80, 4.5f, 0.35f);
    // The courses cover only the rectangle from eave to foot, not the gable triangle. Courses on
    // the gable wall are h/6 tall, which gives about six rows.
    courses(c, tl, tr, fr, fl, h / 6, 0.55f, seed);
    // The long wall is in shade.
    hatchFill(c, side, 75, 2.0f, 1.1f);
    courses(c, tr, add(tr, dx, dy), add(fr, dx, dy), fr, h / 6, 0.5f, seed + 1);
    c.strokeShape(front, 1.2f, BLACK);
    c.strokeShape(side, 1.2f, BLACK);
    // Door and window in the gable end, with deep shaded reveals.
    float dw = w * 0.24f, dh = h * 0.62f, dxl = x + w * 0.2f;
    Shape door = rectShape(dxl, baseY - dh, dw, dh);
    solid(c, door);
    // The right 35% of the door is blanked and then hatched, so it reads as a lit reveal lighter
    // than the solid door.
    blank(c, rectShape(dxl + dw * 0.55f, baseY - dh + 2, dw * 0.35f, dh - 2));
    hatchFill(c, rectShape(dxl + dw * 0.55f, baseY - dh + 2, dw * 0.35f, dh - 2), 90, 2.2f, 1.0f);
    c.strokeShape(door, 1.0f, BLACK);
    float wx = x + w * 0.6f, wy = eave + h * 0.18f, ww = w * 0.2f, wh = h * 0.3f;
    solid(c, rectShape(wx, wy, ww, wh));
    // A 1.2-wide blank strip splits the dark window. The line after it is the sill, 1.5 below the
    // window and 2 wider on each side.
    blank(c, rectShape(wx + ww * 0.45f, wy, 1.2f, wh));
    stroke(c, {{wx - 2, wy + wh + 1.5f}, {wx + ww + 2, wy + wh + 1.5f}}, 1.6f);
    // Weathering: rain streaks from the sill and a green stain at the foot.
    for (int i = 0; i < 3; ++i) {
        float sx = wx + rng.range(0, ww);
        stroke(c, jitter({{sx, wy + wh + 3}, {sx + 0.5f, wy + wh + 3 + rng.range(6, 14)}}, 0.4f,
                         rng.next()),
               0.5f);
    }
    // The stain is a 20° hatch over the bottom 12% of the gable wall.
    hatchFill(c, intersect(front, rectShape(x, baseY - h * 0.12f, w, h * 0.12f)), 20, 2.4f, 0.7f);
    // The roof: the rake in front and the long slope going back.
    float over = w * 0.08f;
    // The roof overhangs by 0.08w at each side and drops 0.6 of that below the eave.
    Pt el{x - over, eave + over * 0.6f}, er{x + w + over, eave + over * 0.6f};
    Pt apexB = add(apex, dx, dy), erB = add(er, dx, dy);
    Shape slope = poly({apex, er, erB, apexB});
    // The rake is a pair of thick segments along the front roof edges. Thatch makes them heavier:
    // at least 2.5 wide, against 1.5 for tiles.
    float rw = thatch ? std::max(2.5f, w * 0.08f) : std::max(1.5f, w * 0.045f);
    Shape rake = unite(segment(el.first, el.second, apex.first, apex.second, rw),
                       segment(apex.first, apex.second, er.first, er.second, rw));
    blank(c, inflate(unite(slope, rake), 1));
    if (thatch) {
        // Straw combed down the slope, darker towards the eave where it is old.
        float ex = er.first - apex.first, ey = er.second - apex.second;
        float len = std::hypot(ex, ey);
        // The hatch angle is the direction from apex to eave, in degrees, so straw runs down the
        // slope. The lower 45% of the slope gets a second hatch 8° off.
        float ang = std::atan2(ey, ex) * 180 / PI;
        hatchFill(c, slope, ang, 2.3f, 0.7f);
        hatchFill(c, intersect(slope, poly({add(apex, ex * 0.55f, ey * 0.55f), er, erB,
                                            add(apexB, ex * 0.55f, ey * 0.55f)})),
                  ang + 8, 2.8f, 0.8f);
        (void)len;
        // A ragged eave of straw ends.
        for (float t = 0; t <= 1.0f; t += 0.03f) {
            // Straw ends hang from points every 0.03 along the eave. Each drops 2 to 6 pixels with
            // a slight sideways tilt.
            Pt p{er.first + dx * t, er.second + dy * t};
            stroke(c, {p, {p.first + rng.range(-1, 1.5f), p.second + rng.range(2, 6)}}, 0.8f);
        }
        engrave(c, rake, 0.35f, 2.0f, 0.4f);
    } else {
        // Rows of tiles parallel to the ridge, each row's lower edge scalloped.
        float slopeLen = std::hypot(er.first - apex.first, er.second - apex.second);
        // The row step is a fraction of the slope length. It is never below 0.085, so there are at
        // most about 11 rows, and never below 4.5 pixels. Ticks along each row are spaced at no
        // less than 0.09 of the depth.
        float rowStep = std::max(0.085f, 4.5f / slopeLen);
        for (float t = rowStep; t < 1.0f; t += rowStep) {
            Pt a{apex.first + (er.first - apex.first) * t, apex.second + (er.second - apex.second) * t};
            stroke(c, {a, add(a, dx, dy)}, 0.8f);
            float tick = std::max(0.09f, 4.0f / std::max(1.0f, d));
            for (float k = rng.range(0, tick); k < 1.0f; k += tick)
                stroke(c, {add(a, dx * k, dy * k), add(a, dx * k - 1.5f, dy * k - 4)}, 0.6f);
        }
        hatchFill(c, slope, 30, 3.0f, 0.4f);
        solid(c, rake);
    }
    c.strokeShape(slope, 1.1f, BLACK);
    c.strokeShape(rake, 0.9f, BLACK);
    stroke(c, {apex, apexB}, 1.8f);
}

void keep(Canvas& c, float x, float baseY, float w, float d, float h, bool ruined, uint32_t seed) {
    Rng rng(seed);
    float dx = d * 0.7f, dy = -d * 0.3f;
    float top = baseY - h;
    Pt fl{x - w / 2, baseY}, fr{x + w / 2, baseY}, tl{x - w / 2, top}, tr{x + w / 2, top};
    // A ruin breaks off in a jagged line across both faces.
    Path brokenF, brokenS;
    if (ruined) {
        // Nine points cross the front and eight cross the side at steps of 0.125, each dropping up
        // to 0.3h. The 1.001 bound lets float steps still reach 1.
        for (float t = 0; t <= 1.001f; t += 0.125f)
            brokenF.push_back({tl.first + w * t, top + rng.range(0, h * 0.3f)});
        for (float t = 0.125f; t <= 1.001f; t += 0.125f)
            brokenS.push_back({tr.first + dx * t, top + dy * t + rng.range(0, h * 0.3f)});
        // The corner point is shared by both faces, so setting its height to match the side's
        // first point keeps the broken line continuous round the corner.
        brokenF.back().second = brokenS.front().second;
    }
    Path fp{fl}, sp{fr};
    if (ruined) {
        fp.insert(fp.end(), brokenF.begin(), brokenF.end());
        sp.push_back(brokenF.back());
        sp.insert(sp.end(), brokenS.begin(), brokenS.end());
    } else {
        fp.push_back(tl);
        fp.push_back(tr);
        sp.push_back(tr);
        sp.push_back(add(tr, dx, dy));
    }
    fp.push_back(fr);
    sp.push_back(add(fr, dx, dy));
    Shape front = poly(fp), side = poly(sp);
    blank(c, unite(front, side));
    // Front half-lit, the side in deep shade; a stain of damp from the top.
    c.fillShape(front, [=](float px, float py) {
        // Tone rises from 0.12 on the left edge to 0.32 on the right, plus fbm damp.
        float t = 0.12f + 0.2f * (px - tl.first) / w + 0.25f * fbm(px, py, 30, 2, seed);
        return withAlpha(BLACK, lineCover(px + py * 0.05f, 3.0f, t * 3.0f));
    });
    hatchFill(c, side, 78, 1.9f, 1.25f);
    hatchFill(c, side, -20, 3.2f, 0.6f);
    float course = std::max(4.0f, w / 6);
    courses(c, tl, tr, fr, fl, course, 0.55f, seed);
    courses(c, tr, add(tr, dx, dy), add(fr, dx, dy), fr, course, 0.45f, seed + 1);
    // Quoins: long and short stones on the lit corner.
    for (float y = top + 2; y < baseY - course; y += course * 2) {
        Shape q = rectShape(x + w / 2 - course * 1.2f, y, course * 1.2f, course);
        blank(c, q);
        c.strokeShape(q, 0.6f, BLACK);
    }
    c.strokeShape(front, 1.3f, BLACK);
    c.strokeShape(side, 1.3f, BLACK);
    // Slits.
    for (int i = 0; i < 3; ++i) {
        float sy = top + h * (0.18f + 0.27f * i);
        // The top slit sits at 0.18h. A ruined top can drop as far as 0.3h, so this slit is left
        // out on a ruin.
        if (ruined && i == 0) continue;
        slit(c, x - w * 0.05f, sy, std::max(2.0f, w * 0.07f), std::max(6.0f, h * 0.08f));
    }
    if (ruined) return;
    // Parapet on corbels, with merlons that have a lit front and shaded side.
    float ph = std::max(4.0f, h * 0.07f);
    // The parapet is a band ph tall above the top. It runs 2 pixels past each front corner and
    // back along the side, and only its side part is hatched.
    Shape parapet = poly({{tl.first - 2, top}, {tr.first + 2, top}, add({tr.first + 2, top}, dx, dy),
                          add({tr.first + 2, top - ph}, dx, dy), {tr.first + 2, top - ph},
                          {tl.first - 2, top - ph}});
    blank(c, parapet);
    hatchFill(c, intersect(parapet, poly({{tr.first + 2, top}, add({tr.first + 2, top}, dx, dy),
                                          add({tr.first + 2, top - ph}, dx, dy),
                                          {tr.first + 2, top - ph}})),
              80, 2.0f, 1.2f);
    c.strokeShape(parapet, 1.1f, BLACK);
    // Corbels are small solid triangles hanging below the top at least every 4 pixels.
    for (float cx = tl.first + 2; cx < tr.first - 2; cx += std::max(4.0f, w / 8))
        solid(c, poly({{cx, top}, {cx + 3, top}, {cx + 1.5f, top + 3}}));
    int merlons = std::max(3, static_cast<int>(w / 10));
    // Merlons and gaps are the same width and alternate across the parapet. The last merlon ends
    // exactly at tr + 2. With w 60 there are 6 merlons of width 64/11 ≈ 5.8.
    float mw = (w + 4) / (2 * merlons - 1);
    for (int i = 0; i < merlons; ++i) {
        float mx = tl.first - 2 + i * 2 * mw;
        Shape m = rectShape(mx, top - ph - mw * 1.1f, mw, mw * 1.1f);
        // ms is each merlon's side face, slanted back towards the upper right and hatched as
        // shade.
        Shape ms = poly({{mx + mw, top - ph - mw * 1.1f}, {mx + mw + mw * 0.5f, top - ph - mw * 1.3f},
                         {mx + mw + mw * 0.5f, top - ph - mw * 0.2f}, {mx + mw, top - ph}});
        blank(c, unite(m, ms));
        hatchFill(c, ms, 80, 1.8f, 1.2f);
        c.strokeShape(m, 1.0f, BLACK);
        c.strokeShape(ms, 0.8f, BLACK);
    }
}

void roundTower(Canvas& c, float x, float baseY, float r, float h, bool cone, uint32_t seed) {
    float top = baseY - h, ell = r * 0.28f;
    // A rectangle plus an ellipse of height 0.28r at its foot gives the drum a curved base.
    Shape body = unite(rectShape(x - r, top, 2 * r, h), ellipse(x, baseY, r, ell));
    blank(c, body);
    // A cylinder: paper on its lit left, darkening round to the right.
    c.fillShape(body, [=](float px, float py) {
        float u = (px - x) / r; // -1 .. 1
        // At u -1, t clamps to 0. At u 0 it is about 0.27, squared and scaled to 0.1. At u 1 it is
        // 0.83, giving 0.9, which passes 0.7 and adds cross lines. The left half stays nearly
        // paper.
        float t = clamp01(0.08f + 0.75f * (u + 0.35f) / 1.35f);
        t = t * t * 1.3f;
        float cover = lineCover(px, 2.6f, clamp01(t) * 2.6f);
        if (t > 0.7f) cover = std::max(cover, lineCover(py + px * 0.4f, 3.2f, (t - 0.7f) * 4));
        return withAlpha(BLACK, cover * (0.85f + 0.3f * valueNoise(px / 5, py / 9, seed)));
    });
    // Courses curve round the drum.
    Rng rng(seed);
    float course = std::max(4.0f, r / 3);
    for (float y = top + course; y < baseY; y += course) {
        Path arc;
        for (int k = 0; k <= 20; ++k) {
            float a = PI * k / 20;
            // Each course is the front half of an ellipse from x - r to x + r, sagging ell below y
            // in the middle.
            arc.push_back({x - r * std::cos(a), y + ell * std::sin(a)});
        }
        stroke(c, jitter(arc, 0.3f, rng.next()), 0.5f);
        // Five joints per course run straight up one course height from random points on the arc.
        for (int k = 0; k < 5; ++k) {
            float a = rng.range(0.15f, PI - 0.15f);
            float jx = x - r * std::cos(a), jy = y + ell * std::sin(a);
            stroke(c, {{jx, jy - course}, {jx, jy}}, 0.45f);
        }
    }
    c.strokeShape(body, 1.3f, BLACK);
    slit(c, x - r * 0.3f, top + h * 0.3f, std::max(2.0f, r * 0.14f), std::max(6.0f, r * 0.5f));
    slit(c, x + r * 0.1f, top + h * 0.62f, std::max(2.0f, r * 0.14f), std::max(6.0f, r * 0.5f));
    if (cone) {
        float ch = r * 2.2f;
        Shape roof = unite(poly({{x - r * 1.15f, top}, {x, top - ch}, {x + r * 1.15f, top}}),
                           ellipse(x, top, r * 1.15f, ell * 1.1f));
        blank(c, inflate(roof, 1));
        // Tiles in rings, the cone shaded to the right like the drum.
        c.fillShape(roof, [=](float px, float py) {
            // u is normalised by the cone's half-width at this height, which grows with distance
            // below the tip. The 0.05 floor avoids dividing by zero at the tip.
            float u = (px - x) / (r * 1.15f * std::max(0.05f, (py - (top - ch)) / ch));
            float t = clamp01(0.1f + 0.7f * (u + 0.3f) / 1.3f);
            float ring = lineCover(py - std::fabs(px - x) * 0.15f, 3.2f, 0.8f);
            return withAlpha(BLACK,
                             std::max(ring * 0.9f, lineCover(px - (py - top) * (px - x) / ch, 2.4f,
                                                             t * 2.4f)));
        });
        c.strokeShape(roof, 1.2f, BLACK);
        // A thin finial rises 0.5r above the cone's tip.
        solid(c, segment(x, top - ch, x, top - ch - r * 0.5f, 1.2f));
    } else {
        float mh = r * 0.4f;
        // Four merlons stand round the front of the rim, at angles from 0.12π to 0.87π. Only those
        // right of the centre line are hatched.
        for (int k = 0; k < 4; ++k) {
            float a0 = PI * (0.12f + k * 0.25f);
            float mx = x - r * std::cos(a0), my = top + ell * std::sin(a0);
            Shape m = rectShape(mx - r * 0.14f, my - mh, r * 0.28f, mh);
            blank(c, m);
            if (mx > x) hatchFill(c, m, 90, 2.0f, 1.0f);
            c.strokeShape(m, 1.0f, BLACK);
        }
    }
}

} // namespace ink

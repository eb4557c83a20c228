/*
 * Builds signed-distance shapes for strokes and fills them with engraving-style hatching on a
 * Canvas. smoothUnite, taper and swelled each return a Shape whose sdf lambda captures its inputs
 * by value, plus a bounding box padded past the geometry. taperStroke chains taper segments along
 * a path. engrave and engraveLines give fillShape a per-pixel colour function built on lineCover,
 * which maps a coordinate, spacing and thickness to ink coverage.
 */
#include "books_engrave.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;
// Towards the light: upper left.
constexpr float LIGHT_X = -0.6f, LIGHT_Y = -0.8f;

} // namespace

// Smooth minimum of two fields. For example, da=0, db=2 and k=4 give h=0.75 and 0.5-0.75=-0.25, so
// a point just outside b lands inside the blend.
Shape smoothUnite(const Shape& a, const Shape& b, float k) {
    Shape s;
    auto fa = a.sdf, fb = b.sdf;
    s.sdf = [fa, fb, k](float x, float y) {
        float da = fa(x, y), db = fb(x, y);
        float h = clamp01(0.5f + 0.5f * (db - da) / k);
        return db + (da - db) * h - k * h * (1 - h);
    };
    // The blend can dip by up to k/4 below the plain minimum, so the box grows by k.
    s.x0 = std::min(a.x0, b.x0) - k, s.y0 = std::min(a.y0, b.y0) - k;
    s.x1 = std::max(a.x1, b.x1) + k, s.y1 = std::max(a.y1, b.y1) + k;
    return s;
}

// Capsule whose radius runs linearly from wa/2 to wb/2 with the projection t. A zero-length
// segment gives t=0, which is a circle of radius ra.
Shape taper(Pt a, Pt b, float wa, float wb) {
    float ax = a.first, ay = a.second, bx = b.first, by = b.second;
    float ra = wa / 2, rb = wb / 2;
    Shape s;
    s.sdf = [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0;
        float qx = px - dx * t, qy = py - dy * t;
        return std::sqrt(qx * qx + qy * qy) - (ra + (rb - ra) * t);
    };
    float r = std::max(ra, rb) + 1;
    s.x0 = std::min(ax, bx) - r, s.y0 = std::min(ay, by) - r;
    s.x1 = std::max(ax, bx) + r, s.y1 = std::max(ay, by) + r;
    return s;
}

Shape swelled(Pt a, Pt b, float wa, float wb, float swell, float peak) {
    float ax = a.first, ay = a.second, bx = b.first, by = b.second;
    float ra = wa / 2, rb = wb / 2, sw = swell / 2;
    // Clamping keeps both halves of the piecewise map for u away from a zero-width span.
    float pk = std::min(0.9f, std::max(0.1f, peak));
    Shape s;
    s.sdf = [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0;
        float qx = px - dx * t, qy = py - dy * t;
        // 0 at both joints, 1 at the peak, without a kink at either.
        float u = t < pk ? 0.5f * t / pk : 0.5f + 0.5f * (t - pk) / (1 - pk);
        // sin² of u. With pk=0.5 and t=0.25, u=0.25 and bump²=0.5, adding half of sw.
        float bump = std::sin(PI * u);
        return std::sqrt(qx * qx + qy * qy) - (ra + (rb - ra) * t + sw * bump * bump);
    };
    // The bump reaches 1, so the margin includes sw.
    float r = std::max(ra, rb) + sw + 1;
    s.x0 = std::min(ax, bx) - r, s.y0 = std::min(ay, by) - r;
    s.x1 = std::max(ax, bx) + r, s.y1 = std::max(ay, by) + r;
    return s;
}

// Width follows the vertex index, not arc length. Neighbouring segments share endpoint widths, so
// 3 points with w0=4 and w1=2 give segments 4→3 and 3→2.
void taperStroke(Canvas& c, const Path& p, float w0, float w1) {
    if (p.size() < 2) return;
    for (size_t i = 1; i < p.size(); ++i) {
        float t0 = static_cast<float>(i - 1) / (p.size() - 1);
        float t1 = static_cast<float>(i) / (p.size() - 1);
        c.fillShape(taper(p[i - 1], p[i], w0 + (w1 - w0) * t0, w0 + (w1 - w0) * t1), BLACK);
    }
}

void engrave(Canvas& c, const Shape& s, float tone, float spacing, float light) {
    auto sdf = s.sdf;
    // half is at least 1, so thin shapes do not divide by zero.
    float cx = (s.x0 + s.x1) / 2, half = std::max(1.0f, (s.x1 - s.x0) / 2);
    float band = spacing * 3.5f;
    c.fillShape(s, [=](float x, float y) {
        float d = sdf(x, y);
        // Across the form, the side away from the light is darker.
        float across = (x - cx) / half;
        // across spans -1 to 1 over the box, so a positive light darkens the right side.
        float t = tone + light * 0.6f * across;
        float cover;
        if (-d < band) {
            // Near the outline the lines follow it, swelling on the shadow side.
            float gx = sdf(x + 1, y) - sdf(x - 1, y), gy = sdf(x, y + 1) - sdf(x, y - 1);
            float len = std::sqrt(gx * gx + gy * gy);
            float facing = len > 1e-4f ? (gx * LIGHT_X + gy * LIGHT_Y) / len : 0;
            float te = std::min(0.96f, std::max(0.06f, t - light * facing));
            cover = lineCover(-d, spacing, te * spacing);
            // Fade into the inner lines instead of ending in a ridge.
            float w = clamp01((band + d) / spacing);
            float tin = std::min(0.96f, std::max(0.06f, t));
            float inner = lineCover(x + 0.18f * y, spacing, tin * spacing);
            cover = cover * clamp01(w * 1.5f) + inner * (1 - clamp01(w * 1.5f));
        } else {
            // Inside, long strokes that fall with the cloth.
            float tin = std::min(0.96f, std::max(0.06f, t));
            cover = lineCover(x + 0.18f * y, spacing, tin * spacing);
        }
        // Cross-hatch at 45 degrees for tones above 0.6. At t=1 the lines are 0.8 spacing thick.
        if (t > 0.6f) {
            float u = (x + y) * 0.70710678f;
            cover =
                std::max(cover, lineCover(u, spacing * 1.1f, (t - 0.6f) / 0.4f * spacing * 0.8f));
        }
        return withAlpha(BLACK, cover);
    });
}

void engraveLines(Canvas& c, const Shape& s, float angleDeg, float spacing,
                  const std::function<float(float, float)>& tone) {
    float a = angleDeg * PI / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    c.fillShape(s, [=](float x, float y) {
        float t = std::min(0.95f, std::max(0.0f, tone(x, y)));
        // u measures across the angle, so lines run along angleDeg.
        float u = -x * sa + y * ca;
        // Tones below 0.02 draw nothing. The minimum thickness of 0.45 keeps faint lines visible,
        // while alpha fades them in up to t≈0.083.
        float cover = t < 0.02f ? 0 : lineCover(u, spacing, std::max(0.45f, t * spacing));
        return withAlpha(BLACK, cover * clamp01(t * 12));
    });
}

} // namespace ink

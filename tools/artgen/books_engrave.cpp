#include "books_engrave.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;
// Towards the light: upper left.
constexpr float LIGHT_X = -0.6f, LIGHT_Y = -0.8f;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Coverage of a line of width `width` centred in every `spacing` of `u`.
float lineCover(float u, float spacing, float width) {
    float m = std::fmod(u, spacing);
    if (m < 0) m += spacing;
    return clamp01(width / 2 - std::fabs(m - spacing / 2) + 0.5f);
}

} // namespace

Shape smoothUnite(const Shape& a, const Shape& b, float k) {
    Shape s;
    auto fa = a.sdf, fb = b.sdf;
    s.sdf = [fa, fb, k](float x, float y) {
        float da = fa(x, y), db = fb(x, y);
        float h = clamp01(0.5f + 0.5f * (db - da) / k);
        return db + (da - db) * h - k * h * (1 - h);
    };
    s.x0 = std::min(a.x0, b.x0) - k, s.y0 = std::min(a.y0, b.y0) - k;
    s.x1 = std::max(a.x1, b.x1) + k, s.y1 = std::max(a.y1, b.y1) + k;
    return s;
}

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

void engrave(Canvas& c, const Shape& s, float tone, float spacing, float light) {
    auto sdf = s.sdf;
    float cx = (s.x0 + s.x1) / 2, half = std::max(1.0f, (s.x1 - s.x0) / 2);
    float band = spacing * 3.5f;
    c.fillShape(s, [=](float x, float y) {
        float d = sdf(x, y);
        // Across the form, the side away from the light is darker.
        float across = (x - cx) / half;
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
        float u = -x * sa + y * ca;
        float cover = t < 0.02f ? 0 : lineCover(u, spacing, std::max(0.45f, t * spacing));
        return withAlpha(BLACK, cover * clamp01(t * 12));
    });
}

// A lean hunting hound, its head low and forward.
void hound(Canvas& c, float x, float footY, float s, int facing) {
    float f = static_cast<float>(facing);
    auto at = [&](float u, float v) { return Pt{x + f * u * s, footY - v * s}; };
    Shape chest = ellipse(x + f * 0.28f * s, footY - 0.55f * s, 0.2f * s, 0.2f * s);
    Shape barrel = taper(at(0.25f, 0.56f), at(-0.4f, 0.6f), 0.36f * s, 0.26f * s);
    Shape haunch = ellipse(x - f * 0.38f * s, footY - 0.58f * s, 0.17f * s, 0.17f * s);
    Shape body = smoothUnite(smoothUnite(chest, barrel, 0.08f * s), haunch, 0.08f * s);
    Shape neck = taper(at(0.3f, 0.6f), at(0.58f, 0.78f), 0.24f * s, 0.15f * s);
    Shape skull = ellipse(x + f * 0.62f * s, footY - 0.8f * s, 0.12f * s, 0.09f * s);
    Shape muzzle = taper(at(0.64f, 0.8f), at(0.88f, 0.74f), 0.13f * s, 0.07f * s);
    Shape ear = poly({at(0.55f, 0.84f), at(0.47f, 0.98f), at(0.62f, 0.88f)});
    Shape head = smoothUnite(smoothUnite(skull, muzzle, 0.04f * s), ear, 0.03f * s);
    Shape tail =
        smoothUnite(taper(at(-0.52f, 0.68f), at(-0.72f, 0.6f), 0.07f * s, 0.05f * s),
                    taper(at(-0.72f, 0.6f), at(-0.82f, 0.36f), 0.05f * s, 0.03f * s), 0.02f * s);
    auto leg = [&](float hipU, float hipV, float kneeU, float footU) {
        // Knee (or hock) and foot as fractions of the height.
        return smoothUnite(taper(at(hipU, hipV), at(kneeU, 0.28f), 0.12f * s, 0.07f * s),
                           taper(at(kneeU, 0.28f), at(footU, 0.02f), 0.07f * s, 0.06f * s),
                           0.03f * s);
    };
    Shape legs =
        unite(unite(leg(0.3f, 0.5f, 0.42f, 0.36f), leg(0.2f, 0.5f, 0.14f, 0.2f)),
              unite(leg(-0.34f, 0.55f, -0.26f, -0.36f), leg(-0.44f, 0.55f, -0.52f, -0.58f)));
    Shape all = smoothUnite(smoothUnite(body, neck, 0.06f * s), head, 0.04f * s);
    all = smoothUnite(all, legs, 0.05f * s);
    all = unite(all, tail);
    blank(c, inflate(all, 1.5f));
    engrave(c, all, 0.82f, std::max(1.8f, s * 0.028f));
    c.strokeShape(all, std::max(0.9f, s * 0.012f), BLACK);
    // Ember eyes.
    blank(c, circle(x + f * 0.66f * s, footY - 0.82f * s, 0.022f * s + 0.8f));
}

// A winged beast of the gloaming: leathern wings on long finger bones.
void gloamwing(Canvas& c, float x, float y, float span, int facing) {
    float f = static_cast<float>(facing);
    float s = span / 2;
    auto at = [&](float u, float v) { return Pt{x + u * s, y + v * s}; };
    Shape wings;
    bool first = true;
    for (float side : {-1.0f, 1.0f}) {
        Pt shoulder = at(side * 0.08f, -0.08f);
        Pt wrist = at(side * 0.5f, -0.42f);
        Path membrane{shoulder, wrist};
        // The membrane hangs in scallops between the finger tips.
        Pt tips[3] = {at(side * 1.0f, -0.34f), at(side * 0.86f, -0.02f), at(side * 0.55f, 0.12f)};
        Pt prev = wrist;
        for (int i = 0; i < 3; ++i) {
            Path scallop = curve(prev,
                                 {(prev.first + tips[i].first) / 2 - side * 0.04f * s,
                                  (prev.second + tips[i].second) / 2 + 0.08f * s},
                                 tips[i], 8);
            membrane.insert(membrane.end(), scallop.begin() + (i == 0 ? 0 : 1), scallop.end());
            prev = tips[i];
        }
        Path last = curve(prev, at(side * 0.3f, 0.05f), at(0, 0.14f), 8);
        membrane.insert(membrane.end(), last.begin() + 1, last.end());
        Shape w = poly(membrane);
        wings = first ? w : unite(wings, w);
        first = false;
    }
    Shape body =
        smoothUnite(ellipse(x, y, 0.1f * s, 0.2f * s),
                    taper(at(0, -0.1f), at(f * 0.16f, -0.34f), 0.12f * s, 0.07f * s), 0.04f * s);
    Shape head = smoothUnite(
        ellipse(x + f * 0.19f * s, y - 0.37f * s, 0.07f * s, 0.05f * s),
        taper(at(f * 0.2f, -0.37f), at(f * 0.44f, -0.26f), 0.06f * s, 0.015f * s), 0.02f * s);
    Shape crest = poly({at(f * 0.14f, -0.4f), at(f * 0.02f, -0.5f), at(f * 0.2f, -0.42f)});
    Shape tail = smoothUnite(
        taper(at(0, 0.15f), at(-f * 0.05f, 0.45f), 0.08f * s, 0.02f * s),
        poly({at(-f * 0.05f, 0.42f), at(-f * 0.13f, 0.52f), at(f * 0.02f, 0.5f)}), 0.01f * s);
    Shape beast = smoothUnite(smoothUnite(body, head, 0.03f * s), unite(crest, tail), 0.02f * s);
    Shape all = unite(wings, beast);
    blank(c, inflate(all, 2));
    engrave(c, wings, 0.62f, std::max(2.0f, s * 0.02f), 0.25f);
    engrave(c, beast, 0.88f, std::max(2.0f, s * 0.02f));
    // The finger bones of the wings, drawn hard over the membrane.
    for (float side : {-1.0f, 1.0f}) {
        Pt wrist = at(side * 0.5f, -0.42f);
        stroke(c, {at(side * 0.08f, -0.08f), wrist}, std::max(1.4f, s * 0.025f));
        for (Pt tip : {at(side * 1.0f, -0.34f), at(side * 0.86f, -0.02f), at(side * 0.55f, 0.12f)})
            stroke(c, {wrist, tip}, std::max(0.9f, s * 0.012f));
    }
    c.strokeShape(all, std::max(1.0f, s * 0.012f), BLACK);
    blank(c, circle(x + f * 0.22f * s, y - 0.38f * s, 0.015f * s + 0.6f));
}

} // namespace ink

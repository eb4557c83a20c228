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

// People. The body is measured in head heights (`H`): a figure is seven and a
// half heads tall, as figure drawing teaches.
Pt figure(Canvas& c, float x, float footY, float h, int facing, const FigureLook& look) {
    float f = static_cast<float>(facing);
    float H = h / 7.5f;
    float top = footY - h;
    float bulk = look.bulk;
    auto at = [&](float ux, float uy) { return Pt{x + f * ux * H, top + uy * H}; };

    Shape head = ellipse(x + f * 0.08f * H, top + 0.5f * H, 0.4f * H, 0.5f * H);
    Shape nose = poly({at(0.38f, 0.38f), at(0.6f, 0.62f), at(0.36f, 0.68f)});
    head = smoothUnite(head, nose, 0.08f * H);
    Shape neck = taper(at(0, 0.85f), at(0, 1.35f), 0.42f * H, 0.5f * H);

    float sw = 0.95f * bulk;
    float shoulderY = 1.45f;
    Shape shoulders = taper(at(-sw * 0.75f, shoulderY + 0.15f), at(sw * 0.75f, shoulderY + 0.15f),
                            0.55f * H, 0.55f * H);
    Shape torso = poly(
        {at(-sw, shoulderY), at(sw, shoulderY), at(0.72f * bulk, 3.0f), at(-0.78f * bulk, 3.0f)});
    Shape body = smoothUnite(shoulders, torso, 0.3f * H);
    body = smoothUnite(body, neck, 0.2f * H);

    if (look.skirt) {
        // A long robe, its back swept out behind as if by a step or the wind.
        Path side;
        Path front = curve(at(0.72f * bulk, 2.9f), at(0.95f * bulk, 5.2f), at(1.25f * bulk, 7.3f));
        Path back = curve(at(-1.55f * bulk, 7.35f), at(-1.0f * bulk, 5.0f), at(-0.8f * bulk, 2.9f));
        side.insert(side.end(), front.begin(), front.end());
        // The hem, gently waved.
        for (int i = 1; i < 8; ++i) {
            float u = 1.25f * bulk - (2.8f * bulk) * i / 8.0f;
            side.push_back(at(u, 7.3f + 0.09f * std::sin(i * 1.9f)));
        }
        side.insert(side.end(), back.begin(), back.end());
        body = smoothUnite(body, poly(side), 0.25f * H);
        body = unite(body, ellipse(x + f * 0.9f * H, footY - 0.08f * H, 0.35f * H, 0.12f * H));
    } else {
        Shape tunic = poly({at(-0.8f * bulk, 2.9f), at(0.75f * bulk, 2.9f), at(0.95f * bulk, 4.35f),
                            at(-1.0f * bulk, 4.4f)});
        body = smoothUnite(body, tunic, 0.25f * H);
        // Striding legs: the forward one bent at the knee.
        Shape fwd =
            smoothUnite(taper(at(0.3f, 3.9f), at(0.75f, 5.6f), 0.62f * H, 0.42f * H),
                        taper(at(0.75f, 5.6f), at(0.7f, 7.2f), 0.42f * H, 0.3f * H), 0.1f * H);
        Shape back =
            smoothUnite(taper(at(-0.3f, 3.9f), at(-0.45f, 5.6f), 0.62f * H, 0.42f * H),
                        taper(at(-0.45f, 5.6f), at(-0.85f, 7.15f), 0.42f * H, 0.3f * H), 0.1f * H);
        Shape boots = unite(ellipse(x + f * 0.95f * H, footY - 0.14f * H, 0.38f * H, 0.15f * H),
                            ellipse(x - f * 0.7f * H, footY - 0.16f * H, 0.36f * H, 0.15f * H));
        body = smoothUnite(body, unite(fwd, back), 0.15f * H);
        body = unite(body, boots);
        if (look.hood) {
            // A travelling cloak hanging from the shoulders.
            Path cloak =
                curve(at(-sw * 0.9f, shoulderY), at(-1.7f * bulk, 3.8f), at(-1.45f * bulk, 5.6f));
            Path inner = curve(at(-0.9f * bulk, 5.3f), at(-0.7f * bulk, 3.5f), at(0, shoulderY));
            cloak.insert(cloak.end(), inner.begin(), inner.end());
            body = smoothUnite(body, poly(cloak), 0.2f * H);
        }
    }

    // Arms: the forward one reaches or is raised to strike, the back one hangs.
    Pt fShoulder = at(sw * 0.7f, shoulderY + 0.25f);
    Pt fElbow = look.armRaised ? at(1.55f, shoulderY + 0.15f) : at(1.05f, shoulderY + 1.15f);
    Pt hand = look.armRaised ? at(1.75f, shoulderY - 0.95f) : at(1.4f, shoulderY + 2.0f);
    Shape arm = smoothUnite(taper(fShoulder, fElbow, 0.52f * H, 0.42f * H),
                            taper(fElbow, hand, 0.46f * H, 0.3f * H), 0.08f * H);
    arm = unite(arm, circle(hand.first, hand.second, 0.2f * H));
    Pt bShoulder = at(-sw * 0.7f, shoulderY + 0.25f);
    Pt bElbow = at(-1.0f, shoulderY + 1.3f);
    Pt bHand = at(-0.85f, shoulderY + 2.45f);
    Shape backArm = smoothUnite(taper(bShoulder, bElbow, 0.5f * H, 0.42f * H),
                                taper(bElbow, bHand, 0.44f * H, 0.3f * H), 0.08f * H);

    Shape hood = head;
    Shape faceShadow;
    bool hooded = look.hood || look.mask;
    if (hooded) {
        Shape cowl = ellipse(x - f * 0.06f * H, top + 0.52f * H, 0.6f * H, 0.66f * H);
        Shape tip = poly({at(-0.3f, 0.05f), at(-0.95f, 0.55f), at(-0.35f, 0.9f)});
        Shape drape = poly({at(-0.55f, 0.7f), at(0.5f, 0.75f), at(sw * 0.9f, shoulderY + 0.4f),
                            at(-sw * 1.05f, shoulderY + 0.45f)});
        hood = smoothUnite(smoothUnite(cowl, tip, 0.15f * H), drape, 0.25f * H);
        faceShadow = ellipse(x + f * 0.26f * H, top + 0.6f * H, 0.3f * H, 0.42f * H);
    }

    Shape all = smoothUnite(body, backArm, 0.1f * H);
    all = smoothUnite(all, arm, 0.1f * H);
    all = smoothUnite(all, hooded ? hood : unite(head, neck), 0.1f * H);

    float tone = look.cloakHatched ? 0.38f : 0.8f;
    float spacing = std::max(2.0f, std::min(3.4f, H * 0.16f));
    blank(c, inflate(all, 1.8f));
    engrave(c, all, tone, spacing);
    // Folds of the cloth fall from the waist and the elbows.
    float fold = std::max(0.6f, H * 0.05f);
    if (look.skirt) {
        for (float u : {-0.9f, -0.3f, 0.35f, 0.85f}) {
            float u0 = u * 0.45f * bulk, u1 = u * 1.25f * bulk;
            stroke(c, curve(at(u0, 3.3f), at(u0 + (u1 - u0) * 0.4f - 0.1f, 5.2f), at(u1, 7.15f)),
                   fold);
        }
    } else {
        stroke(c, curve(at(-0.2f, 3.0f), at(-0.1f, 3.7f), at(-0.25f, 4.3f)), fold);
    }
    stroke(c, curve(at(-0.6f * bulk, 2.95f), at(0, 3.1f), at(0.7f * bulk, 2.95f)), fold * 1.3f);
    if (look.cloakHatched) {
        // The grey cord of the Vael at the waist.
        blank(c, taper(at(-0.8f * bulk, 3.0f), at(0.75f * bulk, 3.0f), 0.2f * H, 0.2f * H));
        c.strokeShape(taper(at(-0.8f * bulk, 3.0f), at(0.75f * bulk, 3.0f), 0.2f * H, 0.2f * H),
                      0.7f, BLACK);
    }
    if (hooded) {
        solid(c, faceShadow);
        if (look.mask) {
            // The Kindled's blank clay face, a slit for the eyes.
            Shape face = ellipse(x + f * 0.3f * H, top + 0.62f * H, 0.24f * H, 0.34f * H);
            blank(c, face);
            c.strokeShape(face, 0.8f, BLACK);
            solid(c, rectShape(x + f * 0.3f * H - 0.17f * H, top + 0.52f * H, 0.34f * H,
                               std::max(1.2f, 0.07f * H)));
        } else if (look.cloakHatched) {
            // A profile caught by the light inside the hood.
            Shape cheek = ellipse(x + f * 0.34f * H, top + 0.66f * H, 0.16f * H, 0.3f * H);
            engrave(c, cheek, 0.2f, spacing, 0.2f);
        }
    }
    c.strokeShape(all, std::max(1.0f, H * 0.06f), BLACK);
    return hand;
}

} // namespace ink

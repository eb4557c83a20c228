// Beasts for the demo books' plates: hounds and wolves built on a skeleton
// (skull, neck, deep chest, narrow loin, haunch, legs jointed at elbow, wrist,
// stifle and hock) and inked as a pen draws a coat: short tapered strokes that
// run with the lie of the fur, more and heavier on the side away from the
// light, hatching along the limbs for their roundness, and solid black only in
// the deepest shadow. Also the gloamwing, a leathern-winged beast.
#include "books_engrave.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;
// Towards the light (upper left), in screen coordinates.
constexpr float LIGHT_X = -0.6f, LIGHT_Y = -0.8f;

float smoothstep(float a, float b, float v) {
    float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// A point of the beast's frame in body units: u forward along the body, v up
// from the ground, one unit being the `s` of the call.
struct U {
    float u, v;
};
U operator+(U a, U b) {
    return {a.u + b.u, a.v + b.v};
}
U operator*(U a, float k) {
    return {a.u * k, a.v * k};
}

// One rounded piece of the body: a limb from a to b, widths in body units.
struct Piece {
    U a, b;
    float wa, wb;
    float furLen; // body units
    float tone;   // added to the coat's tone
    float flow;   // +1: the fur lies from a to b; -1: from b to a
    float blend = 0.035f; // how broadly it merges into what is already drawn
};

struct Leg {
    U p[5];     // fore: blade top, point of shoulder, elbow, wrist, paw;
                // hind: croup, hip, stifle, hock, paw
    U toe;      // direction the toes point
};

// The frame of a pose, in body units.
struct Rig {
    U chest, ribs, loin, hip, neckBase;
    U skull;
    float headDeg = 0; // the muzzle's slope: 0 level, negative down
    float jawDeg = 0;  // how far the jaw hangs open
    bool earsBack = false;
    Leg fore[2], hind[2]; // [0] near, [1] far
    U tail[4];
};

Leg foreLeg(U blade, U shoulder, U elbow, U wrist, U paw) {
    return {{blade, shoulder, elbow, wrist, paw}, {1, 0}};
}
Leg hindLeg(U croup, U hip, U stifle, U hock, U paw) {
    return {{croup, hip, stifle, hock, paw}, {1, 0}};
}

Rig rigFor(BeastPose pose) {
    Rig r;
    switch (pose) {
    case BeastPose::Stand:
    default:
        r.chest = {0.26f, 0.45f}, r.ribs = {0.02f, 0.5f}, r.loin = {-0.18f, 0.55f};
        r.hip = {-0.38f, 0.52f}, r.neckBase = {0.32f, 0.56f};
        r.skull = {0.54f, 0.78f}, r.headDeg = -14;
        r.fore[0] = foreLeg({0.18f, 0.6f}, {0.34f, 0.44f}, {0.24f, 0.29f}, {0.27f, 0.08f},
                            {0.29f, 0.02f});
        r.fore[1] = foreLeg({0.16f, 0.6f}, {0.3f, 0.44f}, {0.16f, 0.29f}, {0.17f, 0.08f},
                            {0.19f, 0.02f});
        r.hind[0] = hindLeg({-0.3f, 0.6f}, {-0.38f, 0.5f}, {-0.26f, 0.33f}, {-0.47f, 0.14f},
                            {-0.44f, 0.02f});
        r.hind[1] = hindLeg({-0.26f, 0.6f}, {-0.34f, 0.5f}, {-0.2f, 0.33f}, {-0.38f, 0.14f},
                            {-0.35f, 0.02f});
        r.tail[0] = {-0.5f, 0.6f}, r.tail[1] = {-0.64f, 0.54f}, r.tail[2] = {-0.74f, 0.42f};
        r.tail[3] = {-0.74f, 0.3f};
        break;
    case BeastPose::Trot:
        r.chest = {0.26f, 0.45f}, r.ribs = {0.02f, 0.5f}, r.loin = {-0.18f, 0.54f};
        r.hip = {-0.38f, 0.51f}, r.neckBase = {0.33f, 0.55f};
        r.skull = {0.6f, 0.68f}, r.headDeg = -14;
        r.fore[0] = foreLeg({0.18f, 0.6f}, {0.34f, 0.44f}, {0.3f, 0.28f}, {0.44f, 0.13f},
                            {0.5f, 0.07f});
        r.fore[0].toe = {0.6f, -0.8f};
        r.fore[1] = foreLeg({0.16f, 0.6f}, {0.3f, 0.44f}, {0.18f, 0.28f}, {0.1f, 0.08f},
                            {0.08f, 0.02f});
        r.hind[0] = hindLeg({-0.3f, 0.6f}, {-0.38f, 0.5f}, {-0.3f, 0.32f}, {-0.56f, 0.16f},
                            {-0.62f, 0.03f});
        r.hind[0].toe = {0.5f, -0.6f};
        r.hind[1] = hindLeg({-0.26f, 0.6f}, {-0.34f, 0.5f}, {-0.14f, 0.33f}, {-0.27f, 0.15f},
                            {-0.2f, 0.03f});
        r.tail[0] = {-0.5f, 0.6f}, r.tail[1] = {-0.66f, 0.58f}, r.tail[2] = {-0.8f, 0.5f};
        r.tail[3] = {-0.88f, 0.44f};
        break;
    case BeastPose::Crouch:
        // Down on the forelegs, haunches gathered under, ready to spring.
        r.chest = {0.26f, 0.27f}, r.ribs = {0.02f, 0.33f}, r.loin = {-0.2f, 0.39f};
        r.hip = {-0.4f, 0.36f}, r.neckBase = {0.33f, 0.37f};
        r.skull = {0.6f, 0.5f}, r.headDeg = -6, r.jawDeg = 14, r.earsBack = true;
        r.fore[0] = foreLeg({0.18f, 0.42f}, {0.34f, 0.28f}, {0.22f, 0.12f}, {0.44f, 0.05f},
                            {0.54f, 0.03f});
        r.fore[1] = foreLeg({0.16f, 0.42f}, {0.3f, 0.28f}, {0.16f, 0.13f}, {0.36f, 0.06f},
                            {0.46f, 0.04f});
        r.hind[0] = hindLeg({-0.3f, 0.44f}, {-0.4f, 0.34f}, {-0.18f, 0.16f}, {-0.52f, 0.05f},
                            {-0.36f, 0.03f});
        r.hind[1] = hindLeg({-0.26f, 0.44f}, {-0.36f, 0.34f}, {-0.14f, 0.17f}, {-0.46f, 0.06f},
                            {-0.3f, 0.04f});
        r.tail[0] = {-0.52f, 0.42f}, r.tail[1] = {-0.68f, 0.34f}, r.tail[2] = {-0.82f, 0.2f};
        r.tail[3] = {-0.94f, 0.12f};
        break;
    case BeastPose::Leap:
        // In the air, body stretched and rising, forelegs reaching.
        r.chest = {0.3f, 0.66f}, r.ribs = {0.06f, 0.66f}, r.loin = {-0.16f, 0.64f};
        r.hip = {-0.36f, 0.58f}, r.neckBase = {0.38f, 0.76f};
        r.skull = {0.66f, 0.94f}, r.headDeg = -4, r.jawDeg = 32, r.earsBack = true;
        r.fore[0] = foreLeg({0.22f, 0.82f}, {0.4f, 0.64f}, {0.46f, 0.48f}, {0.64f, 0.46f},
                            {0.72f, 0.4f});
        r.fore[0].toe = {0.3f, -0.9f};
        r.fore[1] = foreLeg({0.2f, 0.8f}, {0.36f, 0.64f}, {0.4f, 0.5f}, {0.6f, 0.52f},
                            {0.68f, 0.47f});
        r.fore[1].toe = {0.3f, -0.9f};
        r.hind[0] = hindLeg({-0.28f, 0.68f}, {-0.36f, 0.56f}, {-0.42f, 0.38f}, {-0.68f, 0.28f},
                            {-0.82f, 0.2f});
        r.hind[0].toe = {-0.5f, -0.8f};
        r.hind[1] = hindLeg({-0.24f, 0.68f}, {-0.32f, 0.56f}, {-0.36f, 0.4f}, {-0.6f, 0.3f},
                            {-0.74f, 0.23f});
        r.hind[1].toe = {-0.5f, -0.8f};
        r.tail[0] = {-0.48f, 0.64f}, r.tail[1] = {-0.66f, 0.64f}, r.tail[2] = {-0.84f, 0.6f};
        r.tail[3] = {-0.98f, 0.6f};
        break;
    case BeastPose::Snarl:
        // Head low and thrust out, weight forward, hackles up, tail down.
        r.chest = {0.26f, 0.42f}, r.ribs = {0.02f, 0.48f}, r.loin = {-0.18f, 0.54f};
        r.hip = {-0.38f, 0.52f}, r.neckBase = {0.34f, 0.5f};
        r.skull = {0.62f, 0.58f}, r.headDeg = -4, r.jawDeg = 30, r.earsBack = true;
        r.fore[0] = foreLeg({0.18f, 0.56f}, {0.36f, 0.4f}, {0.3f, 0.24f}, {0.4f, 0.08f},
                            {0.42f, 0.02f});
        r.fore[1] = foreLeg({0.16f, 0.56f}, {0.32f, 0.4f}, {0.2f, 0.25f}, {0.26f, 0.08f},
                            {0.28f, 0.02f});
        r.hind[0] = hindLeg({-0.3f, 0.6f}, {-0.38f, 0.5f}, {-0.3f, 0.32f}, {-0.52f, 0.14f},
                            {-0.5f, 0.02f});
        r.hind[1] = hindLeg({-0.26f, 0.6f}, {-0.34f, 0.5f}, {-0.22f, 0.32f}, {-0.42f, 0.14f},
                            {-0.4f, 0.02f});
        r.tail[0] = {-0.5f, 0.58f}, r.tail[1] = {-0.6f, 0.46f}, r.tail[2] = {-0.64f, 0.32f};
        r.tail[3] = {-0.62f, 0.2f};
        break;
    }
    // A hunting beast is about as long as it is tall: draw the hindquarters
    // in towards the chest.
    auto in = [&](U& p) { p.u = r.chest.u + (p.u - r.chest.u) * 0.82f; };
    for (U* p : {&r.ribs, &r.loin, &r.hip})
        in(*p);
    for (Leg* l : {&r.hind[0], &r.hind[1]})
        for (U& p : l->p)
            in(p);
    for (U& p : r.tail)
        in(p);
    return r;
}

} // namespace

void hound(Canvas& c, float x, float footY, float s, int facing, const BeastLook& look) {
    const float f = static_cast<float>(facing);
    const bool wolf = look.kind == BeastKind::Wolf;
    Rig r = rigFor(look.pose);
    if (!wolf) {
        // A hunting hound stands higher on its legs.
        auto up = [](U& p) { p.v *= 1.08f; };
        for (U* p : {&r.chest, &r.ribs, &r.loin, &r.hip, &r.neckBase, &r.skull})
            up(*p);
        for (Leg* l : {&r.fore[0], &r.fore[1], &r.hind[0], &r.hind[1]})
            for (U& p : l->p)
                up(p);
        for (U& p : r.tail)
            up(p);
    }
    if (look.jawOpen) r.jawDeg = std::max(r.jawDeg, 24.0f);
    auto P = [&](U p) { return Pt{x + f * p.u * s, footY - p.v * s}; };
    const float heavy = wolf ? 1.14f : 1.0f;

    // The head, in its own frame: d along the muzzle, n up from it.
    float th = r.headDeg * PI / 180;
    U d{std::cos(th), std::sin(th)}, n{-std::sin(th), std::cos(th)};
    auto HD = [&](float a, float b) { return r.skull + d * a + n * b; };
    float jw = (r.headDeg - r.jawDeg) * PI / 180;
    U dj{std::cos(jw), std::sin(jw)};
    float muzzle = wolf ? 0.26f : 0.25f;

    std::vector<Piece> nearP, farP;
    const float fur = wolf ? 0.05f : 0.03f;
    // Trunk.
    nearP.push_back({r.chest + U{0.05f, 0.0f}, r.ribs, 0.34f * heavy, 0.31f * heavy, fur, 0, 1});
    nearP.push_back({r.ribs, r.loin, 0.31f * heavy, 0.19f * heavy, fur, 0, 1, 0.09f});
    nearP.push_back({r.loin, r.hip, 0.19f * heavy, 0.27f * heavy, fur, 0, 1, 0.09f});
    nearP.push_back(
        {r.hip, r.hip + U{-0.06f, 0.0f}, 0.27f * heavy, 0.24f * heavy, fur, 0, 1, 0.06f});
    // Neck and, on a wolf, the heavy ruff round it.
    U headBack = HD(-0.06f, 0.0f);
    nearP.push_back({r.neckBase, headBack, 0.31f * heavy, 0.2f * heavy, fur, 0, -1});
    if (wolf)
        nearP.push_back({r.neckBase + U{-0.04f, 0.02f}, headBack + U{-0.04f, -0.02f}, 0.36f, 0.26f,
                         0.08f, 0, -1});
    // Head: skull, muzzle, cheek, jaw.
    nearP.push_back(
        {HD(-0.05f, 0.01f), HD(0.03f, 0.012f), 0.19f * heavy, 0.17f * heavy, 0.02f, 0, -1});
    // A wolf's muzzle is broad to the end; a hound's fines down.
    nearP.push_back({HD(0.05f, -0.005f), HD(muzzle, -0.02f), (wolf ? 0.125f : 0.1f),
                     (wolf ? 0.08f : 0.06f), 0.015f, 0, -1});
    if (wolf)
        // Cheek fur standing out behind the jaw.
        nearP.push_back({HD(-0.03f, -0.05f), HD(-0.1f, -0.1f), 0.13f, 0.1f, 0.06f, 0.04f, 1});
    nearP.push_back({HD(-0.02f, -0.04f), HD(0.08f, -0.05f), 0.1f * heavy, 0.07f * heavy, 0.02f, 0, -1});
    U jawHinge = HD(0.02f, -0.05f);
    U jawTip = jawHinge + dj * (muzzle - 0.04f);
    nearP.push_back({jawHinge, jawTip, 0.06f * heavy, 0.035f * heavy, 0.015f, 0, -1});
    // Tail: a hound's whip, a wolf's brush.
    for (int i = 0; i < 3; ++i) {
        float w0 = wolf ? (i == 0 ? 0.08f : i == 1 ? 0.13f : 0.11f) : 0.07f - 0.018f * i;
        float w1 = wolf ? (i == 0 ? 0.13f : i == 1 ? 0.11f : 0.03f) : 0.07f - 0.018f * (i + 1);
        nearP.push_back({r.tail[i], r.tail[i + 1], w0, w1, wolf ? 0.07f : 0.02f, i == 2 ? 0.08f : 0, 1});
    }
    // Legs: blade and upper arm, forearm, pastern, paw; haunch, thigh,
    // second thigh, hock, paw.
    auto addLeg = [&](std::vector<Piece>& out, const Leg& l, bool fore, float tone) {
        static const float foreW[5] = {0.15f, 0.14f, 0.1f, 0.065f, 0.055f};
        static const float hindW[5] = {0.2f, 0.24f, 0.11f, 0.06f, 0.055f};
        const float* w = fore ? foreW : hindW;
        for (int i = 0; i < 4; ++i)
            out.push_back(
                {l.p[i], l.p[i + 1], w[i] * heavy, w[i + 1] * heavy, fur * 0.8f, tone, 1});
        U toe = l.p[4] + U{l.toe.u * 0.05f, l.toe.v * 0.05f};
        out.push_back({l.p[4], toe, 0.065f * heavy, 0.05f * heavy, 0.01f, tone, 1});
    };
    addLeg(nearP, r.fore[0], true, 0);
    addLeg(nearP, r.hind[0], false, 0);
    addLeg(farP, r.fore[1], true, 0.36f);
    addLeg(farP, r.hind[1], false, 0.36f);

    auto unionOf = [&](const std::vector<Piece>& ps) {
        Shape all = taper(P(ps[0].a), P(ps[0].b), ps[0].wa * s, ps[0].wb * s);
        for (size_t i = 1; i < ps.size(); ++i)
            all = smoothUnite(all, taper(P(ps[i].a), P(ps[i].b), ps[i].wa * s, ps[i].wb * s),
                              ps[i].blend * s);
        return all;
    };

    // The coat's tone at a point: the piece it lies in gives the form (a
    // rounded limb, shaded away from the light) and the lie of the fur.
    const float base = (wolf ? 0.46f : 0.34f) + look.shade;
    struct Local {
        float tone;
        float dx, dy; // lie of the fur, screen
        float furLen;
        float across; // -1..1 across the limb
    };
    // Near a seam between two pieces their tones and the lie of their fur
    // are blended, so the coat runs on without a ridge.
    auto local = [&](const std::vector<Piece>& ps, float px, float py, float extra) {
        float sumW = 0, tone = 0, fx = 0, fy = 0, furLen = 0, across = 0;
        for (const Piece& pc : ps) {
            Pt a = P(pc.a), b = P(pc.b);
            float ax = b.first - a.first, ay = b.second - a.second;
            float len2 = ax * ax + ay * ay;
            float t = len2 > 0 ? clamp01(((px - a.first) * ax + (py - a.second) * ay) / len2) : 0;
            float qx = px - (a.first + ax * t), qy = py - (a.second + ay * t);
            float rad = std::max(0.5f, (pc.wa + (pc.wb - pc.wa) * t) * s / 2);
            float dist = std::sqrt(qx * qx + qy * qy) / rad;
            float w = std::exp(-7 * dist);
            if (w < 1e-6f) continue;
            float l = std::sqrt(len2) + 1e-4f;
            float tx = ax / l, ty = ay / l;
            // Roundness: darker on the side turned from the light.
            float side = (qx * -LIGHT_X + qy * -LIGHT_Y) / rad;
            float tn = base + pc.tone + extra + 0.42f * side;
            // The underside of the trunk and neck lies in shadow.
            tn += 0.2f * clamp01(qy / rad);
            // A wolf's coat is darker along the back.
            if (wolf) tn += 0.2f * clamp01(-qy / rad - 0.3f);
            // Fur on the trunk runs back from the head and sweeps down the
            // flanks; on the limbs it runs down the limb.
            float gx = tx * pc.flow, gy = ty * pc.flow + 0.5f * clamp01(qy / rad + 0.4f);
            float gl = std::sqrt(gx * gx + gy * gy) + 1e-4f;
            sumW += w;
            tone += tn * w;
            fx += gx / gl * w, fy += gy / gl * w;
            furLen += pc.furLen * w;
            across += side * w;
        }
        if (sumW <= 0) return Local{base, 1, 0, fur, 0};
        float fl = std::sqrt(fx * fx + fy * fy) + 1e-4f;
        return Local{tone / sumW, fx / fl, fy / fl, furLen / sumW, across / sumW};
    };

    const float spacing = std::max(1.6f, s * 0.02f);
    const float outlineW = std::max(1.0f, s * 0.014f);
    auto inkLayer = [&](const std::vector<Piece>& ps, float extra, uint32_t seed) {
        Shape all = unionOf(ps);
        auto sdf = all.sdf;
        blank(c, inflate(all, 1.2f));
        // Hatching along the form where it turns into shadow, and solid black
        // only in the deepest of it.
        c.fillShape(all, [&, sdf](float px, float py) {
            Local l = local(ps, px, py, extra);
            float t = l.tone;
            float cover = 0;
            if (t > 0.5f) {
                float u = -px * l.dy + py * l.dx; // across the fur's lie
                cover = lineCover(u, spacing * 1.4f, (t - 0.5f) * 2.2f * spacing);
            }
            if (t > 0.72f) {
                float u = (px + py) * 0.7071f;
                cover = std::max(cover, lineCover(u, spacing * 1.3f, (t - 0.72f) * 3 * spacing));
            }
            cover = std::max(cover, smoothstep(0.9f, 1.0f, t));
            return withAlpha(BLACK, cover);
        });
        // The coat: short tapered strokes with the lie of the fur.
        Rng rng(seed);
        float step = std::max(1.7f, s * 0.024f);
        for (float py = all.y0; py < all.y1; py += step)
            for (float px = all.x0; px < all.x1; px += step) {
                float qx = px + rng.range(-0.5f, 0.5f) * step;
                float qy = py + rng.range(-0.5f, 0.5f) * step;
                float roll = rng.uniform();
                float lenJ = rng.range(0.7f, 1.3f);
                float bend = rng.range(-0.25f, 0.25f);
                if (sdf(qx, qy) > -0.6f) continue;
                Local l = local(ps, qx, qy, extra);
                if (roll > clamp01((l.tone - 0.05f) * 1.8f)) continue;
                float len = std::max(2.2f, l.furLen * s * lenJ);
                float dx = l.dx - bend * l.dy, dy = l.dy + bend * l.dx;
                Pt a{qx - dx * len * 0.3f, qy - dy * len * 0.3f};
                Pt b{qx + dx * len * 0.7f, qy + dy * len * 0.7f};
                float w = std::min(1.8f, (0.35f + 0.9f * clamp01(l.tone)) * std::max(1.0f, s / 110));
                c.fillShape(taper(a, b, w, 0.15f), BLACK);
            }
        // The outline, heavier on the shadow side.
        c.fillShape(outline(all, outlineW * 2.6f), [sdf, outlineW](float px, float py) {
            float gx = sdf(px + 1, py) - sdf(px - 1, py), gy = sdf(px, py + 1) - sdf(px, py - 1);
            float gl = std::sqrt(gx * gx + gy * gy) + 1e-4f;
            float away = (gx * -LIGHT_X + gy * -LIGHT_Y) / gl;
            float dd = sdf(px, py);
            // Inside edge only, so the line eats into the form, not the paper.
            float cover = dd < 0 && -dd < outlineW * 1.3f * clamp01(away + 0.2f) ? 1.0f : 0.0f;
            return withAlpha(BLACK, cover);
        });
        c.strokeShape(all, outlineW, BLACK);
        // A shaggy coat breaks the outline into tufts where its hair is long.
        Rng tufts(seed + 99);
        float tstep = std::max(1.5f, s * 0.018f);
        for (float py = all.y0; py < all.y1; py += tstep)
            for (float px = all.x0; px < all.x1; px += tstep) {
                float roll = tufts.uniform(), lenJ = tufts.range(0.6f, 1.2f);
                float dd = sdf(px, py);
                if (dd > 0 || dd < -tstep) continue;
                Local l = local(ps, px, py, extra);
                if (l.furLen < 0.045f || roll > 0.55f) continue;
                float gx = sdf(px + 1, py) - sdf(px - 1, py), gy = sdf(px, py + 1) - sdf(px, py - 1);
                float gl = std::sqrt(gx * gx + gy * gy) + 1e-4f;
                float dx = l.dx + 0.7f * gx / gl, dy = l.dy + 0.7f * gy / gl;
                float dl = std::sqrt(dx * dx + dy * dy) + 1e-4f;
                dx /= dl, dy /= dl;
                float len = l.furLen * s * 0.55f * lenJ;
                c.fillShape(taper({px - dx * len * 0.2f, py - dy * len * 0.2f},
                                  {px + dx * len, py + dy * len}, outlineW * 1.1f, 0.1f),
                            BLACK);
            }
        return all;
    };

    // Its shadow on the ground, under it even when it leaps.
    {
        float lift = std::min(r.fore[0].p[4].v, r.hind[0].p[4].v);
        float sw = (0.55f - lift * 0.4f) * s;
        Shape shadow = ellipse(x - f * 0.05f * s, footY + 0.005f * s, sw, 0.045f * s);
        hatchFill(c, shadow, 0, std::max(1.6f, s * 0.018f), std::max(0.7f, s * 0.01f));
    }
    inkLayer(farP, 0, look.seed * 7 + 1);
    inkLayer(nearP, 0, look.seed * 7 + 2);

    // Features of the head.
    float fw = std::max(0.7f, s * 0.009f);
    // Ears: pricked on a wolf, a hound's hanging; laid back in anger. A
    // wolf's far ear shows behind the near one.
    for (int side = wolf ? 1 : 0; side >= 0; --side) {
        U shift = side ? U{-0.05f, 0.015f} : U{0, 0};
        U b0 = (wolf ? HD(0.01f, 0.08f) : HD(0.02f, 0.08f)) + shift;
        U b1 = (wolf ? HD(-0.13f, 0.035f) : HD(-0.1f, 0.05f)) + shift;
        U tip = (wolf ? (r.earsBack ? HD(-0.25f, 0.12f) : HD(-0.08f, 0.27f))
                      : (r.earsBack ? HD(-0.19f, -0.04f) : HD(-0.08f, -0.11f))) +
                shift;
        U mid0 = b0 + (tip + b0 * -1) * 0.5f, mid1 = b1 + (tip + b1 * -1) * 0.5f;
        float bulge = wolf ? 0.025f : 0.06f;
        // The front edge bows out, the back edge in a little.
        U out0 = mid0 + U{d.u, d.v} * bulge, out1 = mid1 + U{-d.u, -d.v} * (bulge * 0.6f);
        Path edge = curve(P(b0), P(out0), P(tip), 8);
        Path back = curve(P(tip), P(out1), P(b1), 8);
        edge.insert(edge.end(), back.begin() + 1, back.end());
        Shape ear = poly(edge);
        blank(c, inflate(ear, 0.8f));
        if (side) {
            hatchFill(c, ear, 60, std::max(1.4f, s * 0.012f), std::max(0.7f, s * 0.008f));
        } else if (wolf) {
            // The hollow of the ear in shadow, its rim light.
            Path hollow = curve(P(b0 + (b1 + b0 * -1) * 0.2f), P(mid0 + (mid1 + mid0 * -1) * 0.3f),
                                P(tip + (b1 + tip * -1) * 0.15f), 8);
            Path hb = curve(P(tip + (b1 + tip * -1) * 0.15f), P(mid1 + (mid0 + mid1 * -1) * 0.2f),
                            P(b1 + (b0 + b1 * -1) * 0.2f), 8);
            hollow.insert(hollow.end(), hb.begin() + 1, hb.end());
            // Hatched along the ear, from its root to its tip.
            Pt pb = P(b0 + (b1 + b0 * -1) * 0.5f), pt = P(tip);
            float along = std::atan2(pt.second - pb.second, pt.first - pb.first) * 180 / PI;
            hatchFill(c, poly(hollow), along, std::max(1.5f, s * 0.014f),
                      std::max(0.6f, s * 0.007f));
            // Tufts of fur at its base.
            for (int i = 0; i < 4; ++i) {
                U q = b1 + (b0 + b1 * -1) * (0.2f + 0.2f * i);
                stroke(c, {P(q), P(q + U{-d.u, -d.v} * 0.04f + U{n.u, n.v} * 0.03f)}, fw * 0.7f);
            }
        } else {
            // A hanging ear: its hair combed down its length, its fold dark.
            Pt pb = P(b0 + (b1 + b0 * -1) * 0.5f), pt = P(tip);
            float along = std::atan2(pt.second - pb.second, pt.first - pb.first) * 180 / PI;
            hatchFill(c, ear, along, std::max(1.8f, s * 0.018f), std::max(0.5f, s * 0.006f));
            stroke(c, curve(P(b1), P(out1), P(tip), 8), fw * 1.8f);
        }
        c.strokeShape(ear, fw * 1.1f, BLACK);
    }
    // Nose.
    Pt nose = P(HD(muzzle + 0.005f, -0.005f));
    solid(c, ellipse(nose.first, nose.second, 0.028f * s * heavy, 0.022f * s * heavy));
    // Mouth.
    if (r.jawDeg > 2) {
        // The open mouth dark between the jaws, with the teeth bared.
        Path mouth{P(HD(0.03f, -0.035f)), P(HD(muzzle - 0.01f, -0.045f)), P(jawTip + n * 0.01f),
                   P(jawHinge + dj * 0.06f)};
        solid(c, poly(mouth));
        for (float t : {0.2f, 0.45f, 0.7f, 0.92f}) {
            U up = HD(0.04f + (muzzle - 0.05f) * t, -0.045f);
            U lo = jawHinge + dj * (0.06f + (muzzle - 0.1f) * t) + n * 0.015f;
            float big = t > 0.9f ? 1.8f : 1.0f; // the fangs
            Pt a = P(up), b = P(lo);
            Shape tooth = poly({{a.first - 0.012f * s * big, a.second},
                                {a.first + 0.012f * s * big, a.second},
                                P(up + U{-n.u, -n.v} * (0.025f * big))});
            Shape low = poly({{b.first - 0.01f * s * big, b.second},
                              {b.first + 0.01f * s * big, b.second},
                              P(lo + n * (0.022f * big))});
            blank(c, tooth);
            blank(c, low);
        }
        // The lips drawn back and the muzzle wrinkled in the snarl.
        stroke(c, curve(P(HD(muzzle - 0.02f, -0.03f)), P(HD(0.1f, -0.02f)), P(HD(0.0f, -0.06f)), 8),
               fw * 1.2f);
        for (int i = 0; i < 3; ++i) {
            float a = 0.08f + i * 0.045f;
            stroke(c, curve(P(HD(a, 0.035f)), P(HD(a + 0.02f, 0.05f)), P(HD(a + 0.035f, 0.03f)), 6),
                   fw * 0.8f);
        }
    } else {
        stroke(c, curve(P(HD(muzzle - 0.01f, -0.035f)), P(HD(0.12f, -0.05f)), P(HD(0.02f, -0.04f)),
                        8),
               fw);
    }
    // The eye: dark with a glint, or caught by the light in the dark.
    Pt eye = P(HD(0.05f, 0.035f));
    float er = 0.02f * s * heavy;
    if (look.eyeShine) {
        Shape shine = ellipse(eye.first, eye.second, er * 1.5f, er * 1.0f);
        solid(c, inflate(shine, fw * 0.9f));
        blank(c, shine);
        solid(c, circle(eye.first + f * er * 0.5f, eye.second, er * 0.4f));
    } else {
        solid(c, ellipse(eye.first, eye.second, er * 1.3f, er * 0.9f));
        blank(c, circle(eye.first - f * er * 0.3f, eye.second - er * 0.3f, std::max(0.6f, er * 0.35f)));
    }
    // The brow over the eye and the line of the cheek.
    stroke(c, curve(P(HD(0.0f, 0.06f)), P(HD(0.05f, 0.075f)), P(HD(0.1f, 0.055f)), 6), fw);
    // The ribs of a lean hound show on its flank.
    if (!wolf)
        for (int i = 0; i < 3; ++i) {
            // Long arcs round the barrel of the chest, not ticks.
            U top = r.ribs + U{0.07f - i * 0.065f, 0.08f};
            stroke(c, curve(P(top), P(top + U{-0.045f, -0.08f}), P(top + U{-0.01f, -0.17f}), 10),
                   fw * (0.5f - 0.08f * i));
        }
    // Elbow and hock, pointed by a short curve each.
    Leg nf = r.fore[0], nh = r.hind[0];
    stroke(c, curve(P(nf.p[2] + U{-0.03f, 0.03f}), P(nf.p[2] + U{-0.04f, -0.01f}),
                    P(nf.p[2] + U{0.0f, -0.04f}), 6),
           fw);
    stroke(c, curve(P(nh.p[3] + U{-0.02f, 0.04f}), P(nh.p[3] + U{-0.035f, 0.0f}),
                    P(nh.p[3] + U{-0.01f, -0.03f}), 6),
           fw);
    // Claws.
    for (const Leg* l : {&nf, &nh}) {
        U tip = l->p[4] + U{l->toe.u * 0.08f, l->toe.v * 0.08f};
        stroke(c, {P(tip + U{-0.01f, 0.0f}), P(tip + U{0.015f, -0.01f})}, fw * 0.8f);
    }
}

// A winged beast of the gloaming, seen from below as it drops: leathern
// wings stretched on an arm and one long finger, the membrane hung in
// scallops between its struts, a body with some weight to it, a head with a
// long pick of a beak, and talons reaching down.
void gloamwing(Canvas& c, float x, float y, float span, int facing) {
    float f = static_cast<float>(facing);
    float s = span / 2;
    auto at = [&](float u, float v) { return Pt{x + u * s, y + v * s}; };
    float fw = std::max(0.8f, s * 0.008f);

    for (float side : {-1.0f, 1.0f}) {
        // The wings raised as it stoops: elbow out, wrist and finger high.
        const float wu = 0.5f, wv = -0.5f;
        Pt sh = at(side * 0.1f, -0.14f), el = at(side * 0.34f, -0.1f), wr = at(side * wu, wv);
        Pt kn = at(side * 0.74f, -0.68f), tip = at(side * 0.98f, -0.74f);
        Pt ankle = at(side * 0.15f, 0.3f), hip = at(side * 0.07f, 0.16f);
        // The trailing edge, scalloped between the struts.
        Pt edge[5] = {tip, at(side * 0.86f, -0.36f), at(side * 0.66f, -0.08f),
                      at(side * 0.4f, 0.14f), ankle};
        // The leading edge runs straight from shoulder to wrist over the arm.
        Path m{at(side * 0.1f, -0.2f), at(side * 0.31f, -0.38f), wr, kn};
        for (int i = 0; i < 4; ++i) {
            Pt a = edge[i], b = edge[i + 1];
            // Each scallop bows in towards the arm.
            Pt mid{(a.first + b.first) / 2 - side * 0.05f * s, (a.second + b.second) / 2 - 0.05f * s};
            Path sc = curve(a, mid, b, 10);
            m.insert(m.end(), sc.begin(), sc.end());
        }
        m.push_back(hip);
        Shape wing = wobbly(poly(m), 0.8f, 12, static_cast<uint32_t>(side + 5));
        blank(c, inflate(wing, 1.5f));
        // The membrane's underside in shade, its fibres fanning out from the
        // arm, darker by the body and along the trailing edge.
        float ox = wr.first, oy = wr.second;
        float bodyX = x;
        c.fillShape(wing, [=](float px, float py) {
            float ang = std::atan2(py - oy, (px - ox) * side);
            float near = 1 - clamp01(std::fabs(px - bodyX) / (0.9f * s));
            float low = clamp01((py - (y - 0.3f * s)) / (0.6f * s));
            float t = 0.3f + 0.3f * near + 0.25f * low;
            float u = ang * 0.5f * s + 2.0f * std::sin(px * 0.05f + py * 0.07f);
            float sp = std::max(2.2f, s * 0.026f);
            // The fibres fan out from the wrist; close to it they would crowd
            // into a star, so there the membrane is left to the struts.
            float r = std::sqrt((px - ox) * (px - ox) + (py - oy) * (py - oy));
            float cover = lineCover(u, sp, t * sp) * clamp01((r - 0.14f * s) / (0.14f * s));
            if (t > 0.55f) {
                float v = (px * side + py) * 0.7071f;
                cover = std::max(cover, lineCover(v, sp * 1.1f, (t - 0.55f) * 2.2f * sp));
            }
            return withAlpha(BLACK, cover);
        });
        // Struts from the arm to each point of the scallops.
        Pt from[3] = {kn, wr, el};
        for (int i = 1; i < 4; ++i)
            stroke(c, curve(from[i - 1], {(from[i - 1].first + edge[i].first) / 2 + side * 0.02f * s,
                                          (from[i - 1].second + edge[i].second) / 2},
                            edge[i], 10),
                   fw * 0.9f);
        c.strokeShape(wing, fw * 1.4f, BLACK);
        // The arm and the long finger: bone, lit along its upper edge.
        Shape arm = smoothUnite(
            smoothUnite(taper(sh, el, 0.09f * s, 0.06f * s), taper(el, wr, 0.06f * s, 0.045f * s),
                        0.02f * s),
            smoothUnite(taper(wr, kn, 0.04f * s, 0.028f * s), taper(kn, tip, 0.028f * s, 0.006f * s),
                        0.01f * s),
            0.015f * s);
        blank(c, inflate(arm, 1.0f));
        engrave(c, arm, 0.55f, std::max(1.6f, s * 0.018f));
        c.strokeShape(arm, fw * 1.2f, BLACK);
        // Knuckles and the hooked claws at the wrist.
        solid(c, circle(wr.first, wr.second, 0.03f * s));
        solid(c, circle(kn.first, kn.second, 0.018f * s));
        for (int k = 0; k < 2; ++k) {
            Pt c0 = at(side * (wu + 0.025f * k), wv - 0.02f * k);
            Pt c1 = at(side * (wu - 0.02f + 0.05f * k), wv - 0.08f - 0.025f * k);
            Pt c2 = at(side * (wu - 0.07f + 0.05f * k), wv - 0.07f - 0.03f * k);
            c.fillShape(taper(c0, c1, 0.02f * s, 0.012f * s), BLACK);
            c.fillShape(taper(c1, c2, 0.012f * s, 0.002f * s), BLACK);
        }
    }

    // Legs hanging with their talons spread.
    for (float side : {-1.0f, 1.0f}) {
        Pt hip = at(side * 0.06f, 0.14f), knee = at(side * 0.15f, 0.27f);
        Pt foot = at(side * 0.13f, 0.4f);
        Shape leg = smoothUnite(taper(hip, knee, 0.09f * s, 0.05f * s),
                                taper(knee, foot, 0.045f * s, 0.03f * s), 0.015f * s);
        blank(c, inflate(leg, 1.0f));
        engrave(c, leg, 0.7f, std::max(1.6f, s * 0.016f));
        c.strokeShape(leg, fw, BLACK);
        for (int k = -1; k <= 1; ++k) {
            Pt t1 = {foot.first + (side * 0.03f + k * 0.035f) * s, foot.second + 0.06f * s};
            Pt t2 = {t1.first + (side * 0.02f - k * 0.01f) * s, t1.second + 0.035f * s};
            c.fillShape(taper(foot, t1, 0.022f * s, 0.014f * s), BLACK);
            c.fillShape(taper(t1, t2, 0.014f * s, 0.002f * s), BLACK);
        }
    }
    // A whip of a tail with a vane at its end.
    Pt tailEnd = at(-f * 0.06f, 0.62f);
    stroke(c, curve(at(0, 0.2f), at(f * 0.06f, 0.42f), tailEnd, 12), std::max(1.2f, s * 0.016f));
    Shape vane = poly({{tailEnd.first, tailEnd.second - 0.04f * s},
                       {tailEnd.first + 0.04f * s, tailEnd.second + 0.02f * s},
                       {tailEnd.first, tailEnd.second + 0.1f * s},
                       {tailEnd.first - 0.04f * s, tailEnd.second + 0.02f * s}});
    solid(c, vane);

    // The body: chest and belly, rounded and shaded.
    Shape body = smoothUnite(taper(at(0, -0.16f), at(0, 0.04f), 0.28f * s, 0.2f * s),
                             taper(at(0, 0.04f), at(0, 0.22f), 0.2f * s, 0.1f * s), 0.05f * s);
    // The flight muscles heaped on the breast where the arms join.
    for (float side : {-1.0f, 1.0f})
        body = smoothUnite(body, taper(at(side * 0.02f, -0.08f), at(side * 0.12f, -0.14f),
                                       0.16f * s, 0.09f * s),
                           0.05f * s);
    // Neck curving to the head, turned towards its prey.
    Pt n0 = at(0, -0.2f), n1 = at(f * 0.05f, -0.34f), hd = at(f * 0.13f, -0.42f);
    Shape neck = smoothUnite(taper(n0, n1, 0.12f * s, 0.08f * s),
                             taper(n1, hd, 0.08f * s, 0.07f * s), 0.02f * s);
    body = smoothUnite(body, neck, 0.04f * s);
    blank(c, inflate(body, 1.5f));
    engrave(c, body, 0.62f, std::max(1.8f, s * 0.018f), 0.45f);
    // The breastbone's keel, the edge of each breast muscle, and folds of
    // hide across the belly.
    stroke(c, curve(at(0, -0.2f), at(0.012f, -0.06f), at(0, 0.1f), 8), fw * 1.2f);
    for (float side : {-1.0f, 1.0f})
        stroke(c, curve(at(side * 0.16f, -0.16f), at(side * 0.1f, -0.02f), at(side * 0.01f, 0.0f), 8),
               fw);
    for (int k = 0; k < 3; ++k) {
        float v = 0.06f + k * 0.045f;
        float w = 0.08f - k * 0.018f;
        stroke(c, curve(at(-w, v), at(0, v + 0.025f), at(w, v), 8), fw * 0.7f);
    }
    c.strokeShape(body, fw * 1.5f, BLACK);

    // Head: a skull swept back into a crest, a long pick of a beak, the
    // lower bill dropped open.
    Pt skull0 = at(f * 0.08f, -0.43f), skull1 = at(f * 0.2f, -0.465f);
    Shape head = smoothUnite(taper(skull0, skull1, 0.13f * s, 0.11f * s),
                             poly({at(f * 0.14f, -0.49f), at(-f * 0.16f, -0.6f),
                                   at(f * 0.02f, -0.43f)}),
                             0.025f * s);
    Shape upper = taper(at(f * 0.2f, -0.47f), at(f * 0.7f, -0.4f), 0.08f * s, 0.007f * s);
    Shape lower = taper(at(f * 0.2f, -0.43f), at(f * 0.6f, -0.3f), 0.055f * s, 0.006f * s);
    Shape beak = unite(upper, lower);
    blank(c, inflate(unite(head, beak), 1.5f));
    // The open gape dark between the bills.
    solid(c, poly({at(f * 0.21f, -0.445f), at(f * 0.55f, -0.4f), at(f * 0.5f, -0.33f)}));
    // Teeth along the bills.
    for (int k = 0; k < 5; ++k) {
        Pt t0 = at(f * (0.26f + 0.05f * k), -0.445f + 0.009f * k);
        c.fillShape(taper(t0, {t0.first, t0.second + 0.025f * s}, 0.012f * s, 0.002f * s), PAPER);
    }
    engrave(c, head, 0.55f, std::max(1.6f, s * 0.016f));
    engrave(c, upper, 0.3f, std::max(1.6f, s * 0.016f));
    engrave(c, lower, 0.55f, std::max(1.6f, s * 0.016f));
    c.strokeShape(head, fw * 1.2f, BLACK);
    c.strokeShape(upper, fw * 1.2f, BLACK);
    c.strokeShape(lower, fw * 1.2f, BLACK);
    // A ridge along the crest and the eye, pale with a black pupil.
    stroke(c, {at(f * 0.12f, -0.48f), at(-f * 0.12f, -0.58f)}, fw);
    Pt eye = at(f * 0.15f, -0.46f);
    solid(c, circle(eye.first, eye.second, 0.026f * s));
    blank(c, circle(eye.first, eye.second, 0.018f * s));
    solid(c, circle(eye.first + f * 0.005f * s, eye.second, 0.008f * s + 0.4f));
}

} // namespace ink

// People for the demo books' plates, drawn as an illustrator inks them: a
// posed skeleton (books_pose.h) fleshed out limb by limb, each limb outlined on
// its own so that the overlaps read, the outline heavier on the side away from
// the light, and hatching that wraps round the limbs and falls with the cloth.
// Paper is left where the light strikes; solid black only in deep shadow (the
// mouth of a hood, under a cloak).
#include "books_engrave.h"
#include "books_ink.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr float PI = 3.14159265f;
// Towards the light, on the page: upper left, and a little out of the page.
constexpr float LX = -0.7f, LY = -0.45f, LZ = 0.55f;

Pt lerp(Pt a, Pt b, float t) {
    return {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
}

Pt add(Pt a, float dx, float dy) {
    return {a.first + dx, a.second + dy};
}

// An outline whose weight swells on the side turned from the light.
Shape contourShape(const Shape& s, float w) {
    auto sdf = s.sdf;
    Shape o;
    o.sdf = [sdf, w](float x, float y) {
        float d = sdf(x, y);
        if (std::fabs(d) > w * 2 + 2) return std::fabs(d) - w;
        float gx = sdf(x + 1, y) - sdf(x - 1, y), gy = sdf(x, y + 1) - sdf(x, y - 1);
        float len = std::sqrt(gx * gx + gy * gy);
        float facing = len > 1e-4f ? (gx * LX + gy * LY) / len : 0;
        // Half-width from about a tenth of `w` facing the light to most of it
        // in shadow, the line sitting a little inside the edge.
        return std::fabs(d + w * 0.2f) - w * (0.5f - 0.38f * facing);
    };
    o.x0 = s.x0 - w * 2, o.y0 = s.y0 - w * 2, o.x1 = s.x1 + w * 2, o.y1 = s.y1 + w * 2;
    return o;
}

void contour(Canvas& c, const Shape& s, float w) {
    c.fillShape(contourShape(s, w), BLACK);
}

// Hatching on a rounded limb from a to b (radii ra, rb on the page), shaded as
// a cylinder lit from the upper left: strokes along the limb, thick where it
// turns from the light and gone where it faces it, and the deepest shade
// crossed by strokes that wrap round it.
void formHatch(Canvas& c, const Shape& s, Pt a, Pt b, float ra, float rb, float tone,
               float spacing) {
    float ax = a.first, ay = a.second;
    float dx = b.first - ax, dy = b.second - ay;
    float len = std::max(1e-3f, std::hypot(dx, dy));
    float ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    c.fillShape(s, [=](float x, float y) {
        float px = x - ax, py = y - ay;
        float along = px * ux + py * uy;
        float t = clamp01(along / len);
        float r = std::max(0.8f, ra + (rb - ra) * t);
        float across = std::max(-1.0f, std::min(1.0f, (px * nx + py * ny) / r));
        float nz = std::sqrt(std::max(0.0f, 1 - across * across));
        float lam = nx * across * LX + ny * across * LY + nz * LZ;
        float dark = tone + (0.55f - lam) * 0.9f;
        // Strokes run down the limb, closing up towards its shadowed edge, and
        // curved ones wrap round it where the shade is deepest.
        float w = clamp01((dark - 0.3f) / 0.7f) * spacing * 0.8f;
        float cover = dark < 0.3f ? 0 : lineCover(across * r * 1.25f, spacing, std::max(0.5f, w));
        if (dark > 0.62f)
            cover = std::max(cover, lineCover(along + r * 0.45f * nz, spacing * 1.2f,
                                              (dark - 0.62f) / 0.38f * spacing * 0.75f));
        return withAlpha(BLACK, cover);
    });
}

// Cloth falling from `anchor`: strokes fanning down from it, swelling into the
// folds' shadows, darker on the side away from the light.
void drapeHatch(Canvas& c, const Shape& s, Pt anchor, float tone, float folds, float phase,
                float spacing, float dir, float reach) {
    float ax = anchor.first, ay = anchor.second;
    float cx = (s.x0 + s.x1) / 2, half = std::max(1.0f, (s.x1 - s.x0) / 2);
    c.fillShape(s, [=](float x, float y) {
        float dx = x - ax, dy = std::max(1.0f, y - ay);
        float ang = std::atan2(dx, dy);
        float fold = std::sin(ang * folds + phase);
        float dark = tone + 0.3f * fold * dir + 0.22f * (x - cx) / half;
        // Rays from the anchor: the lines open out as the cloth spreads.
        float u = ang * reach;
        float cover = dark < 0.16f ? 0 : lineCover(u, spacing, clamp01(dark) * spacing * 0.85f);
        if (dark > 0.78f)
            cover = std::max(cover, lineCover((x + y) * 0.7071f, spacing * 1.15f,
                                              (dark - 0.78f) / 0.22f * spacing * 0.75f));
        return withAlpha(BLACK, cover);
    });
}

// A shape moved by (dx, dy).
Shape moved(const Shape& s, float dx, float dy) {
    Shape o = s;
    auto sdf = s.sdf;
    o.sdf = [sdf, dx, dy](float x, float y) { return sdf(x - dx, y - dy); };
    o.x0 += dx, o.x1 += dx, o.y0 += dy, o.y1 += dy;
    return o;
}

// A closed outline through `pts`, rounded (Catmull-Rom) between them.
Path smoothLoop(const Path& pts, int steps = 6) {
    Path out;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt &p0 = pts[(i + n - 1) % n], &p1 = pts[i], &p2 = pts[(i + 1) % n],
                 &p3 = pts[(i + 2) % n];
        for (int j = 0; j < steps; ++j) {
            float t = static_cast<float>(j) / steps, t2 = t * t, t3 = t2 * t;
            auto cr = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cr(p0.first, p1.first, p2.first, p3.first),
                           cr(p0.second, p1.second, p2.second, p3.second)});
        }
    }
    return out;
}

Pt dirOf(float deg) {
    float a = deg * PI / 180.0f;
    return {std::cos(a), -std::sin(a)};
}

// Draws in the figure's own frame: head heights, x the way it faces, y down
// from the crown of a standing figure.
struct Drawer {
    Canvas& c;
    float x, top, H, f;
    float spacing, line;

    Pt at(Pt p) const { return {x + f * p.first * H, top + p.second * H}; }
    Pt at(float u, float v) const { return at(Pt{u, v}); }
    Shape limb(Pt a, Pt b, float wa, float wb) const { return taper(at(a), at(b), wa * H, wb * H); }
    Shape shape(const Path& local) const {
        Path p;
        for (const Pt& q : local)
            p.push_back(at(q));
        return poly(p);
    }
    Shape oval(Pt centre, float rx, float ry) const {
        Pt q = at(centre);
        return ellipse(q.first, q.second, rx * H, ry * H);
    }

    // A rounded part: paper under it, wrapped hatching from a to b, its outline.
    void part(const Shape& s, Pt a, Pt b, float ra, float rb, float tone, float weight = 1) {
        blank(c, inflate(s, 0.6f));
        formHatch(c, s, at(a), at(b), ra * H, rb * H, tone, spacing);
        contour(c, s, line * weight);
    }
    // Two bones under one outline (an arm, a leg), each hatched round itself.
    // With `socket`, the outline is left open round the top joint, so that
    // the limb grows out of the body instead of being pinned on to it.
    void jointed(Pt a, Pt b, Pt e, float wa, float wb, float we, float tone, bool socket = false) {
        Shape s1 = limb(a, b, wa, wb), s2 = limb(b, e, wb, we);
        // Cloth, not a turned tube: the outline wanders a little.
        Shape s = wobbly(smoothUnite(s1, s2, 0.06f * H), std::min(1.3f, 0.04f * H),
                         std::max(5.0f, 0.5f * H), static_cast<uint32_t>(at(b).first * 31));
        blank(c, inflate(s, 0.6f));
        formHatch(c, s1, at(a), at(b), wa * H / 2, wb * H / 2, tone, spacing);
        formHatch(c, s2, at(b), at(e), wb * H / 2, we * H / 2, tone, spacing);
        Shape o = contourShape(s, line);
        if (socket) {
            Pt q = at(a);
            o = subtract(o, ellipse(q.first, q.second - 0.05f * H, wa * H * 0.5f, wa * H * 0.35f));
        }
        c.fillShape(o, BLACK);
    }
    void limbPart(Pt a, Pt b, float wa, float wb, float tone) {
        part(limb(a, b, wa, wb), a, b, wa / 2, wb / 2, tone);
    }
    void pen(const Path& local, float w, uint32_t seed) {
        Path p;
        for (const Pt& q : local)
            p.push_back(at(q));
        stroke(c, jitter(p, std::min(0.4f, H * 0.02f), seed), w);
    }
};

// The head's own frame, turned by `tilt` degrees (up > 0) about its centre.
struct HeadFrame {
    Pt centre;
    float ca, sa;
    Pt operator()(float hx, float hy) const {
        return {centre.first + hx * ca + hy * sa, centre.second - hx * sa + hy * ca};
    }
};

} // namespace

Pt figure(Canvas& c, float x, float footY, float h, int facing, const FigureLook& look,
          Pt* rearHandOut) {
    float f = static_cast<float>(facing);
    float H = h / SOLE_Y;
    Drawer d{c,
             x,
             footY - h,
             H,
             f,
             std::max(1.9f, std::min(3.2f, H * 0.12f)),
             std::max(0.85f, H * 0.058f)};
    float bulk = look.bulk;
    Stance stance = look.stance;
    if (stance == Stance::Auto) stance = look.armRaised ? Stance::Give : Stance::Stand;
    Skeleton k = pose(stance, look.weapon, bulk);
    if (look.old) k.head = add(k.head, 0.1f, 0.1f);

    bool cloak = look.cloak < 0 ? look.hood : look.cloak > 0;
    float cloth =
        look.tone >= 0 ? look.tone : (look.cloakHatched ? 0.36f : (look.mask ? 0.62f : 0.45f));
    float cloakTone = look.cloakHatched ? 0.42f : std::min(0.85f, cloth + 0.15f);
    float legTone = std::min(0.8f, cloth + 0.25f);
    bool small = H < 14;
    uint32_t seed = static_cast<uint32_t>(x * 7 + footY * 13 + h);
    bool seated = stance == Stance::Sit || stance == Stance::Kneel || stance == Stance::Crouch;
    float motion = std::fabs(k.leadAnkle.first - k.rearAnkle.first);
    Pt nape = add(k.neck, -0.2f, 0.05f);

    // 1. The cloak's back, hanging behind everything, swept back by the stride.
    if (cloak) {
        float hemY = seated ? SOLE_Y - 0.2f : (look.skirt ? 7.1f : 6.4f);
        float sweep = 0.35f + 0.35f * motion +
                      (stance == Stance::Run || stance == Stance::Carry ? 1.0f : 0.0f);
        float hx0 = std::min(k.pelvis.first, k.rearAnkle.first) - 0.95f * bulk - sweep;
        float hx1 = k.pelvis.first + 0.4f * bulk;
        float lift = 0.35f * sweep;
        Path p = curve(add(k.rearShoulder, -0.2f, -0.1f),
                       add(k.pelvis, -1.0f * bulk - sweep * 0.3f, -1.2f), {hx0, hemY - lift}, 12);
        for (int i = 1; i <= 8; ++i) {
            float t = i / 8.0f;
            p.push_back(
                {hx0 + (hx1 - hx0) * t, hemY - lift * (1 - t) + 0.12f * std::sin(i * 2.3f)});
        }
        p.push_back(add(k.leadShoulder, -0.1f, 0.4f));
        p.push_back(nape);
        Shape cl = d.shape(smoothLoop(p, 3));
        blank(c, inflate(cl, 1));
        drapeHatch(c, cl, d.at(add(nape, -0.2f, -0.6f)), cloakTone, 11.0f, (seed % 97) * 0.1f,
                   d.spacing * 1.1f, f, 3.2f * H);
        contour(c, cl, d.line * 1.15f);
        if (!small)
            for (int i = 0; i < 4; ++i) {
                float t = (i + 0.5f) / 4.0f;
                Pt end{hx0 + (hx1 - hx0) * t * 0.7f + 0.05f, hemY - lift * (1 - t * 0.7f) + 0.05f};
                Pt start = lerp(add(k.rearShoulder, -0.15f, 0.2f), add(nape, -0.1f, 0.6f), t);
                Pt mid = lerp(start, end, 0.5f);
                d.pen(curve(start, add(mid, -0.12f * t, 0), end, 10), d.line * 0.9f, seed + i);
            }
    }

    // A shadow on the ground, thrown down and away from the light.
    if (!seated || stance == Stance::Crouch) {
        float sx = x + 0.9f * H, sw = 1.9f * H + motion * 0.5f * H;
        Shape cast = ellipse(sx, footY - 0.02f * H, sw, std::max(1.5f, 0.22f * H));
        c.fillShape(cast,
                    hatch(0, std::max(1.8f, d.spacing * 0.8f), std::max(0.6f, d.line * 0.7f)));
    }

    // Feet: the toe forward, or pointed down when the heel is off the ground;
    // a heavy sole where it stands flat.
    auto toeOf = [&](Pt ankle) {
        if (ankle.second < 7.1f)
            return Pt{ankle.first + 0.32f, std::min(SOLE_Y - 0.08f, ankle.second + 0.42f)};
        return Pt{ankle.first + 0.5f, std::min(SOLE_Y - 0.1f, ankle.second + 0.2f)};
    };
    auto sole = [&](Pt ankle, Pt toe) {
        if (ankle.second < 7.1f || small) return;
        Shape s = d.limb(add(ankle, -0.24f, 0.2f), add(toe, 0.08f, 0.06f), 0.1f, 0.08f);
        solid(c, s);
    };
    // Legs: breeches to the knee, then boots.
    auto leg = [&](Pt hip, Pt knee, Pt ankle, float tone, bool boot) {
        d.jointed(hip, knee, ankle, 0.86f * std::sqrt(bulk), 0.52f, 0.36f, tone);
        if (!boot) return;
        Pt toe = toeOf(ankle);
        Pt cuff = lerp(knee, ankle, 0.4f);
        Shape b = smoothUnite(d.limb(cuff, ankle, 0.48f, 0.36f),
                              d.limb(add(ankle, -0.12f, 0.06f), toe, 0.38f, 0.22f), 0.08f * H);
        d.part(b, cuff, ankle, 0.22f, 0.18f, 0.68f);
        d.pen({add(cuff, -0.24f, 0), add(cuff, 0.24f, -0.02f)}, d.line * 1.3f, seed + 3);
        sole(ankle, toe);
    };
    auto footOnly = [&](Pt ankle) {
        Pt toe = toeOf(ankle);
        Shape b = d.limb(add(ankle, -0.12f, 0.06f), toe, 0.38f, 0.22f);
        d.part(b, ankle, toe, 0.18f, 0.11f, 0.68f);
        sole(ankle, toe);
    };

    // Arms. The sleeve is wider on a robe.
    auto arm = [&](Pt sh, Pt el, Pt hand, float tone, bool socket) {
        float cuff = look.skirt ? 0.4f : 0.3f;
        d.jointed(sh, el, lerp(el, hand, 0.9f), 0.56f * std::sqrt(bulk), 0.42f, cuff + 0.04f, tone,
                  socket);
        if (H > 16) {
            // Creases gather where the sleeve bends, and a cuff at the wrist.
            auto across = [&](Pt a, Pt b, float t, float half, float bow, uint32_t sd) {
                Pt m = lerp(a, b, t);
                float ux = b.first - a.first, uy = b.second - a.second;
                float l = std::max(1e-3f, std::hypot(ux, uy));
                ux /= l, uy /= l;
                d.pen(curve(add(m, -uy * half, ux * half), add(m, ux * bow, uy * bow),
                            add(m, uy * half * 0.6f, -ux * half * 0.6f), 6),
                      d.line * 0.6f, sd);
            };
            across(sh, el, 0.82f, 0.16f, 0.08f, seed + 61);
            across(el, hand, 0.14f, 0.14f, -0.08f, seed + 62);
            across(el, hand, 0.3f, 0.1f, 0.06f, seed + 63);
            across(el, hand, 0.86f, 0.2f, 0.05f, seed + 64);
        }
    };

    bool armed = look.weapon != Weapon::None;
    // An older caller that raises the arm puts a weapon in the hand itself:
    // close the hand for it.
    bool legacyGrip = look.stance == Stance::Auto && look.armRaised;
    bool leadGrips = (armed && (!k.rearHolds || k.gripGap != 0)) || legacyGrip;
    bool rearGrips = armed && (k.rearHolds || k.gripGap != 0);
    auto handPart = [&](Pt el, Pt hand, bool grips, bool pointing, bool palmUp) {
        float ex = hand.first - el.first, ey = hand.second - el.second;
        float len = std::max(1e-3f, std::hypot(ex, ey));
        Pt u{ex / len, ey / len};
        if (grips) {
            Shape fist = d.oval(hand, 0.19f, 0.18f);
            d.part(fist, add(hand, 0, -0.18f), add(hand, 0, 0.18f), 0.19f, 0.19f, 0.05f);
            if (!small)
                d.pen({add(hand, u.first * 0.12f - 0.05f, u.second * 0.12f),
                       add(hand, u.first * 0.12f + 0.05f, u.second * 0.12f + 0.1f)},
                      d.line * 0.6f, seed + 5);
            return;
        }
        if (palmUp) u = {0.96f, -0.28f};
        Pt tip{hand.first + u.first * 0.42f, hand.second + u.second * 0.42f};
        Shape palm = d.limb(add(hand, -u.first * 0.05f, -u.second * 0.05f), tip, 0.3f, 0.2f);
        Pt thumbDir{u.first * 0.6f - u.second * 0.8f, u.second * 0.6f + u.first * 0.8f};
        if (palmUp) thumbDir = {0.5f, -0.85f};
        Shape thumb =
            d.limb(hand, add(hand, thumbDir.first * 0.26f, thumbDir.second * 0.26f), 0.14f, 0.1f);
        Shape s = smoothUnite(palm, thumb, 0.04f * H);
        if (pointing)
            s = smoothUnite(s,
                            d.limb(tip, add(tip, u.first * 0.32f, u.second * 0.32f), 0.1f, 0.08f),
                            0.03f * H);
        d.part(s, hand, tip, 0.15f, 0.1f, 0.02f);
    };

    // 2. The far leg and the far arm, a shade darker: they are in the body's shadow.
    leg(k.leadHip, k.leadKnee, k.leadAnkle, legTone + 0.12f, !look.skirt || seated);
    arm(k.leadShoulder, k.leadElbow, k.leadHand, cloth + 0.35f, false);
    // 3. The near leg.
    leg(k.rearHip, k.rearKnee, k.rearAnkle, legTone, !look.skirt || seated);

    // 4. A robe to the ankles, or a tunic's skirt to mid-thigh.
    Pt waist = lerp(k.pelvis, k.chest, 0.22f);
    if (look.skirt) {
        float hemY = SOLE_Y - 0.28f;
        Pt frontKnee = add(k.leadKnee, 0.4f, -0.1f);
        float frontHem = std::max(k.leadAnkle.first, k.leadKnee.first) + 0.55f;
        float backHem = std::min(k.rearAnkle.first, k.rearKnee.first) - 0.6f * bulk;
        Path p{add(waist, -0.62f * bulk, 0), add(waist, 0.5f * bulk, 0), frontKnee};
        p.push_back({frontHem, hemY});
        for (int i = 1; i < 8; ++i) {
            float t = i / 8.0f;
            p.push_back(
                {frontHem + (backHem - frontHem) * t, hemY + 0.1f * std::sin(i * 2.1f + 1)});
        }
        p.push_back({backHem, hemY - 0.1f});
        p.push_back(add(k.rearHip, -0.55f * bulk, 0.9f));
        Shape robe = d.shape(smoothLoop(p, 3));
        blank(c, inflate(robe, 0.8f));
        drapeHatch(c, robe, d.at(add(waist, 0, -1.6f)), cloth, 13.0f, (seed % 31) * 0.2f, d.spacing,
                   f, 3.2f * H);
        contour(c, robe, d.line);
        // Folds from the waist and the knee: tapered lines to the hem.
        if (!small) {
            Path folds[] = {
                curve(add(waist, 0.2f, 0.4f), add(k.leadKnee, 0.1f, 0.1f),
                      {frontHem - 0.35f, hemY}),
                curve(add(waist, -0.1f, 0.5f), lerp(k.leadKnee, k.rearKnee, 0.5f),
                      {(frontHem + backHem) / 2 + 0.1f, hemY + 0.05f}),
                curve(add(waist, -0.4f, 0.4f), add(k.rearKnee, -0.35f, 0), {backHem + 0.45f, hemY}),
            };
            for (int i = 0; i < 3; ++i)
                d.pen(folds[i], d.line * (i == 1 ? 1.2f : 0.8f), seed + 11 + i);
        }
        if (!seated) {
            footOnly(k.leadAnkle);
            footOnly(k.rearAnkle);
        }
    } else {
        Pt lf = lerp(k.leadHip, k.leadKnee, 0.45f), rf = lerp(k.rearHip, k.rearKnee, 0.45f);
        Path p{add(waist, -0.6f * bulk, 0), add(waist, 0.5f * bulk, 0), add(lf, 0.4f, 0),
               lerp(add(lf, 0.1f, 0.1f), add(rf, -0.1f, 0.1f), 0.5f), add(rf, -0.45f, 0)};
        Shape skirt = d.shape(smoothLoop(p, 4));
        blank(c, inflate(skirt, 0.6f));
        drapeHatch(c, skirt, d.at(add(waist, 0, -1.2f)), cloth, 9.0f, 1.3f, d.spacing, f, 3.2f * H);
        contour(c, skirt, d.line);
    }

    // 5. The body: chest to hips, shoulders wider than the head.
    // Traced round in the spine's frame (s forward, t up from the pelvis), so
    // that it leans with the pose: chest forward, shoulder blade behind,
    // drawn in at the waist.
    float la = k.lean * PI / 180.0f;
    auto sp = [&](float sx, float tx) {
        return Pt{k.pelvis.first + sx * std::cos(la) + tx * std::sin(la),
                  k.pelvis.second + sx * std::sin(la) - tx * std::cos(la)};
    };
    float b = bulk;
    Shape torso = d.shape(smoothLoop(
        {sp(0.2f, 2.5f), sp(0.48f * b, 2.3f), sp(0.64f * b, 1.8f), sp(0.56f * b, 1.3f),
         sp(0.48f * b, 0.7f), sp(0.54f * b, 0.05f), sp(-0.64f * b, -0.02f), sp(-0.6f * b, 0.7f),
         sp(-0.72f * b, 1.5f), sp(-0.9f * b, 2.05f), sp(-0.62f * b, 2.33f), sp(-0.2f, 2.52f)}));
    // The tunic falls from the collar in long strokes; its far side is in shade.
    blank(c, inflate(torso, 0.6f));
    drapeHatch(c, torso, d.at(add(k.neck, 0, -1.2f)), cloth - 0.1f, 7.0f, 2.1f, d.spacing, f,
               3.2f * H);
    formHatch(c, torso, d.at(add(k.neck, -0.1f, 0)), d.at(waist), 0.7f * bulk * H, 0.6f * bulk * H,
              cloth - 0.25f, d.spacing);
    contour(c, torso, d.line);
    if (look.armour) {
        // Plates across the chest and belly, the near shoulder capped.
        for (float t : {0.3f, 0.5f, 0.7f}) {
            Pt mid = lerp(k.chest, waist, t);
            d.pen(curve(add(mid, -0.72f * bulk, -0.05f), add(mid, -0.1f, 0.18f),
                        add(mid, 0.55f * bulk, -0.05f), 8),
                  d.line * 1.1f, seed + 21);
        }
        Shape pauldron = d.oval(add(k.rearShoulder, 0, 0.05f), 0.48f, 0.36f);
        d.part(pauldron, add(k.rearShoulder, 0, -0.3f), add(k.rearShoulder, 0, 0.4f), 0.48f, 0.48f,
               0.35f, 1.2f);
    }
    // Belt and pouch.
    Shape belt =
        d.limb(add(waist, -0.66f * bulk, 0.05f), add(waist, 0.55f * bulk, 0), 0.24f, 0.22f);
    if (look.cloakHatched) {
        // The grey cord of the Vael.
        blank(c, belt);
        contour(c, belt, d.line * 0.8f);
    } else {
        d.part(belt, add(waist, 0, -0.12f), add(waist, 0, 0.12f), 0.6f, 0.6f, 0.75f);
    }
    Shape pouch = d.oval(add(waist, -0.35f * bulk, 0.42f), 0.2f, 0.26f);
    d.part(pouch, add(waist, -0.35f * bulk, 0.15f), add(waist, -0.35f * bulk, 0.68f), 0.2f, 0.2f,
           0.35f);
    if (!small)
        d.pen({add(waist, -0.53f * bulk, 0.32f), add(waist, -0.17f * bulk, 0.32f)}, d.line * 0.8f,
              seed + 7);

    // 6. Neck and head, in the head's own tilt.
    float tilt = (k.headTilt + k.lean * 0.3f) * PI / 180.0f;
    HeadFrame hf{k.head, std::cos(tilt), std::sin(tilt)};
    // Heads drawn a little large, as illustrators draw them, so that a face
    // still reads when the plate is printed small.
    const float hs = 1.08f;
    auto HL = [&](float hx, float hy) { return hf(hx * hs, hy * hs); };
    auto headOval = [&](float hx, float hy, float rx, float ry) {
        return d.oval(HL(hx, hy), rx * hs, ry * hs);
    };
    d.limbPart(k.neck, HL(-0.05f, 0.3f), 0.42f, 0.36f, 0.1f);
    Shape skull = headOval(-0.05f, -0.06f, 0.42f, 0.47f);
    Shape faceShape =
        d.shape({HL(-0.05f, 0.05f), HL(0.3f, -0.3f), HL(0.4f, -0.12f), HL(0.35f, 0.0f),
                 HL(0.5f, 0.18f), HL(0.37f, 0.24f), HL(0.41f, 0.3f), HL(0.37f, 0.36f),
                 HL(0.37f, 0.47f), HL(0.2f, 0.53f), HL(0.0f, 0.42f), HL(-0.12f, 0.25f)});
    Shape headShape = smoothUnite(skull, faceShape, 0.05f * H);
    bool hooded = look.hood;
    if (!hooded) {
        d.part(headShape, HL(0, -0.5f), HL(0, 0.5f), 0.45f, 0.42f, -0.3f);
        // Hair, combed back from the brow; grey for the old.
        Shape hair = subtract(inflate(skull, 0.03f * H), headOval(0.32f, 0.2f, 0.36f, 0.42f));
        if (look.longHair)
            hair = smoothUnite(
                hair, d.limb(HL(-0.25f, 0.0f), add(k.neck, -0.3f, 0.35f), 0.5f, 0.45f), 0.08f * H);
        blank(c, hair);
        drapeHatch(c, hair, d.at(HL(0.15f, -0.55f)), look.old ? 0.0f : 0.42f, 17.0f, 0.7f,
                   std::max(1.6f, d.spacing * 0.75f), f, 0.9f * H);
        contour(c, hair, d.line * 0.8f);
        if (!small) {
            Shape ear = headOval(-0.02f, 0.1f, 0.08f, 0.13f);
            blank(c, ear);
            contour(c, ear, d.line * 0.6f);
        }
        if (look.beard) {
            Shape beard =
                d.shape({HL(-0.05f, 0.2f), HL(0.3f, 0.32f), HL(0.43f, 0.36f), HL(0.42f, 0.62f),
                         HL(0.25f, 0.78f), HL(0.05f, 0.6f), HL(-0.12f, 0.3f)});
            blank(c, beard);
            drapeHatch(c, beard, d.at(HL(0.2f, 0.1f)), look.old ? 0.15f : 0.55f, 21.0f, 0.3f,
                       std::max(1.5f, d.spacing * 0.7f), f, 0.9f * H);
            contour(c, beard, d.line * 0.7f);
        }
        if (!look.mask && !small) {
            // Brow, eye, nostril and mouth: a few marks, as a pen gives them.
            d.pen({HL(0.2f, -0.1f), HL(0.37f, -0.09f)}, d.line * 1.1f, seed + 31);
            d.pen({HL(0.24f, 0.01f), HL(0.33f, 0.02f)}, d.line * 0.9f, seed + 32);
            d.pen({HL(0.36f, 0.22f), HL(0.4f, 0.2f)}, d.line * 0.6f, seed + 33);
            if (!look.beard) d.pen({HL(0.3f, 0.31f), HL(0.4f, 0.3f)}, d.line * 0.7f, seed + 34);
            d.pen(curve(HL(0.05f, 0.35f), HL(0.2f, 0.5f), HL(0.33f, 0.5f), 6), d.line * 0.5f,
                  seed + 35);
        } else if (!look.mask) {
            solid(c, headOval(0.28f, 0.0f, 0.06f, 0.05f));
        }
    } else {
        // A hood with room in it: a cowl round the head, a peak at the back,
        // the cloth gathered over the shoulders.
        Shape cowl = headOval(-0.24f, -0.08f, 0.56f, 0.64f);
        Shape brim = headOval(0.05f, -0.28f, 0.38f, 0.3f);
        Shape peak = d.shape({HL(-0.5f, -0.52f), HL(-1.0f, -0.1f), HL(-0.6f, 0.3f)});
        // A short cape round the shoulders, its hem curving across the chest.
        Shape drape = d.shape(
            smoothLoop({HL(-0.75f, 0.3f), HL(0.3f, 0.5f), add(k.leadShoulder, 0.15f, 0.2f),
                        add(k.chest, 0.35f * bulk, 0.75f), add(k.chest, -0.35f * bulk, 0.95f),
                        add(k.rearShoulder, -0.32f, 0.55f), add(k.rearShoulder, -0.3f, 0.0f)}));
        Shape hood = smoothUnite(smoothUnite(unite(cowl, brim), peak, 0.15f * H), drape, 0.25f * H);
        d.part(hood, HL(-0.24f, -0.72f), add(k.chest, 0, 0.1f), 0.6f, 0.9f * bulk,
               cloakTone + 0.05f, 1.15f);
        // The cape falls in folds from the throat.
        drapeHatch(c, subtract(drape, inflate(cowl, 0.1f * H)), d.at(HL(0.1f, -0.9f)),
                   cloakTone - 0.1f, 8.0f, 0.9f, d.spacing * 1.1f, f, 2.2f * H);
        // The mouth of the hood in deep shadow behind the face.
        Shape opening = headOval(0.12f, 0.1f, 0.25f, 0.4f);
        solid(c, opening);
        if (!look.mask) {
            // The face in profile under the brim: shaded from the brow down,
            // the nose and chin catching the light along their edge.
            Shape face = intersect(faceShape, headOval(0.3f, 0.14f, 0.28f, 0.44f));
            blank(c, face);
            formHatch(c, face, d.at(HL(0.3f, -0.25f)), d.at(HL(0.3f, 0.5f)), 0.22f * H, 0.22f * H,
                      0.4f, std::max(1.6f, d.spacing * 0.8f));
            hatchFill(c, intersect(face, headOval(0.3f, -0.12f, 0.3f, 0.2f)), f > 0 ? 60 : 120,
                      std::max(1.6f, d.spacing * 0.7f), std::max(0.7f, d.spacing * 0.45f));
            float back = std::max(1.0f, 0.05f * H);
            blank(c, subtract(intersect(face, rectShape(0, d.at(HL(0, 0.08f)).second, 1e4f, 1e4f)),
                              moved(faceShape, -f * back, 0)));
            contour(c, face, d.line * 0.7f);
            if (!small) {
                d.pen({HL(0.22f, 0.02f), HL(0.3f, 0.03f)}, d.line * 1.1f, seed + 44);
                d.pen({HL(0.3f, 0.31f), HL(0.39f, 0.3f)}, d.line * 0.6f, seed + 45);
            }
        }
        // The brim's edge, heavy where it turns under.
        d.pen(curve(HL(-0.05f, -0.6f), HL(0.48f, -0.42f), HL(0.36f, -0.12f), 10), d.line * 1.4f,
              seed + 41);
    }
    if (look.mask) {
        // The Kindled's blank clay face: a smooth oval, one slit for the eyes.
        Shape m = headOval(0.26f, 0.1f, 0.26f, 0.38f);
        blank(c, inflate(m, 0.5f));
        formHatch(c, m, d.at(HL(0.26f, -0.3f)), d.at(HL(0.26f, 0.5f)), 0.26f * H, 0.26f * H, -0.2f,
                  d.spacing);
        contour(c, m, d.line * 1.2f);
        Pt s0 = d.at(HL(0.1f, 0.03f)), s1 = d.at(HL(0.43f, 0.03f));
        solid(c, segment(s0.first, s0.second, s1.first, s1.second, std::max(1.2f, 0.07f * H)));
        if (!small) d.pen({HL(0.38f, 0.1f), HL(0.4f, 0.3f)}, d.line * 0.6f, seed + 43);
    }

    // 7. Without a hood, the cloak is clasped at the throat and lies over the
    // near shoulder.
    if (cloak && !hooded) {
        Shape cape = d.shape(
            smoothLoop({add(nape, 0.05f, -0.1f), add(k.neck, 0.25f, 0.05f),
                        add(k.leadShoulder, -0.05f, 0.45f), lerp(k.rearShoulder, k.rearElbow, 0.5f),
                        add(lerp(k.rearShoulder, k.rearElbow, 0.45f), -0.4f, 0),
                        add(k.rearShoulder, -0.4f, -0.05f)},
                       4));
        cape =
            smoothUnite(cape, d.oval(add(k.rearShoulder, -0.05f, 0.05f), 0.42f, 0.32f), 0.1f * H);
        blank(c, inflate(cape, 0.5f));
        drapeHatch(c, cape, d.at(add(k.neck, 0.1f, -1.6f)), cloakTone - 0.05f, 9.0f, 0.4f,
                   d.spacing, f, 3.2f * H);
        contour(c, cape, d.line * 1.1f);
    }

    // 8. The near arm, over the body.
    arm(k.rearShoulder, k.rearElbow, k.rearHand, cloth + 0.18f, !cloak);

    // 9. The weapon, then the hands closed on it.
    Pt dir = dirOf(k.weaponDeg);
    Pt grip = k.grip();
    auto along = [&](float t) { return add(grip, dir.first * t, dir.second * t); };
    float gap = std::fabs(k.gripGap);
    float gripBack = k.gripGap < 0 ? 0 : gap; // a pole's lower hand is ahead of the grip
    switch (look.weapon) {
    case Weapon::None:
        break;
    case Weapon::Sword:
    case Weapon::Knife: {
        float len =
            look.weaponLen > 0 ? look.weaponLen : (look.weapon == Weapon::Sword ? 3.1f : 0.9f);
        Shape blade = d.limb(along(0.3f), along(len), 0.17f, 0.05f);
        blank(c, inflate(blade, 0.8f));
        contour(c, blade, d.line * 0.9f);
        if (!small) d.pen({along(0.4f), along(len * 0.7f)}, d.line * 0.5f, seed + 51);
        Pt g0 = add(along(0.26f), -dir.second * 0.42f, dir.first * 0.42f);
        Pt g1 = add(along(0.26f), dir.second * 0.42f, -dir.first * 0.42f);
        solid(c, d.limb(g0, g1, 0.12f, 0.12f));
        solid(c, d.limb(along(-gripBack - 0.22f), along(0.26f), 0.12f, 0.12f));
        solid(c, d.oval(along(-gripBack - 0.28f), 0.1f, 0.1f));
        break;
    }
    case Weapon::Spear:
    case Weapon::Staff: {
        float len = look.weaponLen > 0 ? look.weaponLen : 7.0f;
        float back = len * 0.35f;
        if (stance == Stance::Staff && dir.second < -0.3f)
            back = std::max(0.5f, (SOLE_Y - grip.second) / -dir.second);
        Pt butt = along(-back), tip = along(len - back);
        Shape shaft = d.limb(butt, tip, 0.13f, 0.11f);
        blank(c, inflate(shaft, 0.7f));
        solid(c, inflate(shaft, -0.02f * H));
        contour(c, shaft, d.line * 0.6f);
        if (look.weapon == Weapon::Spear) {
            Pt nrm{-dir.second, dir.first};
            Shape head =
                d.shape({tip, add(along(len - back + 0.35f), nrm.first * 0.16f, nrm.second * 0.16f),
                         along(len - back + 0.95f),
                         add(along(len - back + 0.35f), -nrm.first * 0.16f, -nrm.second * 0.16f)});
            blank(c, inflate(head, 0.6f));
            formHatch(c, head, d.at(tip), d.at(along(len - back + 0.95f)), 0.16f * H, 0.02f * H,
                      0.2f, d.spacing);
            contour(c, head, d.line * 0.9f);
        }
        break;
    }
    case Weapon::Hammer: {
        float len = look.weaponLen > 0 ? look.weaponLen : 1.6f;
        Shape haft = d.limb(along(-0.3f), along(len), 0.14f, 0.14f);
        blank(c, inflate(haft, 0.7f));
        solid(c, haft);
        Pt e = along(len);
        Pt nrm{-dir.second, dir.first};
        Pt a0 = add(e, nrm.first * 0.45f, nrm.second * 0.45f),
           a1 = add(e, -nrm.first * 0.35f, -nrm.second * 0.35f);
        Shape headS = d.limb(a0, a1, 0.42f, 0.36f);
        d.part(headS, a0, a1, 0.21f, 0.18f, 0.6f, 1.2f);
        break;
    }
    case Weapon::Club: {
        float len = look.weaponLen > 0 ? look.weaponLen : 2.4f;
        Shape bar = smoothUnite(d.limb(along(-gripBack - 0.35f), along(len), 0.2f, 0.3f),
                                d.oval(along(len), 0.34f, 0.34f), 0.08f * H);
        d.part(bar, along(-gripBack - 0.35f), along(len + 0.3f), 0.14f, 0.3f, 0.7f, 1.1f);
        break;
    }
    }
    handPart(k.leadElbow, k.leadHand, leadGrips, stance == Stance::Point,
             !leadGrips && (stance == Stance::HoldUp || stance == Stance::Give));
    handPart(k.rearElbow, k.rearHand, rearGrips, false, false);

    if (rearHandOut) *rearHandOut = d.at(k.rearHand);
    return d.at(k.leadHand);
}

} // namespace ink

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

float sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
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
    // Two bones under one outline (an arm, a leg), each hatched round itself,
    // each swelling with its muscle (`s1`, `s2` at `p1`, `p2` along the bone).
    // With `socket`, the outline is left open round the top joint, so that
    // the limb grows out of the body instead of being pinned on to it.
    void jointed(Pt a, Pt b, Pt e, float wa, float wb, float we, float s1w, float p1, float s2w,
                 float p2, float tone, bool socket = false) {
        Shape s1 = swelled(at(a), at(b), wa * H, wb * H, s1w * H, p1);
        Shape s2 = swelled(at(b), at(e), wb * H, we * H, s2w * H, p2);
        // Cloth, not a turned tube: the outline wanders a little.
        Shape s = wobbly(smoothUnite(s1, s2, 0.06f * H), std::min(1.0f, 0.03f * H),
                         std::max(5.0f, 0.5f * H), static_cast<uint32_t>(at(b).first * 31));
        blank(c, inflate(s, 0.6f));
        formHatch(c, s1, at(a), at(b), (wa + s1w) * H / 2, (wb + s1w * 0.5f) * H / 2, tone,
                  spacing);
        formHatch(c, s2, at(b), at(e), (wb + s2w) * H / 2, we * H / 2, tone, spacing);
        Shape o = contourShape(s, line);
        if (socket) {
            Pt q = at(a);
            o = subtract(o, ellipse(q.first, q.second - 0.05f * H, wa * H * 0.5f, wa * H * 0.35f));
        }
        c.fillShape(o, BLACK);
    }
    // A fold or crease: a line that swells from `w0` to `w1` (in line weights).
    void fold(const Path& local, float w0, float w1) {
        Path p;
        for (const Pt& q : local)
            p.push_back(at(q));
        taperStroke(c, p, w0 * line, w1 * line);
    }
    // The same, kept inside the cloth it creases.
    void foldIn(const Path& local, float w0, float w1, const Shape& cloth) {
        for (size_t i = 1; i < local.size(); ++i) {
            float t0 = static_cast<float>(i - 1) / (local.size() - 1);
            float t1 = static_cast<float>(i) / (local.size() - 1);
            Shape seg = taper(at(local[i - 1]), at(local[i]), (w0 + (w1 - w0) * t0) * line,
                              (w0 + (w1 - w0) * t1) * line);
            c.fillShape(intersect(seg, inflate(cloth, -0.5f)), BLACK);
        }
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
    Skeleton k = pose(stance, look.weapon, bulk, look.view);
    if (look.old) k.head = add(k.head, 0.1f * viewLayout(look.view).depth, 0.1f);
    const ViewLayout vs = viewLayout(look.view);
    const bool behind = vs.face < 0;             // turned away: no face, the cloak over the back
    const bool square = std::fabs(vs.turn) > 80; // both shoulders across the page
    const float cosT = std::cos(vs.turn * PI / 180.0f),
                sinT = std::fabs(std::sin(vs.turn * PI / 180.0f));

    bool cloak = look.cloak < 0 ? look.hood : look.cloak > 0;
    float cloth =
        look.tone >= 0 ? look.tone : (look.cloakHatched ? 0.36f : (look.mask ? 0.62f : 0.45f));
    float cloakTone = look.cloakHatched ? 0.42f : std::min(0.85f, cloth + 0.15f);
    float legTone = std::min(0.8f, cloth + 0.25f);
    bool small = H < 14;
    bool large = H > 24; // big enough for fingers, cuffs, kneecaps
    uint32_t seed = static_cast<uint32_t>(x * 7 + footY * 13 + h);
    bool seated = stance == Stance::Sit || stance == Stance::Kneel || stance == Stance::Crouch;
    float motion = std::fabs(k.leadAnkle.first - k.rearAnkle.first);
    Pt nape = add(k.neck, -0.2f * std::fabs(cosT), 0.05f);
    Pt waist = lerp(k.pelvis, k.chest, 0.22f);
    float la = k.lean * PI / 180.0f;
    // The spine's frame: s across (forward > 0), t up from the pelvis.
    auto sp = [&](float sx, float tx) {
        return Pt{k.pelvis.first + sx * std::cos(la) + tx * std::sin(la),
                  k.pelvis.second + sx * std::sin(la) - tx * std::cos(la)};
    };
    // How wide the body shows at a level: its depth (front, back) and its
    // breadth, seen at the view's turn.
    auto extent = [&](float depth, float breadth) {
        return std::hypot(depth * cosT, breadth * sinT) * bulk;
    };

    // Cloth hanging from a top edge (topA .. topB, local) to a hem at hemY
    // between hx0 and hx1, in `folds` folds: each fold's trough a tapered
    // line deepening to the hem and a band of shade beside it, the hem
    // swinging in and out with the folds. `lift` raises the hem at hx0.
    auto hangingCloth = [&](const Path& top, float hx0, float hx1, float hemY, float lift,
                            int folds, float tone, float weight, uint32_t sd) {
        Path p = top;
        Pt a = top.back();
        Pt corner0{hx1, hemY};
        p.push_back(lerp(a, corner0, 0.5f));
        int n = folds * 8;
        std::vector<Pt> troughs;
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / n;
            float hx = hx1 + (hx0 - hx1) * t;
            // Crests swing down and round, troughs tuck up: the hem is the
            // folds seen end on.
            float wave = std::cos(t * folds * 2 * PI);
            float hy = hemY - lift * t + 0.07f * wave - 0.03f * wave * wave;
            p.push_back({hx, hy});
            if (i % 8 == 4) troughs.push_back({hx, hy});
        }
        Pt b = top.front();
        p.push_back(lerp(b, Pt{hx0, hemY - lift}, 0.5f));
        Shape sh = d.shape(smoothLoop(p, 3));
        blank(c, inflate(sh, 1));
        // Where a point lies across the cloth (q 0..1 from the hx0 side) and
        // down it (s 0 at the top .. 1 at the hem): the cloth spreads from
        // the width of its top to the width of its hem.
        float topY = 1e9f, topL = 1e9f, topR = -1e9f;
        for (const Pt& q : top)
            topY = std::min(topY, q.second), topL = std::min(topL, q.first),
            topR = std::max(topR, q.first);
        float lo = std::min(hx0, hx1), hi = std::max(hx0, hx1);
        bool fromLow = hx0 < hx1;
        auto clothAt = [=](float s, float q) {
            float xl = topL + (lo - topL) * s, xr = topR + (hi - topR) * s;
            return Pt{xl + (xr - xl) * q, topY + (hemY - topY) * s};
        };
        {
            float ox = d.x, oy = d.top, HH = H, ff = f, sp0 = d.spacing * 1.05f;
            float hemW = (hi - lo) * H;
            float cxp = (sh.x0 + sh.x1) / 2, half = std::max(1.0f, (sh.x1 - sh.x0) / 2);
            float nf = static_cast<float>(folds);
            c.fillShape(sh, [=](float px, float py) {
                float u = (px - ox) / (ff * HH), v = (py - oy) / HH;
                float s = clamp01((v - topY) / std::max(0.1f, hemY - topY));
                float xl = topL + (lo - topL) * s, xr = topR + (hi - topR) * s;
                float q = (u - xl) / std::max(0.05f, xr - xl);
                float t = fromLow ? 1 - q : q; // 0 at hx1, as the hem runs
                float th = t * nf * 2 * PI;
                // The folds deepen from the shoulders to the hem; the trough
                // and the flank turned from the light are dark.
                float amp = 0.2f + 0.35f * s;
                float dark = tone - 0.22f + amp * (-std::cos(th) + 0.6f * std::sin(th) * ff) +
                             0.2f * (px - cxp) / half;
                // Strokes run down the cloth, fanning out with it.
                float w = q * hemW;
                float cover = dark < 0.14f ? 0 : lineCover(w, sp0, clamp01(dark) * sp0 * 0.85f);
                if (dark > 0.74f)
                    cover = std::max(cover, lineCover((px + py) * 0.7071f, sp0 * 1.1f,
                                                      (dark - 0.74f) / 0.26f * sp0 * 0.75f));
                return withAlpha(BLACK, cover);
            });
        }
        contour(c, sh, d.line * weight);
        if (small) return sh;
        // Down each trough, a line that starts as a hairline under the
        // shoulders and deepens to the hem.
        for (size_t j = 0; j < troughs.size(); ++j) {
            float t = (j + 0.5f) / troughs.size();
            float q = fromLow ? 1 - t : t;
            float s0 = 0.12f + 0.2f * (0.5f + 0.5f * std::sin(j * 1.7f + sd));
            Path line;
            for (int i = 0; i <= 10; ++i) {
                float s = s0 + (1 - s0) * i / 10.0f;
                Pt pt = clothAt(s, q);
                if (i == 10) pt = add(troughs[j], 0, -0.04f);
                line.push_back(pt);
            }
            d.foldIn(line, 0.15f, weight * 1.1f, sh);
        }
        return sh;
    };

    // 1. The cloak's back, hanging behind everything, swept back by the stride.
    float sweep =
        0.35f + 0.35f * motion + (stance == Stance::Run || stance == Stance::Carry ? 1.0f : 0.0f);
    float cloakHem = seated ? SOLE_Y - 0.2f : (look.skirt ? 7.1f : 6.4f);
    if (cloak && !behind) {
        float hx0, hx1, lift = 0.35f * sweep * std::fabs(cosT);
        Path top;
        if (square) {
            float w = 1.25f * bulk + 0.25f * motion;
            hx0 = k.pelvis.first - w - 0.3f * sweep * f;
            hx1 = k.pelvis.first + w - 0.3f * sweep * f;
            top = {add(k.rearShoulder, -0.15f * sign(k.rearShoulder.first - k.chest.first), 0.05f),
                   add(k.neck, 0, 0.1f),
                   add(k.leadShoulder, 0.15f * sign(k.leadShoulder.first - k.chest.first), 0.05f)};
            if (top.front().first > top.back().first) std::reverse(top.begin(), top.end());
            lift = 0;
        } else {
            hx0 = std::min(k.pelvis.first, k.rearAnkle.first) - 0.95f * bulk - sweep;
            hx1 = k.pelvis.first + 0.4f * bulk;
            top = {add(k.pelvis, -1.0f * bulk - sweep * 0.3f, -1.2f),
                   add(k.rearShoulder, -0.2f, -0.1f), nape, add(k.leadShoulder, -0.1f, 0.4f)};
        }
        hangingCloth(top, hx0, hx1, cloakHem, lift, square ? 5 : 4, cloakTone, 1.15f, seed);
    }

    // A shadow on the ground, thrown down and away from the light.
    if (!seated || stance == Stance::Crouch) {
        float sx = x + 0.9f * H, sw = 1.9f * H + motion * 0.5f * H;
        Shape cast = ellipse(sx, footY - 0.02f * H, sw, std::max(1.5f, 0.22f * H));
        c.fillShape(cast,
                    hatch(0, std::max(1.8f, d.spacing * 0.8f), std::max(0.6f, d.line * 0.7f)));
    }

    // Feet: the toe forward (shortened when the figure turns to us or away),
    // or pointed down when the heel is off the ground.
    float footLen = 0.2f + 0.3f * std::fabs(cosT);
    auto toeOf = [&](Pt ankle) {
        if (ankle.second < 7.1f)
            return Pt{ankle.first + footLen * 0.65f,
                      std::min(SOLE_Y - 0.08f, ankle.second + 0.42f)};
        return Pt{ankle.first + footLen, std::min(SOLE_Y - 0.1f, ankle.second + 0.2f)};
    };
    // A boot: heel, instep and toe on a dark sole, the shaft up the shin.
    auto bootFoot = [&](Pt ankle, float tone) {
        Pt toe = toeOf(ankle);
        Pt heel = add(ankle, -0.14f * std::fabs(cosT) - 0.02f, 0.08f);
        // A rounded toe, not a point: the boot's cap.
        Pt tc = lerp(ankle, toe, 0.82f);
        Shape b = smoothUnite(d.oval(add(heel, 0.04f, 0.02f), 0.17f, 0.16f),
                              d.limb(add(ankle, 0, 0.02f), tc, 0.36f, 0.26f), 0.06f * H);
        b = smoothUnite(b, d.oval(tc, 0.15f, 0.12f), 0.04f * H);
        d.part(b, ankle, toe, 0.18f, 0.11f, tone);
        if (small) return;
        bool flat = ankle.second >= 7.1f;
        Pt s0 = add(heel, -0.06f, flat ? 0.2f : 0.16f), s1 = add(toe, 0.1f, flat ? 0.09f : 0.08f);
        solid(c, d.limb(s0, s1, 0.09f, 0.07f));
        if (flat) solid(c, d.limb(add(heel, -0.02f, 0.14f), add(heel, 0.14f, 0.14f), 0.14f, 0.12f));
    };
    // A wrinkle in a sleeve or a breeches leg: a short tapered line part way
    // across the limb from a to b, at `t` along it, slanting down towards
    // the joint it gathers at. Only on figures big enough to show it.
    auto crease = [&](Pt a, Pt b, float t, float halfW, float from, float to, float slant) {
        if (!large) return;
        float ux = b.first - a.first, uy = b.second - a.second;
        float l = std::max(1e-3f, std::hypot(ux, uy));
        ux /= l, uy /= l;
        Pt m = lerp(a, b, t);
        Pt p0 = add(m, -uy * halfW * from, ux * halfW * from);
        Pt p1 = add(m, -uy * halfW * to + ux * slant, ux * halfW * to + uy * slant);
        d.fold(curve(p0, add(lerp(p0, p1, 0.5f), ux * slant * 0.3f, uy * slant * 0.3f), p1, 6),
               0.7f, 0.1f);
    };
    // Legs: breeches to the knee, then boots with a turned-down cuff.
    auto leg = [&](Pt hip, Pt knee, Pt ankle, float tone, bool boot) {
        float sb = std::sqrt(bulk);
        d.jointed(hip, knee, ankle, 0.8f * sb, 0.5f, 0.34f, 0.1f * sb, 0.3f, 0.14f, 0.3f, tone);
        if (!small) {
            // The kneecap: a little arc on the front of the knee.
            float kx = knee.first - hip.first, ky = knee.second - hip.second;
            float l = std::max(1e-3f, std::hypot(kx, ky));
            Pt fwd{ky / l, -kx / l};
            if (fwd.first < 0) fwd = {-fwd.first, -fwd.second};
            Pt c0 =
                add(knee, fwd.first * 0.14f - kx / l * 0.12f, fwd.second * 0.14f - ky / l * 0.12f);
            Pt c1 = add(knee, fwd.first * 0.22f, fwd.second * 0.22f);
            Pt c2 =
                add(knee, fwd.first * 0.14f + kx / l * 0.14f, fwd.second * 0.14f + ky / l * 0.14f);
            d.fold(curve(c0, c1, c2, 6), 0.2f, 0.7f);
            // The cloth of the breeches pulls across the thigh and bunches
            // behind the knee.
            crease(hip, knee, 0.45f, 0.36f, -0.9f, 0.1f, 0.12f);
            crease(hip, knee, 0.7f, 0.3f, -0.8f, 0.2f, 0.1f);
            crease(knee, ankle, 0.08f, 0.26f, -1.0f, -0.3f, -0.06f);
        }
        if (!boot) return;
        Pt cuff = lerp(knee, ankle, 0.32f);
        Shape shaft = swelled(d.at(cuff), d.at(ankle), 0.5f * H, 0.36f * H, 0.06f * H, 0.3f);
        d.part(shaft, cuff, ankle, 0.25f, 0.18f, 0.62f);
        bootFoot(ankle, 0.68f);
        if (small) return;
        // The cuff: a band wider than the shaft, lighter, its lower edge heavy.
        Pt sd = {ankle.first - knee.first, ankle.second - knee.second};
        float l = std::max(1e-3f, std::hypot(sd.first, sd.second));
        Pt n{-sd.second / l * 0.3f, sd.first / l * 0.3f};
        Pt c0 = lerp(knee, ankle, 0.28f), c1 = lerp(knee, ankle, 0.42f);
        Shape band = d.shape({add(c0, n.first * 1.05f, n.second * 1.05f),
                              add(c0, -n.first * 1.05f, -n.second * 1.05f),
                              add(c1, -n.first * 1.12f, -n.second * 1.12f),
                              add(c1, n.first * 1.12f, n.second * 1.12f)});
        d.part(band, c0, c1, 0.32f, 0.32f, 0.2f, 1.1f);
        d.fold({add(lerp(c0, c1, 0.5f), n.first * 0.3f, n.second * 0.3f),
                add(c1, n.first * 0.2f, n.second * 0.2f)},
               0.2f, 0.6f);
    };

    // Arms: the shoulder's muscle at the top, the forearm thick below the
    // elbow and slim at the wrist. A robe's sleeve widens to its cuff.
    auto arm = [&](Pt sh, Pt el, Pt hand, float tone, bool socket) {
        float sb = std::sqrt(bulk);
        float wrist = look.skirt ? 0.4f : 0.22f;
        d.jointed(sh, el, lerp(el, hand, 0.88f), 0.42f * sb, 0.3f, wrist, 0.1f * sb, 0.25f,
                  look.skirt ? 0.04f : 0.11f, 0.2f, tone, socket);
        if (small) return;
        Pt u1{el.first - sh.first, el.second - sh.second},
            u2{hand.first - el.first, hand.second - el.second};
        float l1 = std::max(1e-3f, std::hypot(u1.first, u1.second)),
              l2 = std::max(1e-3f, std::hypot(u2.first, u2.second));
        u1 = {u1.first / l1, u1.second / l1}, u2 = {u2.first / l2, u2.second / l2};
        // The point of the elbow, outside the bend.
        Pt out{u1.first - u2.first, u1.second - u2.second};
        float lo = std::hypot(out.first, out.second);
        if (lo > 0.25f) {
            out = {out.first / lo, out.second / lo};
            Pt tipE = add(el, out.first * 0.2f, out.second * 0.2f);
            d.fold({add(tipE, -u1.first * 0.22f, -u1.second * 0.22f), tipE,
                    add(tipE, u2.first * 0.16f, u2.second * 0.16f)},
                   0.3f, 0.9f);
            // Creases gather inside the bend.
            for (int i = 0; i < 2; ++i) {
                Pt m = add(el, -out.first * (0.05f + 0.06f * i), -out.second * (0.05f + 0.06f * i));
                Pt a0 = add(m, -u1.first * 0.16f, -u1.second * 0.16f);
                Pt a1 = add(m, u2.first * (0.1f + 0.05f * i), u2.second * (0.1f + 0.05f * i));
                d.fold(curve(a0, add(m, -out.first * 0.05f, -out.second * 0.05f), a1, 6), 0.7f,
                       0.15f);
            }
        }
        // Wrinkles down the sleeve, gathering towards the elbow.
        crease(sh, el, 0.55f, 0.24f, -0.9f, 0.3f, 0.1f);
        crease(el, hand, 0.4f, 0.2f, 0.9f, -0.2f, -0.08f);
        // The cuff at the wrist.
        Pt cw = lerp(el, hand, 0.8f);
        Pt nn{-u2.second * (wrist * 0.55f), u2.first * (wrist * 0.55f)};
        d.fold(curve(add(cw, nn.first, nn.second), add(cw, u2.first * 0.06f, u2.second * 0.06f),
                     add(cw, -nn.first, -nn.second), 6),
               0.5f, 0.9f);
    };

    bool armed = look.weapon != Weapon::None;
    // An older caller that raises the arm puts a weapon in the hand itself:
    // close the hand for it.
    bool legacyGrip = look.stance == Stance::Auto && look.armRaised;
    bool leadGrips = (armed && (!k.rearHolds || k.gripGap != 0)) || legacyGrip;
    bool rearGrips = armed && (k.rearHolds || k.gripGap != 0);
    Pt wdir = dirOf(k.weaponDeg);
    // A hand: closed on a grip running along `axis` (fingers round it, the
    // thumb over them), or open, the fingers together and a little curled.
    auto handPart = [&](Pt el, Pt hand, bool grips, bool pointing, bool palmUp, Pt axis) {
        float ex = hand.first - el.first, ey = hand.second - el.second;
        float len = std::max(1e-3f, std::hypot(ex, ey));
        Pt u{ex / len, ey / len};
        if (grips) {
            Pt n{-axis.second, axis.first};
            // The knuckles on the side away from the wrist.
            float wside = (n.first * -u.first + n.second * -u.second) > 0 ? 1.0f : -1.0f;
            Pt ctr = add(hand, -n.first * wside * 0.03f, -n.second * wside * 0.03f);
            Pt a0 = add(ctr, -axis.first * 0.13f, -axis.second * 0.13f);
            Pt a1 = add(ctr, axis.first * 0.13f, axis.second * 0.13f);
            Shape fist = d.limb(a0, a1, 0.3f, 0.28f);
            d.part(fist, add(ctr, n.first * 0.15f, n.second * 0.15f),
                   add(ctr, -n.first * 0.15f, -n.second * 0.15f), 0.16f, 0.16f, 0.0f);
            if (small) return;
            // Fingers wrapped round the grip: the gaps between them.
            for (int i = -1; i <= 1; ++i) {
                Pt m = add(ctr, axis.first * 0.075f * i, axis.second * 0.075f * i);
                d.fold({add(m, -n.first * wside * 0.14f, -n.second * wside * 0.14f),
                        add(m, -n.first * wside * 0.02f, -n.second * wside * 0.02f)},
                       0.8f, 0.2f);
            }
            // The thumb over the fingers, towards the business end.
            Pt t0 = add(ctr, n.first * wside * 0.1f - axis.first * 0.08f,
                        n.second * wside * 0.1f - axis.second * 0.08f);
            Pt t1 = add(ctr, -n.first * wside * 0.02f + axis.first * 0.1f,
                        -n.second * wside * 0.02f + axis.second * 0.1f);
            Shape thumb = d.limb(t0, t1, 0.13f, 0.1f);
            d.part(thumb, t0, t1, 0.065f, 0.05f, -0.1f, 0.8f);
            return;
        }
        if (palmUp) u = {0.96f, -0.28f};
        Pt n{-u.second, u.first};
        float th = palmUp ? -1.0f : (n.first * f >= 0 ? 1.0f : -1.0f); // thumb forward
        Pt wristP = add(hand, -u.first * 0.05f, -u.second * 0.05f);
        Pt knuck{hand.first + u.first * 0.24f, hand.second + u.second * 0.24f};
        Shape s = d.limb(wristP, knuck, 0.26f, 0.27f);
        if (large) {
            // Four fingers side by side, bent a little at the middle joint.
            for (int i = 0; i < 4; ++i) {
                float o = (i - 1.5f) * 0.062f;
                float fl =
                    (pointing ? (i == 0 ? 0.36f : 0.12f) : 0.2f) - 0.02f * std::fabs(i - 1.2f);
                Pt b0 = add(knuck, n.first * o, n.second * o);
                float curl = pointing && i == 0 ? 0 : 0.35f;
                Pt dirF{u.first - n.first * th * curl, u.second - n.second * th * curl};
                Pt b1 = add(b0, dirF.first * fl, dirF.second * fl);
                s = smoothUnite(s, d.limb(b0, b1, 0.075f, 0.06f), 0.01f * H);
            }
        } else {
            Pt tip{knuck.first + u.first * 0.16f, knuck.second + u.second * 0.16f};
            s = smoothUnite(s, d.limb(knuck, tip, 0.24f, 0.16f), 0.03f * H);
            if (pointing)
                s = smoothUnite(
                    s, d.limb(tip, add(tip, u.first * 0.3f, u.second * 0.3f), 0.09f, 0.07f),
                    0.02f * H);
        }
        Pt thumbDir{u.first * 0.55f + n.first * th * 0.8f, u.second * 0.55f + n.second * th * 0.8f};
        if (palmUp) thumbDir = {0.5f, -0.85f};
        Pt t0 = add(hand, n.first * th * 0.08f, n.second * th * 0.08f);
        s = smoothUnite(
            s, d.limb(t0, add(t0, thumbDir.first * 0.24f, thumbDir.second * 0.24f), 0.12f, 0.08f),
            0.03f * H);
        d.part(s, hand, knuck, 0.15f, 0.12f, 0.02f, 0.85f);
        if (large) {
            // The clefts between the fingers, and the knuckles across the back.
            for (int i = 1; i < 4; ++i) {
                float o = (i - 2.0f) * 0.062f;
                Pt b0 = add(knuck, n.first * o + u.first * 0.03f, n.second * o + u.second * 0.03f);
                float fl = pointing && i == 1 ? 0.3f : 0.15f;
                d.fold({b0, add(b0, u.first * fl, u.second * fl)}, 0.25f, 0.6f);
            }
            d.fold(curve(add(knuck, n.first * 0.12f, n.second * 0.12f),
                         add(knuck, -u.first * 0.03f, -u.second * 0.03f),
                         add(knuck, -n.first * 0.12f, -n.second * 0.12f), 6),
                   0.2f, 0.2f);
        }
    };

    // 4. A robe to the ankles, or a tunic's skirt to mid-thigh.
    auto robeOrSkirt = [&]() {
        float wF = extent(0.5f, 0.72f), wB = extent(0.55f, 0.72f);
        if (look.skirt) {
            float hemY = SOLE_Y - 0.28f;
            float frontHem = std::max(k.leadAnkle.first, k.leadKnee.first) +
                             0.5f * std::fabs(cosT) + 0.2f * sinT;
            float backHem = std::min(k.rearAnkle.first, k.rearKnee.first) -
                            0.55f * bulk * std::fabs(cosT) - 0.25f * sinT;
            if (square) {
                frontHem = std::max(frontHem, k.pelvis.first + wF + 0.25f);
                backHem = std::min(backHem, k.pelvis.first - wB - 0.25f);
            }
            // hangingCloth runs its top from the front corner round to the back.
            Path t2{add(k.leadKnee, 0.35f * std::fabs(cosT), -0.1f), add(waist, wF, 0),
                    add(waist, -wB, 0),
                    add(k.rearHip, -0.45f * bulk * std::fabs(cosT) - 0.2f, 0.9f)};
            std::reverse(t2.begin(), t2.end());
            hangingCloth(t2, backHem, frontHem, hemY,
                         seated ? 0.0f : 0.12f * motion * std::fabs(cosT), 4, cloth + 0.05f, 1.0f,
                         seed + 5);
            if (!seated) {
                bootFoot(k.leadAnkle, 0.68f);
                bootFoot(k.rearAnkle, 0.68f);
            }
        } else {
            Pt lf = lerp(k.leadHip, k.leadKnee, 0.45f), rf = lerp(k.rearHip, k.rearKnee, 0.45f);
            float fx = std::max(lf.first, rf.first) + 0.4f,
                  bx = std::min(lf.first, rf.first) - 0.45f;
            Path p{add(waist, -wB, 0),
                   add(waist, wF, 0),
                   {fx, std::max(lf.second, rf.second) - 0.1f},
                   lerp(add(lf, 0.1f, 0.15f), add(rf, -0.1f, 0.15f), 0.5f),
                   {bx, std::max(lf.second, rf.second) - 0.05f}};
            Shape skirt = d.shape(smoothLoop(p, 4));
            blank(c, inflate(skirt, 0.6f));
            drapeHatch(c, skirt, d.at(add(waist, 0, -1.2f)), cloth, 9.0f, 1.3f, d.spacing, f,
                       3.2f * H);
            contour(c, skirt, d.line);
            if (!small)
                for (int i = 0; i < 3; ++i) {
                    float t = (i + 0.7f) / 3.6f;
                    Pt top = add(waist, -wB + (wF + wB) * t, 0.2f);
                    Pt bot = lerp(Pt{bx + 0.1f, std::max(lf.second, rf.second)},
                                  Pt{fx - 0.1f, std::max(lf.second, rf.second)}, t);
                    d.fold({top, lerp(top, bot, 0.6f), add(bot, 0, -0.05f)}, 0.15f, 0.9f);
                }
        }
    };

    // 5. The body: a chest that narrows to the waist and widens again at the
    // hips, rounded at the shoulders, traced in the spine's frame so that it
    // leans with the pose.
    Shape torso;
    auto body = [&]() {
        float shF = extent(0.32f, 0.78f), shB = extent(0.42f, 0.78f);
        float chF = extent(0.56f, 0.74f), chB = extent(0.44f, 0.74f);
        float wF = extent(0.42f, 0.52f), wB = extent(0.36f, 0.52f);
        float hF = extent(0.46f, 0.64f), hB = extent(0.54f, 0.64f);
        Shape t = d.shape(
            smoothLoop({sp(0.2f, 2.6f), sp(shF * 0.8f, 2.3f), sp(chF, 1.8f), sp(chF * 0.93f, 1.3f),
                        sp(wF, 0.78f), sp(hF, 0.18f), sp(hF * 0.86f, -0.1f), sp(-hB * 0.86f, -0.1f),
                        sp(-hB, 0.18f), sp(-wB, 0.78f), sp(-chB * 0.95f, 1.3f), sp(-chB, 1.8f),
                        sp(-shB * 0.8f, 2.3f), sp(-0.2f, 2.6f)},
                       5));
        // The shoulders: rounded caps of muscle.
        float dr = 0.3f * std::sqrt(bulk);
        t = smoothUnite(t, d.oval(add(k.rearShoulder, 0, 0.08f), dr, dr * 1.1f), 0.12f * H);
        t = smoothUnite(t, d.oval(add(k.leadShoulder, 0, 0.08f), dr * 0.9f, dr), 0.12f * H);
        torso = t;
        blank(c, inflate(t, 0.6f));
        drapeHatch(c, t, d.at(add(k.neck, 0, -1.2f)), cloth - 0.1f, 7.0f, 2.1f, d.spacing, f,
                   3.2f * H);
        formHatch(c, t, d.at(add(k.neck, -0.1f, 0)), d.at(waist), 0.7f * bulk * H, 0.6f * bulk * H,
                  cloth - 0.25f, d.spacing);
        contour(c, t, d.line);
        if (small) return;
        if (behind) {
            // The back: a seam down the spine, the shoulder blades under the cloth.
            float mid = square ? 0.0f : 0.12f;
            d.fold(curve(sp(mid, 2.45f), sp(mid + 0.03f, 1.5f), sp(mid, 0.7f), 8), 0.15f, 0.6f);
            for (float s : {-1.0f, 1.0f}) {
                if (!square && s > 0) continue;
                float bx = mid + s * shB * 0.42f;
                d.fold(curve(sp(bx + s * 0.1f, 2.2f), sp(bx + s * 0.22f, 1.75f),
                             sp(bx - s * 0.05f, 1.45f), 8),
                       0.6f, 0.15f);
            }
        } else {
            // The collar, and the cloth pulled across the chest from the near
            // shoulder towards the belt.
            float cx = square ? 0.0f : 0.18f;
            d.fold(curve(sp(cx - 0.26f, 2.5f), sp(cx, 2.15f), sp(cx + 0.24f, 2.5f), 8), 0.4f, 0.9f);
            d.fold(curve(sp(-shB * 0.55f, 2.05f), sp(-0.1f, 1.45f), sp(wF * 0.3f, 0.95f), 8), 0.7f,
                   0.1f);
            d.fold(curve(sp(-shB * 0.25f, 1.55f), sp(0.12f, 1.2f), sp(wF * 0.5f, 0.95f), 8), 0.5f,
                   0.1f);
            if (square)
                d.fold(curve(sp(shF * 0.55f, 2.05f), sp(0.1f, 1.45f), sp(-wB * 0.3f, 0.95f), 8),
                       0.7f, 0.1f);
        }
        // The tunic gathers under the belt: short folds above and below it.
        for (int i = 0; i < 5; ++i) {
            float s = -wB * 0.85f + (wF + wB) * 0.85f * (i + 0.5f) / 5;
            d.fold({sp(s + 0.03f, 1.05f), sp(s, 0.86f)}, 0.1f, 0.7f);
        }
        if (look.armour) {
            // Plates across the chest and belly, the near shoulder capped.
            for (float tt : {0.3f, 0.5f, 0.7f}) {
                Pt mid = lerp(k.chest, waist, tt);
                d.pen(curve(add(mid, -chB * 0.95f, -0.05f), add(mid, -0.1f, 0.18f),
                            add(mid, chF * 0.9f, -0.05f), 8),
                      d.line * 1.1f, seed + 21);
            }
        }
    };
    auto beltAndPouch = [&]() {
        float wF = extent(0.42f, 0.52f), wB = extent(0.36f, 0.52f);
        Shape belt =
            d.limb(add(sp(-wB - 0.04f, 0.8f), 0, 0.02f), sp(wF + 0.04f, 0.8f), 0.24f, 0.22f);
        if (look.cloakHatched) {
            // The grey cord of the Vael.
            blank(c, belt);
            contour(c, belt, d.line * 0.8f);
        } else {
            d.part(belt, add(waist, 0, -0.12f), add(waist, 0, 0.12f), 0.6f, 0.6f, 0.75f);
        }
        float px = square ? -wB * 0.6f : -0.35f * bulk;
        Pt pc = sp(px, 0.45f);
        Shape pouch = d.oval(pc, 0.2f, 0.26f);
        d.part(pouch, add(pc, 0, -0.27f), add(pc, 0, 0.26f), 0.2f, 0.2f, 0.35f);
        if (!small) d.pen({add(pc, -0.18f, -0.1f), add(pc, 0.18f, -0.1f)}, d.line * 0.8f, seed + 7);
    };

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
    bool hooded = look.hood;
    bool frontal = vs.face > 0.8f;
    // Turned a little to us: both eyes show, the far one narrowed.
    bool turned = !frontal && vs.face > 0.3f;
    const FaceLayout fl = faceLayout(look.view);
    // A three-quarter face's outline: the far brow, the dip of the far eye's
    // socket, the cheekbone, the far jaw down to the chin, and the near jaw
    // back to the ear; the nose breaks the far cheek's line.
    auto turnedFace = [&]() {
        float nx = fl.noseX + 0.02f, fx = fl.farCheekX;
        Shape faceS = d.shape(
            smoothLoop({HL(0.0f, -0.4f), HL(0.28f, -0.3f), HL(fx - 0.01f, -0.16f),
                        HL(fx + 0.015f, -0.09f), HL(fx, -0.01f), HL(fx + 0.025f, 0.08f),
                        HL(fx + 0.01f, 0.2f), HL(0.365f, 0.35f), HL(0.31f, 0.47f), HL(0.24f, 0.53f),
                        HL(0.14f, 0.53f), HL(0.02f, 0.46f), HL(-0.12f, 0.34f), HL(-0.17f, 0.15f)},
                       3));
        Shape nose = d.shape({HL(0.32f, -0.03f), HL(nx - 0.03f, 0.14f), HL(nx, 0.2f),
                              HL(nx - 0.02f, 0.235f), HL(0.35f, 0.25f), HL(0.32f, 0.1f)});
        return unite(faceS, nose);
    };
    // The marks of a three-quarter face. `shadowed`: under a hood, where only
    // the eyes' darks and the nose's underside need drawing.
    auto turnedMarks = [&](bool shadowed) {
        Pt ne = fl.nearEye, fe = fl.farEye;
        float nw = fl.nearEyeW, fw = fl.farEyeW;
        if (small) {
            solid(c, headOval(ne.first, 0.0f, 0.055f, 0.045f));
            solid(c, headOval(fe.first, 0.0f, 0.034f, 0.042f));
            return;
        }
        if (!shadowed) {
            // Brows thick at the nose end, thinning outwards.
            d.fold(curve(HL(ne.first - 0.09f, -0.085f), HL(ne.first, -0.135f),
                         HL(ne.first + 0.085f, -0.115f), 8),
                   0.35f, 1.1f);
            d.fold(curve(HL(fe.first - 0.05f, -0.115f), HL(fe.first, -0.13f),
                         HL(fe.first + 0.045f, -0.115f), 6),
                   0.9f, 0.35f);
        }
        if (large) {
            // An upper lid over each eye, the far one short and tucked
            // against the bridge of the nose.
            d.fold(curve(HL(ne.first - nw / 2, 0.018f), HL(ne.first, -0.028f),
                         HL(ne.first + nw / 2, 0.012f), 8),
                   0.6f, 0.9f);
            solid(c, headOval(ne.first + 0.01f, 0.008f, 0.028f, 0.032f));
            d.fold(curve(HL(fe.first - fw / 2, 0.01f), HL(fe.first, -0.022f),
                         HL(fe.first + fw / 2, 0.008f), 6),
                   0.9f, 0.5f);
            solid(c, headOval(fe.first + 0.004f, 0.008f, 0.017f, 0.03f));
        } else {
            d.pen({HL(ne.first - nw / 2, 0.01f), HL(ne.first + nw / 2, 0.005f)}, d.line * 0.9f,
                  seed + 32);
            solid(c, headOval(ne.first + 0.01f, 0.012f, 0.03f, 0.03f));
            d.pen({HL(fe.first - fw / 2, 0.005f), HL(fe.first + fw / 2, 0.005f)}, d.line * 0.8f,
                  seed + 36);
        }
        // The near side of the nose, its wing and the shadow under it.
        if (!shadowed)
            d.fold(curve(HL(0.31f, 0.0f), HL(0.325f, 0.1f), HL(0.34f, 0.18f), 6), 0.2f, 0.7f);
        d.fold(curve(HL(0.315f, 0.19f), HL(0.33f, 0.245f), HL(fl.noseX - 0.01f, 0.245f), 6), 0.8f,
               0.5f);
        if (!look.beard) {
            d.pen({HL(0.2f, 0.335f), HL(0.29f, 0.322f), HL(0.35f, 0.335f)}, d.line * 0.7f,
                  seed + 34);
            if (large)
                d.fold(curve(HL(0.24f, 0.39f), HL(0.28f, 0.4f), HL(0.32f, 0.39f), 4), 0.2f, 0.5f);
        }
        if (large && !shadowed)
            // The near cheek turning into the side of the face.
            d.fold(curve(HL(0.0f, 0.08f), HL(0.05f, 0.22f), HL(0.12f, 0.34f), 6), 0.1f, 0.5f);
    };
    // `face`: where the hair meets the skin, left without an outline so that
    // the hatching itself makes the hair line, as a pen leaves it.
    auto hairOver = [&](const Shape& hair0, float tone, const Shape* face = nullptr) {
        // Hair, not a cap: its edge wanders.
        Shape hair = wobbly(hair0, std::min(2.4f, 0.045f * H), std::max(3.0f, 0.18f * H), seed + 9);
        blank(c, hair);
        // Combed back from the brow; from behind, falling from the crown.
        if (behind)
            drapeHatch(c, hair, d.at(HL(0.0f, -3.0f)), tone, 30.0f, 0.7f,
                       std::max(1.6f, d.spacing * 0.75f), f, 2.0f * H);
        else
            drapeHatch(c, hair, d.at(HL(0.6f, -0.8f)), tone, 17.0f, 0.7f,
                       std::max(1.6f, d.spacing * 0.75f), f, 0.9f * H);
        if (face && !small)
            c.fillShape(subtract(contourShape(hair, d.line * 0.8f), inflate(*face, 0.04f * H)),
                        BLACK);
        else
            contour(c, hair, d.line * 0.8f);
        if (small) return;
        // A few locks, each a stroke that thins as it goes: hair, not a helmet.
        auto lock = [&](float ax, float ay, float bx, float by, float cx, float cy) {
            d.fold(curve(HL(ax, ay), HL(bx, by), HL(cx, cy), 8), 0.55f, 0.1f);
        };
        if (behind) {
            float o = square ? 0.0f : -0.08f;
            for (int i = 0; i < 5; ++i) {
                float sx = (i - 2) * 0.12f;
                lock(o + sx * 0.4f, -0.42f, o + sx * 1.3f, -0.1f, o + sx * 1.6f, 0.3f);
            }
        } else if (vs.face > 0.8f) {
            for (float sd : {-1.0f, 1.0f})
                for (int i = 0; i < 3; ++i)
                    lock(sd * 0.04f, -0.5f + 0.03f * i, sd * (0.3f + 0.03f * i), -0.42f + 0.1f * i,
                         sd * (0.38f + 0.02f * i), -0.05f + 0.1f * i);
        } else {
            for (int i = 0; i < 4; ++i) {
                float t = i / 3.0f;
                lock(0.28f - 0.1f * t, -0.34f - 0.12f * t, -0.05f - 0.05f * t, -0.45f + 0.05f * t,
                     -0.38f - 0.04f * t, -0.15f + 0.3f * t);
            }
        }
    };
    // Hair round the back of a turned head breaks into locks, so that its
    // edge is not a cap's clean curve.
    auto tufted = [&](Shape hair, float cx, float cy, float rx, float ry) {
        if (small) return hair;
        const float angles[] = {-100, -128, -152, -176, 160, 136, 114};
        for (int i = 0; i < 7; ++i) {
            float a = angles[i] * PI / 180.0f;
            float ca = std::cos(a), sa = std::sin(a);
            Pt at = HL(cx + (rx + 0.02f) * ca, cy + (ry + 0.02f) * sa);
            Pt tip = HL(cx + (rx + 0.06f) * ca - 0.1f * sa * (i % 2 ? 1 : 0.6f),
                        cy + (ry + 0.06f) * sa + 0.1f * ca);
            hair = smoothUnite(hair, d.limb(at, tip, 0.2f, 0.06f), 0.03f * H);
        }
        return hair;
    };
    auto head = [&]() {
        // The neck flares into the shoulders at its root; its muscle runs
        // from behind the ear down to the pit of the throat.
        d.limbPart(add(k.neck, 0, 0.08f), HL(-0.05f * std::fabs(cosT), 0.3f), 0.5f, 0.34f, 0.1f);
        if (!small && !hooded && !behind && !look.armour) {
            Pt pit = add(k.neck, 0.14f * vs.depth * (frontal ? 0.0f : 1.0f), 0.1f);
            if (frontal)
                for (float sd : {-1.0f, 1.0f})
                    d.fold(curve(HL(sd * 0.2f, 0.36f), HL(sd * 0.12f, 0.55f),
                                 add(pit, sd * 0.03f, 0), 6),
                           0.15f, 0.6f);
            else
                d.fold(curve(HL(-0.12f, 0.34f), HL(0.02f, 0.55f), pit, 6), 0.15f, 0.7f);
        }
        float hairTone = look.old ? 0.0f : 0.3f;
        if (hooded) {
            if (behind) {
                // A hood from behind: a full cowl with its peak, falling in
                // folds to the shoulders; nothing of the face.
                float cx = square ? 0.0f : -0.12f;
                Shape cowl = headOval(cx, -0.04f, 0.58f, 0.66f);
                Shape peak = d.shape({HL(cx - 0.3f, -0.5f), HL(cx - (square ? 0.0f : 0.5f), -0.76f),
                                      HL(cx + 0.3f, -0.48f)});
                // The hood's skirt over the shoulders, gathered to a point
                // between the shoulder blades.
                Pt sL = lerp(k.chest, k.leadShoulder, 0.8f),
                   sR = lerp(k.chest, k.rearShoulder, 0.8f);
                Shape drape = d.shape(
                    smoothLoop({HL(cx - 0.6f, 0.2f), HL(cx + 0.6f, 0.2f), add(sL, 0, -0.05f),
                                add(k.chest, 0, 0.25f), add(sR, 0, -0.05f)}));
                Shape hood = smoothUnite(smoothUnite(cowl, peak, 0.2f * H), drape, 0.25f * H);
                d.part(hood, HL(cx, -0.72f), add(k.chest, 0, 0.1f), 0.6f, 0.9f * bulk,
                       cloakTone + 0.05f, 1.15f);
                if (!small) {
                    // The seam up the back of the hood, folds fanning from the crown.
                    d.fold(curve(HL(cx - (square ? 0.0f : 0.2f), -0.7f), HL(cx + 0.05f, -0.1f),
                                 HL(cx + 0.02f, 0.55f), 10),
                           0.2f, 1.0f);
                    for (float s : {-1.0f, 1.0f}) {
                        d.fold(curve(HL(cx + s * 0.2f, -0.3f), HL(cx + s * 0.45f, 0.15f),
                                     HL(cx + s * 0.55f, 0.6f), 8),
                               0.15f, 0.9f);
                    }
                    if (!square)
                        // Past the near cheek, the rim of the hood's mouth.
                        d.fold(curve(HL(0.3f, -0.45f), HL(0.5f, -0.05f), HL(0.35f, 0.4f), 8), 1.3f,
                               0.4f);
                }
                return;
            }
            // A hood with room in it: a cowl round the head, a peak at the
            // back, the cloth gathered over the shoulders.
            float cx = frontal ? 0.0f : -0.24f;
            Shape cowl = headOval(cx, -0.08f, frontal ? 0.55f : 0.56f, 0.64f);
            Shape brim = headOval(frontal ? 0.0f : 0.05f, -0.28f, 0.38f, 0.3f);
            Shape peak =
                d.shape({HL(cx - 0.26f, -0.52f), HL(frontal ? cx : -1.0f, frontal ? -0.86f : -0.1f),
                         HL(frontal ? cx + 0.26f : -0.6f, frontal ? -0.52f : 0.3f)});
            Shape drape = d.shape(smoothLoop(
                {HL(cx - 0.55f, 0.3f), HL(frontal ? 0.55f : 0.3f, 0.5f),
                 add(k.leadShoulder, 0.15f * sign(k.leadShoulder.first - k.chest.first), 0.2f),
                 // Its hem falls in two soft folds across the chest.
                 add(k.chest, 0.35f * bulk, 0.75f), add(k.chest, 0.12f * bulk, 0.8f),
                 add(k.chest, 0.0f, 0.95f), add(k.chest, -0.15f * bulk, 0.86f),
                 add(k.chest, -0.35f * bulk, 0.98f),
                 add(k.rearShoulder, 0.32f * sign(k.rearShoulder.first - k.chest.first), 0.55f),
                 add(k.rearShoulder, 0.3f * sign(k.rearShoulder.first - k.chest.first), 0.0f)}));
            Shape hood =
                smoothUnite(smoothUnite(unite(cowl, brim), peak, 0.15f * H), drape, 0.25f * H);
            d.part(hood, HL(cx, -0.72f), add(k.chest, 0, 0.1f), 0.6f, 0.9f * bulk,
                   cloakTone + 0.05f, 1.15f);
            // The cape falls in folds from the throat.
            drapeHatch(c, subtract(drape, inflate(cowl, 0.1f * H)), d.at(HL(0.1f, -0.9f)),
                       cloakTone - 0.1f, 8.0f, 0.9f, d.spacing * 1.1f, f, 2.2f * H);
            if (!small) {
                // The hood's volume: a fold from the crown round to the nape,
                // and the cape's folds from under the chin.
                d.fold(
                    curve(HL(cx - 0.05f, -0.62f), HL(cx - 0.45f, -0.2f), HL(cx - 0.35f, 0.4f), 10),
                    0.2f, 1.1f);
                for (int i = 0; i < 3; ++i) {
                    Pt a0 = HL(frontal ? -0.25f + 0.25f * i : -0.1f + 0.2f * i, 0.55f);
                    Pt a1 = lerp(add(k.rearShoulder, 0, 0.55f), add(k.leadShoulder, 0, 0.45f),
                                 0.2f + 0.3f * i);
                    d.fold(curve(a0, lerp(a0, a1, 0.5f), a1, 6), 0.15f, 0.9f);
                }
            }
            // The mouth of the hood in deep shadow behind the face.
            Shape opening = frontal  ? headOval(0.0f, 0.08f, 0.34f, 0.42f)
                            : turned ? headOval(0.14f, 0.1f, 0.3f, 0.42f)
                                     : headOval(0.12f, 0.1f, 0.25f, 0.4f);
            // Small, the face keeps its light: fine hatching on it would
            // close up into the hood's dark.
            const bool dim = H < 20;
            solid(c, opening);
            if (!look.mask) {
                if (frontal) {
                    Shape face = intersect(headOval(0.0f, 0.14f, 0.27f, 0.36f), opening);
                    blank(c, face);
                    hatchFill(c, intersect(face, headOval(0.0f, -0.1f, 0.3f, 0.16f)), 90,
                              std::max(1.6f, d.spacing * 0.7f), std::max(0.7f, d.spacing * 0.45f));
                    contour(c, face, d.line * 0.7f);
                    if (!small) {
                        for (float s : {-1.0f, 1.0f})
                            d.pen({HL(s * 0.16f, 0.04f), HL(s * 0.07f, 0.05f)}, d.line * 1.1f,
                                  seed + 44);
                        d.pen({HL(0.0f, 0.08f), HL(0.02f, 0.22f)}, d.line * 0.6f, seed + 46);
                        d.pen({HL(-0.07f, 0.32f), HL(0.07f, 0.32f)}, d.line * 0.6f, seed + 45);
                    }
                } else if (turned) {
                    // Turned to us under the brim: the brow in the hood's
                    // shadow, the near side of the face in half-tone, the
                    // nose, cheek and chin in the light.
                    Shape face = intersect(turnedFace(), headOval(0.2f, 0.14f, 0.26f, 0.4f));
                    blank(c, face);
                    hatchFill(c, intersect(face, headOval(0.2f, -0.16f, 0.34f, 0.17f)),
                              f > 0 ? 60 : 120, std::max(1.6f, d.spacing * 0.7f),
                              std::max(0.7f, d.spacing * 0.45f));
                    if (!dim)
                        hatchFill(c, intersect(face, headOval(-0.02f, 0.22f, 0.12f, 0.3f)),
                                  f > 0 ? 70 : 110, std::max(1.8f, d.spacing * 0.9f),
                                  std::max(0.6f, d.spacing * 0.3f));
                    contour(c, face, d.line * 0.7f);
                    turnedMarks(true);
                } else {
                    // The face in profile under the brim: shaded from the brow
                    // down, the nose and chin catching the light along their edge.
                    Shape faceShape = d.shape(
                        {HL(-0.05f, 0.05f), HL(0.3f, -0.3f), HL(0.4f, -0.12f), HL(0.35f, 0.0f),
                         HL(0.5f, 0.18f), HL(0.37f, 0.24f), HL(0.41f, 0.3f), HL(0.37f, 0.36f),
                         HL(0.37f, 0.47f), HL(0.2f, 0.53f), HL(0.0f, 0.42f), HL(-0.12f, 0.25f)});
                    Shape face = intersect(faceShape, headOval(0.3f, 0.14f, 0.28f, 0.44f));
                    blank(c, face);
                    if (!dim)
                        formHatch(c, face, d.at(HL(0.3f, -0.25f)), d.at(HL(0.3f, 0.5f)), 0.22f * H,
                                  0.22f * H, 0.15f, std::max(1.6f, d.spacing * 0.8f));
                    hatchFill(c, intersect(face, headOval(0.3f, -0.12f, 0.3f, 0.2f)),
                              f > 0 ? 60 : 120, std::max(1.6f, d.spacing * 0.7f),
                              std::max(0.7f, d.spacing * 0.45f));
                    float back = std::max(1.0f, 0.05f * H);
                    blank(c, subtract(intersect(face, rectShape(0, d.at(HL(0, 0.08f)).second, 1e4f,
                                                                1e4f)),
                                      moved(faceShape, -f * back, 0)));
                    contour(c, face, d.line * 0.7f);
                    if (!small) {
                        d.pen({HL(0.22f, 0.02f), HL(0.3f, 0.03f)}, d.line * 1.1f, seed + 44);
                        d.pen({HL(0.3f, 0.31f), HL(0.39f, 0.3f)}, d.line * 0.6f, seed + 45);
                    }
                }
            }
            // The brim's edge, heavy where it turns under.
            if (frontal)
                d.pen(curve(HL(-0.4f, -0.2f), HL(0.0f, -0.62f), HL(0.4f, -0.2f), 10), d.line * 1.4f,
                      seed + 41);
            else
                d.pen(curve(HL(-0.05f, -0.6f), HL(0.48f, -0.42f), HL(0.36f, -0.12f), 10),
                      d.line * 1.4f, seed + 41);
            return;
        }
        if (behind) {
            // The back of the head: all hair, the ears at its sides, and from
            // three-quarters behind only the line of the near cheek.
            float cx = square ? 0.0f : -0.08f;
            Shape skull = headOval(cx, -0.04f, 0.44f, 0.5f);
            if (!square) {
                Shape cheek = smoothUnite(skull, headOval(0.2f, 0.2f, 0.16f, 0.26f), 0.05f * H);
                d.part(cheek, HL(0, -0.5f), HL(0, 0.5f), 0.45f, 0.42f, -0.3f);
            }
            Shape hair = inflate(skull, 0.02f * H);
            if (!square) hair = subtract(hair, headOval(0.36f, 0.28f, 0.12f, 0.2f));
            if (look.longHair)
                hair = smoothUnite(hair, d.limb(HL(cx, 0.0f), add(k.neck, 0, 0.45f), 0.6f, 0.5f),
                                   0.08f * H);
            hairOver(hair, hairTone);
            if (!small)
                for (float s : {-1.0f, 1.0f}) {
                    if (!square && s < 0) continue;
                    // The ear against the hair, close to the head.
                    Shape ear = headOval(square ? s * 0.41f : 0.27f, 0.12f, 0.055f, 0.1f);
                    blank(c, ear);
                    contour(c, ear, d.line * 0.6f);
                }
            if (look.beard && !square) {
                Shape beard = headOval(0.28f, 0.42f, 0.1f, 0.16f);
                hairOver(beard, look.old ? 0.15f : 0.55f);
            }
            return;
        }
        if (frontal) {
            // Full face: an oval narrowing to the chin, the features on its
            // middle line, hair over the crown and down the sides.
            Shape skull = headOval(0.0f, -0.05f, 0.42f, 0.48f);
            Shape jaw = headOval(0.0f, 0.22f, 0.3f, 0.32f);
            Shape faceS = smoothUnite(skull, jaw, 0.08f * H);
            if (!small)
                for (float s : {-1.0f, 1.0f}) {
                    Shape ear = headOval(s * 0.42f, 0.1f, 0.07f, 0.12f);
                    blank(c, ear);
                    contour(c, ear, d.line * 0.6f);
                }
            d.part(faceS, HL(0, -0.5f), HL(0, 0.5f), 0.45f, 0.42f, -0.3f);
            Shape bare = headOval(0.0f, 0.2f, 0.36f, 0.44f);
            Shape hair = subtract(inflate(skull, 0.04f * H), bare);
            if (look.longHair)
                for (float s : {-1.0f, 1.0f})
                    hair = smoothUnite(
                        hair, d.limb(HL(s * 0.38f, 0.0f), HL(s * 0.42f, 0.8f), 0.2f, 0.16f),
                        0.06f * H);
            hairOver(hair, hairTone, &bare);
            if (look.beard) {
                Shape beard =
                    d.shape({HL(-0.36f, 0.1f), HL(-0.2f, 0.34f), HL(0.2f, 0.34f), HL(0.36f, 0.1f),
                             HL(0.3f, 0.5f), HL(0.0f, 0.8f), HL(-0.3f, 0.5f)});
                hairOver(beard, look.old ? 0.15f : 0.55f);
            }
            if (!look.mask && large) {
                // Brows that arch and thin outwards; upper lids over dark eyes.
                for (float s : {-1.0f, 1.0f}) {
                    float ex = s * std::fabs(fl.nearEye.first), ew = fl.nearEyeW;
                    d.fold(curve(HL(s * 0.06f, -0.1f), HL(ex, -0.14f), HL(ex + s * 0.1f, -0.1f), 8),
                           1.1f, 0.3f);
                    d.fold(curve(HL(ex - s * ew / 2, 0.012f), HL(ex, -0.026f),
                                 HL(ex + s * ew / 2, 0.015f), 8),
                           0.7f, 0.8f);
                    solid(c, headOval(ex, 0.008f, 0.026f, 0.03f));
                }
                d.fold(curve(HL(0.03f, -0.02f), HL(0.04f, 0.12f), HL(0.05f, 0.2f), 6), 0.2f, 0.7f);
                d.fold(curve(HL(-0.06f, 0.22f), HL(0.0f, 0.245f), HL(0.06f, 0.22f), 6), 0.5f, 0.5f);
                if (!look.beard) {
                    d.pen({HL(-0.09f, 0.325f), HL(0.0f, 0.315f), HL(0.09f, 0.325f)}, d.line * 0.7f,
                          seed + 34);
                    d.fold(curve(HL(-0.04f, 0.38f), HL(0.0f, 0.39f), HL(0.04f, 0.38f), 4), 0.2f,
                           0.5f);
                }
            } else if (!look.mask && !small) {
                for (float s : {-1.0f, 1.0f}) {
                    d.pen({HL(s * 0.25f, -0.1f), HL(s * 0.07f, -0.08f)}, d.line * 1.1f, seed + 31);
                    d.pen({HL(s * 0.21f, 0.01f), HL(s * 0.1f, 0.01f)}, d.line * 0.9f, seed + 32);
                }
                d.pen({HL(0.02f, 0.0f), HL(0.04f, 0.2f), HL(-0.04f, 0.22f)}, d.line * 0.6f,
                      seed + 33);
                if (!look.beard)
                    d.pen({HL(-0.09f, 0.32f), HL(0.09f, 0.32f)}, d.line * 0.7f, seed + 34);
            } else if (!look.mask) {
                for (float s : {-1.0f, 1.0f})
                    solid(c, headOval(s * 0.14f, 0.0f, 0.05f, 0.04f));
            }
            return;
        }
        if (turned) {
            Shape skull = headOval(-0.06f, -0.06f, 0.43f, 0.48f);
            Shape headShape = smoothUnite(skull, turnedFace(), 0.05f * H);
            d.part(headShape, HL(0, -0.5f), HL(0, 0.5f), 0.45f, 0.42f, -0.3f);
            if (!small && !look.mask)
                // The side of the face, between the ear and the cheek, in half-tone.
                hatchFill(c, intersect(headShape, headOval(-0.08f, 0.22f, 0.13f, 0.26f)),
                          f > 0 ? 65 : 115, std::max(1.8f, d.spacing * 0.9f),
                          std::max(0.6f, d.spacing * 0.3f));
            // The hair line runs down in front of the ear and across the brow.
            Shape bare = headOval(0.22f, 0.2f, 0.34f, 0.44f);
            Shape hair =
                subtract(tufted(smoothUnite(inflate(skull, 0.04f * H),
                                            headOval(-0.1f, -0.2f, 0.44f, 0.4f), 0.05f * H),
                                -0.06f, -0.06f, 0.43f, 0.48f),
                         bare);
            if (look.longHair)
                hair = smoothUnite(hair,
                                   d.limb(HL(-0.28f, 0.0f), add(k.neck, -0.3f, 0.35f), 0.5f, 0.45f),
                                   0.08f * H);
            hairOver(hair, hairTone, &bare);
            if (!small) {
                Shape ear = headOval(-0.2f, 0.1f, 0.075f, 0.125f);
                blank(c, ear);
                contour(c, ear, d.line * 0.6f);
            }
            if (look.beard) {
                Shape beard = d.shape({HL(-0.14f, 0.2f), HL(0.08f, 0.37f), HL(0.3f, 0.37f),
                                       HL(0.41f, 0.3f), HL(0.39f, 0.6f), HL(0.24f, 0.78f),
                                       HL(0.04f, 0.62f), HL(-0.15f, 0.32f)});
                hairOver(beard, look.old ? 0.15f : 0.55f);
            }
            if (!look.mask) turnedMarks(false);
            return;
        }
        Shape skull = headOval(-0.05f, -0.06f, 0.42f, 0.47f);
        Shape faceShape =
            d.shape({HL(-0.05f, 0.05f), HL(0.3f, -0.3f), HL(0.4f, -0.12f), HL(0.35f, 0.0f),
                     HL(0.5f, 0.18f), HL(0.37f, 0.24f), HL(0.41f, 0.3f), HL(0.37f, 0.36f),
                     HL(0.37f, 0.47f), HL(0.2f, 0.53f), HL(0.0f, 0.42f), HL(-0.12f, 0.25f)});
        Shape headShape = smoothUnite(skull, faceShape, 0.05f * H);
        d.part(headShape, HL(0, -0.5f), HL(0, 0.5f), 0.45f, 0.42f, -0.3f);
        // Hair, combed back from the brow; grey for the old.
        Shape bare = headOval(0.32f, 0.2f, 0.36f, 0.42f);
        Shape hair = subtract(tufted(smoothUnite(inflate(skull, 0.04f * H),
                                                 headOval(-0.1f, -0.2f, 0.44f, 0.4f), 0.05f * H),
                                     -0.05f, -0.06f, 0.42f, 0.47f),
                              bare);
        if (look.longHair)
            hair = smoothUnite(
                hair, d.limb(HL(-0.25f, 0.0f), add(k.neck, -0.3f, 0.35f), 0.5f, 0.45f), 0.08f * H);
        hairOver(hair, hairTone, &bare);
        if (!small) {
            Shape ear = headOval(-0.02f, 0.1f, 0.08f, 0.13f);
            blank(c, ear);
            contour(c, ear, d.line * 0.6f);
        }
        if (look.beard) {
            Shape beard =
                d.shape({HL(-0.05f, 0.2f), HL(0.3f, 0.32f), HL(0.43f, 0.36f), HL(0.42f, 0.62f),
                         HL(0.25f, 0.78f), HL(0.05f, 0.6f), HL(-0.12f, 0.3f)});
            hairOver(beard, look.old ? 0.15f : 0.55f);
        }
        if (!look.mask && !small) {
            // Brow, eye, nostril and mouth: a few marks, as a pen gives them.
            if (large) {
                // Big enough for the shape of them: a brow that arches and
                // thins, an upper lid over a dark eye.
                d.fold(curve(HL(0.19f, -0.09f), HL(0.28f, -0.15f), HL(0.38f, -0.1f), 8), 1.1f,
                       0.3f);
                d.fold(curve(HL(0.23f, 0.01f), HL(0.28f, -0.04f), HL(0.34f, 0.0f), 8), 0.9f, 0.5f);
                solid(c, headOval(0.295f, 0.01f, 0.025f, 0.03f));
            } else {
                d.pen({HL(0.2f, -0.1f), HL(0.37f, -0.09f)}, d.line * 1.1f, seed + 31);
                d.pen({HL(0.24f, 0.01f), HL(0.33f, 0.02f)}, d.line * 0.9f, seed + 32);
            }
            d.pen({HL(0.36f, 0.22f), HL(0.4f, 0.2f)}, d.line * 0.6f, seed + 33);
            if (!look.beard) d.pen({HL(0.3f, 0.31f), HL(0.4f, 0.3f)}, d.line * 0.7f, seed + 34);
            d.pen(curve(HL(0.05f, 0.35f), HL(0.2f, 0.5f), HL(0.33f, 0.5f), 6), d.line * 0.5f,
                  seed + 35);
        } else if (!look.mask) {
            solid(c, headOval(0.28f, 0.0f, 0.06f, 0.05f));
        }
    };
    auto mask = [&]() {
        if (!look.mask || behind) return;
        // The Kindled's blank clay face: a smooth oval, one slit for the eyes.
        float mx = frontal ? 0.0f : 0.26f;
        Shape m = headOval(mx, 0.1f, frontal ? 0.3f : 0.26f, 0.38f);
        blank(c, inflate(m, 0.5f));
        formHatch(c, m, d.at(HL(mx, -0.3f)), d.at(HL(mx, 0.5f)), 0.26f * H, 0.26f * H, -0.2f,
                  d.spacing);
        contour(c, m, d.line * 1.2f);
        Pt s0 = d.at(HL(mx - (frontal ? 0.2f : 0.16f), 0.03f)),
           s1 = d.at(HL(mx + (frontal ? 0.2f : 0.17f), 0.03f));
        solid(c, segment(s0.first, s0.second, s1.first, s1.second, std::max(1.2f, 0.07f * H)));
        if (!small)
            d.pen(
                {HL(mx + (frontal ? 0.0f : 0.12f), 0.1f), HL(mx + (frontal ? 0.0f : 0.14f), 0.3f)},
                d.line * 0.6f, seed + 43);
    };

    // The round of the near shoulder over the top of its arm, so that the arm
    // hangs from a shoulder rather than from a peg; outlined on its outer side
    // only, where it turns from the body. In armour, the plate that covers it.
    auto shoulderCap = [&]() {
        if (look.armour) {
            // A shell of plate over the shoulder, its lower edge curving up
            // with the arm, two lames below the cop: not a ball. Facing us,
            // both shoulders wear one.
            for (Pt sh : {k.rearShoulder, k.leadShoulder}) {
                if (!square && sh == k.leadShoulder) continue;
                Pt sc = add(sh, 0, 0.02f);
                Shape pauldron =
                    intersect(d.oval(sc, 0.48f, 0.4f), d.oval(add(sc, 0, -0.3f), 0.62f, 0.6f));
                d.part(pauldron, add(sc, 0, -0.35f), add(sc, 0, 0.3f), 0.48f, 0.48f, 0.35f, 1.2f);
                if (!small)
                    for (float lv : {0.1f, 0.2f})
                        d.foldIn(curve(add(sc, -0.44f, lv - 0.04f), add(sc, 0, lv + 0.07f),
                                       add(sc, 0.44f, lv - 0.04f), 8),
                                 0.6f, 0.6f, pauldron);
            }
            return;
        }
        if (small || (cloak && !hooded) || hooded) return;
        float inward = sign(k.chest.first - k.rearShoulder.first);
        // A muscle under the sleeve, not a ball: it leans along the upper arm
        // and only its outer top edge is drawn.
        Pt cc = lerp(add(k.rearShoulder, -0.02f * inward, 0.1f), k.rearElbow, 0.12f);
        float r = 0.24f * std::sqrt(bulk);
        Shape cap = smoothUnite(
            d.oval(cc, r, r * 1.1f),
            d.limb(cc, lerp(k.rearShoulder, k.rearElbow, 0.45f), 2 * r, 1.5f * r), 0.05f * H);
        blank(c, cap);
        formHatch(c, cap, d.at(add(cc, 0, -r)), d.at(lerp(k.rearShoulder, k.rearElbow, 0.45f)),
                  r * H, r * H, cloth + 0.1f, d.spacing);
        Shape inner = d.oval(add(cc, 0.3f * inward, 0.3f), 0.34f, 0.5f);
        c.fillShape(subtract(contourShape(cap, d.line), inner), BLACK);
    };

    // 7. Without a hood, the cloak is clasped at the throat and lies over the
    // near shoulder.
    auto cape = [&]() {
        if (!cloak || hooded || behind) return;
        float nearSide = sign(k.rearShoulder.first - k.chest.first);
        Shape cp = d.shape(smoothLoop(
            {add(nape, 0.05f, -0.1f), add(k.neck, 0.25f, 0.05f),
             add(k.leadShoulder, -0.05f * nearSide, 0.45f), lerp(k.rearShoulder, k.rearElbow, 0.5f),
             add(lerp(k.rearShoulder, k.rearElbow, 0.45f), 0.4f * nearSide, 0),
             add(k.rearShoulder, 0.4f * nearSide, 0.12f),
             // Over the round of the shoulder, sloping up to the neck.
             add(k.rearShoulder, 0.2f * nearSide, -0.2f)},
            4));
        cp = smoothUnite(cp, d.oval(add(k.rearShoulder, 0.05f * nearSide, 0.05f), 0.42f, 0.32f),
                         0.1f * H);
        blank(c, inflate(cp, 0.5f));
        drapeHatch(c, cp, d.at(add(k.neck, 0.1f, -1.6f)), cloakTone - 0.05f, 9.0f, 0.4f, d.spacing,
                   f, 3.2f * H);
        contour(c, cp, d.line * 1.1f);
        if (!small) {
            // The clasp at the throat.
            Shape clasp = d.oval(add(k.neck, 0.12f, 0.12f), 0.09f, 0.09f);
            d.part(clasp, add(k.neck, 0.12f, 0.03f), add(k.neck, 0.12f, 0.21f), 0.09f, 0.09f, 0.3f);
        }
    };

    // 8. From behind, the cloak hangs over the back from both shoulders.
    auto cloakOverBack = [&]() {
        if (!cloak || !behind) return;
        float w = (square ? 1.55f : 1.3f) * bulk + 0.25f * motion;
        float swing = -0.25f * sweep; // the hem trails behind the stride
        float hx0 = k.pelvis.first - w + swing,
              hx1 = k.pelvis.first + w * (square ? 1.0f : 0.8f) + swing;
        Pt sA = k.leadShoulder, sB = k.rearShoulder;
        if (sA.first > sB.first) std::swap(sA, sB);
        // Over the round of each shoulder, down from the collar.
        Path top{add(sA, -0.3f, 0.45f), add(sA, -0.1f, -0.02f), add(k.neck, 0, -0.05f),
                 add(sB, 0.1f, -0.02f), add(sB, 0.3f, 0.45f)};
        if (!seated) {
            hangingCloth(top, hx0, hx1, cloakHem, 0.2f * sweep, square ? 5 : 4, cloakTone, 1.15f,
                         seed);
            return;
        }
        // Down on the knees or sitting, the cloth lies on the body: in at the
        // waist under the shoulder blades, out again over the haunches, and
        // spread on the ground round the heels.
        Pt waist = lerp(k.pelvis, k.chest, 0.35f);
        // Wide enough at the waist to cover the arms hanging under it.
        float half = (square ? 0.95f : 0.85f) * bulk, haunch = (square ? 1.15f : 1.0f) * bulk;
        Path shaped{add(k.pelvis, -haunch - 0.1f, 1.4f), add(k.pelvis, -haunch, 0.35f),
                    add(waist, -half, 0.0f)};
        shaped.insert(shaped.end(), top.begin(), top.end());
        for (Pt q : {add(waist, half, 0.0f), add(k.pelvis, haunch, 0.35f),
                     add(k.pelvis, haunch + 0.1f, 1.4f)})
            shaped.push_back(q);
        float spread = haunch + 0.35f;
        Shape sh = hangingCloth(shaped, k.pelvis.first - spread, k.pelvis.first + spread,
                                SOLE_Y - 0.12f, 0, square ? 5 : 4, cloakTone, 1.15f, seed);
        // The flanks in shade where the cloth turns in at the waist, the
        // spine's groove down the back, and the haunches rounding out below.
        for (float sd : {-1.0f, 1.0f})
            hatchFill(c, intersect(sh, d.oval(add(waist, sd * half, 0.1f), 0.3f, 0.7f)),
                      sd * f > 0 ? 60 : 120, std::max(1.7f, d.spacing * 0.8f),
                      std::max(0.6f, d.spacing * 0.35f));
        if (small) return;
        d.foldIn(curve(add(k.neck, 0, 0.35f), add(lerp(k.neck, waist, 0.5f), 0.03f, 0),
                       add(waist, 0, 0.1f), 8),
                 0.1f, 0.8f, sh);
        for (float sd : {-1.0f, 1.0f})
            d.foldIn(curve(add(waist, sd * half * 0.9f, 0.05f),
                           add(k.pelvis, sd * haunch * 0.55f, -0.05f),
                           add(k.pelvis, sd * haunch * 0.15f, 0.25f), 6),
                     0.8f, 0.2f, sh);
    };
    // Kneeling or crouched, seen from behind: the heel of the back foot, its
    // toe bent on the ground, shows below the cloth.
    auto heelFromBehind = [&]() {
        if (!behind || (stance != Stance::Kneel && stance != Stance::Crouch)) return;
        Pt a = k.rearAnkle;
        Shape boot = smoothUnite(d.limb(add(a, 0, -0.05f), add(a, 0, 0.14f), 0.3f, 0.3f),
                                 d.oval(add(a, 0, 0.15f), 0.16f, 0.1f), 0.04f * H);
        d.part(boot, add(a, 0, -0.05f), add(a, 0, 0.25f), 0.15f, 0.15f, legTone);
        solid(c, d.oval(add(a, 0, 0.22f), 0.15f, 0.05f));
    };

    // 9. The weapon, then the hands closed on it.
    Pt grip = k.grip();
    // Turned to us or away, a weapon held forward shows shorter.
    float wscale = 1;
    {
        float w0 = pose(stance, look.weapon, bulk).weaponDeg * PI / 180.0f;
        wscale = std::hypot(std::cos(w0) * vs.depth, std::sin(w0));
    }
    auto along = [&](float t) {
        return add(grip, wdir.first * t * wscale, wdir.second * t * wscale);
    };
    float gap = std::fabs(k.gripGap) / std::max(0.05f, wscale); // along() shortens it again
    float gripBack = k.gripGap < 0 ? 0 : gap; // a pole's lower hand is ahead of the grip
    auto weapon = [&]() {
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
            Pt g0 = add(along(0.26f), -wdir.second * 0.42f, wdir.first * 0.42f);
            Pt g1 = add(along(0.26f), wdir.second * 0.42f, -wdir.first * 0.42f);
            solid(c, d.limb(g0, g1, 0.12f, 0.12f));
            solid(c, d.limb(along(-gripBack - 0.22f), along(0.26f), 0.12f, 0.12f));
            solid(c, d.oval(along(-gripBack - 0.28f), 0.1f, 0.1f));
            break;
        }
        case Weapon::Spear:
        case Weapon::Staff: {
            float len = look.weaponLen > 0 ? look.weaponLen : 7.0f;
            float back = len * 0.35f;
            if (stance == Stance::Staff && wdir.second < -0.3f)
                back =
                    std::max(0.5f, (SOLE_Y - grip.second) / -wdir.second / std::max(0.05f, wscale));
            Pt butt = along(-back), tip = along(len - back);
            Shape shaft = d.limb(butt, tip, 0.13f, 0.11f);
            blank(c, inflate(shaft, 0.7f));
            solid(c, inflate(shaft, -0.02f * H));
            contour(c, shaft, d.line * 0.6f);
            if (look.weapon == Weapon::Spear) {
                Pt nrm{-wdir.second, wdir.first};
                Shape hd = d.shape(
                    {tip, add(along(len - back + 0.35f), nrm.first * 0.16f, nrm.second * 0.16f),
                     along(len - back + 0.95f),
                     add(along(len - back + 0.35f), -nrm.first * 0.16f, -nrm.second * 0.16f)});
                blank(c, inflate(hd, 0.6f));
                formHatch(c, hd, d.at(tip), d.at(along(len - back + 0.95f)), 0.16f * H, 0.02f * H,
                          0.2f, d.spacing);
                contour(c, hd, d.line * 0.9f);
            }
            break;
        }
        case Weapon::Hammer: {
            float len = look.weaponLen > 0 ? look.weaponLen : 1.6f;
            Shape haft = d.limb(along(-0.3f), along(len), 0.14f, 0.14f);
            blank(c, inflate(haft, 0.7f));
            solid(c, haft);
            Pt e = along(len);
            Pt nrm{-wdir.second, wdir.first};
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
    };
    auto leadHandDraw = [&]() {
        handPart(k.leadElbow, k.leadHand, leadGrips, stance == Stance::Point,
                 !leadGrips && (stance == Stance::HoldUp || stance == Stance::Give), wdir);
    };
    auto rearHandDraw = [&]() { handPart(k.rearElbow, k.rearHand, rearGrips, false, false, wdir); };
    bool legsBooted = !look.skirt || seated;

    if (!behind) {
        // The far leg and the far arm, a shade darker: they are in the body's shadow.
        leg(k.leadHip, k.leadKnee, k.leadAnkle, legTone + 0.12f, legsBooted);
        arm(k.leadShoulder, k.leadElbow, k.leadHand, cloth + 0.35f, false);
        if (square && !leadGrips) leadHandDraw();
        leg(k.rearHip, k.rearKnee, k.rearAnkle, legTone, legsBooted);
        robeOrSkirt();
        body();
        beltAndPouch();
        head();
        mask();
        // A cloak clasped at the throat lies over the top of the near arm.
        bool caped = cloak && !hooded;
        if (caped) arm(k.rearShoulder, k.rearElbow, k.rearHand, cloth + 0.18f, false);
        cape();
        if (!caped) arm(k.rearShoulder, k.rearElbow, k.rearHand, cloth + 0.18f, !cloak);
        shoulderCap();
        weapon();
        if (!(square && !leadGrips)) leadHandDraw();
        rearHandDraw();
    } else {
        // Seen from behind, what the figure holds before it is hidden by its
        // body and cloak; only arms raised above the shoulders show over them.
        auto raised = [&](Pt hand) { return hand.second < k.chest.second - 0.2f; };
        bool weaponHigh = armed && raised(grip) && wdir.second < 0;
        if (armed && !weaponHigh) {
            weapon();
            leadHandDraw();
            rearHandDraw();
        }
        bool leadUp = raised(k.leadHand), rearUp = raised(k.rearHand);
        auto leadArm = [&]() {
            arm(k.leadShoulder, k.leadElbow, k.leadHand, cloth + 0.3f, false);
            if (!armed || weaponHigh) leadHandDraw();
        };
        auto rearArm = [&]() {
            arm(k.rearShoulder, k.rearElbow, k.rearHand, cloth + 0.18f, !cloak);
            if (!armed || weaponHigh) rearHandDraw();
        };
        if (!leadUp) leadArm();
        leg(k.leadHip, k.leadKnee, k.leadAnkle, legTone + 0.12f, legsBooted);
        leg(k.rearHip, k.rearKnee, k.rearAnkle, legTone, legsBooted);
        robeOrSkirt();
        body();
        beltAndPouch();
        if (!rearUp) rearArm();
        cloakOverBack();
        if (cloak) heelFromBehind();
        head();
        if (weaponHigh) weapon();
        if (leadUp) leadArm();
        if (rearUp) rearArm();
        if (weaponHigh) {
            leadHandDraw();
            rearHandDraw();
        }
    }

    if (rearHandOut) *rearHandOut = d.at(k.rearHand);
    return d.at(k.leadHand);
}

} // namespace ink

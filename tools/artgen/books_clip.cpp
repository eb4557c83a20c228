// Public-domain clip-art drawings (Debian's openclipart-png) turned into pen
// and ink, for plates that mix them with the ink kit's scenery.
#include "books_ink.h"
#include "png_io.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace ink {

namespace {

const std::string CLIPART = "/usr/share/openclipart/png/";

float luminance(const Color& p) {
    return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
}

// A pixel of the drawing: neither transparent nor near-white paper.
bool inside(const Color& p) { return p.a > 0.5f && luminance(p) < 0.97f; }

// The part of a clip-art file that holds the drawing: every pixel that is
// neither transparent nor near-white. Empty when there is none.
Canvas croppedToDrawing(const Canvas& src) {
    int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (inside(src.at(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) return Canvas();
    return src.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

} // namespace

Canvas inkedClip(const std::string& file, int w, int h, bool flip) {
    Canvas src;
    if (!loadImageFile(CLIPART + file, src)) return Canvas();
    Canvas cut = croppedToDrawing(src);
    if (cut.width() == 0) return Canvas();
    const float scale =
        std::min(static_cast<float>(w) / cut.width(), static_cast<float>(h) / cut.height());
    cut = cut.resized(std::max(1, static_cast<int>(cut.width() * scale)),
                      std::max(1, static_cast<int>(cut.height() * scale)));
    if (flip) cut = cut.flippedH();
    Canvas out(cut.width(), cut.height());
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x) {
            const Color& p = cut.at(x, y);
            if (p.a < 0.5f) continue;
            const float l = luminance(p);
            float edge = 0;
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
                const Color q = cut.get(x + dx, y + dy);
                edge = std::max(edge, q.a < 0.5f ? 1.0f : std::fabs(luminance(q) - l));
            }
            bool ink = edge > 0.16f || l < 0.22f;
            if (!ink && l < 0.55f)
                ink = (x + y) % 3 == 0 || (x - y + 999) % 3 == 0;
            else if (!ink && l < 0.8f)
                ink = (x + y) % 4 == 0;
            out.at(x, y) = ink ? BLACK : PAPER;
        }
    return out;
}

Shape clipShape(const std::string& file, int w, int h, float x, float footY, bool flip) {
    Canvas src;
    if (!loadImageFile(CLIPART + file, src)) return Shape();
    Canvas cut = croppedToDrawing(src);
    if (cut.width() == 0) return Shape();
    const float scale =
        std::min(static_cast<float>(w) / cut.width(), static_cast<float>(h) / cut.height());
    const float outW = cut.width() * scale, outH = cut.height() * scale;
    // The distance field is worked out on a grid four times finer than the
    // plate, from the drawing enlarged smoothly, so that an outline enlarged
    // from a small drawing comes out as a curve and not in pixel steps.
    constexpr int FINE = 4;
    cut = cut.resized(std::max(1, static_cast<int>(outW * FINE)),
                      std::max(1, static_cast<int>(outH * FINE)));
    if (flip) cut = cut.flippedH();
    const int cw = cut.width(), ch = cut.height();
    // Two-pass chamfer distances to the outline, inside and out, so that the
    // engraver's contour lines can follow the drawing's edge.
    const float big = 1e6f;
    std::vector<float> in(static_cast<size_t>(cw) * ch), out(in.size());
    for (int y = 0; y < ch; ++y)
        for (int xx = 0; xx < cw; ++xx) {
            const bool filled = inside(cut.at(xx, y));
            in[static_cast<size_t>(y) * cw + xx] = filled ? big : 0;
            out[static_cast<size_t>(y) * cw + xx] = filled ? 0 : big;
        }
    auto chamfer = [cw, ch](std::vector<float>& d) {
        auto at = [&](int xx, int y) -> float& { return d[static_cast<size_t>(y) * cw + xx]; };
        const float diag = 1.4142f;
        for (int y = 0; y < ch; ++y)
            for (int xx = 0; xx < cw; ++xx) {
                float& v = at(xx, y);
                if (xx > 0) v = std::min(v, at(xx - 1, y) + 1);
                if (y > 0) v = std::min(v, at(xx, y - 1) + 1);
                if (xx > 0 && y > 0) v = std::min(v, at(xx - 1, y - 1) + diag);
                if (xx + 1 < cw && y > 0) v = std::min(v, at(xx + 1, y - 1) + diag);
            }
        for (int y = ch - 1; y >= 0; --y)
            for (int xx = cw - 1; xx >= 0; --xx) {
                float& v = at(xx, y);
                if (xx + 1 < cw) v = std::min(v, at(xx + 1, y) + 1);
                if (y + 1 < ch) v = std::min(v, at(xx, y + 1) + 1);
                if (xx + 1 < cw && y + 1 < ch) v = std::min(v, at(xx + 1, y + 1) + diag);
                if (xx > 0 && y + 1 < ch) v = std::min(v, at(xx - 1, y + 1) + diag);
            }
    };
    chamfer(in);
    chamfer(out);
    const float left = x - outW / 2.0f, top = footY - outH;
    Shape s;
    s.x0 = left;
    s.y0 = top;
    s.x1 = left + outW;
    s.y1 = top + outH;
    std::vector<float> signedDist(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        signedDist[i] = (in[i] > 0 ? -in[i] + 0.5f : out[i] - 0.5f) / FINE;
    // Rounded off over about a pixel of the plate: what steps the drawing's
    // own pixels leave in the outline melt into the curve.
    auto boxBlur = [cw, ch](std::vector<float>& d, int r) {
        std::vector<float> tmp(d.size());
        for (int y = 0; y < ch; ++y)
            for (int xx = 0; xx < cw; ++xx) {
                float sum = 0;
                for (int k = -r; k <= r; ++k)
                    sum += d[static_cast<size_t>(y) * cw + std::clamp(xx + k, 0, cw - 1)];
                tmp[static_cast<size_t>(y) * cw + xx] = sum / (2 * r + 1);
            }
        for (int y = 0; y < ch; ++y)
            for (int xx = 0; xx < cw; ++xx) {
                float sum = 0;
                for (int k = -r; k <= r; ++k)
                    sum += tmp[static_cast<size_t>(std::clamp(y + k, 0, ch - 1)) * cw + xx];
                d[static_cast<size_t>(y) * cw + xx] = sum / (2 * r + 1);
            }
    };
    for (int pass = 0; pass < 2; ++pass)
        boxBlur(signedDist, FINE * 3 / 2);
    // Sampled between the fine grid's points, so that contours run smooth.
    s.sdf = [signedDist, cw, ch, left, top](float px, float py) {
        const float fx = (px - left) * FINE - 0.5f, fy = (py - top) * FINE - 0.5f;
        if (fx < -FINE || fy < -FINE || fx > cw + FINE || fy > ch + FINE) return 8.0f;
        auto at = [&](int xx, int y) {
            xx = std::clamp(xx, 0, cw - 1);
            y = std::clamp(y, 0, ch - 1);
            return signedDist[static_cast<size_t>(y) * cw + xx];
        };
        const int gx = static_cast<int>(std::floor(fx)), gy = static_cast<int>(std::floor(fy));
        const float tx = fx - gx, ty = fy - gy;
        const float top0 = at(gx, gy) * (1 - tx) + at(gx + 1, gy) * tx;
        const float bottom = at(gx, gy + 1) * (1 - tx) + at(gx + 1, gy + 1) * tx;
        return top0 * (1 - ty) + bottom * ty;
    };
    return s;
}

// Sets a cut-out with its feet (bottom centre) at (x, footY).
void place(Canvas& c, const Canvas& cut, float x, float footY) {
    if (cut.width() == 0) return;
    c.draw(cut, static_cast<int>(x - cut.width() / 2.0f), static_cast<int>(footY - cut.height()));
}

} // namespace ink

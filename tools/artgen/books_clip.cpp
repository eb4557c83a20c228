// Public-domain clip-art drawings (Debian's openclipart-png) turned into pen
// and ink, for plates that mix them with the ink kit's scenery.
#include "books_ink.h"
#include "png_io.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ink {

namespace {

const std::string CLIPART = "/usr/share/openclipart/png/";

float luminance(const Color& p) {
    return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
}

} // namespace

Canvas inkedClip(const std::string& file, int w, int h, bool flip) {
    Canvas src;
    if (!loadImageFile(CLIPART + file, src)) return Canvas();
    auto inside = [&](int x, int y) {
        const Color& p = src.at(x, y);
        return p.a > 0.5f && luminance(p) < 0.97f;
    };
    int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (inside(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) return Canvas();
    Canvas cut = src.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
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

// Sets a cut-out with its feet (bottom centre) at (x, footY).
void place(Canvas& c, const Canvas& cut, float x, float footY) {
    if (cut.width() == 0) return;
    c.draw(cut, static_cast<int>(x - cut.width() / 2.0f), static_cast<int>(footY - cut.height()));
}

} // namespace ink

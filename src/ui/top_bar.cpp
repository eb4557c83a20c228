#include "ui/top_bar.h"

#include "ui/image.h"
#include "ui/surface.h"
#include "ui/text.h"

#include <algorithm>
#include <cmath>

namespace {

Uint32 argb(int a, int r, int g, int b) {
    auto c = [](int v) { return static_cast<Uint32>(std::clamp(v, 0, 255)); };
    return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// A parchment plaque with rounded corners and a bronze rim, in the colours of
// the tool bar's round minimise and close buttons, so the square reads as one
// of them rather than as a blank placeholder.
SDL_Surface* menuPlaque(int side) {
    SDL_Surface* plaque = createArgbSurface(side, side);
    if (!plaque) return nullptr;
    const double radius = std::max(2.0, side / 6.0);
    const double rim = std::max(2.0, side / 16.0);
    SurfaceLock lock(plaque);
    for (int y = 0; y < side; ++y) {
        Uint32* row = argbRow(plaque, y);
        for (int x = 0; x < side; ++x) {
            // Distance inside the rounded square's edge (negative outside).
            const double px = x + 0.5, py = y + 0.5;
            const double cx = std::clamp(px, radius, side - radius);
            const double cy = std::clamp(py, radius, side - radius);
            const double d = radius - std::hypot(px - cx, py - cy);
            const double inside = std::min({d, px, py, side - px, side - py});
            if (inside <= 0) continue;
            const int alpha = inside >= 1 ? 255 : static_cast<int>(inside * 255);
            const double t = static_cast<double>(y) / std::max(1, side - 1); // 0 top, 1 bottom
            if (inside < rim) {
                // Bronze, lit from above.
                row[x] = argb(alpha, static_cast<int>(170 - 70 * t), static_cast<int>(118 - 52 * t),
                              static_cast<int>(56 - 26 * t));
            } else if (inside < rim + 1) {
                row[x] = argb(alpha, 96, 62, 28); // the rim's inner shadow
            } else {
                row[x] = argb(alpha, static_cast<int>(246 - 34 * t), static_cast<int>(232 - 44 * t),
                              static_cast<int>(196 - 58 * t));
            }
        }
    }
    return plaque;
}

} // namespace

void makeMainMenuButton(Button& b, const FontPtr& menuFont, SDL_Color textColour, int screenH) {
    const int side = std::clamp(screenH / 10, 8, 96);
    SDL_Surface* square = menuPlaque(side);
    if (!square) return;
    SDL_Surface* words = renderLines(menuFont.get(), "Main`Menu", textColour);
    if (words) {
        // Fit the two words inside the rim, a small margin all round.
        const int room = side - 2 * std::max(3, side / 8);
        const double fit =
            std::min(static_cast<double>(room) / words->w, static_cast<double>(room) / words->h);
        SDL_Surface* scaled = scaleImage(words, fit);
        composeOver(square, scaled, (side - scaled->w) / 2, (side - scaled->h) / 2);
        SDL_FreeSurface(scaled);
        SDL_FreeSurface(words);
    }
    SurfacePtr image = shareSurface(finishSurface(square, true));
    // Lit on hover and darker when pressed, as the other tool bar buttons.
    setShadedImages(b, image, 30, -30);
    b.caption = " ";
    b.captionImage.reset();
    setTooltip(b, nullptr, "Open the Main Menu");
}

void makeImageButton(Button& b, const std::string& folder, const std::string& name, double scale,
                     const std::string& tooltip, int overShift, int pressedShift) {
    SDL_Surface* raw = loadImage(folder, name);
    SurfacePtr image =
        shareSurface(scale == 1.0 || isPlaceholder(raw) ? raw : scaleImage(raw, scale));
    if (image.get() != raw) SDL_FreeSurface(raw);
    setShadedImages(b, image, overShift, pressedShift);
    b.caption = " ";
    b.captionImage.reset();
    setTooltip(b, nullptr, tooltip);
}

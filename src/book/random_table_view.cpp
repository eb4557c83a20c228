/*
 * Draws the random number table popup from the table's state and maps pointer and key input onto
 * its keypad regions. Loading scales the box, guide and paper art to half the screen height and
 * builds two half-transparent bars one grid cell thick. Each frame, boxOrigin places the box: it
 * slides down from above during step 0 and back up during step 4. The digits are drawn cell by
 * cell, and the guide lies over them while a region is accepted. From step 1 on, the bars close on
 * the drawn cell, and during steps 2 and 3 the number is shown large below the box. tableGridRect
 * and regionAtPoint use the same origin as drawing, so a click is read against the table as it
 * stands on screen.
 */
#include "book/random_table_view.h"
#include "ui/blit.h"

#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>

namespace {

const SDL_Color DIGIT_INK{52, 32, 16, 0};
const SDL_Color NUMBER_INK{120, 20, 16, 0};
// Fraction of the box's side taken by its frame on each edge. With a side of 300 the border is 7
// pixels (7.5 truncated).
constexpr double BORDER = 10.0 / 400.0; // of the box's side, as the art draws it

// A one-colour 32-bit surface with per-surface alpha 128, so the grid shows through the bar. Sizes
// are raised to at least 1, so a zero cell still yields a surface.
SDL_Surface* bar(int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(1, w), std::max(1, h), 32,
                                          0xFF0000, 0xFF00, 0xFF, 0);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
    SDL_SetAlpha(s, SDL_SRCALPHA, 128);
    return s;
}

void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    if (!src || !dst) return;
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    blitSurface(src, nullptr, dst, &at);
}

// Renders, blits and frees a surface on every call; nothing is cached between frames.
void centred(SDL_Surface* dst, TTF_Font* font, const std::string& text, SDL_Color c, int cx,
             int cy) {
    if (!font) return;
    SDL_Surface* s = renderText(font, text, c);
    if (!s) return;
    blit(s, dst, cx - s->w / 2, cy - s->h / 2);
    SDL_FreeSurface(s);
}

// Integer interpolation from a at e = 0 to b at e = t, with e clamped into 0..t. For a=0, b=100,
// e=25, t=100 the result is 25. A duration of 0 or less jumps straight to b.
int lerp(int a, int b, int e, int t) {
    return t <= 0 ? b : a + (b - a) * std::clamp(e, 0, t) / t;
}

} // namespace

bool loadRandomTableView(RandomTableView& v, int screenW, int screenH, const std::string& paperName,
                         const std::string& fontName, SDL_Color barColor) {
    v.screenW = screenW;
    v.screenH = screenH;
    v.fontName = fontName;
    // The box is square, half the screen height: 300 on a 600-high screen.
    v.side = screenH / 2;
    // The raw image is freed only when scaling produced a new surface; otherwise the scaled result
    // is the same pointer.
    auto scaled = [&](SDL_Surface* raw, int size) {
        SDL_Surface* s = scaleImageTo(raw, size, size);
        if (s != raw) SDL_FreeSurface(raw);
        return s;
    };
    v.box = scaled(loadImage("data/misc", "rntbox"), v.side);
    v.guide = scaled(loadImage("data/misc", "rntguide"), v.side);
    // The paper is 6/5 of the side. drawPick offsets it by side/10, so it overhangs the box
    // equally on every edge.
    v.paper = scaled(loadImage("data/paper", paperName), v.side * 6 / 5);
    // Cell size inside the border. For side 300: 300 × 0.95 / 10 = 28.5, truncated to 28. Bars and
    // digits are laid out on this grid.
    int cell = static_cast<int>(v.side * (1 - 2 * BORDER) / RNT_SIZE);
    v.columnBar = bar(cell, v.side, barColor);
    v.rowBar = bar(v.side, cell, barColor);
    // False when the box art fell back to a placeholder. The other surfaces stay loaded either way
    // and must still be released with freeRandomTableView.
    return !isPlaceholder(v.box);
}

void freeRandomTableView(RandomTableView& v) {
    // Each pointer is reset after freeing, so a second call frees nothing twice.
    for (SDL_Surface** s : {&v.paper, &v.box, &v.guide, &v.columnBar, &v.rowBar}) {
        if (*s) SDL_FreeSurface(*s);
        *s = nullptr;
    }
}

int regionForKey(SDLKey key) {
    // Depends on SDL's keypad and number-row key codes each running in order from 1 to 9.
    if (key >= SDLK_KP1 && key <= SDLK_KP9) return key - SDLK_KP1 + 1;
    if (key >= SDLK_1 && key <= SDLK_9) return key - SDLK_1 + 1;
    return RNT_NO_REGION;
}

namespace {

// Where the box stands at the table's animation step.
void boxOrigin(const RandomTableView& v, const RandomNumberTable& t, int speed, int& x, int& y) {
    const int side = v.side;
    // The box rests centred, lifted by a twentieth of the screen height. A 600-high screen with
    // side 300 gives (600 − 300) / 2 − 30 = 120.
    const int restY = (v.screenH - side) / 2 - v.screenH / 20;
    x = (v.screenW - side) / 2;
    y = restY;
    const int dur = stepDuration(t, t.step, speed);
    // The start height −side − side/5 puts the overhanging paper (bottom at y + 11/10 side) wholly
    // above the screen.
    if (t.step == 0) y = lerp(-side - side / 5, restY, t.elapsed, dur);
    if (t.step == 4) y = lerp(restY, -side - side / 5, t.elapsed, dur);
}

} // namespace

SDL_Rect tableGridRect(const RandomTableView& v, const RandomNumberTable& t, int speed) {
    int x = 0, y = 0;
    boxOrigin(v, t, speed, x, y);
    const int border = static_cast<int>(v.side * BORDER);
    const int grid = std::max(0, v.side - 2 * border);
    return SDL_Rect{static_cast<Sint16>(x + border), static_cast<Sint16>(y + border),
                    static_cast<Uint16>(grid), static_cast<Uint16>(grid)};
}

int regionAtPoint(const RandomTableView& v, const RandomNumberTable& t, int speed, int px, int py) {
    // An inactive table or an unloaded view has no regions.
    if (!t.active || v.side <= 0) return RNT_NO_REGION;
    const SDL_Rect r = tableGridRect(v, t, speed);
    const int grid = r.w;
    const int gx = px - r.x, gy = py - r.y;
    if (grid <= 0 || gx < 0 || gy < 0 || gx >= grid || gy >= grid) return RNT_NO_REGION;
    // Thirds of the grid, numbered like the keypad: 7 8 9 on the top row.
    const int col = gx * 3 / grid, rowFromTop = gy * 3 / grid;
    return (2 - rowFromTop) * 3 + col + 1;
}

void drawPick(RandomTableView& v, const RandomNumberTable& t, SDL_Surface* screen, int speed) {
    if (!t.active || !screen || !v.box) return;
    const int side = v.side;
    int x = 0, y = 0;
    boxOrigin(v, t, speed, x, y);
    int dur = stepDuration(t, t.step, speed);
    if (v.paper) blit(v.paper, screen, x - side / 10, y - side / 10);
    blit(v.box, screen, x, y);

    const int border = static_cast<int>(side * BORDER);
    const double cell = side * (1 - 2 * BORDER) / RNT_SIZE;
    // The digit font is opened and closed every frame, at 60% of a cell and never below 6 points.
    TTF_Font* font = openFont(v.fontName, std::max(6, static_cast<int>(cell * 0.6)));
    for (int col = 0; col < RNT_SIZE; ++col)
        for (int row = 0; row < RNT_SIZE; ++row)
            centred(screen, font, std::to_string(t.grid[col][row]), DIGIT_INK,
                    x + border + static_cast<int>((col + 0.5) * cell),
                    y + border + static_cast<int>((row + 0.5) * cell));
    if (font) TTF_CloseFont(font);
    // The guide appears exactly when chooseRegion would accept a region.
    if (acceptsRegion(t)) blit(v.guide, screen, x, y);

    if (t.drawn && t.step >= 1) {
        // The bars come from the side away from the cell.
        int cellX = x + border + static_cast<int>(t.column * cell);
        int cellY = y + border + static_cast<int>(t.row * cell);
        // Columns 0–4 bring the column bar in from the right edge of the box; columns 5–9 bring it
        // from one cell beyond the left edge. Rows work the same way vertically.
        int fromX = t.column < 5 ? x + side : x - static_cast<int>(cell);
        int fromY = t.row < 5 ? y + side : y - static_cast<int>(cell);
        int e = t.step == 1 ? t.elapsed : dur;
        int d = t.step == 1 ? dur : 1;
        // Bars are clipped to the box so they never draw over the paper or screen while sliding.
        // The top is kept at 0 or below the screen's top, and the previous clip is restored
        // afterwards.
        SDL_Rect clip{static_cast<Sint16>(x), static_cast<Sint16>(std::max(0, y)),
                      static_cast<Uint16>(side), static_cast<Uint16>(side)};
        SDL_Rect old;
        SDL_GetClipRect(screen, &old);
        SDL_SetClipRect(screen, &clip);
        blit(v.columnBar, screen, lerp(fromX, cellX, e, d), y);
        blit(v.rowBar, screen, x, lerp(fromY, cellY, e, d));
        SDL_SetClipRect(screen, &old);
    }
    if (t.drawn && t.step >= 2 && t.step <= 3) {
        TTF_Font* big = openFont(v.fontName, std::max(8, v.screenH * 15 / 100));
        // max(0, …) keeps the −1 "no number yet" from ever being shown. The number is centred a
        // tenth of the screen height below the box.
        centred(screen, big, std::to_string(std::max(0, t.number)), NUMBER_INK, v.screenW / 2,
                y + side + v.screenH / 10);
        if (big) TTF_CloseFont(big);
    }
}

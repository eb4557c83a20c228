/*
 * Shows the Combat Results Table: five images are loaded once, scaled so the body is 60 % of the
 * screen height, and kept as clean copies so that drawTable can ink the loss numbers of the page a
 * ratio needs onto fresh copies. startResult or openTableViewer set a state, and updateTable,
 * called every frame, advances it by elapsed time and draws. A result walks slide-in, compute,
 * bars, result, hold, slide-out and idle. The found losses go to the caller's two ints, and
 * proceedTable releases the result state once the engine has shown them. The viewer slides in and
 * holds until closeTableViewer. At speed 4 or more a result is computed at once and never drawn.
 */
#include "combat/crt_view.h"
#include "ui/blit.h"

#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double CELL_SPAN = 1.05375; // body width over the 13 columns' width
constexpr double ROW_SPAN = 10.06;    // body height over one row's height
constexpr double LEFT_MARGIN = 0.026875;
constexpr double TOP_MARGIN = 0.003;
// The alpha byte is 0 because these colours are only passed to text rendering, which takes the
// red, green and blue.
const SDL_Color INK{58, 36, 18, 0};
const SDL_Color LABEL_INK{120, 80, 40, 0};

// Speed 1 gives 1000 ms, 2 gives 750, 3 gives 500 and 4 gives 250; speeds outside 1 to 4 count as
// the nearest end.
int slideTime(int speed) {
    return 1250 - 250 * std::clamp(speed, 1, 4);
}
// Twice the slide time: 2000 ms at speed 1 down to 500 ms at speed 4.
int barTime(int speed) {
    return 2500 - 500 * std::clamp(speed, 1, 4);
}

// Converting to its own format and flags yields an independent surface, so drawing on the copy
// leaves the original untouched.
SDL_Surface* copyOf(SDL_Surface* s) {
    return s ? SDL_ConvertSurface(s, s->format, s->flags) : nullptr;
}

// Both sizes are raised to at least 1 so that a tiny or missing body still gives a surface.
SDL_Surface* makeBar(int w, int h, SDL_Color colour) {
    SDL_Surface* bar = SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(1, w), std::max(1, h), 32,
                                            0xFF0000, 0xFF00, 0xFF, 0);
    if (!bar) return nullptr;
    SDL_FillRect(bar, nullptr, SDL_MapRGB(bar->format, colour.r, colour.g, colour.b));
    // A per-surface alpha of 128 lets the bar show the cell beneath it at about half strength.
    SDL_SetAlpha(bar, SDL_SRCALPHA, 128);
    return bar;
}

void blitText(SDL_Surface* dst, TTF_Font* font, const std::string& text, SDL_Color colour, int x,
              int y,
              int align) { // align: 0 left, 1 centre, 2 right of x
    if (!font || !dst) return;
    SDL_Surface* s = renderText(font, text, colour);
    if (!s) return;
    // For example, a 40-pixel text centred at x = 100 starts at 80, and right-aligned it starts at
    // 60.
    int left = align == 1 ? x - s->w / 2 : align == 2 ? x - s->w : x;
    SDL_Rect at{static_cast<Sint16>(left), static_cast<Sint16>(y), 0, 0};
    blitSurface(s, nullptr, dst, &at);
    SDL_FreeSurface(s);
}

void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    if (!src || !dst) return;
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    blitSurface(src, nullptr, dst, &at);
}

// Where the body rests, plus the slide offset.
SDL_Rect bodyRect(const CombatResultsTable& v, int offsetY) {
    SDL_Surface* body = v.images[4];
    SDL_Rect r{0, 0, 0, 0};
    if (!body) return r;
    r.x = static_cast<Sint16>((v.screenW - body->w) / 2);
    // The body's middle sits at 60 % of the screen height. With screenH 600 and a body 360 high,
    // the rest y is 360 - 180 = 180, and offsetY moves it from there.
    r.y = static_cast<Sint16>(v.screenH * 6 / 10 - body->h / 2 + offsetY);
    r.w = static_cast<Uint16>(body->w);
    r.h = static_cast<Uint16>(body->h);
    return r;
}

// Slide-in starts a full screen height below rest and ends at 0, and slide-out runs the other way.
// With t = 500, 250 ms in and screenH 600, both give 300. Elapsed time is capped at t, so a late
// frame lands exactly at the end.
int slideOffset(const CombatResultsTable& v, int speed) {
    int t = std::max(1, slideTime(speed));
    int e = std::min(v.elapsed, t);
    if (v.state == CRT_SLIDE_IN) return v.screenH - v.screenH * e / t;
    if (v.state == CRT_SLIDE_OUT) return v.screenH * e / t;
    return 0;
}

// Fixes the cell the bars must reach and puts both bars at their starting places. It reads the
// pageShift left by the last drawTable, so the page for this ratio must be drawn first.
void computeTarget(CombatResultsTable& v) {
    SDL_Surface* body = v.images[4];
    int w = body ? body->w : 0, h = body ? body->h : 0;
    v.target = lookupCell(v.ratio, v.number, v.extended);
    int colW = v.columnBar ? v.columnBar->w : 0;
    // On a shifted page the target column is shown in the last visible slot, so the column bar
    // goes there rather than to the table's column index.
    int slot = v.pageShift != 0 ? CRT_VISIBLE_COLUMNS - 1 : v.target.column;
    v.colTargetX = colW * slot + static_cast<int>(LEFT_MARGIN * w);
    v.rowTargetY = static_cast<int>(v.target.row * (h / ROW_SPAN) + TOP_MARGIN * h);
    // Each bar enters from the side away from its target. Columns below 7 start at the body's
    // right edge and the others one bar width off the left. Rows below 5 start at the bottom and
    // the others one bar height above the top.
    v.colStartX = v.target.column < 7 ? w : -colW;
    v.rowStartY = v.target.row < 5 ? h : -(v.rowBar ? v.rowBar->h : 0);
    v.colX = v.colStartX;
    v.rowY = v.rowStartY;
}

// Writes only while the caller's hero slot still holds CRT_WAITING, so the repeated calls of the
// result state write the losses once. The enemy slot is filled only together with the hero slot.
void writeOutputs(CombatResultsTable& v, const CombatTable& table) {
    if (v.heroOut && *v.heroOut == CRT_WAITING) {
        *v.heroOut = table.heroLoss[v.target.column][v.target.row];
        if (v.enemyOut) *v.enemyOut = table.enemyLoss[v.target.column][v.target.row];
    }
}

void drawAll(CombatResultsTable& v, SDL_Surface* screen, int offsetY, bool bars) {
    SDL_Rect body = bodyRect(v, offsetY);
    SDL_Surface* header = v.images[3];
    // The header sits above the body with a gap of a tenth of its own height. images[1] stacks
    // directly on the header, images[0] goes above that with the same kind of gap, and images[2]
    // stands left of the body, centred on it.
    int headerY = body.y - (header ? header->h + header->h / 10 : 0);
    if (header) blit(header, screen, (v.screenW - header->w) / 2, headerY);
    int y2 = headerY - (v.images[1] ? v.images[1]->h : 0);
    if (v.images[1]) blit(v.images[1], screen, (v.screenW - v.images[1]->w) / 2, y2);
    if (v.images[0])
        blit(v.images[0], screen, (v.screenW - v.images[0]->w) / 2,
             y2 - v.images[0]->h - v.images[0]->h / 10);
    if (v.images[2])
        blit(v.images[2], screen, body.x - v.images[2]->w, body.y + (body.h - v.images[2]->h) / 2);
    blit(v.images[4], screen, body.x, body.y);
    if (!bars) return;
    // Clipping to the body hides the parts of the bars still outside it during their glide. The
    // screen's former clip is restored afterwards.
    SDL_Rect oldClip;
    SDL_GetClipRect(screen, &oldClip);
    SDL_SetClipRect(screen, &body);
    blit(v.columnBar, screen, body.x + v.colX, body.y);
    blit(v.rowBar, screen, body.x + static_cast<int>(LEFT_MARGIN * body.w), body.y + v.rowY);
    SDL_SetClipRect(screen, &oldClip);
}

} // namespace

// The screen size, font and bar colour are stored on every call, but the images are loaded only
// when no body is held yet. Returns false when the body image is a placeholder.
bool loadTableImages(CombatResultsTable& v, int screenW, int screenH, const std::string& fontName,
                     SDL_Color barColor) {
    v.screenW = screenW;
    v.screenH = screenH;
    v.fontName = fontName;
    v.barColor = barColor;
    if (v.images[4]) return true;
    SDL_Surface* raw[5];
    for (int i = 0; i < 5; ++i)
        raw[i] = loadImage("data/misc", "crt-" + std::to_string(i + 1));
    // The scale makes the fifth image, the body, 0.6 of the screen height. For example, screenH
    // 600 and a raw body 400 high give 0.9. All five images use the same factor.
    double factor = raw[4] && raw[4]->h > 0 ? 0.6 * screenH / raw[4]->h : 1.0;
    for (int i = 0; i < 5; ++i) {
        v.images[i] = scaleImage(raw[i], factor);
        // scaleImage can hand back the very surface it was given, which must then not be freed.
        if (v.images[i] != raw[i]) SDL_FreeSurface(raw[i]);
    }
    v.cleanBody = copyOf(v.images[4]);
    v.cleanHeader = copyOf(v.images[3]);
    int w = v.images[4] ? v.images[4]->w : 1, h = v.images[4] ? v.images[4]->h : 1;
    // A column bar spans one of the visible columns and the full body height. The row bar spans
    // the columns' width and one row's height.
    v.columnBar = makeBar(static_cast<int>(w / CELL_SPAN / CRT_VISIBLE_COLUMNS), h, barColor);
    v.rowBar = makeBar(static_cast<int>(w / CELL_SPAN), static_cast<int>(h / ROW_SPAN), barColor);
    return !isPlaceholder(v.images[4]);
}

// Each pointer is set to null after freeing, so a second call frees nothing and a later
// loadTableImages loads afresh.
void freeTableImages(CombatResultsTable& v) {
    for (SDL_Surface*& s : v.images) {
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    }
    for (SDL_Surface** s : {&v.cleanBody, &v.cleanHeader, &v.columnBar, &v.rowBar}) {
        if (*s) SDL_FreeSurface(*s);
        *s = nullptr;
    }
}

// pageShift is updated even when no clean copies exist, so computeTarget still places the column
// bar correctly without images.
void drawTable(CombatResultsTable& v, const CombatTable& table, int ratio) {
    v.pageShift = pageShiftFor(ratio, v.extended);
    if (!v.cleanBody || !v.cleanHeader) return;
    // Rebuild the drawn copies from the clean ones.
    SDL_FreeSurface(v.images[4]);
    // Freeing the drawn copies and copying from the clean ones again clears the previous page's
    // numbers before the new ones are inked.
    SDL_FreeSurface(v.images[3]);
    v.images[4] = copyOf(v.cleanBody);
    v.images[3] = copyOf(v.cleanHeader);
    SDL_Surface* body = v.images[4];
    SDL_Surface* header = v.images[3];
    // Numbers use a twentieth of the body height, at least 6 points. The "E" and "GS" labels use
    // two thirds of that, at least 5.
    int size = std::max(6, body->h / 20);
    TTF_Font* font = openFont(v.fontName, size);
    TTF_Font* small = openFont(v.fontName, std::max(5, size * 2 / 3));
    int wh = header->w;
    // The widest label of the page must fit its slot, or neighbours run together.
    int headerSize = size;
    TTF_Font* headerFont = openFont(v.fontName, headerSize);
    // Each try shrinks the header font by one point, for at most 12 tries, and stops once the
    // widest label fits its slot with 4 pixels to spare or the size reaches 6.
    for (int tries = 0; headerFont && tries < 12; ++tries) {
        int widest = 0;
        for (int k = 0; k < CRT_VISIBLE_COLUMNS; ++k) {
            int w = 0, h = 0;
            textSize(headerFont, slotLabel(v.pageShift, k, v.extended), &w, &h);
            widest = std::max(widest, w);
        }
        if (widest <= wh / CRT_VISIBLE_COLUMNS - 4 || headerSize <= 6) break;
        TTF_CloseFont(headerFont);
        headerFont = openFont(v.fontName, --headerSize);
    }
    for (int k = 0; k < CRT_VISIBLE_COLUMNS; ++k)
        blitText(header, headerFont, slotLabel(v.pageShift, k, v.extended), INK,
                 k * wh / CRT_VISIBLE_COLUMNS + wh / 26, header->h / 2 - headerSize / 2 - 2, 1);
    if (headerFont) TTF_CloseFont(headerFont);
    double colW = body->w / CELL_SPAN / CRT_VISIBLE_COLUMNS;
    double rowH = body->h / ROW_SPAN;
    int left = static_cast<int>(LEFT_MARGIN * body->w);
    int top = static_cast<int>(TOP_MARGIN * body->h);
    int last = lastColumn(v.extended);
    // Each row's number is centred in the left margin and again in a strip of the same width at
    // the right edge.
    for (int row = 0; row < CRT_ROWS; ++row) {
        int y = top + static_cast<int>(row * rowH);
        std::string n = std::to_string(rowNumber(row));
        blitText(body, font, n, INK, left / 2, y + static_cast<int>(rowH / 2) - size / 2, 1);
        blitText(body, font, n, INK, body->w - left / 2, y + static_cast<int>(rowH / 2) - size / 2,
                 1);
        for (int k = 0; k < CRT_VISIBLE_COLUMNS; ++k) {
            // Slots past the table's last column repeat the last column.
            int col = std::min(v.pageShift + k, last);
            int x = left + static_cast<int>(k * colW);
            int right = left + static_cast<int>((k + 1) * colW) - 3;
            // The upper half of each cell holds the enemy's loss after an "E", and the lower half
            // holds the hero's loss after "GS". Both numbers are right-aligned 3 pixels inside the
            // cell.
            blitText(body, small, "E", LABEL_INK, x + 3, y + 1, 0);
            blitText(body, font, cellLossText(table.enemyLoss[col][row]), INK, right, y - 1, 2);
            int y2 = y + static_cast<int>(rowH / 2);
            blitText(body, small, "GS", LABEL_INK, x + 3, y2 + 1, 0);
            blitText(body, font, cellLossText(table.heroLoss[col][row]), INK, right, y2 - 1, 2);
        }
    }
    if (font) TTF_CloseFont(font);
    if (small) TTF_CloseFont(small);
}

// heroOut and enemyOut are kept as pointers and written later by writeOutputs, so they must stay
// valid until the result state is reached.
void startResult(CombatResultsTable& v, const CombatTable& table, int ratio, int number,
                 int* heroOut, int* enemyOut, int speed) {
    v.ratio = ratio;
    v.number = number;
    v.heroOut = heroOut;
    v.enemyOut = enemyOut;
    v.viewerMode = false;
    v.elapsed = 0;
    v.state = CRT_SLIDE_IN;
    // At speed 4 or more the slide and the bars are skipped: the cell is found and the losses are
    // written before this returns.
    if (speed >= 4) {
        computeTarget(v);
        writeOutputs(v, table);
        v.state = CRT_RESULT;
    }
}

// Does nothing outside the result state. The hold state then times the exit from zero.
void proceedTable(CombatResultsTable& v) {
    if (v.state == CRT_RESULT) {
        v.state = CRT_HOLD;
        v.elapsed = 0;
    }
}

void openTableViewer(CombatResultsTable& v, const CombatTable& table, int page) {
    v.viewerMode = true;
    // With no output slots, writeOutputs has nothing to write while the viewer is open.
    v.heroOut = v.enemyOut = nullptr;
    drawTable(v, table, 0);
    if (v.extended && page % 2 != 0) {
        // The second page: columns 9 to 21, as a ratio of 29 pages it.
        drawTable(v, table, 29);
    }
    v.state = CRT_SLIDE_IN;
    v.elapsed = 0;
}

// A close request during a slide is ignored. The viewer only closes from its hold state.
void closeTableViewer(CombatResultsTable& v) {
    if (v.viewerMode && v.state == CRT_HOLD) {
        v.state = CRT_SLIDE_OUT;
        v.elapsed = 0;
    }
}

bool tableBusy(const CombatResultsTable& v) {
    return v.state != CRT_IDLE;
}

namespace {

// End-to-end tests wait for the viewer to hold (when a click closes it) and
// to be gone, through the file named by QH_LAYOUT_LOG.
void logViewer(const char* state) {
    // The variable is read once, on the first call, and that path is used for the rest of the run.
    static const char* path = std::getenv("QH_LAYOUT_LOG");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "results table viewer %s\n", state);
        std::fclose(f);
    }
}

} // namespace

// Negative elapsed times add nothing. The compute state lasts exactly one call, whatever time has
// passed.
void updateTable(CombatResultsTable& v, const CombatTable& table, SDL_Surface* screen,
                 int elapsedMs, int speed) {
    if (v.state == CRT_IDLE) return;
    v.elapsed += std::max(0, elapsedMs);
    // Only results skip, so the viewer slides normally even at speed 4 or more.
    const bool skip = speed >= 4 && !v.viewerMode;
    switch (v.state) {
    case CRT_SLIDE_IN: // the table rises from below the screen
        if (v.elapsed >= slideTime(speed)) {
            v.state = v.viewerMode ? CRT_HOLD : CRT_COMPUTE;
            v.elapsed = 0;
            if (v.viewerMode) logViewer("open");
        }
        break;
    case CRT_COMPUTE:
        computeTarget(v);
        v.state = CRT_BARS;
        v.elapsed = 0;
        break;
    case CRT_BARS: { // the bars glide onto the cell
        int t = std::max(1, barTime(speed));
        int e = std::min(v.elapsed, t);
        // Linear glide: with barTime 1000, 500 ms in, a start of 400 and a target of 100, colX is
        // 400 + (100 - 400) * 500 / 1000 = 250.
        v.colX = v.colStartX + (v.colTargetX - v.colStartX) * e / t;
        v.rowY = v.rowStartY + (v.rowTargetY - v.rowStartY) * e / t;
        if (v.elapsed >= t) {
            v.state = CRT_RESULT;
            v.elapsed = 0;
        }
        break;
    }
    case CRT_RESULT: // until the engine has shown the damage
        // The state stays here until proceedTable moves it on.
        writeOutputs(v, table);
        break;
    case CRT_HOLD:
        // A result holds for one slide time, or for 250 ms when skipping, and then goes straight
        // to idle without a slide-out. The viewer holds until closeTableViewer.
        if (!v.viewerMode && v.elapsed >= (skip ? 250 : slideTime(speed))) {
            v.state = skip ? CRT_IDLE : CRT_SLIDE_OUT;
            v.elapsed = 0;
        }
        break;
    case CRT_SLIDE_OUT:
        if (v.elapsed >= slideTime(speed)) {
            if (v.viewerMode) logViewer("closed");
            v.state = CRT_IDLE;
            v.viewerMode = false;
            v.elapsed = 0;
        }
        break;
    default:
        v.state = CRT_IDLE;
        break;
    }
    // A skipped result is never drawn, even in the states it passes through.
    if (!screen || v.state == CRT_IDLE || (skip && (v.state == CRT_RESULT || v.state == CRT_HOLD)))
        return;
    // Bars are drawn from the moment the target is known until the table has gone. The viewer
    // never shows them.
    bool bars = !v.viewerMode && (v.state == CRT_BARS || v.state == CRT_RESULT ||
                                  v.state == CRT_HOLD || v.state == CRT_SLIDE_OUT);
    drawAll(v, screen, slideOffset(v, speed), bars);
}

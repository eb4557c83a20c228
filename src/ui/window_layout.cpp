/*
 * Builds the contents of game windows and keeps them laid out. A window is sized from base units
 * times the UI scale and gets a background scaled from the menu skin, shared with any other window
 * of the same pixel size. Each label, button or picture is stored with a WindowPlacement, and
 * placeButton turns that placement into pixels: x is a percentage of the width with an alignment,
 * and y is either a pinned top, a percentage of the height, or a count of font rows. Each setter
 * changes a caption or image and then places the button again, so its anchor holds as its size
 * changes. stackRows and setFittedText fit rows and wrapped text into a vertical span.
 */
#include "ui/window_layout.h"

#include "app/application.h"
#include "ui/blit.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/toolkit.h"

#include <algorithm>

namespace {

SDL_Color toColour(const RgbColor& c) {
    return SDL_Color{c.r, c.g, c.b, 0};
}

// Any font id other than the tip or small menu font falls back to the menu font.
const FontPtr& fontFor(Application& app, int font) {
    if (font == FONT_TIP) return app.fonts.tip;
    if (font == FONT_MENU_SMALL) return app.fonts.menuSmall;
    return app.fonts.menu;
}

double scaleOf(const Application& app) {
    return app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
}

WindowPlacement* placementOf(GameWindow& w, int id) {
    for (WindowPlacement& p : w.placements)
        if (p.buttonId == id) return &p;
    // No placement for the id means placeButton leaves the button where it is.
    return nullptr;
}

Button& newButton(GameWindow& w, int id, double xPercent, int align, int y, int font) {
    w.buttons.push_back(std::make_unique<Button>());
    Button& b = *w.buttons.back();
    b.owner = w.app;
    b.id = id;
    // The window owns the button through a unique_ptr, and the returned reference stays valid
    // while that entry remains in buttons.
    w.placements.push_back({id, xPercent, align, y, font});
    return b;
}

} // namespace

namespace {

// Gives `w` its pixel size, a background of that size (shared with any window
// of the same size) and its resting place on the screen.
void setWindowSize(Application& app, GameWindow& w, int width, int height) {
    // Sizes are held at 1 pixel or more.
    w.width = std::max(1, width);
    w.height = std::max(1, height);
    w.background.reset();
    w.cover = SDL_Rect{0, 0, 0, 0};
    // Most windows have the main menu's size: scale the background once for them all.
    for (const auto& other : app.windowManager.table)
        if (other.get() != &w && other->background && other->width == w.width &&
            other->height == w.height) {
            w.background = other->background;
            w.cover = other->cover;
        }
    SDL_Surface* screen = app.screen.surface;
    if (!w.background && app.skin.menuBackground) {
        w.background = shareSurface(scaleImageTo(app.skin.menuBackground.get(), w.width, w.height));
        w.cover = opaqueInterior(w.background.get(), screen);
    }
    // Falls back to 800x600 when no screen surface exists yet.
    const int sw = screen ? screen->w : 800, sh = screen ? screen->h : 600;
    SDL_Rect r = restingPosition(w.width, w.height, sw, sh, app.playing);
    w.x = r.x;
    w.y = r.y;
}

} // namespace

GameWindow& addWindow(Application& app, int id, int width, int height) {
    auto win = std::make_unique<GameWindow>();
    GameWindow& w = *win;
    w.app = &app;
    w.id = id;
    const double s = scaleOf(app);
    // addWindow takes base units and scales them. resizeWindow takes pixels as they are.
    setWindowSize(app, w, static_cast<int>(width * s), static_cast<int>(height * s));
    app.windowManager.table.push_back(std::move(win));
    return w;
}

void resizeWindow(Application& app, GameWindow& w, int width, int height) {
    // Same size does nothing, so the buttons are not placed again.
    if (w.width == width && w.height == height) return;
    setWindowSize(app, w, width, height);
    for (auto& b : w.buttons)
        placeButton(w, *b);
}

void placeButton(GameWindow& w, Button& b) {
    const WindowPlacement* p = placementOf(w, b.id);
    if (!p) return;
    SDL_Surface* box = hitImage(b);
    const int bw = box ? box->w : 0, bh = box ? box->h : 0;
    // For example, xPercent 50 in a window 400 wide, with a centred button 100 wide, gives x = 200
    // - 50 = 150.
    const int anchorX = static_cast<int>(w.width * p->xPercent / 100.0);
    b.centred = false;
    b.x = p->align == ALIGN_LEFT    ? anchorX
          : p->align == ALIGN_RIGHT ? anchorX - bw
                                    : anchorX - bw / 2;
    // Three y modes, in this order: a pinned top, then a negative y as a percentage of the height,
    // then y as a row number.
    if (p->top >= 0) {
        b.y = p->top;
    } else if (p->y < 0) {
        // For example, y = -25 in a window 400 tall puts the button's centre at 100.
        b.y = static_cast<int>(w.height * (-p->y) / 100.0) - bh / 2;
    } else {
        // Rows of the label font, below a margin of one row.
        const FontPtr& f = fontFor(*w.app, p->font);
        const int line = f ? TTF_FontLineSkip(f.get()) : 20;
        // For example, a line skip of 20 and y = 2 gives 60: row 2 below a one-row margin.
        b.y = line * (p->y + 1);
    }
}

Button& addLabel(Application& app, GameWindow& w, int id, const std::string& caption, int font,
                 double xPercent, int align, int y) {
    Button& b = newButton(w, id, xPercent, align, y, font);
    b.clickable = false;
    b.enabled = false;
    b.onlyText = false;
    b.colour = 0;
    setCaption(b, caption, fontFor(app, font), toColour(app.settings.menuTextColor), 0, 0, true);
    // A label is its caption alone: no button art behind it.
    for (SurfacePtr& s : b.stateImages)
        s.reset();
    placeButton(w, b);
    return b;
}

Button& addButton(Application& app, GameWindow& w, int id, const std::string& caption,
                  const std::string& tooltip, int styleSet, int font, double xPercent, int align,
                  int y) {
    Button& b = newButton(w, id, xPercent, align, y, font);
    setArt(b, app.skin.buttonArt4);
    // Style sets are held to 1..3.
    b.colour = std::clamp(styleSet, 1, 3);
    const double s = scaleOf(app);
    setCaption(b, caption, fontFor(app, font), toColour(app.settings.buttonTextColor),
               static_cast<int>(14 * s), static_cast<int>(6 * s), false);
    if (!tooltip.empty()) setTooltip(b, nullptr, tooltip);
    placeButton(w, b);
    return b;
}

Button& addPicture(Application& app, GameWindow& w, int id, SDL_Surface* image, int maxW, int maxH,
                   double xPercent, int align, int y) {
    Button& b = newButton(w, id, xPercent, align, y, FONT_MENU);
    b.clickable = false;
    b.enabled = false;
    setPictureImage(w, id, image, static_cast<int>(maxW * scaleOf(app)),
                    static_cast<int>(maxH * scaleOf(app)));
    return b;
}

void setPictureImage(GameWindow& w, int id, SDL_Surface* image, int maxW, int maxH) {
    Button* b = findButton(w, id);
    // The image is always taken over: when there is no button for it, it is freed here.
    if (!b || !image) {
        if (image) SDL_FreeSurface(image);
        return;
    }
    // The smaller ratio keeps the aspect. For example, 1080x540 into 540x270 gives 0.5.
    double fit = std::min(static_cast<double>(maxW) / std::max(1, image->w),
                          static_cast<double>(maxH) / std::max(1, image->h));
    // Placeholder images are used at their own size. The original is freed only when a scaled copy
    // replaced it.
    SDL_Surface* scaled = isPlaceholder(image) ? image : scaleImage(image, fit);
    if (scaled != image) SDL_FreeSurface(image);
    setPicture(*b, "", shareSurface(scaled));
    placeButton(w, *b);
}

void setLabelText(Application&, GameWindow& w, int id, const std::string& caption) {
    Button* b = findButton(w, id);
    // An unchanged caption returns early, so nothing is rendered again.
    if (!b || b->caption == caption) return;
    // Whether the button is a label is decided before refreshCaption, and its state images are
    // cleared after it, so a label keeps no button art.
    const bool label = !b->clickable && !b->stateImages[STATE_CLICKABLE];
    b->caption = caption;
    refreshCaption(*b);
    if (label)
        for (SurfacePtr& s : b->stateImages)
            s.reset();
    placeButton(w, *b);
}

void setButtonTooltip(GameWindow& w, int id, const std::string& tooltip) {
    Button* b = findButton(w, id);
    if (b && b->tooltipText != tooltip) setTooltip(*b, nullptr, tooltip);
}

void setButtonEnabled(GameWindow& w, int id, bool enabled) {
    Button* b = findButton(w, id);
    if (!b) return;
    b->enabled = enabled;
    b->clickable = enabled;
    // Enabling and clickability always change together, along with the drawn state.
    b->state = enabled ? STATE_CLICKABLE : STATE_UNCLICKABLE;
}

void setButtonVisible(GameWindow& w, int id, bool visible) {
    Button* b = findButton(w, id);
    if (b) b->visible = visible;
}

void setChosen(GameWindow& w, int id, bool chosen) {
    Button* b = findButton(w, id);
    // A button already in the requested state is left untouched.
    if (!b || (b->value != 0) == chosen) return;
    // The current choice looks pressed in; `value` is free on window buttons.
    b->value = chosen ? 1 : 0;
    setColour(*b, b->colour);
    if (chosen && b->stateImages[STATE_PRESSED]) {
        // The pressed image also stands in for the resting and hover images, so a chosen button
        // looks pressed whether or not the pointer is over it.
        b->stateImages[STATE_CLICKABLE] = b->stateImages[STATE_PRESSED];
        b->stateImages[STATE_OVER] = b->stateImages[STATE_PRESSED];
    }
}

void setButtonPadding(GameWindow& w, Button& b, int paddingX, int paddingY) {
    b.paddingX = paddingX;
    b.paddingY = paddingY;
    refreshCaption(b);
    placeButton(w, b);
}

void setButtonWidth(GameWindow& w, Button& b, int width) {
    const int captionW = b.captionImage ? b.captionImage->w : 0;
    // Padding only grows here. For example, width 120 and a caption 80 wide give 20, unless the
    // padding is already larger.
    setButtonPadding(w, b, std::max(b.paddingX, (width - captionW) / 2), b.paddingY);
}

void setButtonTop(GameWindow& w, int id, int top) {
    WindowPlacement* p = placementOf(w, id);
    Button* b = findButton(w, id);
    if (!p || !b) return;
    // A pinned top takes precedence over both of the other y modes in placeButton.
    p->top = top;
    placeButton(w, *b);
}

int buttonHeight(GameWindow& w, int id) {
    Button* b = findButton(w, id);
    SDL_Surface* box = b ? hitImage(*b) : nullptr;
    return box ? box->h : 0;
}

int stackRows(GameWindow& w, const std::vector<int>& ids, int top, int bottom, int gap) {
    int rowH = 1;
    for (int id : ids)
        rowH = std::max(rowH, buttonHeight(w, id));
    // Adding one gap allows for the last row needing none after it. For example, a span from 50 to
    // 250 with gap 3 and rows 20 high gives 203/23 = 8 rows.
    const int room = bottom - top + gap;
    const int fit = std::clamp(room / (rowH + gap), 1, std::max(1, static_cast<int>(ids.size())));
    for (size_t i = 0; i < ids.size(); ++i)
        setButtonTop(w, ids[i], top + static_cast<int>(i) * (rowH + gap));
    return fit;
}

void setFittedText(Application& app, GameWindow& w, int id, const std::string& text, int maxW,
                   int top, int maxH) {
    Button* b = findButton(w, id);
    if (!b) return;
    // The tip font, a size smaller each time, until the wrapped text is
    // short enough; the smallest tried is kept either way.
    const FontSettings fs = toolkitSettingsFrom(app).fonts;
    // Below three quarters of the size the empty lines between paragraphs
    // go first, so that the words stay as large as they can.
    FontPtr font = app.fonts.tip;
    std::string lines = text, compact = text;
    // Each doubled backquote loses one of its pair. This compact text is the form used at the
    // smaller sizes.
    for (size_t at; (at = compact.find("``")) != std::string::npos;)
        compact.erase(at, 1);
    // For example, with tipSize 16, sizes 16 to 12 wrap the full text (12*4 = 48 >= 48), and sizes
    // 11 down to 6 wrap the compact one.
    for (int size = fs.tipSize; size >= 6; --size) {
        FontPtr tried = size == fs.tipSize ? app.fonts.tip : shareFont(openFont(fs.tipFont, size));
        // If a font fails to open, the loop stops and keeps the last font and lines that worked.
        if (!tried) break;
        font = tried;
        const std::string& source = size * 4 >= fs.tipSize * 3 ? text : compact;
        lines = fitLines(font.get(), source, maxW);
        const int rows = static_cast<int>(splitLines(lines).size());
        if (rows * TTF_FontLineSkip(font.get()) <= maxH) break;
    }
    // The caption is rendered again only when its lines or its font changed.
    if (b->caption != lines || b->captionFont != font) {
        setCaption(*b, lines, font, toColour(app.settings.menuTextColor), 0, 0, true);
        for (SurfacePtr& s : b->stateImages)
            s.reset();
    }
    const int h = buttonHeight(w, id);
    // Centred vertically in the span. Text taller than the span is pinned at the top.
    setButtonTop(w, id, top + std::max(0, (maxH - h) / 2));
}

/*
 * Builds, lays out, draws and drives the book pages of the play screen. One PageDeck per
 * Application holds the panels (slot 0 is the main section page, the others the book's
 * front-matter pages), their scroll bars, the opening-page tabs, the digit-key labels and a
 * picture cache. showSectionPage loads a page's script when it has none, then prepareSectionPage
 * renders every word and creates a PageButton per script button. layoutSectionPage then places
 * words and buttons and computes maxScroll. Each frame, drawPagePanels draws the current pages and
 * only afterwards hands queued presses to the rules. When the rules' page revision moves on, the
 * buttons are rebuilt and laid out again. unloadSectionPage drops images and widgets, so the next
 * show prepares the page anew.
 */
#include "book/section_page_view.h"
#include "ui/blit.h"

#include "app/application.h"
#include "book/section_script.h"
#include "book/section_text.h"
#include "script/section_runtime.h"
#include "ui/font.h"
#include "ui/frame_dirty.h"
#include "ui/image.h"
#include "ui/surface.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

// The page deck lives beside the Application until the record grows a member
// for it; one deck per application.
std::map<const Application*, std::unique_ptr<PageDeck>>& decks() {
    // Entries are created on demand by pageDeck and removed by releasePagePanels. A deck lives as
    // long as its map entry.
    static std::map<const Application*, std::unique_ptr<PageDeck>> all;
    return all;
}

SDL_Color textColour(const Application& app) {
    const RgbColor& c = app.settings.textColor;
    return SDL_Color{c.r, c.g, c.b, 0};
}

int baseSize(const Application& app) {
    // Never below 1, so the font sizes, divisions and padding derived from S stay positive.
    return std::max(1, app.settings.textFontSize);
}

// True when converting `s` to the display's alpha format would only copy
// it: same depth and masks, and no colour key or surface alpha to carry over.
bool inDisplayAlphaFormat(const SDL_Surface* s) {
    // Cached across calls and recomputed only when the video surface pointer changes.
    static const SDL_Surface* screenSeen = nullptr;
    static SDL_PixelFormat display{};
    static bool known = false;
    SDL_Surface* screen = SDL_GetVideoSurface();
    if (!screen) return false;
    if (screen != screenSeen) {
        // The display alpha format, as the conversion makes it.
        screenSeen = screen;
        known = false;
        // The target format is learned by converting a 1 × 1 ARGB probe. If either step fails,
        // known stays false and every surface gets converted.
        if (SDL_Surface* probe = createArgbSurface(1, 1)) {
            if (SDL_Surface* converted = SDL_DisplayFormatAlpha(probe)) {
                display = *converted->format;
                known = true;
                SDL_FreeSurface(converted);
            }
            SDL_FreeSurface(probe);
        }
    }
    const SDL_PixelFormat& f = *s->format;
    // Paletted surfaces, colour-keyed surfaces and hardware surfaces never count as matching, so
    // they always go through the conversion.
    return known && !f.palette && f.BitsPerPixel == display.BitsPerPixel &&
           f.Rmask == display.Rmask && f.Gmask == display.Gmask && f.Bmask == display.Bmask &&
           f.Amask == display.Amask && (s->flags & (SDL_SRCCOLORKEY | SDL_HWSURFACE)) == 0;
}

// Display format, at least 1 x 1, shared.
std::shared_ptr<SDL_Surface> finish(SDL_Surface* rendered) {
    // A failed or empty render becomes a placeholder. Callers such as prepareSectionPage then read
    // w and h without checking for null.
    if (!rendered || rendered->w < 1 || rendered->h < 1) {
        if (rendered) SDL_FreeSurface(rendered);
        return shareSurface(makePlaceholder());
    }
    // Rendered text is usually in that format already: converting it would
    // copy every word of the section for nothing.
    if (SDL_GetVideoSurface() && !inDisplayAlphaFormat(rendered)) {
        SDL_Surface* converted = SDL_DisplayFormatAlpha(rendered);
        // If conversion fails, the rendered surface is kept as it is.
        if (converted) {
            SDL_FreeSurface(rendered);
            rendered = converted;
        }
    }
    return shareSurface(rendered);
}

SDL_Surface* renderWord(TTF_Font* font, const std::string& text, SDL_Color colour, bool utf8) {
    if (!font) return nullptr;
    // An empty word is rendered as a single space, so it still gets an image of a space's width.
    const std::string shown = text.empty() ? " " : text;
    // UTF-8 rendering is used for books past 15. Otherwise TTF_RenderText treats the bytes as
    // Latin-1.
    return utf8 ? TTF_RenderUTF8_Blended(font, shown.c_str(), colour)
                : TTF_RenderText_Blended(font, shown.c_str(), colour);
}

// A section button's widget: the model's look; its presses go to the rules
// once the page has been drawn, never in the middle of drawing it.
struct PageButton : Button {
    SectionButton* model = nullptr;
    GameState* game = nullptr;
    const Catalogues* catalogues = nullptr;
    bool pressQueued = false;
    // Set on front-matter copies of opening pages; see prepareButtons.
    bool inert = false; // shown only: the choice belongs to another page
    // A click only queues the press and asks for a frame. runPagePresses passes it to pressButton
    // after the page has been drawn.
    void runEffects() override {
        if (inert) return;
        pressQueued = true;
        markFrameDirty();
    }
    // An inert button reports conditions that never hold, so it is treated as a choice not
    // offered.
    bool hasConditions() const override { return inert || (model && !model->conditions.empty()); }
    bool conditionsHold() override {
        if (inert) return false;
        // A widget not yet wired to a model or game counts as offered.
        return !model || !game || buttonOffered(*model, *game, *catalogues);
    }
};

PageButton& pageButtonOf(const std::unique_ptr<Button>& b) {
    // Valid only for page.buttons, which prepareButtons fills with PageButton objects alone. Tabs
    // are plain Buttons and live in deck.tabs.
    return static_cast<PageButton&>(*b);
}

// The words' buttons, by the loader's rule (the last with the id, else the first).
int buttonIndexFor(PagePanel& page, int id) {
    // The index comes from the found record's offset in the model's buttons vector. It matches the
    // widget index because prepareButtons keeps the two vectors parallel. Returns −1 when no
    // button has the id.
    const SectionButton* b = findButton(*page.model, id);
    return b ? static_cast<int>(b - page.model->buttons.data()) : -1;
}

// Fills a page from its section: the stock words and the script. Only the
// main page takes the section's combat.
void loadPageSection(Application& app, PagePanel& panel) {
    // Combat is passed only when the panel shows the game's own section. Front-matter pages load
    // with a null combat.
    ScriptContext context{app.catalogues.conditionTypes, app.catalogues.effectTypes,
                          panel.model == &app.game.section ? &app.game.combat : nullptr,
                          &app.game.messages};
    loadSection(*panel.model, context);
}

void blit(SDL_Surface* image, SDL_Surface* screen, int x, int y) {
    if (!image || !screen) return;
    // Coordinates are clamped into SDL_Rect's 16-bit range, so a far-scrolled offset lands off
    // screen instead of wrapping. For example, 40000 becomes 32767.
    SDL_Rect at{static_cast<Sint16>(std::clamp(x, -32768, 32767)),
                static_cast<Sint16>(std::clamp(y, -32768, 32767)), 0, 0};
    blitSurface(image, nullptr, screen, &at);
}

SDL_Rect rectOf(const PageRect& r) {
    // Negative sizes become 0, which SDL treats as an empty clip.
    return SDL_Rect{static_cast<Sint16>(r.x), static_cast<Sint16>(r.y),
                    static_cast<Uint16>(std::max(0, r.w)), static_cast<Uint16>(std::max(0, r.h))};
}

// Repeats `tile` over the band, clipped to it.
void tileBand(SDL_Surface* screen, SDL_Surface* tile, SDL_Rect band, bool horizontal) {
    // An empty tile would make the loop's step 0 and never end, so it returns first.
    if (!tile || tile->w < 1 || tile->h < 1 || band.w == 0 || band.h == 0) return;
    SDL_SetClipRect(screen, &band);
    if (horizontal)
        for (int x = band.x; x < band.x + band.w; x += tile->w)
            blit(tile, screen, x, band.y);
    else
        for (int y = band.y; y < band.y + band.h; y += tile->h)
            blit(tile, screen, band.x, y);
    // The clip is reset to the whole surface, not the one in force before. drawBorder runs before
    // drawSectionPage sets its own clip.
    SDL_SetClipRect(screen, nullptr);
}

void drawBorder(Application& app, const PagePanel& page, SDL_Surface* screen) {
    SkinImages& skin = app.skin;
    // Tiles are loaded lazily on first use and again after the skin is reset.
    if (!skin.tilesLoaded) loadPaperTiles(skin, app.screen.uiScale);
    auto tile = [&](int id) { return skin.paperTiles[id].get(); };
    SDL_Surface* left = tile(TILE_BORDER_LEFT);
    SDL_Surface* bl = tile(TILE_CORNER_BOTTOMLEFT);
    SDL_Surface* br = tile(TILE_CORNER_BOTTOMRIGHT);
    SDL_Surface* tl = tile(TILE_CORNER_TOPLEFT);
    SDL_Surface* tr = tile(TILE_CORNER_TOPRIGHT);
    // Without the left edge or any of the four corners nothing is drawn. The top, bottom and right
    // edges are optional.
    if (!left || !bl || !br || !tl || !tr) return;
    const int x = page.rect.x, y = page.rect.y, w = page.rect.w, h = page.rect.h;
    // The left tile stands l pixels outside the page; the corners are measured from that outer
    // edge.
    const int l = left->w;
    // The top and bottom bands run between the corners. With x=100, w=400, l=20 and both corners
    // 60 wide, bandX = 140 and bandW = 320, ending at 460, where the right corner starts (520 −
    // 60).
    const int bandX = x + bl->w - l;
    const int bandW = std::max(0, x + w + l - br->w - bandX);
    if (SDL_Surface* top = tile(TILE_BORDER_TOP))
        tileBand(screen, top,
                 SDL_Rect{static_cast<Sint16>(bandX), static_cast<Sint16>(y - top->h),
                          static_cast<Uint16>(bandW), static_cast<Uint16>(top->h)},
                 true);
    if (SDL_Surface* bottom = tile(TILE_BORDER_BOTTOM))
        tileBand(screen, bottom,
                 SDL_Rect{static_cast<Sint16>(bandX), static_cast<Sint16>(y + h),
                          static_cast<Uint16>(bandW), static_cast<Uint16>(bottom->h)},
                 true);
    tileBand(screen, left,
             SDL_Rect{static_cast<Sint16>(x - l), static_cast<Sint16>(y),
                      static_cast<Uint16>(l), static_cast<Uint16>(std::max(0, h))},
             false);
    if (SDL_Surface* right = tile(TILE_BORDER_RIGHT))
        tileBand(screen, right,
                 SDL_Rect{static_cast<Sint16>(x + w), static_cast<Sint16>(y),
                          static_cast<Uint16>(right->w), static_cast<Uint16>(std::max(0, h))},
                 false);
    blit(bl, screen, x - l, y + h);
    // The right corners end at x + w + l, mirroring the left edge's overhang.
    blit(br, screen, x + l + w - br->w, y + h);
    blit(tl, screen, x - l, y - tl->h);
    blit(tr, screen, x + l + w - tr->w, y - tl->h);
}

void drawPaper(Application& app, PagePanel& page, SDL_Surface* screen) {
    // A negative offset is repaired here before anything is drawn with it.
    if (page.scrollOffset < 0) page.scrollOffset = 0;
    const int bottom = page.rect.y + page.rect.h;
    // paperTop is drawn once at the top of the scrolled content; the plain paper repeats below it.
    int y = page.rect.y - page.scrollOffset;
    if (SDL_Surface* top = app.skin.paperTop.get()) {
        blit(top, screen, page.rect.x, y);
        y += top->h;
    }
    SDL_Surface* paper = app.skin.paper.get();
    if (!paper || paper->h < 1) return;
    // Skip the copies wholly above the page in one step.
    if (y + paper->h <= page.rect.y) y += (page.rect.y - y) / paper->h * paper->h;
    for (; y < bottom; y += paper->h)
        if (y + paper->h > page.rect.y) blit(paper, screen, page.rect.x, y);
}

void buildScrollbarImages(Application& app, PageScrollbar& bar) {
    const int S = bar.built.size;
    SDL_Surface* raw = loadImage("data/gui", "scrollbar");
    // Thumb width comes from the text size; the art is scaled uniformly to it.
    const int w = scrollbarThumbWidth(S);
    SDL_Surface* thumb = scaleImage(raw, static_cast<double>(w) / std::max(1, raw->w));
    // Four brightness variants, indexed by thumbState. Index 1 is unshifted and provides the
    // height used for geometry.
    static const int shifts[4] = {-30, 0, 30, 60};
    for (int i = 0; i < 4; ++i)
        bar.thumbImages[i] = shareSurface(shiftBrightness(shifts[i], thumb));
    SDL_FreeSurface(thumb);
    SDL_FreeSurface(raw);
    SDL_Surface* back = loadImage("data/gui", "scrollback");
    const int trackH = scrollbarTrackHeight(S, bar.built.pageH);
    // The track is scaled to the thumb's width and the track height, each at least 1.
    bar.trackImage = shareSurface(scaleImageTo(back, std::max(1, w), std::max(1, trackH)));
    SDL_FreeSurface(back);
    (void)app;
}

ScrollbarInput scrollbarInputFor(const PagePanel& page) {
    ScrollbarInput in;
    in.size = page.metrics.size;
    in.pageX = page.rect.x;
    in.pageY = page.rect.y;
    in.pageW = page.rect.w;
    in.pageH = page.rect.h;
    in.rightSide = page.rightSide;
    in.maxScroll = page.maxScroll;
    return in;
}

// Rebuilds the position's bar when its page or the page's length changed.
PageScrollbar& scrollbarFor(Application& app, int position, PagePanel& page) {
    PageScrollbar& bar = pageDeck(app).scrollBars[position];
    ScrollbarInput in = scrollbarInputFor(page);
    // Images and geometry are rebuilt only when the page, its size or its scroll range changed.
    // Otherwise the cached bar is returned.
    if (scrollbarNeedsRebuild(bar, page.slot, in)) {
        bar.built = in;
        buildScrollbarImages(app, bar);
        // Geometry needs the thumb's natural height, which exists only once the images have been
        // built.
        in.thumbImageHeight = bar.thumbImages[1] ? bar.thumbImages[1]->h : 0;
        setScrollbarGeometry(bar, page.slot, in, scrollbarThumbWidth(in.size));
    }
    return bar;
}

void drawScrollbar(Application& app, int position, PagePanel& page) {
    PageScrollbar& bar = scrollbarFor(app, position, page);
    SDL_Surface* screen = app.screen.surface;
    blit(bar.trackImage.get(), screen, bar.geometry.trackX, bar.geometry.trackTop);
    SDL_Surface* thumb = bar.thumbImages[thumbState(bar)].get();
    if (!thumb) return;
    // The thumb stretches to its share of the track.
    if (thumb->h != bar.geometry.thumbHeight) {
        for (auto& img : bar.thumbImages)
            if (img) img = shareSurface(scaleImageTo(img.get(), img->w, bar.geometry.thumbHeight));
        thumb = bar.thumbImages[thumbState(bar)].get();
    }
    blit(thumb, screen, bar.geometry.trackX, thumbTop(bar, page.scrollOffset));
}

PagePanel* panelAt(Application& app, int index) {
    PageDeck& deck = pageDeck(app);
    // −1 and any out-of-range index give null. That is how an empty position is represented.
    if (index < 0 || index >= static_cast<int>(deck.panels.size())) return nullptr;
    return deck.panels[index].get();
}

bool inside(const PageRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// The panel under the mouse, else the default scroll panel.
PagePanel* scrollTarget(Application& app) {
    PageDeck& deck = pageDeck(app);
    // Position 0 (left) is checked before position 1 (right).
    for (int pos = 0; pos < 2; ++pos) {
        PagePanel* p = panelAt(app, deck.current[pos]);
        if (p && inside(p->rect, app.mouseX, app.mouseY)) return p;
    }
    // Falls back to deck.scrollPanel when the pointer is over neither page.
    return panelAt(app, deck.scrollPanel);
}

// AUTOEXECUTE buttons fire once they have scrolled into view.
bool inView(const PagePanel& page, const Button& b) {
    const int top = b.y - page.scrollOffset;
    // The −1 and +1 cancel: a placed button counts as in view when its top is above the sheet's
    // bottom and its bottom edge is at or below the sheet's top.
    return b.placed && top < page.rect.h && top >= -1 - (hitImage(b) ? hitImage(b)->h : 0) + 1;
}

// The digit keys' labels: each digit in the bold text font, in a thin key-cap
// box of the text colour, so that it reads as a key and not as the book's words.
void buildChoiceDigits(Application& app, PageDeck& deck) {
    const int S = baseSize(app);
    const RgbColor& c = app.settings.textColor;
    // One key packs the size and all three colour bytes. For S=20 and colour 52,32,16 it is
    // ((20·256+52)·256+32)·256+16. The images are rebuilt only when this key changes or the first
    // image is missing.
    const long long key = ((S * 256LL + c.r) * 256 + c.g) * 256 + c.b;
    if (deck.digitImagesKey == key && deck.digitImages[0]) return;
    deck.digitImagesKey = key;
    // Bold, at 85% of the text size and never below 6 points.
    TTF_Font* font = openFont(app.settings.textFont, std::max(6, S * 85 / 100));
    if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    const SDL_Color ink = textColour(app);
    // The horizontal padding is a quarter of the text size, at least 3 pixels. Vertically there is
    // one pixel above and below the glyph.
    const int pad = std::max(3, S / 4);
    for (int d = 0; d < 9; ++d) {
        const std::string text(1, static_cast<char>('1' + d));
        SDL_Surface* rendered = renderWord(font, text, ink, false);
        SDL_Surface* glyph = rendered ? toArgb(rendered) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        // Without a glyph, the box is still sized from S: half of it wide and all of it high.
        const int gw = glyph ? glyph->w : S / 2, gh = glyph ? glyph->h : S;
        SDL_Surface* box = createArgbSurface(gw + 2 * pad, gh + 2);
        if (!box) {
            if (glyph) SDL_FreeSurface(glyph);
            deck.digitImages[d] = shareSurface(makePlaceholder());
            continue;
        }
        // All of it is ink: a faint wash inside, a firmer edge (corners left
        // out) and the digit, each pixel as opaque as the strongest of them.
        const Uint32 rgb = (Uint32{ink.r} << 16) | (Uint32{ink.g} << 8) | ink.b;
        {
            SurfaceLock lockBox(box);
            SurfaceLock lockGlyph(glyph);
            for (int y = 0; y < box->h; ++y) {
                Uint32* row = argbRow(box, y);
                for (int x = 0; x < box->w; ++x) {
                    const bool edgeX = x == 0 || x == box->w - 1, edgeY = y == 0 || y == box->h - 1;
                    // Corner pixels are clear, edges use alpha 170 and the interior 28. The
                    // glyph's own alpha raises any pixel it covers.
                    Uint32 alpha = edgeX && edgeY ? 0 : edgeX || edgeY ? 170 : 28;
                    const int gx = x - pad, gy = y - 1;
                    if (glyph && gx >= 0 && gx < glyph->w && gy >= 0 && gy < glyph->h)
                        alpha = std::max(alpha, argbRow(glyph, gy)[gx] >> 24);
                    row[x] = (alpha << 24) | rgb;
                }
            }
        }
        if (glyph) SDL_FreeSurface(glyph);
        deck.digitImages[d] = shareSurface(finishSurface(box, true));
    }
    if (font) TTF_CloseFont(font);
}

int widestChoiceDigit(Application& app) {
    PageDeck& deck = pageDeck(app);
    buildChoiceDigits(app, deck);
    int widest = 0;
    for (const SurfacePtr& img : deck.digitImages)
        if (img) widest = std::max(widest, img->w);
    return widest;
}

// The room each choice keeps for its digit key's label; 0 while none is shown.
int digitRoomOf(Application& app, const PagePanel& page) {
    return showsChoiceDigits(app, page) ? choiceDigitRoom(page.metrics, widestChoiceDigit(app)) : 0;
}

void drawChoiceDigits(Application& app, PagePanel& page, SDL_Surface* screen) {
    PageDeck& deck = pageDeck(app);
    buildChoiceDigits(app, deck);
    const std::vector<Button*> list = digitButtons(page, pageTabBand(app, page));
    // At most nine choices get a label, matching keys 1–9.
    for (size_t n = 0; n < list.size() && n < 9; ++n) {
        // The button's position in page.buttons is the index into layoutButtons, which
        // layoutSectionPage keeps parallel to the widgets.
        const auto at = std::find_if(page.buttons.begin(), page.buttons.end(),
                                     [&](const auto& b) { return b.get() == list[n]; });
        const size_t i = static_cast<size_t>(at - page.buttons.begin());
        SDL_Surface* img = deck.digitImages[n].get();
        if (i >= page.layoutButtons.size() || !img) continue;
        LayoutButton lb = page.layoutButtons[i];
        SDL_Surface* state =
            list[n]->stateImages[std::clamp(list[n]->state, 0, STATE_COUNT - 1)].get();
        // The spot is measured against the image of the button's current state, which may differ
        // in height from the hit image used during layout.
        if (state) lb.stateHeight = state->h;
        const DigitSpot spot = choiceDigitSpot(lb, page.metrics, img->w, img->h);
        blit(img, screen, page.rect.x + spot.x, page.rect.y + spot.y - page.scrollOffset);
    }
}

// A section's picture, from the book or the fan art as the settings prefer,
// scaled to the page and made transparent when asked; null when neither is there.
SurfacePtr loadPagePicture(Application& app, const PagePanel& page, const std::string& code,
                           const std::string& name, int value) {
    const int S = baseSize(app);
    SDL_Surface* chosen = loadSectionPicture(app, page.book, code, name);
    if (!chosen) return nullptr;
    // The target width is value per cent of (page width − 2.5 S), divided by 102. For rect.w=500
    // and S=20: 450 × 100/102 ≈ 441. A 300-wide image then gets factor ≈ 1.47.
    const double width = page.rect.w - S * 5.0 / 2.0;
    double factor = width * (value / 102.0) / std::max(1, chosen->w);
    // If that would exceed 96% of the page's height, height decides instead. A 400-high image on a
    // 600-high page gets 576/400 = 1.44.
    if (factor * chosen->h > 0.96 * page.rect.h)
        factor = 0.96 * page.rect.h / std::max(1, chosen->h);
    // The factor never goes below 0.001, so a tiny value or empty page still gives a positive
    // scale.
    SDL_Surface* scaled = scaleImage(chosen, std::max(0.001, factor));
    SDL_FreeSurface(chosen);
    if (app.settings.transparify) {
        // Inked in the colour of the section's text.
        SDL_Surface* clear = transparify(scaled, textColour(app));
        if (clear) {
            SDL_FreeSurface(scaled);
            scaled = clear;
        }
    }
    return shareSurface(scaled);
}

} // namespace

SDL_Surface* loadSectionPicture(Application& app, int book, const std::string& code,
                                const std::string& name) {
    // Both candidates are always loaded. The one not chosen is freed at the end.
    SDL_Surface* fan = loadImage("fanart" + std::to_string(book), name);
    SDL_Surface* own = loadImage(code + "/en/xhtml/gs/" + code, name);
    SDL_Surface* chosen = own;
    const int choice = app.settings.useFanArt;
    // With setting 1, fan art is used only when the book's own picture is missing. With setting 2,
    // it is used whenever present. Any other value keeps the book's picture.
    if (choice == 1 && isPlaceholder(own)) chosen = fan;
    if (choice == 2 && !isPlaceholder(fan)) chosen = fan;
    SDL_FreeSurface(chosen == fan ? own : fan);
    // A placeholder means the chosen picture is missing; the caller gets null and owns nothing.
    if (isPlaceholder(chosen)) {
        SDL_FreeSurface(chosen);
        return nullptr;
    }
    return chosen;
}

SDL_Surface* loadSectionPicture(Application& app, const std::string& name) {
    // Book numbers below 1 are read as book 1. Without a catalogue entry, the code of the section
    // already loaded is used.
    const int book = std::max(1, app.game.character.onBook);
    const BookEntry* entry = findBook(app.catalogues, book);
    return loadSectionPicture(app, book, entry ? entry->code : app.game.section.bookCode, name);
}

PageDeck& pageDeck(Application& app) {
    auto& slot = decks()[&app];
    if (!slot) slot = std::make_unique<PageDeck>();
    return *slot;
}

void prepareSectionPage(Application& app, PagePanel& page) {
    // The Action Chart panel has no words or script. It is marked laid out so it is never
    // prepared.
    if (page.title == "Action Chart") {
        page.laidOut = true;
        return;
    }
    const int S = baseSize(app);
    const bool utf8 = page.book > 15;
    const SDL_Color colour = textColour(app);
    // Fonts are keyed by size percent, bold and italic. Each is opened once per call and all are
    // closed after the words are rendered.
    std::map<std::tuple<int, bool, bool>, std::pair<TTF_Font*, int>> fonts;
    auto fontFor = [&](int size, bool bold, bool italic) {
        const auto key = std::make_tuple(size, bold, italic);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        // Word sizes are percentages of the text size: size 150 at S=20 opens a 30-point font.
        TTF_Font* f = openFont(app.settings.textFont, std::max(1, S * size / 100));
        int ascent = 0;
        if (f) {
            TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
            ascent = TTF_FontAscent(f);
        }
        // A failed open is cached too, so it is not retried for every word.
        return fonts[key] = {f, ascent};
    };

    // Base metrics of the section text font.
    const auto base = fontFor(100, false, false);
    page.metrics.size = S;
    page.metrics.ascent = base.second;
    // Without the base font, a line falls back to S pixels and a space to S/4.
    page.metrics.lineSkip = base.first ? TTF_FontLineSkip(base.first) : S;
    int advance = S / 4;
    if (base.first) TTF_GlyphMetrics(base.first, ' ', nullptr, nullptr, nullptr, nullptr, &advance);
    page.metrics.space = advance;

    for (PageWord& w : page.model->words) {
        auto [font, ascent] = fontFor(w.size, w.bold, w.italic);
        w.image.reset();
        const size_t marker = w.text.find("FOOTNOTE:");
        // The first nine characters (the length of "FOOTNOTE:") are dropped. The marker is always
        // rendered Latin-1, with an ascent 1.4 times the font's so that layout sets it higher.
        if (marker != std::string::npos && w.text.size() > 9) {
            // The small marker is lifted above the base line.
            w.image = finish(renderWord(font, w.text.substr(9), colour, false));
            w.ascent = ascent * 14 / 10;
        } else {
            w.image = finish(renderWord(font, w.text, colour, utf8));
            w.ascent = ascent;
        }
        // finish never returns null, so these reads hold even for failed renders.
        w.w = w.image->w;
        w.h = w.image->h;
    }
    for (auto& entry : fonts)
        if (entry.second.first) TTF_CloseFont(entry.second.first);
    // Buttons are rebuilt after the words because a picture button may clear its words' button
    // marks.
    prepareButtons(app, page);
    page.laidOut = true;
}

void prepareButtons(Application& app, PagePanel& page) {
    const int S = baseSize(app);
    // Widgets for the model's buttons.
    page.buttons.clear();
    const BookEntry* book = findBook(app.catalogues, page.book);
    const std::string code = book ? book->code : page.model->bookCode;
    std::vector<SectionButton>& models = page.model->buttons;
    // There is no increment in the header. A model that is erased keeps i where it is, and the
    // next model slides into that index.
    for (size_t i = 0; i < models.size();) {
        SectionButton& m = models[i];
        auto b = std::make_unique<PageButton>();
        b->owner = &app;
        b->page = &page;
        b->id = m.id;
        b->value = m.value;
        b->onlyText = m.onlyText;
        b->valueAsLabel = m.valueAsLabel;
        b->pixelTest = false;
        b->needsClickLock = true;
        if (!m.picture.empty()) {
            // A missing width is written back into the model as 100%, so later keys and tooltips
            // see it.
            if (m.value < 1) m.value = 100;
            // Everything the scaled picture depends on.
            const std::string key = std::to_string(page.book) + "/" + m.picture + " fan " +
                                    std::to_string(app.settings.useFanArt) + " clear " +
                                    std::to_string(app.settings.transparify) + " at " +
                                    std::to_string(m.value) + " in " + std::to_string(page.rect.w) +
                                    "x" + std::to_string(page.rect.h) + " S " + std::to_string(S);
            // The cache answers only for the current book code.
            SurfacePtr picture = pageDeck(app).pictures.find(code, key);
            if (!picture) picture = loadPagePicture(app, page, code, m.picture, m.value);
            if (!picture) {
                // Neither picture is there: the button and its words go.
                for (PageWord& w : page.model->words)
                    if (w.isButton && w.buttonId == m.id) {
                        w.isButton = false;
                        w.buttonId = -1;
                        w.ignore = true;
                    }
                models.erase(models.begin() + static_cast<long>(i));
                continue;
            }
            pageDeck(app).pictures.put(code, key, picture);
            setPicture(*b, m.picture, picture);
            b->caption = " ";
            // A picture has no colours: a click shows it large, or does what
            // the script gave it to do.
            givePictureEffect(m, app.catalogues.effectTypes);
            b->colour = m.colour;
            b->clickable = !m.effects.empty();
            if (!m.tooltip.empty()) setTooltip(*b, nullptr, m.tooltip);
        } else {
            setArt(*b, app.skin.buttonArt8);
            // A menu button: the menu font and colour, its own padding.
            const RgbColor& bc =
                m.menuStyle ? app.settings.menuTextColor : app.settings.buttonTextColor;
            const SDL_Color ink{bc.r, bc.g, bc.b, 0};
            // Plain buttons use the text font. Menu buttons use the first or second menu font, and
            // fall back to the text font when that one is missing.
            const FontPtr& font = !m.menuStyle      ? app.fonts.text
                                  : m.menuFirstFont ? app.fonts.menu
                                                    : app.fonts.menuSmall;
            const int padX = m.menuStyle ? m.menuPadX : 6, padY = m.menuStyle ? m.menuPadY : 0;
            const bool lines = m.multiLineCaption();
            setCaption(*b, m.shownText(), font ? font : app.fonts.text, ink, padX, padY, lines);
            // A caption wider than the line (less its digit's room) would run
            // off the sheet: it is set in a smaller size of the same font until it fits.
            const int line = page.rect.w - 2 * (S * 5 / 4) - digitRoomOf(app, page);
            // At most three smaller sizes are tried. The first uses S scaled by line over caption
            // width: a 500-wide caption on a 400 line at S=20 gets 16 points. Trying stops at 6
            // points, or when the font cannot be opened.
            for (int tries = 0; tries < 3 && line > 0; ++tries) {
                SDL_Surface* box = hitImage(*b);
                if (!box || box->w <= line) break;
                const int size = std::max(6, S * line / box->w - tries);
                FontPtr small = shareFont(openFont(app.settings.textFont, size));
                if (!small) break;
                setCaption(*b, m.shownText(), small, ink, padX, padY, lines);
                if (size == 6) break;
            }
            setColour(*b, m.colour);
            const std::string tip =
                tooltipWithSummary(m, app.catalogues.items, app.game.rules.weaponRules);
            if (!tip.empty()) setTooltip(*b, nullptr, tip);
        }
        b->model = &m;
        b->game = &app.game;
        b->catalogues = &app.catalogues;
        // A front-matter copy of an opening page: its choices are made on the
        // main page, once; here they are only read.
        if (page.model != &app.game.section && isOpeningPage(page.model->sectionName)) {
            b->inert = true;
            b->clickable = false;
        }
        page.buttons.push_back(std::move(b));
        ++i;
    }
    // Erasing moved the models: point the widgets at their records again.
    for (size_t i = 0; i < page.buttons.size(); ++i)
        static_cast<PageButton&>(*page.buttons[i]).model = &models[i];
    // runPagePresses compares this stamp with the rules' revision to know when the buttons are out
    // of date.
    page.revision = app.game.rulesState.pageRevision;
}

void layoutSectionPage(Application& app, PagePanel& page) {
    std::vector<PageWord>& words = page.model->words;
    // layoutButtons is rebuilt parallel to page.buttons: entry i describes widget i.
    page.layoutButtons.assign(page.buttons.size(), LayoutButton{});
    const int digitRoom = digitRoomOf(app, page);
    for (size_t i = 0; i < page.buttons.size(); ++i) {
        Button& b = *page.buttons[i];
        LayoutButton& lb = page.layoutButtons[i];
        SDL_Surface* box = hitImage(b);
        lb.width = box ? box->w : 0;
        lb.height = box ? box->h : 0;
        lb.hasPicture = static_cast<bool>(b.pictureImage);
        // AUTOEXECUTE buttons are laid out as unseen: they take a position for the in-view test
        // but are never drawn.
        lb.unseen = b.caption == AUTOEXECUTE_CAPTION;
        lb.onlyText = b.onlyText;
        SDL_Surface* state = b.stateImages[std::clamp(b.state, 0, STATE_COUNT - 1)].get();
        // Without a state image, the hit image's height is used.
        lb.stateHeight = state ? state->h : lb.height;
        lb.hasCaption = static_cast<bool>(b.captionImage);
        lb.captionHeight = b.captionImage ? b.captionImage->h : 0;
        lb.captionOffsetY = b.captionOffsetY;
        // Every shown choice keeps the room, clickable or not just now, so
        // that the text does not move when a choice becomes available.
        if (!lb.hasPicture && !lb.unseen) lb.digitRoom = digitRoom;
    }
    // Maps each word to the index of its button's widget, or −1. When the page has no widgets,
    // every word stays −1 and button words are laid out as text.
    std::vector<int> buttonOf(words.size(), -1);
    if (!page.buttons.empty())
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i].isButton) buttonOf[i] = buttonIndexFor(page, words[i].buttonId);
    PageSize size{page.rect.w, page.rect.h, page.rightSide};
    // Text starts below the opening-page tabs, which only the main page has.
    size.topInset = pageTabBand(app, page);
    if (app.settings.paperShowScroll) {
        // The scroll strip lies over the bottom of the sheet: the last line
        // must scroll clear of it.
        SDL_Surface* strip =
            (page.rightSide ? app.skin.scrollStripRight : app.skin.scrollStrip).get();
        // The inset is 40% of the strip's height: exactly how far drawSectionPage lays the strip
        // over the sheet.
        if (strip) size.bottomInset = strip->h * 4 / 10;
    }
    // layoutWords writes each word's and button's position and returns the largest scroll offset.
    page.maxScroll = layoutWords(words, buttonOf, page.layoutButtons, page.metrics, size);
    for (size_t i = 0; i < page.buttons.size(); ++i) {
        page.buttons[i]->x = page.layoutButtons[i].x;
        page.buttons[i]->y = page.layoutButtons[i].y;
        page.buttons[i]->placed = page.layoutButtons[i].placed;
        // Placed and visible move together; an unplaced button is neither drawn nor hit.
        page.buttons[i]->visible = page.layoutButtons[i].placed;
    }
    // A shorter layout may lower maxScroll, so the offset is pulled back into range.
    page.scrollOffset = std::clamp(page.scrollOffset, 0, page.maxScroll);
    page.laidOut = true;
    logPageLayout(page);
}

void showSectionPage(Application& app, PagePanel& page, bool keepPrevious) {
    // Showing a page already shown does nothing, so repeated calls keep its scroll.
    if (page.shown) return;
    PageDeck& deck = pageDeck(app);
    const int position = page.rightSide ? 1 : 0;
    // Unless keepPrevious is set, the page in this position is remembered in previous and
    // unloaded, unless it is this same page.
    if (!keepPrevious) {
        PagePanel* before = panelAt(app, deck.current[position]);
        deck.previous[position] = deck.current[position];
        if (before && before != &page) unloadSectionPage(*before);
    }
    deck.current[position] = page.slot;
    // A book's own page (front matter) reads its words and its section
    // script the first time it shows; only a combat stays with the main page.
    if (page.model == &page.own && page.own.words.empty() && !page.own.sectionName.empty())
        loadPageSection(app, page);
    // A freshly laid-out page starts at the top. A page still laid out keeps its offset.
    if (!page.laidOut) {
        prepareSectionPage(app, page);
        layoutSectionPage(app, page);
        page.scrollOffset = 0;
    }
    page.shown = true;
    // The border tiles and the scroll bar are made now, with the page, so
    // that the first frame that shows it only copies images.
    if (app.settings.paperShowBorder && !app.skin.tilesLoaded)
        loadPaperTiles(app.skin, app.screen.uiScale);
    // Builds the scroll bar now, so the first draw only blits.
    scrollbarFor(app, position, page);
}

void unloadSectionPage(PagePanel& page) {
    // A page not shown is left as it is. A shown page loses its word images and widgets, and
    // laidOut is cleared so the next show or draw prepares it again.
    if (!page.shown) return;
    if (page.laidOut) {
        for (PageWord& w : page.model->words)
            w.image.reset();
        page.buttons.clear();
        page.laidOut = false;
    }
    page.shown = false;
}

void scrollSectionPage(Application& app, PagePanel& page, int direction, bool byScreen) {
    (void)app;
    // Paging keeps one line of overlap: a 600-high page with a 24-pixel line moves 576.
    const int step = byScreen ? page.rect.h - page.metrics.lineSkip : page.metrics.lineSkip;
    const int before = page.scrollOffset;
    // Zero and negative directions scroll up; positive ones scroll down.
    page.scrollOffset += direction <= 0 ? -step : step;
    // max(0, …) keeps the range valid even when maxScroll came out negative.
    page.scrollOffset = std::clamp(page.scrollOffset, 0, std::max(0, page.maxScroll));
    if (page.scrollOffset != before) logPageLayout(page);
}

void drawSectionPage(Application& app, PagePanel& page, int elapsedMs) {
    SDL_Surface* screen = app.screen.surface;
    if (!screen || !page.shown) return;
    // A shown page that lost its layout is rebuilt before it is drawn.
    if (!page.laidOut) {
        prepareSectionPage(app, page);
        layoutSectionPage(app, page);
    }
    // The border is drawn before the page clip, since it lies outside the page's rectangle.
    if (app.settings.paperShowBorder) drawBorder(app, page, screen);
    SDL_Rect clip = rectOf(page.rect);
    SDL_SetClipRect(screen, &clip);
    drawPaper(app, page, screen);
    SDL_Rect words = clip;
    // When the first button is a header, the text clip starts below its laid-out bottom edge, so
    // scrolled words never draw over it.
    if (!page.buttons.empty() && page.buttons.front()->header) {
        SDL_Surface* h = hitImage(*page.buttons.front());
        const int below = page.buttons.front()->y + (h ? h->h : 0);
        words.y = static_cast<Sint16>(std::min<int>(page.rect.y + page.rect.h, page.rect.y + below));
        words.h = static_cast<Uint16>(std::max(0, page.rect.y + page.rect.h - words.y));
    }
    // Text and choices scroll under the tabs, never over them.
    const int band = pageTabBand(app, page);
    // The tab band cuts the top of the text clip further, keeping the same bottom edge.
    if (band > 0 && words.y < page.rect.y + band) {
        const int y = std::min(page.rect.y + page.rect.h, page.rect.y + band);
        words.h = static_cast<Uint16>(std::max(0, words.y + words.h - y));
        words.y = static_cast<Sint16>(y);
    }
    SDL_Rect below = clip;
    // Without tabs, buttons may draw over the whole page, header included. With tabs, they share
    // the text's narrower clip.
    if (band > 0) below = words;
    SDL_SetClipRect(screen, &words);
    // A word is skipped when its bottom lies more than 64 pixels above the window, or its top lies
    // below it. At offset 500 on a 600-high page, words between 436 and 1100 are drawn.
    const int top = page.scrollOffset - 64, bottom = page.scrollOffset + page.rect.h;
    for (const PageWord& w : page.model->words) {
        // Button words are drawn by their widgets. They are drawn as plain words only when the
        // page has no widgets.
        if (w.ignore || (w.isButton && !page.buttons.empty()) || !w.image) continue;
        if (w.y + w.h < top || w.y > bottom) continue; // off the sheet's window
        blit(w.image.get(), screen, page.rect.x + w.x, page.rect.y + w.y - page.scrollOffset);
    }
    SDL_SetClipRect(screen, &below);
    // Under an open window or the Combat Results Table viewer the pointer
    // belongs to them: no choice lights up or shows its tooltip over them.
    const bool covered = topWindow(app.windowManager) || app.resultsTable.viewerMode;
    // Moving the pointer to −1000 makes every hover test fail while a window or the viewer covers
    // the page.
    const int mouseX = covered ? -1000 : app.mouseX;
    for (auto& b : page.buttons) {
        if (!b->placed) continue;
        if (b->caption == AUTOEXECUTE_CAPTION) continue; // never drawn; fired by the rules
        drawButton(*b, screen, mouseX, app.mouseY, elapsedMs, page.rect.x,
                   page.rect.y - page.scrollOffset);
    }
    // Digit labels are drawn after the buttons so they lie on top of them.
    if (showsChoiceDigits(app, page)) drawChoiceDigits(app, page, screen);
    SDL_SetClipRect(screen, nullptr);
    if (app.settings.paperShowScroll) {
        SDL_Surface* strip =
            (page.rightSide ? app.skin.scrollStripRight : app.skin.scrollStrip).get();
        // The strip is drawn outside any clip: shifted left by a fortieth of the page's width and
        // overlapping the sheet's bottom by 40% of its height.
        if (strip) blit(strip, screen, page.rect.x - page.rect.w / 40,
                        page.rect.y + page.rect.h - strip->h * 4 / 10);
    }
}

SurfacePtr PagePictureCache::find(const std::string& bookCode, const std::string& key) {
    // A different book code is always a miss. Entries belong to one book at a time.
    if (bookCode != book) return nullptr;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key == key) {
            // Most recently used last.
            Entry used = std::move(entries[i]);
            // A hit moves to the back, so the front of the vector always holds the least recently
            // used entry.
            entries.erase(entries.begin() + static_cast<long>(i));
            entries.push_back(std::move(used));
            return entries.back().image;
        }
    return nullptr;
}

void PagePictureCache::put(const std::string& bookCode, const std::string& key,
                           const SurfacePtr& image) {
    if (!image) return;
    // Storing for another book empties the cache first.
    if (bookCode != book) {
        clear();
        book = bookCode;
    }
    // A key already present has its image replaced in place, without moving it or re-checking the
    // budget.
    for (Entry& e : entries)
        if (e.key == key) {
            e.image = image;
            return;
        }
    entries.push_back({key, image});
    // Size is counted as pitch × height, the bytes the surface's pixels take.
    auto bytes = [](const Entry& e) { return static_cast<size_t>(e.image->pitch) * e.image->h; };
    size_t total = 0;
    for (const Entry& e : entries)
        total += bytes(e);
    // The newest stays, whatever its size.
    while (total > budget && entries.size() > 1) {
        total -= bytes(entries.front());
        entries.erase(entries.begin());
    }
}

void forgetPagePictures(Application& app) {
    pageDeck(app).pictures.clear();
}

void releasePagePanels(Application& app) {
    // Before the fonts and the file system go: captions hold their font.
    decks().erase(&app);
}

void resetPagePanels(Application& app) {
    PageDeck& deck = pageDeck(app);
    // Pages are unloaded before being destroyed, and every index is reset to −1, meaning none.
    for (auto& p : deck.panels)
        unloadSectionPage(*p);
    deck.panels.clear();
    deck.tabs.clear();
    deck.tabsShownFor = deck.tabWanted = -1;
    deck.frontShown = -1;
    deck.current[0] = deck.current[1] = -1;
    deck.previous[0] = deck.previous[1] = -1;
    for (PageScrollbar& bar : deck.scrollBars)
        bar = PageScrollbar();
    const int book = std::max(1, app.game.character.onBook);
    const BookEntry* entry = findBook(app.catalogues, book);
    auto add = [&](const std::string& title) {
        auto p = std::make_unique<PagePanel>();
        p->slot = static_cast<int>(deck.panels.size());
        p->title = title;
        p->book = book;
        // New panels default to the left page rectangle; front-matter pages may move below.
        p->rect = app.pageRects[0];
        p->own.bookCode = entry ? entry->code : "";
        deck.panels.push_back(std::move(p));
        return deck.panels.back().get();
    };
    // Slot 0 is always the main page, tied to the game's current section.
    PagePanel* main = add("Section");
    main->model = &app.game.section;
    // The book's own front-matter pages, on the right unless the table puts
    // them on the left; the first entry is the section text, which the main
    // page shows, so that each page's slot is its index in the book's table.
    for (const FrontMatterPage& f : app.catalogues.frontMatter) {
        // Entries without a file, and the table's first entry, get no panel.
        if (f.file.empty() || f.index == 0) continue;
        PagePanel* p = add(f.name);
        p->rightSide = !f.leftPage;
        p->rect = app.pageRects[f.leftPage ? 0 : 1];
        // Only the name is recorded here; the page reads its words when it is first shown.
        p->own.sectionName = f.file;
    }
    deck.scrollPanel = 0;
}

namespace {

PagePanel& mainPanel(Application& app) {
    PageDeck& deck = pageDeck(app);
    // Panels are created on first need, so the main page is always there.
    if (deck.panels.empty()) resetPagePanels(app);
    return *deck.panels.front();
}

} // namespace

void closeAsidePage(Application& app) {
    PageDeck& deck = pageDeck(app);
    PagePanel* aside = panelAt(app, deck.current[1]);
    // The main page (slot 0) is never closed this way, and an empty right position is left alone.
    if (!aside || aside->slot == 0) return;
    unloadSectionPage(*aside);
    deck.previous[1] = deck.current[1];
    // The right position becomes empty; previous remembers what was there.
    deck.current[1] = -1;
    markFrameDirty();
}

void showMainPage(Application& app) {
    PagePanel& main = mainPanel(app);
    unloadSectionPage(main);
    main.book = std::max(1, app.game.character.onBook);
    // The rectangle and book are refreshed each time, so a book change or resize applies on the
    // next show.
    main.rect = app.pageRects[main.rightSide ? 1 : 0];
    main.shown = false;
    showSectionPage(app, main, false);
    main.scrollOffset = 0;
    logPageLayout(main);
}

void turnMainPageTo(Application& app, const std::string& sectionName) {
    // Closed first, so the right position does not keep a page from the section left behind.
    closeAsidePage(app); // the book page read beside the last section
    PagePanel& main = mainPanel(app);
    unloadSectionPage(main);
    const BookEntry* entry = findBook(app.catalogues, std::max(1, app.game.character.onBook));
    SectionPage& page = app.game.section;
    // The catalogue's book code is preferred; without an entry, the section keeps the one it had.
    page.bookCode = entry ? entry->code : page.bookCode;
    page.sectionName = sectionName;
    // The rules state is reset before the new section's script is loaded into the page.
    page.resetRules();
    loadPageSection(app, main);
    showMainPage(app);
}

void refreshPageButtons(Application& app, PagePanel& page) {
    if (!page.shown || !page.laidOut) return;
    // The offset is kept across the rebuild, then clamped to the new maximum.
    const int scroll = page.scrollOffset;
    prepareButtons(app, page);
    layoutSectionPage(app, page);
    page.scrollOffset = std::clamp(scroll, 0, page.maxScroll);
    logPageLayout(page);
}

void runPagePresses(Application& app, PagePanel& page) {
    if (!page.shown || !page.laidOut) return;
    // AUTOEXECUTE buttons fire once in view; queued clicks go to the rules.
    std::vector<SectionButton*> pressed;
    for (auto& b : page.buttons) {
        PageButton& pb = pageButtonOf(b);
        if (!pb.model) continue;
        if (pb.model->autoExecute()) {
            // AUTOEXECUTE buttons are checked every frame with their current visibility;
            // autoExecuteIfDue decides when they fire.
            autoExecuteIfDue(*pb.model, inView(page, pb), app.game, app.catalogues);
        } else if (pb.pressQueued) {
            pb.pressQueued = false;
            pressed.push_back(pb.model);
        }
    }
    // A front-matter page's buttons refer to that page's own records. The page is swapped in as
    // the game's section for the presses and swapped back. The revision is then bumped so that
    // every page rebuilds its buttons.
    if (!pressed.empty() && page.model != &app.game.section) {
        // A button of another page (front matter) refers to that page's
        // buttons: the rules see it as the current page while it is pressed.
        std::swap(app.game.section, *page.model);
        for (SectionButton* m : pressed)
            pressButton(*m, app.game, app.catalogues);
        std::swap(app.game.section, *page.model);
        ++app.game.rulesState.pageRevision;
    } else {
        for (SectionButton* m : pressed)
            pressButton(*m, app.game, app.catalogues);
    }
    // Anything the rules changed about the page's buttons shows in the revision. The buttons are
    // then rebuilt in place, keeping the scroll.
    if (page.revision != app.game.rulesState.pageRevision) refreshPageButtons(app, page);
}

// Files and tab captions are parallel: index i of one belongs with index i of the other.
const char* const OPENING_PAGE_FILES[OPENING_PAGE_COUNT] = {"gamerulz", "discplnz", "equipmnt"};
const char* const OPENING_PAGE_TABS[OPENING_PAGE_COUNT] = {"Game Rules", "Disciplines",
                                                           "Equipment"};

bool isOpeningPage(const std::string& sectionName) {
    for (const char* file : OPENING_PAGE_FILES)
        if (sectionName == file) return true;
    return false;
}

int shownOpeningPage(Application& app) {
    PageDeck& deck = pageDeck(app);
    // There is no opening page while not playing, before panels exist, or once the rules report
    // the hero as active.
    if (!app.playing || deck.panels.empty() || app.game.rulesState.heroActive) return -1;
    const std::string& name = app.game.section.sectionName;
    for (int i = 0; i < OPENING_PAGE_COUNT; ++i)
        if (name == OPENING_PAGE_FILES[i]) return i;
    return -1;
}

void refreshPageTabs(Application& app) {
    PageDeck& deck = pageDeck(app);
    const int shown = shownOpeningPage(app);
    // Tabs are rebuilt only when the opening page shown changes.
    if (shown == deck.tabsShownFor) return;
    deck.tabs.clear();
    deck.tabsShownFor = shown;
    markFrameDirty();
    PagePanel* main = deck.panels.empty() ? nullptr : deck.panels.front().get();
    if (shown < 0) {
        // The section takes the whole sheet again.
        if (main && main->laidOut) layoutSectionPage(app, *main);
        return;
    }
    if (!main) return;
    // A row of tabs along the top of the main page: the Action Chart has the
    // other position, and the text is laid out below the row.
    const PageRect& r = main->rect;
    const int S = baseSize(app);
    // Tabs share the width evenly. For r.w=500 and S=20: margin 10, left 30, each tab (500 − 30 −
    // 10) / 3 = 153 wide.
    const int margin = std::max(2, S / 2);
    const int left = S * 3 / 2; // clear of the scroll bar
    const int tabW = std::max(8, (r.w - left - margin) / OPENING_PAGE_COUNT);
    SDL_Surface* raw = loadImage("data/gui", "tab");
    const double scale = static_cast<double>(tabW) / std::max(1, raw->w);
    // The tab art keeps its proportions at the new width and is at least 4 pixels high.
    SurfacePtr art = shareSurface(scaleImageTo(raw, tabW, std::max(4, static_cast<int>(raw->h * scale))));
    SDL_FreeSurface(raw);
    const RgbColor& ink = app.settings.textColor;
    for (int i = 0; i < OPENING_PAGE_COUNT; ++i) {
        auto tab = std::make_unique<Button>();
        tab->owner = &app;
        tab->id = i;
        tab->pixelTest = false;
        tab->needsClickLock = true;
        setCaption(*tab, OPENING_PAGE_TABS[i], app.fonts.tip, SDL_Color{ink.r, ink.g, ink.b, 0}, 0,
                   0);
        setShadedImages(*tab, art, 30, -30);
        setTooltip(*tab, nullptr, std::string("Read the page \"") + OPENING_PAGE_TABS[i] + "\"");
        tab->x = r.x + left + i * tabW;
        tab->y = r.y + margin / 2;
        tab->placed = true;
        // The open page's tab stands out and takes no clicks.
        tab->clickable = i != shown;
        tab->colour = tab->clickable ? 1 : 0;
        if (!tab->clickable && art)
            tab->stateImages[STATE_UNCLICKABLE] = shareSurface(shiftBrightness(40, art.get()));
        // The tab only records the wish. drawPagePanels turns the page after drawing, outside the
        // button's own handling.
        tab->onRun = [&app, i](Button&) { pageDeck(app).tabWanted = i; };
        deck.tabs.push_back(std::move(tab));
    }
    // Laid out again, so the text starts below the new row of tabs.
    if (main->laidOut) layoutSectionPage(app, *main);
}

int pageTabBand(Application& app, const PagePanel& page) {
    PageDeck& deck = pageDeck(app);
    // Only the main page gets a band, and only while tabs exist.
    if (deck.tabs.empty() || deck.panels.empty() || deck.panels.front().get() != &page) return 0;
    int bottom = 0;
    for (const auto& tab : deck.tabs)
        if (SDL_Surface* img = hitImage(*tab)) bottom = std::max(bottom, tab->y + img->h);
    // The band runs from the page top to the lowest tab bottom. Tabs at r.y + 5 with 30-high art
    // give 35.
    return std::max(0, bottom - page.rect.y);
}

void drawPagePanels(Application& app, int elapsedMs) {
    PageDeck& deck = pageDeck(app);
    // When the digit option changes, both shown pages rebuild their buttons, since a caption's
    // width limit depends on the digit room.
    if (deck.digitsShown != app.settings.showChoiceDigits) {
        // The option changed: the choices gain or lose the room for their
        // digits, and a caption that filled the line is fitted again.
        deck.digitsShown = app.settings.showChoiceDigits;
        for (int pos = 0; pos < 2; ++pos)
            if (PagePanel* p = panelAt(app, deck.current[pos])) refreshPageButtons(app, *p);
        markFrameDirty();
    }
    // Pointer motion is applied before drawing, so a dragged scroll bar shows its new offset in
    // this frame.
    pagePanelsMotion(app, app.mouseX, app.mouseY); // drags follow the pointer
    for (int pos = 0; pos < 2; ++pos) {
        PagePanel* p = panelAt(app, deck.current[pos]);
        if (!p || !p->shown) continue;
        const int before = p->scrollOffset;
        // Drawing can rebuild the layout and clamp the offset, so any change in the offset is
        // logged afterwards.
        drawSectionPage(app, *p, elapsedMs);
        drawScrollbar(app, pos, *p);
        if (p->scrollOffset != before) logPageLayout(*p);
        // Presses queued during earlier input and drawing run only after this page has been drawn.
        runPagePresses(app, *p);
        // A pointed-at choice still counts towards its tooltip; a drag moves on.
        bool waiting = deck.scrollBars[pos].dragging;
        for (const auto& b : p->buttons)
            waiting = waiting || b->hovered || b->runPending;
        if (waiting) markFrameDirty();
    }
    for (auto& tab : deck.tabs)
        drawButton(*tab, app.screen.surface, app.mouseX, app.mouseY, elapsedMs, 0, 0);
    // The tab's wish is cleared before turning the page, so it runs once. The tabs are then
    // rebuilt for the newly open page.
    if (deck.tabWanted >= 0 && deck.tabWanted < OPENING_PAGE_COUNT) {
        const int wanted = deck.tabWanted;
        deck.tabWanted = -1;
        turnMainPageTo(app, OPENING_PAGE_FILES[wanted]);
        refreshPageTabs(app);
    }
}

void pagePanelsMouse(Application& app, int x, int y, bool down) {
    PageDeck& deck = pageDeck(app);
    for (auto& tab : deck.tabs) {
        if (!tab->clickable) continue;
        // A tab is pressed when the button goes down on it without a click lock. It runs when the
        // button is released over it; a release elsewhere cancels the press.
        if (down) {
            if (hitTest(*tab, x, y) && !app.clickLock) tab->pressed = true;
        } else if (tab->pressed) {
            tab->pressed = false;
            if (hitTest(*tab, x, y)) {
                tab->runPending = true;
                app.clickLock = true;
            }
        }
    }
    for (int pos = 0; pos < 2; ++pos) {
        PagePanel* p = panelAt(app, deck.current[pos]);
        if (!p || !p->shown) continue;
        PageScrollbar& bar = scrollbarFor(app, pos, *p);
        const int before = p->scrollOffset;
        bool onBar = false;
        if (down)
            onBar = scrollbarMouseDown(bar, x, y, p->scrollOffset);
        else
            scrollbarMouseUp(bar);
        if (p->scrollOffset != before) logPageLayout(*p);
        // A book page shown in the chart's place (the licence) goes away when
        // it is clicked, off its scroll bar; the chart comes back.
        if (pos == 1 && p->slot > 0 && inside(p->rect, x, y)) {
            if (down) {
                deck.asidePressed = !onBar && p->scrollOffset == before;
            } else if (deck.asidePressed) {
                deck.asidePressed = false;
                closeAsidePage(app);
                return;
            }
        }
        // Clicks outside the page, or on its tab band, never reach its buttons.
        if (!inside(p->rect, x, y) || y < p->rect.y + pageTabBand(app, *p)) continue;
        // Section choices take presses like the play screen's other buttons.
        for (auto& b : p->buttons) {
            if (!b->placed || !b->visible || !b->clickable) continue;
            if (down) {
                // Buttons that do not need the lock take presses even while another click holds
                // it.
                if (hitTest(*b, x, y) && (!b->needsClickLock || !app.clickLock)) b->pressed = true;
            } else if (b->pressed) {
                b->pressed = false;
                if (hitTest(*b, x, y)) {
                    b->runPending = true;
                    app.clickLock = true;
                }
            }
        }
    }
}

void pagePanelsMotion(Application& app, int x, int y) {
    PageDeck& deck = pageDeck(app);
    for (int pos = 0; pos < 2; ++pos) {
        PagePanel* p = panelAt(app, deck.current[pos]);
        if (!p || !p->shown) continue;
        const int before = p->scrollOffset;
        // A drag on either page's bar follows the pointer; a changed offset is logged.
        scrollbarMotion(scrollbarFor(app, pos, *p), x, y, p->scrollOffset);
        if (p->scrollOffset != before) logPageLayout(*p);
    }
}

void scrollPagePanels(Application& app, int direction, bool byPage) {
    if (PagePanel* p = scrollTarget(app)) scrollSectionPage(app, *p, direction, byPage);
}

void pagePanelsHomeEnd(Application& app, bool end) {
    PagePanel* p = scrollTarget(app);
    if (!p) return;
    // Home jumps to the top and End to maxScroll.
    p->scrollOffset = end ? p->maxScroll : 0;
    logPageLayout(*p);
}

std::vector<Button*> digitButtons(PagePanel& page, int topBand) {
    std::vector<Button*> list;
    for (auto& b : page.buttons) {
        // Unplaced, hidden, unclickable, picture and AUTOEXECUTE buttons never get a digit.
        if (!b->placed || !b->visible || !b->clickable || b->pictureImage) continue;
        if (b->caption == AUTOEXECUTE_CAPTION) continue;
        const int top = b->y - page.scrollOffset;
        SDL_Surface* img = hitImage(*b);
        const int h = img ? img->h : 0;
        // A button must overlap the window below the tab band. One scrolled fully under the tabs
        // or below the sheet is left out.
        if (top + h <= topBand || top >= page.rect.h) continue;
        list.push_back(b.get());
    }
    // Reading order is top to bottom, then left to right on one line. The stable sort keeps page
    // order for buttons at the same spot.
    std::stable_sort(list.begin(), list.end(), [](const Button* a, const Button* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    return list;
}

bool showsChoiceDigits(Application& app, const PagePanel& page) {
    // Digits are shown only on the page currently in the left position, and only with the option
    // on.
    return app.settings.showChoiceDigits && !page.rightSide &&
           pageDeck(app).current[0] == page.slot;
}

bool pressDigitButton(Application& app, int digit) {
    PagePanel* p = panelAt(app, pageDeck(app).current[0]);
    if (!p || !p->shown || digit < 1 || digit > 9) return false;
    std::vector<Button*> list = digitButtons(*p, pageTabBand(app, *p));
    // A digit past the last listed choice does nothing. With three choices, key 5 returns false.
    if (digit > static_cast<int>(list.size())) return false;
    // The button is marked as if clicked and released on it; its own handling runs it.
    list[static_cast<size_t>(digit - 1)]->runPending = true;
    return true;
}

void switchPagePanel(Application& app, int button) {
    // Buttons 1 to 4 show the front-matter pages in turn, each in its own position.
    PageDeck& deck = pageDeck(app);
    if (deck.panels.size() < 2) return;
    const int count = static_cast<int>(deck.panels.size()) - 1;
    // The first use shows page 1. Buttons 1 and 2 step back and others step forward, wrapping at
    // both ends: with 3 pages, forward from 3 goes to 1.
    int next = deck.frontShown < 1 ? 1 : deck.frontShown + (button <= 2 ? -1 : 1);
    if (next < 1) next = count;
    if (next > count) next = 1;
    if (PagePanel* p = panelAt(app, next)) showFrontPage(app, *p);
}

void showFrontPage(Application& app, PagePanel& page) {
    PageDeck& deck = pageDeck(app);
    deck.frontShown = page.slot;
    showSectionPage(app, page, false);
    // A right-hand page gives the left position back to the book.
    if (page.rightSide && deck.current[0] != 0 && !deck.panels.empty())
        showSectionPage(app, *deck.panels.front(), false);
}

bool showNoticePage(Application& app, int number, const std::string& title) {
    PageDeck& deck = pageDeck(app);
    for (auto& p : deck.panels) {
        // Only a front-matter panel whose section is named "notice" can hold a notice; without one
        // this returns false.
        if (p->slot == 0 || p->own.sectionName != "notice") continue;
        // Another notice may have been read into it: read this one afresh.
        unloadSectionPage(*p);
        // A negative number is read as notice 0.
        p->own.noticeNumber = std::max(0, number);
        // The words and buttons are cleared so showSectionPage reads the notice's script afresh.
        p->own.words.clear();
        p->own.buttons.clear();
        if (!title.empty()) p->title = title;
        p->shown = false;
        showFrontPage(app, *p);
        markFrameDirty();
        return true;
    }
    return false;
}

void logPageLayout(const PagePanel& page) {
    // The variable is read once. Unset or empty turns all layout logging off.
    static const char* path = std::getenv("QH_LAYOUT_LOG");
    if (!path || !*path) return;
    FILE* f = std::fopen(path, "a");
    if (!f) return;
    std::fprintf(f, "page %d section %s rect %d %d %d %d scroll %d max %d\n", page.slot,
                 page.model->sectionName.c_str(), page.rect.x, page.rect.y, page.rect.w,
                 page.rect.h, page.scrollOffset, page.maxScroll);
    // The digit key that presses each choice of the left-hand page (0: none).
    std::vector<Button*> digits;
    // theApp is checked before use. Digit numbers are listed only for the page in the left
    // position.
    if (theApp && pageDeck(*theApp).current[0] == page.slot) {
        // digitButtons takes a non-const page but only reads it.
        PagePanel& shown = const_cast<PagePanel&>(page);
        digits = digitButtons(shown, pageTabBand(*theApp, shown));
    }
    for (const auto& b : page.buttons) {
        SDL_Surface* img = hitImage(*b);
        if (!b->placed || !img) continue;
        const auto at = std::find(digits.begin(), digits.end(), b.get());
        // Buttons not listed, or listed beyond the ninth, log digit 0.
        const int digit = at == digits.end() || at - digits.begin() >= 9
                              ? 0
                              : static_cast<int>(at - digits.begin()) + 1;
        // A picture says so, and how large it is shown: a click on it shows the
        // picture, it makes no choice.
        std::fprintf(f, "page %d button %d at %d %d clickable %d digit %d", page.slot, b->id,
                     page.rect.x + b->x + img->w / 2,
                     page.rect.y + b->y - page.scrollOffset + img->h / 2, b->clickable ? 1 : 0,
                     digit);
        if (b->pictureImage)
            std::fprintf(f, " picture %d %d\n", img->w, img->h);
        else
            std::fprintf(f, "\n");
    }
    // The tab row is logged together with the main page.
    if (page.slot == 0 && theApp)
        for (const auto& tab : pageDeck(*theApp).tabs) {
            SDL_Surface* img = hitImage(*tab);
            if (img)
                std::fprintf(f, "tab %d at %d %d clickable %d\n", tab->id, tab->x + img->w / 2,
                             tab->y + img->h / 2, tab->clickable ? 1 : 0);
        }
    std::fclose(f);
}

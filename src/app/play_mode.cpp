// Leaving the title screens for play, and the book's cover view.
#include "app/application.h"
#include "ui/blit.h"
#include "app/main_loop.h"
#include "app/program.h"
#include "app/subsystem_hooks.h"
#include "fs/vfs.h"
#include "ui/image.h"
#include "book/section_page_view.h"

#include <SDL/SDL.h>

namespace {

// Drains every pending SDL event instead of stopping at the first one, so the queue is empty when
// it returns. A quit request sets app.quit and also counts as a press, so a wait loop that polls
// this ends at once.
bool keyOrButtonPressed(Application& app) {
    SDL_Event e;
    bool pressed = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            app.quit = true;
            pressed = true;
        }
        if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) pressed = true;
    }
    return pressed;
}

} // namespace

// Handles each request in rulesState.screens by its kind. Windows, notices and results tables are
// shown and dropped. Every other kind is kept in its original order for the Action Chart to handle
// later.
void showRuleRequests(Application& app) {
    std::vector<ScreenRequest>& screens = app.game.rulesState.screens;
    std::vector<ScreenRequest> others;
    for (const ScreenRequest& r : screens) {
        switch (r.kind) {
        case ScreenKind::Window:
            if (r.value == RULES_DEATH_WINDOW) {
                // The death window opens only when it is not already the top window, so repeated
                // death requests do not stack copies of it.
                if (hooks::screenStatus(app).topWindowId != WIN_DEATH)
                    hooks::openWindow(app, WIN_DEATH, 0, "");
            } else {
                hooks::openWindow(app, r.value, OPEN_FROM_BOTTOM, "");
            }
            break;
        case ScreenKind::Notice: // the numbered notice page, on the left
            // When showNoticePage returns false, the request's text goes to the message list
            // instead, with an empty title.
            if (!showNoticePage(app, r.value, r.text)) showMessage(app.game.messages, "", r.text);
            break;
        case ScreenKind::ResultsTable:
            hooks::openResultsTableViewer(app, r.value);
            break;
        default: // the Action Chart's own requests wait for it
            others.push_back(r);
            break;
        }
    }
    // Requests nobody takes must not pile up for the rest of the game.
    constexpr size_t KEEP = 32;
    // Only the newest 32 leftovers survive: with 40 left over, the first 8 are erased.
    if (others.size() > KEEP) others.erase(others.begin(), others.end() - KEEP);
    screens = std::move(others);
}

// Draws the current book's cover over black, scaled to the screen's height and centred across it,
// with the progress bar on top when it has an image. With loading true it draws one frame and
// returns; otherwise it keeps redrawing until a key, a mouse button or a quit arrives.
void showCover(Application& app, bool loading) {
    SDL_Surface* screen = app.screen.surface;
    if (!screen) return;
    const int book = hooks::currentBookNumber(app);
    const std::string folder = "data/books/book" + std::to_string(book) + "/covers";
    std::vector<std::string> covers = listBookCovers(book);
    std::string name = hooks::chosenCover(app, book);
    // A cover chosen through the hooks wins; otherwise the first listed cover or a random one is
    // used.
    if (name.empty() && !covers.empty())
        name = hooks::coverFirstOnly(app)
                   ? covers.front()
                   : covers[randomBelow(app.game.random, static_cast<int>(covers.size()))];

    SDL_Surface* raw = loadImage(folder, name);
    // The scale factor is screen height over image height, and max(1, …) keeps a zero-height image
    // from dividing by zero: 600 / 300 gives 2.0.
    SDL_Surface* cover = scaleImage(raw, static_cast<double>(screen->h) / std::max(1, raw->h));
    SDL_FreeSurface(raw);
    auto draw = [&] {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        // The cover is centred across the screen: an 800-wide screen and a 600-wide cover put it
        // at x = 100.
        SDL_Rect at{static_cast<Sint16>((screen->w - cover->w) / 2), 0, 0, 0};
        blitSurface(cover, nullptr, screen, &at);
        if (app.progressBar.image) {
            SDL_Rect bar = app.progressBar.rect;
            blitSurface(app.progressBar.image, nullptr, screen, &bar);
        }
    };
    draw();
    SDL_Flip(screen);
    if (!loading) {
        while (!keyOrButtonPressed(app)) {
            draw();
            presentFrame(app);
        }
    }
    SDL_FreeSurface(cover);
}

void enterPlayMode(Application& app, int startValue) {
    app.playing = true;
    setVideoMode(app);
    const int W = app.screen.surface ? app.screen.surface->w : 0;
    const int H = app.screen.surface ? app.screen.surface->h : 0;
    computePageRects(W, H, app.pageWidthPercent, app.pageHeightPercent,
                     app.settings.paperShowScroll, app.pageRects[0], app.pageRects[1]);
    freeTitlePictures(app.titleScreen);

    // A new game (-1) keeps the character the menus prepared.
    bool resume = startValue > 0;
    if (resume && !hooks::readResumeCharacter(app)) {
        resume = false;
        hooks::startNewCharacter(app);
    }

    if (startValue == -1) {
        hooks::startNewCharacter(app);
        hooks::deleteProfileSaves(app);
    }
    // The cover is shown with loading true, so it stays on screen without waiting for input while
    // the loaders below run.
    showCover(app, true);
    hooks::resetPlayScreen(app);
    hooks::loadInterfaceImages(app);
    hooks::buildMainMenuWindows(app);
    hooks::loadBookOfCharacter(app);
    hooks::buildToolbar(app);
    hooks::setPanelLayout(app);
    // If the saved game fails to load, a new character replaces it.
    if (resume && !hooks::loadSavedGame(app)) hooks::startNewCharacter(app);
    // While the cover is up: the first frame of play would otherwise stall
    // on making the popups' images.
    hooks::prepareOverlays(app);
}

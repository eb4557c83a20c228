/*
 * Keeps the window rules: a table of windows found by ID, an open stack whose last entry is on
 * top, and a mode stack that gets one slide mode pushed with each window. openWindow pushes onto
 * both stacks and starts a slide, while closeWindow only marks the window as closing.
 * advanceWindows runs each frame; it finishes slides and takes closed windows off both stacks at
 * the same index before running their closed handler. restingPosition and slidePosition compute
 * where a window rests and where it is drawn partway through a slide.
 */
#include "ui/window_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// End-to-end tests wait for a window to take clicks (it ignores them while it
// slides) and to be gone, through the file named by QH_LAYOUT_LOG.
void logWindowState(const GameWindow& w, const char* state) {
    // The environment is read once, on the first call, and each line is appended and the file
    // closed again, so a reader sees it at once.
    static const char* path = std::getenv("QH_LAYOUT_LOG");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "window %d %s\n", w.id, state);
        std::fclose(f);
    }
}

} // namespace

// Example: a 400x210 window on a 1024x768 screen gets x 312, and y 279 while playing or 537 - 105
// = 432 on the title screens. A negative size is stored as 0.
SDL_Rect restingPosition(int width, int height, int screenWidth, int screenHeight, bool playing) {
    SDL_Rect r;
    r.x = static_cast<Sint16>((screenWidth - width) / 2);
    r.y = static_cast<Sint16>(playing ? (screenHeight - height) / 2
                                      : screenHeight * 7 / 10 - height / 2);
    r.w = static_cast<Uint16>(std::max(0, width));
    r.h = static_cast<Uint16>(std::max(0, height));
    return r;
}

SDL_Rect slidePosition(const GameWindow& w, int mode, float p, bool opening, int screenW,
                       int screenH) {
    const double pi = 3.14159265358979323846;
    // Opening sweeps the angle from 0 to 90 degrees, so u rises from 0 to 1; closing sweeps 90 to
    // 180, so u falls from 1 to 0. At p 0.5, u is about 0.707 either way.
    double u = std::sin((90.0 * p + (opening ? 0.0 : 90.0)) * pi / 180.0);
    int x = w.x, y = w.y;
    // Mode digits follow a numeric keypad: 7 to 9 come from the top, 1 to 3 from the bottom, 1, 4
    // and 7 from the left, 3, 6 and 9 from the right. Mode 5 matches none, so the window stays at
    // rest.
    bool fromLeft = mode == 1 || mode == 4 || mode == 7;
    bool fromRight = mode == 3 || mode == 6 || mode == 9;
    bool fromTop = mode == 7 || mode == 8 || mode == 9;
    bool fromBottom = mode == 1 || mode == 2 || mode == 3;
    // At u 0 the window sits just off the left edge (x = -width). Example: width 400 and x 312 at
    // u 0.5 give 356 - 400 = -44.
    if (fromLeft) x = static_cast<int>(u * (w.width + w.x)) - w.width;
    if (fromRight) x = screenW - static_cast<int>(u * (screenW - w.x));
    if (fromTop) y = static_cast<int>(u * (w.height + w.y)) - w.height;
    if (fromBottom) y = screenH - static_cast<int>(u * (screenH - w.y));
    SDL_Rect r;
    r.x = static_cast<Sint16>(x);
    r.y = static_cast<Sint16>(y);
    r.w = static_cast<Uint16>(w.width);
    r.h = static_cast<Uint16>(w.height);
    return r;
}

// An unknown ID falls back to the first window in the table, so the result is null only when the
// table is empty.
GameWindow* findWindow(WindowManager& manager, int id) {
    for (auto& w : manager.table)
        if (w->id == id) return w.get();
    return manager.table.empty() ? nullptr : manager.table.front().get();
}

GameWindow* topWindow(WindowManager& manager) {
    return manager.openStack.empty() ? nullptr : manager.openStack.back();
}

Button* findButton(GameWindow& window, int buttonId) {
    for (auto& b : window.buttons)
        if (b->id == buttonId) return b.get();
    std::printf("Error in checking for a menu(ID: %d) button with ID: %d\n", window.id, buttonId);
    return window.buttons.empty() ? nullptr : window.buttons.front().get();
}

bool isWindowOpen(const WindowManager& manager, int id) {
    for (const GameWindow* w : manager.openStack)
        if (w->id == id) return true;
    return false;
}

// Returns false when the window is not found or is already stacked, and otherwise returns the
// refresh handler's answer. A mode of 0 becomes 2.
bool openWindow(int id, int mode, WindowManager& manager) {
    GameWindow* w = findWindow(manager, id);
    if (!w) return false;
    if (std::find(manager.openStack.begin(), manager.openStack.end(), w) != manager.openStack.end())
        return false;
    if (mode == 0) mode = 2;
    manager.openStack.push_back(w);
    if (manager.openStack.size() >= 2) {
        const GameWindow* below = manager.openStack[manager.openStack.size() - 2];
        // A window that replaces another at the same place is shown at once.
        if (below->x == w->x && below->y == w->y && below->state == WINDOW_OPEN) mode = 5;
    }
    manager.modeStack.push_back(mode);
    // A window still marked shown and not closing keeps its state and slide. It stays stacked but
    // is not refreshed, and the call returns false.
    if (w->shown && w->state != WINDOW_CLOSING) return false;
    w->scrollOffset = 0;
    w->shown = true;
    w->active = true;
    w->state = mode == 5 ? WINDOW_OPEN : WINDOW_OPENING;
    w->animTime = 0;
    w->openMode = mode;
    // A window without a refresh handler counts as filled.
    const bool filled = w->onRefresh ? w->onRefresh(w->app, w->id) : true;
    logWindowState(*w, w->state == WINDOW_OPEN ? "open" : "opening");
    return filled;
}

// Only a shown, active window starts closing, so a second call on a window that is already closing
// does nothing. Mode 0 takes the top entry of the mode stack.
void closeWindow(int id, WindowManager& manager, int mode) {
    GameWindow* w = nullptr;
    for (auto it = manager.openStack.rbegin(); it != manager.openStack.rend(); ++it)
        if ((*it)->id == id) {
            w = *it;
            break;
        }
    if (!w || !w->shown || !w->active) return;
    if (mode == 0) mode = manager.modeStack.empty() ? 2 : manager.modeStack.back();
    w->active = false;
    w->state = WINDOW_CLOSING;
    logWindowState(*w, "closing");
    w->openMode = mode;
    // Mode 5 has no slide: the window vanishes on the next frame.
    w->animTime = mode == 5 ? WINDOW_SLIDE_MS : 0;
}

// Everything vanishes at once: there is no slide and no closed handler runs.
void closeAllWindows(WindowManager& manager) {
    for (GameWindow* w : manager.openStack) {
        w->shown = false;
        w->active = false;
        w->state = WINDOW_CLOSED;
        logWindowState(*w, "closed");
    }
    manager.openStack.clear();
    manager.modeStack.clear();
}

// Only the neighbour directly above is compared, and the top window is never covered.
bool isCovered(const WindowManager& manager, size_t stackIndex) {
    if (stackIndex + 1 >= manager.openStack.size()) return false;
    const GameWindow* w = manager.openStack[stackIndex];
    const GameWindow* above = manager.openStack[stackIndex + 1];
    return above->x == w->x && above->y == w->y;
}

bool windowsAnimating(const WindowManager& manager) {
    return !manager.openStack.empty() && manager.openStack.back()->state != WINDOW_OPEN;
}

// After an erase, i is not advanced, because the next window has moved into slot i. The clamp
// keeps animTime within 0 to 500 ms even for a negative elapsed time. The closed handler runs
// after the window has left both stacks.
void advanceWindows(WindowManager& manager, int elapsed) {
    for (size_t i = 0; i < manager.openStack.size();) {
        GameWindow* w = manager.openStack[i];
        if (w->state == WINDOW_OPENING || w->state == WINDOW_CLOSING) {
            w->animTime = std::clamp(w->animTime + elapsed, 0, WINDOW_SLIDE_MS);
            if (w->animTime >= WINDOW_SLIDE_MS) {
                if (w->state == WINDOW_OPENING) {
                    w->state = WINDOW_OPEN;
                    logWindowState(*w, "open");
                } else {
                    w->state = WINDOW_CLOSED;
                    logWindowState(*w, "closed");
                    w->shown = false;
                    manager.openStack.erase(manager.openStack.begin() + static_cast<long>(i));
                    manager.modeStack.erase(manager.modeStack.begin() + static_cast<long>(i));
                    if (w->onClosed) w->onClosed(w->app, w->id);
                    continue;
                }
            }
        }
        ++i;
    }
}

// Window pairs are checked in both orders, so each duplicate window ID prints twice. Button pairs
// are checked once (j > i).
void checkWindowTable(const WindowManager& manager) {
    const auto& t = manager.table;
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = 0; j < t.size(); ++j)
            if (i != j && t[i]->id == t[j]->id)
                std::printf("You have menus with identical IDs(ID %d). Not good!\n", t[i]->id);
    for (const auto& w : t) {
        const auto& b = w->buttons;
        for (size_t i = 0; i < b.size(); ++i)
            for (size_t j = i + 1; j < b.size(); ++j)
                if (b[i]->id == b[j]->id)
                    std::printf(
                        "In menu(ID %d), you have buttons with identical IDs(ID %d). Not good!\n",
                        w->id, b[i]->id);
    }
}

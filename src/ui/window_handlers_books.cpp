// Book selection (15) and the gameplay rules (16): the way into a new campaign.
#include "app/application.h"
#include "app/subsystem_hooks.h"
#include "book/book_flows.h"
#include "book/section_text.h"
#include "character/rule_options.h"
#include "character/rules_pages.h"
#include "fs/vfs.h"
#include "ui/image.h"
#include "ui/window_layout.h"
#include "ui/windows.h"

#include <algorithm>

namespace {

// The three series: Vael (1-5), Dravic (6-12), Grand Master (13-20).
const int SERIES_FIRST[] = {1, 6, 13};
// SERIES_FIRST and SERIES_LAST are indexed by the result of seriesOf(). Click and refresh use them
// so that the book arrows stay inside one series, and so that the series button wraps from the
// last series back to the first.
const int SERIES_LAST[] = {5, 12, 20};
const char* const SERIES_NAMES[] = {"Vael series (books 1-5)", "Dravic series (books 6-12)",
                                    "Grand Master series (books 13-20)"};

// The book number goes through selectedBook() first, so it is at least 1 when it gets here; every
// book above 12 lands in series 2. Example: book 6 gives 1, book 13 gives 2.
int seriesOf(int book) {
    return book <= 5 ? 0 : book <= 12 ? 1 : 2;
}

// Returns a reference so that callers can move the stored selection directly. It clamps on every
// call to 1..lastBookNumber, so a zero or stale value reads back as 1 or as the last book.
// Example: 0 becomes 1.
int& selectedBook(Application& app) {
    int& b = app.windowData.selectedBook;
    b = std::clamp(b, 1, lastBookNumber(app.catalogues));
    return b;
}

// An out-of-range active index picks the nearest real slot (below 0 gives slot 0, too high gives
// the last), so indexing never runs past the slots.
Profile& activeProfile(Application& app) {
    return app.profiles.slots[std::clamp(app.profiles.active, 0, PROFILE_COUNT - 1)];
}

// The cover shown for a book: the profile's choice, else the first one found.
std::string shownCover(Application& app, int book) {
    // The folder is listed again on every call. A profile choice counts only while that file is
    // still listed, so a removed file falls back to the first one found. An empty result means the
    // book has no cover.
    std::vector<std::string> covers = listBookCovers(book);
    // Profile covers are indexed from zero, so book 1 uses entry 0 and book 20 uses entry 19.
    const std::string& chosen = activeProfile(app).covers[static_cast<size_t>(book - 1)];
    if (!chosen.empty() && std::find(covers.begin(), covers.end(), chosen) != covers.end())
        return chosen;
    return covers.empty() ? std::string() : covers.front();
}

void startBook(Application& app, int book) {
    MessageRequest problem;
    // When bookStartMessage reports a problem, the message is shown and the book is not entered,
    // so the character's book stays unchanged.
    if (bookStartMessage(checkBookStart(app, book), problem)) {
        showMessage(app.game.messages, problem);
        return;
    }
    // The book is set before the rules window opens, so that window and the campaign that follows
    // see the new book.
    app.game.character.onBook = book;
    openGameWindow(app, WIN_RULES, 2);
}

// A set of one's own: chosen with "Custom", or any set no preset matches.
bool rulesAreCustom(const Application& app) {
    // The flag keeps "Custom" lit even when the edited values happen to equal a preset again.
    return app.windowData.rulesCustom || presetOf(app.game.rules) == RulesPreset::Custom;
}

// When the rules are custom, only button 5 is marked and all three preset buttons are cleared.
// Otherwise a preset button is marked only when presetOf() returns its preset.
void showPreset(Application& app, GameWindow& w) {
    const RulesPreset p = presetOf(app.game.rules);
    const bool custom = rulesAreCustom(app);
    setChosen(w, 3, !custom && p == RulesPreset::ByTheBook);
    setChosen(w, 4, !custom && p == RulesPreset::Hardcore);
    setChosen(w, 5, custom);
    setChosen(w, 6, !custom && p == RulesPreset::Prodigy);
}

} // namespace

// The patterns are gathered in this fixed order, so every png comes before every jpg, and so on.
// That order decides which cover counts as "the first one found" and the order in which button 9
// cycles. Names are not deduplicated.
std::vector<std::string> listBookCovers(int book) {
    const std::string folder = "data/books/book" + std::to_string(book) + "/covers";
    std::vector<std::string> names;
    for (const char* pattern : {"*.png", "*.jpg", "*.gif", "*.bmp", "*.tiff"})
        for (const std::string& name : vfsListWildcard(folder, pattern, false))
            names.push_back(name);
    return names;
}

// Declared ahead because button 11 repaints the window before a download starts.
void bookSelectRefresh(Application& app, GameWindow& w);

void bookSelectClick(Application& app, int buttonId) {
    int& book = selectedBook(app);
    const int series = seriesOf(book);
    switch (buttonId) {
    case 4: // next series, at its first book
        // Example: book 8 is in series 1, so the button jumps to book 13; from series 2 the modulo
        // wraps to book 1.
        book = SERIES_FIRST[(series + 1) % 3];
        break;
    case 6: // previous book of the series
        // At the edge of a series this button and the next one do nothing; the refresh disables
        // them there.
        if (book > SERIES_FIRST[series]) --book;
        break;
    case 8: // next book of the series
        if (book < SERIES_LAST[series]) ++book;
        break;
    case 9: { // the next cover becomes the one shown for this book
        std::vector<std::string> covers = listBookCovers(book);
        if (covers.empty()) break;
        // A shown cover that is not in the list restarts the cycle at index 0. Otherwise the index
        // after it is taken, wrapping: with 3 covers and index 2 shown, next is 0. The profiles
        // are saved at once.
        auto it = std::find(covers.begin(), covers.end(), shownCover(app, book));
        size_t next =
            it == covers.end() ? 0 : (static_cast<size_t>(it - covers.begin()) + 1) % covers.size();
        activeProfile(app).covers[static_cast<size_t>(book - 1)] = covers[next];
        saveAllProfiles(app);
        break;
    }
    case 10:                  // "Zip": fetch the book's archive
    case BOOK_CMD_DOWNLOAD: { // "Download", "Re-download", "Try Again"
        MessageRequest failure;
        if (!runBookDownload(app, book, failure)) showMessage(app.game.messages, failure);
        break;
    }
    case REDOWNLOAD_BOOK_IN_PLAY: { // "Re-download" of a page that cannot be read
        MessageRequest failure;
        if (!redownloadBookInPlay(app, failure)) showMessage(app.game.messages, failure);
        break;
    }
    case 11: { // "Pic": fetch the covers, the cover showing that they are on their way
        // The flag is set before the refresh so the refresh loads the "downloadcover" picture. The
        // window is drawn and flipped here because the download runs inside this call and the flag
        // is cleared as soon as it returns.
        app.windowData.fetchingCovers = true;
        if (GameWindow* w = findWindow(app.windowManager, WIN_BOOK_SELECT)) {
            bookSelectRefresh(app, *w);
            hooks::drawWindows(app, 0);
            if (app.screen.surface) SDL_Flip(app.screen.surface);
        }
        const CoverOutcome outcome = runCoverDownload(app, book);
        // Cleared before the message, so the next refresh shows a real cover again.
        app.windowData.fetchingCovers = false;
        showMessage(app.game.messages, coverMessage(outcome));
        break;
    }
    case 12:
        startBook(app, book);
        break;
    case 13:
        closeWindow(WIN_BOOK_SELECT, app.windowManager, 0);
        break;
    }
}

void bookSelectRefresh(Application& app, GameWindow& w) {
    // The book is clamped through selectedBook() here too, so the series tables below are indexed
    // in range.
    const int book = selectedBook(app);
    const int series = seriesOf(book);
    setLabelText(app, w, 3, SERIES_NAMES[series]);
    const BookEntry* entry = findBook(app.catalogues, book);
    // A book missing from the catalogue shows a single space as its title and availability.
    setLabelText(app, w, 5, entry ? entry->title : " ");
    setLabelText(app, w, 7, "Book " + std::to_string(book));
    setLabelText(app, w, 14,
                 entry ? bookAvailabilityText(bookAvailability(*entry)) : std::string(" "));
    // These enable rules mirror the guards of buttons 6 and 8 in bookSelectClick.
    setButtonEnabled(w, 6, book > SERIES_FIRST[series]);
    setButtonEnabled(w, 8, book < SERIES_LAST[series]);
    const std::string cover = shownCover(app, book);
    // A non-positive scale counts as 1.0. Example: uiScale 1.5 draws the cover at 210 x 285.
    const double s = app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
    const std::string folder = "data/books/book" + std::to_string(book) + "/covers";
    // While covers are being fetched, the placeholder is shown even though no cover exists yet.
    if (cover.empty() && !app.windowData.fetchingCovers) {
        // No cover yet: the frame stays empty ("Pic" fetches some).
        if (Button* b = findButton(w, 2)) setPicture(*b, "", nullptr);
    } else {
        SDL_Surface* picture = app.windowData.fetchingCovers
                                   ? loadImage("data/misc", "downloadcover")
                                   : loadImage(folder, cover);
        setPictureImage(w, 2, picture, static_cast<int>(140 * s), static_cast<int>(190 * s));
    }
    // Cycling only makes sense with at least two covers.
    setButtonEnabled(w, 9, listBookCovers(book).size() > 1);
}

void rulesClick(Application& app, int buttonId) {
    WindowData& d = app.windowData;
    // The mode is decided by comparing the title text. In viewing mode the preset and Custom
    // buttons are ignored, and the rows still step with the viewing flag passed on.
    const bool viewing = d.rulesTitle == "View Gameplay Rules";
    RuleOptions& rules = app.game.rules;
    if (!viewing && (buttonId == 3 || buttonId == 4 || buttonId == 6)) {
        // A preset overwrites the rules in force and clears the Custom flag, so the preset button
        // lights up.
        applyRulesPreset(rules, buttonId == 3   ? RulesPreset::ByTheBook
                                : buttonId == 4 ? RulesPreset::Hardcore
                                                : RulesPreset::Prodigy);
        d.rulesCustom = false;
    }
    if (!viewing && buttonId == 5) d.rulesCustom = true; // from the rules in force
    // Adding the page count before subtracting keeps the value non-negative: page 0 goes back to
    // RULES_PAGE_COUNT - 1.
    if (buttonId == 7) d.rulesPage = (d.rulesPage + RULES_PAGE_COUNT - 1) % RULES_PAGE_COUNT;
    if (buttonId == 8) d.rulesPage = (d.rulesPage + 1) % RULES_PAGE_COUNT;
    // The row comes from the button id. Ids outside the current page's rows, such as hidden rows
    // on a short page or any other button, change no rule.
    const int row = buttonId - RULE_FIRST_VALUE;
    const std::vector<int>& page = rulesPage(d.rulesPage);
    if (row >= 0 && row < static_cast<int>(page.size()))
        stepRule(rules, page[static_cast<size_t>(row)], viewing, rulesAreCustom(app));
    // In viewing mode button 10 only closes the window; button 90 also closes it.
    if (buttonId == 10 && !viewing) { // begin the new campaign
        app.game.pendingStart = -1;
        app.playing = true;
    }
    if (buttonId == 10 || buttonId == 90) closeWindow(WIN_RULES, app.windowManager, 0);
}

void rulesRefresh(Application& app, GameWindow& w) {
    const WindowData& d = app.windowData;
    const bool viewing = d.rulesTitle == "View Gameplay Rules";
    setLabelText(app, w, 1, viewing ? "View Gameplay Rules" : "Choose Gameplay Rules");
    for (int id : {3, 4, 5, 6})
        setButtonEnabled(w, id, !viewing);
    setLabelText(app, w, 2, rulesPageLabel(d.rulesPage));
    setButtonVisible(w, 9, viewing); // the note on the options that stay open
    if (viewing) {
        // On a small screen the note is wider than the window: it is wrapped
        // (and shrunk if need be) into the room between the rows and Accept.
        const Button* lastRow = findButton(w, RULE_FIRST_VALUE + RULE_ROWS - 1);
        const Button* accept = findButton(w, 10);
        if (lastRow && accept) {
            // The margin is at least 8 pixels or 7% of the width. Example: width 400 gives a
            // margin of 28, so the note is 344 wide.
            const int margin = std::max(8, static_cast<int>(w.width * 0.07));
            // The note's top is the bottom of the last row button, whether or not that row is
            // shown on this page. Its height is at least 1, even when Accept sits above that
            // point.
            const int top = lastRow->y + buttonHeight(w, RULE_FIRST_VALUE + RULE_ROWS - 1);
            setFittedText(app, w, 9, RULES_STAR_NOTE, w.width - 2 * margin, top,
                          std::max(1, accept->y - top));
        }
    }
    const std::vector<int>& page = rulesPage(d.rulesPage);
    const RuleOptions& rules = app.game.rules;
    // Rows past the end of the page are hidden, caption and value alike.
    for (int row = 0; row < RULE_ROWS; ++row) {
        const bool shown = row < static_cast<int>(page.size());
        setButtonVisible(w, RULE_FIRST_CAPTION + row, shown);
        setButtonVisible(w, RULE_FIRST_VALUE + row, shown);
        if (!shown) continue;
        const int option = page[static_cast<size_t>(row)];
        const RuleOptionInfo& info = ruleOptionInfos()[static_cast<size_t>(option)];
        setLabelText(app, w, RULE_FIRST_CAPTION + row, ruleRowCaption(option));
        setLabelText(app, w, RULE_FIRST_VALUE + row, ruleValueName(option, ruleValue(rules, info)));
        setButtonTooltip(w, RULE_FIRST_CAPTION + row, ruleDescription(option));
        setButtonTooltip(w, RULE_FIRST_VALUE + row, ruleDescription(option));
        // The value button is enabled according to canChangeRule(), so the rows follow the same
        // viewing and custom flags that rulesClick passes to stepRule().
        setButtonEnabled(w, RULE_FIRST_VALUE + row,
                         canChangeRule(option, viewing, rulesAreCustom(app)));
    }
    // The preset buttons are marked last, from the rules as they stand after any step.
    showPreset(app, w);
}

// The windows of the records: the selection list (37), the rank certificate
// (39), a profile's awards (44) and one award's details (45), and the book a
// restart goes back to (46). Each case hands its rule to the subsystem that
// owns it.
#include "actionchart/chart_model.h"
#include "app/application.h"
#include "awards/award.h"
#include "awards/award_details.h"
#include "book/book_catalogue.h"
#include "book/book_flows.h"
#include "save/save_flows.h"
#include "ui/image.h"
#include "ui/window_layout.h"
#include "ui/windows.h"

#include <algorithm>

namespace {

// Clamps the slot into 0..PROFILE_COUNT-1, so a slot out of range reads the first or last profile;
// for example, slot -1 reads slot 0.
Profile& profileAt(Application& app, int slot) {
    return app.profiles.slots[static_cast<size_t>(std::clamp(slot, 0, PROFILE_COUNT - 1))];
}

// Rounds up and never returns fewer than one page. For example, 7 items at 3 rows give (7+2)/3 = 3
// pages, and 0 items still give 1, so the callers' clamp to pages-1 stays at 0. rows must be
// positive.
int pageCount(size_t items, int rows) {
    return std::max(1, static_cast<int>((items + static_cast<size_t>(rows) - 1) / static_cast<size_t>(rows)));
}

// Both the refresh and the click handler build the list this way, so a clicked row is looked up in
// the same order it was drawn.
std::vector<ChartAward> listedAwards(Application& app) {
    return chartAwards(app.catalogues.awards, &profileAt(app, app.windowData.profileSlot),
                       app.game.rules);
}

} // namespace

// ---- 37: the selection list ---------------------------------------------------------

void selectionRefresh(Application& app, GameWindow& w) {
    const MessageRequest& m = app.windowData.message;
    const int pages = pageCount(m.choices.size(), SELECTION_ROWS);
    int& page = app.windowData.selectionPage;
    // Clamped on every refresh, so clicks that step past either end are undone here. For example,
    // 8 choices at 3 rows give 3 pages, and page stays within 0..2.
    page = std::clamp(page, 0, pages - 1);
    setLabelText(app, w, 1, m.title.empty() ? "Choose from options below" : m.title);
    setLabelText(app, w, 2, m.text.empty() ? " " : m.text);
    for (int row = 0; row < SELECTION_ROWS; ++row) {
        // Row r on page p shows choice p*SELECTION_ROWS + r. Rows past the end of the list are
        // hidden and keep their old caption.
        const size_t i = static_cast<size_t>(page * SELECTION_ROWS + row);
        const bool shown = i < m.choices.size();
        if (shown) setLabelText(app, w, SELECTION_FIRST_ROW + row, m.choices[i]);
        setButtonVisible(w, SELECTION_FIRST_ROW + row, shown);
    }
    // Buttons 5 and 6 step back and forward, and each is shown only while there is a page in its
    // direction.
    setButtonVisible(w, 5, page > 0);
    setButtonVisible(w, 6, page + 1 < pages);
}

void selectionClick(Application& app, int buttonId) {
    WindowData& d = app.windowData;
    if (buttonId == 5 || buttonId == 6) {
        // Only stepped here. selectionRefresh brings it back into range.
        d.selectionPage += buttonId == 5 ? -1 : 1;
        windowRefresh(&app, WIN_SELECTION);
        return;
    }
    // Row buttons have consecutive ids starting at SELECTION_FIRST_ROW. Any other id stops here.
    const int row = buttonId - SELECTION_FIRST_ROW;
    if (row < 0 || row >= SELECTION_ROWS) return;
    const int i = d.selectionPage * SELECTION_ROWS + row;
    if (i >= static_cast<int>(d.message.choices.size())) return;
    // Stores the index in the full choice list, not the row, for selectionClosed to read once the
    // window is gone.
    d.selectionResult = i;
    closeWindow(WIN_SELECTION, app.windowManager, 0);
}

// The answer goes to whoever asked once the list has gone. Closed without a
// choice (Escape), a list that ends in "Cancel" takes that; any other question
// is asked again, as the rules wait for its answer.
void selectionClosed(Application& app) {
    WindowData& d = app.windowData;
    // A copy, so the request can still be read or queued again after showNextMessage replaces
    // windowData.message.
    const MessageRequest m = d.message;
    int i = d.selectionResult;
    // Reset so the next list opens with no choice made.
    d.selectionResult = -1;
    if (i < 0 && !m.choices.empty() && m.choices.back() == "Cancel")
        i = static_cast<int>(m.choices.size()) - 1;
    // Only an index that has an id in choiceIds is routed. Any other result counts as no answer
    // and is queued again if the list had choices.
    if (i >= 0 && i < static_cast<int>(m.choiceIds.size())) {
        routeWindowReply(app, m.targetWindow, m.choiceIds[static_cast<size_t>(i)]);
    } else if (!m.choices.empty()) {
        // push_front puts the question ahead of other pending messages, so showNextMessage below
        // shows it again first.
        app.game.messages.pending.push_front(m);
    }
    showNextMessage(app);
}

// ---- 39: the rank certificate -------------------------------------------------------

void certificateRefresh(Application& app, GameWindow& w) {
    const Character& c = app.game.character;
    // A UI scale of zero or less counts as 1.0. For example, a scale of 1.5 fits the picture into
    // 810x405.
    const double s = app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
    setPictureImage(w, 2, loadImage("data/misc/ac", certificateImage(c.onBook)),
                    static_cast<int>(540 * s), static_cast<int>(270 * s));
    // Takes the name from the active profile, not from windowData.profileSlot.
    setLabelText(app, w, 3, certificateText(c, profileAt(app, app.profiles.active).name));
}

// ---- 44: a profile's awards ---------------------------------------------------------

void awardsListRefresh(Application& app, GameWindow& w) {
    WindowData& d = app.windowData;
    const std::vector<ChartAward> list = listedAwards(app);
    // As many rows as fit between the heading and the Close button.
    const double s = app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
    // The gap is 3 base pixels scaled, but never less than 2.
    const int gap = std::max(2, static_cast<int>(3 * s));
    Button* heading = findButton(w, 2);
    Button* close = findButton(w, 4);
    std::vector<int> rows;
    for (int row = 0; row < AWARD_ROWS; ++row) {
        rows.push_back(AWARD_FIRST_ROW + row);
        // A row not yet filled is measured with a caption of full height.
        if (Button* r = findButton(w, rows.back()); r && r->caption == " ")
            setLabelText(app, w, rows.back(), "Bg");
    }
    // stackRows spaces the rows between the heading's bottom plus the gap and Close's top minus
    // the gap, and returns how many fit. Without either button, awardRowsShown keeps its old
    // value.
    if (heading && close)
        d.awardRowsShown =
            stackRows(w, rows, heading->y + buttonHeight(w, 2) + gap, close->y - gap, gap);
    // For example, if 5 rows fit and there are 12 awards, there are 3 pages, and the last page
    // shows entries 10 and 11 in two rows.
    const int shown = std::clamp(d.awardRowsShown, 1, AWARD_ROWS);
    const int pages = pageCount(list.size(), shown);
    d.awardsPage = std::clamp(d.awardsPage, 0, pages - 1);
    setLabelText(app, w, 1, "AWARDS for " + profileAt(app, d.profileSlot).name);
    const auto earned = std::count_if(list.begin(), list.end(), [](const ChartAward& a) { return a.earned; });
    setLabelText(app, w, 2,
                 std::to_string(earned) + " of " + std::to_string(list.size()) +
                     " awards earned   (page " + std::to_string(d.awardsPage + 1) + " of " +
                     std::to_string(pages) + ")");
    for (int row = 0; row < AWARD_ROWS; ++row) {
        // Entry index is page times rows shown plus row. Rows beyond the rows that fit, or beyond
        // the list, are hidden and left untouched.
        const size_t i = static_cast<size_t>(d.awardsPage * shown + row);
        const int id = AWARD_FIRST_ROW + row;
        setButtonVisible(w, id, row < shown && i < list.size());
        if (row >= shown || i >= list.size()) continue;
        const ChartAward& a = list[i];
        // An award with a book number is grouped as "Book N". Any other award takes its series
        // heading.
        const std::string group = a.book > 0 ? "Book " + std::to_string(a.book)
                                             : awardGroupHeading(a.series, 0);
        setLabelText(app, w, id, (a.earned ? "* " : "") + group + ": " + a.title);
        // An earned award is marked twice: with the "* " prefix and by being drawn pressed.
        setChosen(w, id, a.earned);
        setButtonTooltip(w, id, awardTooltip(a));
    }
    setButtonVisible(w, 5, d.awardsPage > 0);
    setButtonVisible(w, 6, d.awardsPage + 1 < pages);
}

void awardsListClick(Application& app, int buttonId) {
    WindowData& d = app.windowData;
    if (buttonId == 4) {
        closeWindow(WIN_AWARDS, app.windowManager, 0);
    } else if (buttonId == 5 || buttonId == 6) {
        d.awardsPage += buttonId == 5 ? -1 : 1;
        windowRefresh(&app, WIN_AWARDS);
    } else if (buttonId >= AWARD_FIRST_ROW && buttonId < AWARD_FIRST_ROW + AWARD_ROWS) {
        const std::vector<ChartAward> list = listedAwards(app);
        // Must use the same clamped rows-per-page as the refresh, or a click would open a
        // different award from the one drawn. For example, page 1 with 5 rows shown and the third
        // row clicked gives entry 1*5+2 = 7.
        const size_t i =
            static_cast<size_t>(d.awardsPage * std::clamp(d.awardRowsShown, 1, AWARD_ROWS) +
                                buttonId - AWARD_FIRST_ROW);
        if (i >= list.size()) return;
        d.awardId = list[i].id;
        // The details page opens showing one hint. awardDetailsClosed resets it to the same value.
        d.awardHints = 1;
        openGameWindow(app, WIN_AWARD_DETAILS, 2);
    }
}

// ---- 45: one award ------------------------------------------------------------------

namespace {

// Window 45's Close button.
constexpr int CLOSE_BUTTON_ID = 90;

// The medal beside the title, and the texts wrapped (and, if need be, set
// smaller) in the frame between them and the buttons, so that nothing runs
// past the frame's edges or under a button however many hints are shown.
void layAwardDetails(Application& app, GameWindow& w, std::string text, const std::string& title) {
    // rfind at position 0 tests for a prefix: text starting with the title and a backquote has
    // that prefix removed.
    if (text.rfind(title + "`", 0) == 0) text.erase(0, title.size() + 1); // the title is above
    const double s = app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
    // The margin is 7% of the window width, at least 8 pixels. For example, a window 400 wide gets
    // 28 on each side, leaving 344 for text.
    const int margin = std::max(8, static_cast<int>(w.width * 0.07));
    const int gap = std::max(2, static_cast<int>(4 * s));
    Button* heading = findButton(w, 1);
    Button* next = findButton(w, 5);
    Button* close = findButton(w, CLOSE_BUTTON_ID);
    if (!heading || !close) return;
    // The medal, picture 3, is set level with the heading's top.
    setButtonTop(w, 3, heading->y);
    const int top =
        std::max(heading->y + buttonHeight(w, 1), heading->y + buttonHeight(w, 3)) + gap;
    // The frame ends above Close, or above the next-hint button 5 when that is visible and sits
    // higher.
    const int bottom = std::min(close->y, next && next->visible ? next->y : close->y) - gap;
    // The height passed is at least 1, even when the buttons reach above the frame's top.
    setFittedText(app, w, 2, text.empty() ? " " : text, w.width - 2 * margin, top,
                  std::max(1, bottom - top));
}

} // namespace

void awardDetailsRefresh(Application& app, GameWindow& w) {
    WindowData& d = app.windowData;
    const AwardDefinition* a = findAward(app.catalogues.awards, d.awardId);
    // For an unknown award id, a plain title and NO_HINT_TEXT are shown and the hint button is
    // hidden. The medal picture is left as it was.
    if (!a) {
        setLabelText(app, w, 1, "Award");
        setLabelText(app, w, 2, NO_HINT_TEXT);
        setButtonVisible(w, 5, false);
        return;
    }
    Profile& p = profileAt(app, d.profileSlot);
    bool earned = false;
    // Every entry with this id is marked seen. If there are duplicates, earned comes from the last
    // one.
    for (AwardEntry& e : p.awards)
        if (e.id == a->id) {
            earned = e.earned;
            e.isNew = false; // seen now
        }
    // Kept within 0..hint count, so extra clicks on the hint button cannot run past the last hint.
    d.awardHints = std::clamp(d.awardHints, 0, awardHintCount(*a));
    setLabelText(app, w, 1, a->title);
    const double s = app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
    // Unearned awards show the unearned medal. Earned awards show their own medal, or the generic
    // one when none is named.
    setPictureImage(w, 3,
                    loadImage("data/misc/awards", !earned            ? "unearned_medal"
                                                  : a->medal.empty() ? "medal_generic"
                                                                     : a->medal),
                    static_cast<int>(48 * s), static_cast<int>(48 * s));
    // The next-hint button shows only while there are hints left to show.
    setButtonVisible(w, 5, d.awardHints < awardHintCount(*a));
    layAwardDetails(app, w, awardDetailsText(*a, earned, d.awardHints), a->title);
}

void awardDetailsClick(Application& app, int buttonId) {
    if (buttonId == 5) {
        // No upper check here. The refresh clamps the count and hides the button at the last hint.
        ++app.windowData.awardHints;
        windowRefresh(&app, WIN_AWARD_DETAILS);
    } else if (buttonId == 90) {
        closeWindow(WIN_AWARD_DETAILS, app.windowManager, 0);
    }
}

// The award page starts over with the vaguest hint next time.
void awardDetailsClosed(Application& app) {
    app.windowData.awardHints = 1;
    // The list is drawn again from the profile as it now stands, including the isNew flags the
    // details page cleared.
    if (isWindowOpen(app.windowManager, WIN_AWARDS)) windowRefresh(&app, WIN_AWARDS);
}

// ---- 46: the book a restart goes back to --------------------------------------------

void restartBookRefresh(Application& app, GameWindow& w) {
    // Book b, from 1 to PROFILE_BOOK_COUNT, uses button RESTART_BOOK_FIRST + b - 1. The current
    // book is marked chosen even when it is disabled.
    const int current = app.game.character.onBook;
    const bool scratch = app.windowData.restartFromScratch;
    for (int b = 1; b <= PROFILE_BOOK_COUNT; ++b) {
        // From the campaign save: the current book and those before it. From
        // scratch: any book that can be played.
        const bool offered =
            findBook(app.catalogues, b) && (scratch ? isBookPlayable(b) : b <= current);
        setButtonEnabled(w, RESTART_BOOK_FIRST + b - 1, offered);
        setChosen(w, RESTART_BOOK_FIRST + b - 1, b == current);
    }
}

void restartBookClick(Application& app, int buttonId) {
    if (buttonId == 90) {
        closeWindow(WIN_RESTART_BOOK, app.windowManager, 0);
        return;
    }
    // The inverse of the mapping in restartBookRefresh. Ids outside it are ignored.
    const int book = buttonId - RESTART_BOOK_FIRST + 1;
    if (book < 1 || book > PROFILE_BOOK_COUNT) return;
    MessageRequest m;
    const BookStart start = checkBookStart(app, book);
    // When bookStartMessage fills m, the book cannot start yet: the message is shown and the
    // window stays open.
    if (bookStartMessage(start, m)) {
        if (start == BookStart::NeedZip) m.title = "Need ZIP file...";
        app.windowData.selectedBook = book; // what its "Download" fetches
        showMessage(app.game.messages, m);
        return;
    }
    if (app.windowData.restartFromScratch) {
        // Cleared before starting over, so the window's next refresh offers books as for a
        // campaign restart.
        app.windowData.restartFromScratch = false;
        startOverFromScratch(app, book);
        return;
    }
    closeWindow(WIN_RESTART_BOOK, app.windowManager, 0);
    // On a campaign restart, the window is closed before the restart's message is queued.
    showMessage(app.game.messages, restartFromBook(app, book));
}

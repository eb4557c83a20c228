// Building the window table: every window with its captions and layout. What
// the buttons do is in the window handlers.
#include "app/application.h"
#include "ui/image.h"
#include "ui/toolbar.h"
#include "character/rules_pages.h"
#include "ui/window_layout.h"
#include "ui/windows.h"

#include "app/version.h"
#include "book/book_catalogue.h"

#include <algorithm>
#include <cstdio>

namespace {

// Most windows share the main menu's size, so that one replacing another at the
// same place appears at once. The title screen is square and small; while
// playing there is room for larger windows.
int menuW(const Application& app) {
    // While playing, menu windows are 600 wide; on the title screens, 420. Every window built
    // through titledWindow takes this width, so a mode change only shows up after the table is
    // rebuilt.
    return app.playing ? 600 : 420;
}
int menuH(const Application& app) {
    // Height follows the same mode switch as menuW: 370 while playing, 276 on the title screens.
    return app.playing ? 370 : 276;
}
// The button that closes a window whose contents come with later work.
constexpr int CLOSE_BUTTON = 90;

// Adds a window of the menu size and puts the title in label ID 1, centred at 50 across and -12
// down. Callers add their own controls below it, and a refresh can reset ID 1 through
// setLabelText.
GameWindow& titledWindow(Application& app, int id, const std::string& title) {
    GameWindow& win = addWindow(app, id, menuW(app), menuH(app));
    addLabel(app, win, 1, title, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -12);
    return win;
}

// Each close button made here has ID CLOSE_BUTTON (90) and style 3, centred at -86, so a handler
// can tell it apart from the window's own buttons by that one ID.
void addCloseButton(Application& app, GameWindow& w, const std::string& caption = "Close") {
    addButton(app, w, CLOSE_BUTTON, caption, "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -86);
}

// A small button in the tooltip font: option choices and arrows.
double scaleOf(const Application& app) {
    // A uiScale of zero or below falls back to 1.0, so scaled paddings and widths never collapse
    // to zero or turn negative.
    return app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
}

Button& small(Application& app, GameWindow& w, int id, const std::string& caption, double x, int y,
              const std::string& tip = "") {
    Button& b = addButton(app, w, id, caption, tip, 1, FONT_TIP, x, ALIGN_CENTRE, y);
    const double s = scaleOf(app);
    setButtonPadding(w, b, static_cast<int>(7 * s), static_cast<int>(4 * s));
    return b;
}

// Menu columns read better with buttons of one width: at least `width`, and
// wide enough for the longest caption (fonts do not shrink with the screen).
void evenWidths(Application& app, GameWindow& w, std::initializer_list<int> ids, int width) {
    // Two passes. The first finds the widest need: a start of width times scale, raised by any
    // caption width plus both side paddings. The second sets every listed button to that width.
    // For example, a minimum of 160 and a 170-pixel caption with padding 8 give 186 for all. Each
    // ID must already be in the window, because findButton's result is dereferenced.
    int target = static_cast<int>(width * scaleOf(app));
    for (int id : ids) {
        const Button& b = *findButton(w, id);
        // A button with no rendered caption counts as zero width, so only its padding adds to the
        // target.
        const int captionW = b.captionImage ? b.captionImage->w : 0;
        target = std::max(target, captionW + 2 * b.paddingX);
    }
    for (int id : ids)
        setButtonWidth(w, *findButton(w, id), target);
}

Button& rowLabel(Application& app, GameWindow& w, int id, const std::string& caption, int y) {
    // Row captions are left-aligned at 5 across, leaving the right-hand part of a row to that
    // row's controls.
    return addLabel(app, w, id, caption, FONT_TIP, 5, ALIGN_LEFT, y);
}

void buildMainMenu(Application& app) {
    GameWindow& w = addWindow(app, WIN_MAIN_MENU, menuW(app), menuH(app));
    struct Entry {
        int id;
        const char* caption;
        const char* tip;
    };
    static const Entry title[] = {
        {1, "Resume Campaign", "Pick up where you last left off"},
        {2, "New Campaign", "You may start on any book you wish"},
        {3, "Options", "Modify settings, change fonts, etc."},
        {4, "Profiles", "Switch, create or modify profiles"},
        {5, "About", "Program information and credits"},
        {7, "Quit", "Quit to operating system"},
    };
    static const Entry play[] = {
        {1, "Restart Book/Campaign",
         "You can choose to return to the beginning of the current book,`or restart your "
         "campaign from scratch"},
        {2, "Save/Load Progress",
         "If you have the appropriate Gameplay option selected,`you can save or load your game "
         "whenever you wish."},
        {3, "Quit to system", "Quit to the operating system"},
        {4, "Gameplay Rules",
         "View which gameplay rules apply to your current campaign.`(Most Gameplay Rules cannot "
         "be changed once you begin your campaign)"},
        {5, "Options", "You may change various font options, appearance options, and more"},
        {7, "Resume", "Return to your campaign in-progress"},
    };
    // The two tables share their IDs (1 to 5 and 7), so one click handler can branch on the ID for
    // both modes. ID 6 is left out because the avatar picture uses it.
    const Entry* entries = app.playing ? play : title;
    // Vertical positions 14 apart for the six rows. The loop's fixed count of 6 matches both
    // tables.
    static const int rows[] = {15, 29, 43, 57, 71, 85};
    for (int i = 0; i < 6; ++i)
        addButton(app, w, entries[i].id, entries[i].caption, entries[i].tip, 3, FONT_MENU_SMALL, 73,
                  ALIGN_CENTRE, -rows[i]);
    // These are the six menu IDs; at least 160 wide, or the longest caption's width.
    evenWidths(app, w, {1, 2, 3, 4, 5, 7}, 160);
    // The avatar picture sits in the left quarter (x 25), beside the button column at 73.
    addPicture(app, w, 6, loadImage("/data/profiles/avatars", "blank"), 120, 120, 25, ALIGN_CENTRE,
               -60);
    addLabel(app, w, 8, "Welcome to Quillhaven,", FONT_TIP, 25, ALIGN_CENTRE, -10);
    // Labels 8 and 9 sit under the avatar: a fixed greeting in the tip font, then a line in the
    // larger menu font, built with a blank caption.
    addLabel(app, w, 9, " ", FONT_MENU, 25, ALIGN_CENTRE, -18);
}

void buildTextEntry(Application& app) {
    // A fixed 380 by 170, not the menu size, so the entry popup can sit over any menu without
    // hiding it.
    GameWindow& w = addWindow(app, WIN_TEXT_ENTRY, 380, 170);
    addLabel(app, w, 2, " ", FONT_TIP, 50, ALIGN_CENTRE, -22);
    // Label 2 is the prompt line and label 5 shows the edited text in the menu font. Buttons 3 and
    // 4 answer OK and Cancel.
    addLabel(app, w, 5, " ", FONT_MENU, 50, ALIGN_CENTRE, -48);
    addButton(app, w, 3, "OK", "", 3, FONT_MENU_SMALL, 30, ALIGN_CENTRE, -78);
    addButton(app, w, 4, "Cancel", "", 3, FONT_MENU_SMALL, 70, ALIGN_CENTRE, -78);
}

void buildMessageBox(Application& app) {
    // Its size comes from MESSAGE_BOX_WIDTH and MESSAGE_BOX_HEIGHT rather than menuW or menuH, so
    // it is the same in both modes.
    GameWindow& w = addWindow(app, WIN_MESSAGE, MESSAGE_BOX_WIDTH, MESSAGE_BOX_HEIGHT);
    addLabel(app, w, 1, " ", FONT_MENU, 50, ALIGN_CENTRE, -16);
    addLabel(app, w, 2, " ", FONT_TIP, 50, ALIGN_CENTRE, -47);
    addButton(app, w, 3, "OK", "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -82);
    // The second button is built with a blank caption, centred at 75 while OK sits at 50.
    addButton(app, w, 4, " ", "", 3, FONT_MENU_SMALL, 75, ALIGN_CENTRE, -82);
}

void buildProfiles(Application& app) {
    GameWindow& w = titledWindow(app, WIN_PROFILES, "Please select a profile to use/create");
    setLabelText(app, w, 1, "Please select a profile to use/create");
    // Each of the five slots gets one row. The tens digit of an ID gives the part of the row (1
    // name label, 2 use, 3 edit, 4 erase, 5 awards) and the units digit the slot. For example,
    // slot 3 sits at y = -(26 + 36) = -62, and its Erase button is ID 43.
    for (int slot = 0; slot < 5; ++slot) {
        const int y = -(26 + slot * 12);
        addLabel(app, w, 10 + slot, " ", FONT_TIP, 5, ALIGN_LEFT, y);
        small(app, w, 20 + slot, "Use this profile", 51, y, "Make this the active profile");
        small(app, w, 30 + slot, "Edit", 68, y, "Change the name or the avatar");
        small(app, w, 40 + slot, "Erase", 79, y, "Delete this profile");
        small(app, w, 50 + slot, "Awards", 91, y, "The awards of this profile");
    }
    addCloseButton(app, w);
}

void buildAvatarChoice(Application& app) {
    GameWindow& w = titledWindow(app, WIN_AVATAR, "DUMMY(NAME), please choose your avatar");
    // Picture 2 shows the current avatar at 130 by 130. Buttons 3 and 4 step backwards and
    // forwards, and 6 accepts.
    addPicture(app, w, 2, loadImage("/data/profiles/avatars", "blank"), 130, 130, 50, ALIGN_CENTRE,
               -50);
    addButton(app, w, 3, "<", "Previous avatar", 1, FONT_MENU, 20, ALIGN_CENTRE, -50);
    addButton(app, w, 4, ">", "Next avatar", 1, FONT_MENU, 80, ALIGN_CENTRE, -50);
    addButton(app, w, 6, "Accept", "Use this avatar", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -86);
}

void buildAbout(Application& app) {
    GameWindow& w = titledWindow(app, WIN_ABOUT, "Quillhaven");
    // With autoScroll on, the window scrolls by itself; the credits below are placed to run past
    // the header.
    w.autoScroll = true;
    addLabel(app, w, 2, std::string("Version ") + VERSION_STRING + ", released " + RELEASE_DATE, FONT_TIP, 50, ALIGN_CENTRE, -22);
    // Which books are here to play and which are still to fetch, as they are now.
    const std::vector<std::string> books = playableBooksLines(app.catalogues);
    // Book lines take IDs 3, 8, 13 and so on, five apart. Their y steps by -5 from -28, one line
    // per string from playableBooksLines.
    for (size_t i = 0; i < books.size(); ++i)
        addLabel(app, w, 3 + static_cast<int>(i) * 5, books[i], FONT_TIP, 50, ALIGN_CENTRE,
                 -28 - static_cast<int>(i) * 5);
    addButton(app, w, 6, "Close", "", 3, FONT_MENU_SMALL, 30, ALIGN_CENTRE, -88);
    addButton(app, w, 7, "Check for update", "Ask the book archive for a newer version", 3,
              FONT_MENU_SMALL, 70, ALIGN_CENTRE, -88);
    // The credits scroll by themselves (IDs above 99), starting below the header.
    DataFile f = openRead("/data/credits.txt");
    std::string line;
    int id = 100;
    int row = 0;
    // Reading stops at end of file or at ID 400, so at most 300 credit lines are added. If the
    // file does not open, the window has no credits.
    while (f.isOpen() && readLine(f, line) && id < 400) {
        Button& b =
            addLabel(app, w, id++, line.empty() ? " " : line, FONT_TIP, 50, ALIGN_CENTRE, -40);
        // When a line has no rendered caption, 18 pixels is used as its height.
        const int lineH = b.captionImage ? b.captionImage->h : 18;
        // Each line is set by hand to 40 percent of the window height, plus one line height per
        // earlier row. For example, on a 276-high window with 18-pixel lines, the third line sits
        // at 110 + 36 = 146.
        b.y = w.height * 40 / 100 + row * lineH;
        // This drops the placement entry that addLabel recorded for this label, so the hand-set y
        // above is kept.
        w.placements.pop_back(); // placed by hand: rows below one another
        ++row;
    }
    // Called whether or not the file opened.
    closeFile(f);
}

void buildOptions(Application& app) {
    GameWindow& w = titledWindow(app, WIN_OPTIONS, "Options");
    // Buttons 3 to 6 step down by 14 from -28, with Back at -86; evenWidths then gives all five
    // one width of at least 170.
    addButton(app, w, 3, "Video Settings", "Screen size, colours and frame rate", 3,
              FONT_MENU_SMALL, 50, ALIGN_CENTRE, -28);
    addButton(app, w, 4, "Font Settings", "Fonts, sizes and colours of the text", 3,
              FONT_MENU_SMALL, 50, ALIGN_CENTRE, -42);
    addButton(app, w, 5, "Appearance", "Buttons, paper and backgrounds", 3, FONT_MENU_SMALL, 50,
              ALIGN_CENTRE, -56);
    addButton(app, w, 6, "Misc. Settings", "Animation speeds, colours and updates", 3,
              FONT_MENU_SMALL, 50, ALIGN_CENTRE, -70);
    addButton(app, w, 7, "Back", "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -86);
    evenWidths(app, w, {3, 4, 5, 6, 7}, 170);
}

void buildVideo(Application& app) {
    GameWindow& w = titledWindow(app, WIN_VIDEO, "Video Settings");
    // Each row pairs a left caption (IDs 30 to 38) with its controls. On both size rows the ">"
    // button has the lower ID (9, 12), and the value label between the arrows is 31 or 33.
    rowLabel(app, w, 30, "Window size:", -26);
    small(app, w, 10, "<", 45, -26, "Smaller window");
    addLabel(app, w, 31, " ", FONT_TIP, 65, ALIGN_CENTRE, -26);
    small(app, w, 9, ">", 85, -26, "Larger window");
    rowLabel(app, w, 32, "Full screen size:", -37);
    small(app, w, 13, "<", 45, -37, "Smaller full-screen mode");
    addLabel(app, w, 33, " ", FONT_TIP, 65, ALIGN_CENTRE, -37);
    small(app, w, 12, ">", 85, -37, "Larger full-screen mode");
    rowLabel(app, w, 34, "Colour depth:", -48);
    // Colour depth is chosen by buttons 18 to 20; their captions are the depths.
    small(app, w, 18, "8", 50, -48);
    small(app, w, 19, "16", 65, -48);
    small(app, w, 20, "32", 80, -48);
    rowLabel(app, w, 35, "Full screen:", -59);
    small(app, w, 21, "Off", 50, -59, "Play in full screen or in a window");
    rowLabel(app, w, 36, "Target FPS:", -70);
    small(app, w, 22, "-", 45, -70, "Lower the frame rate by 5");
    addLabel(app, w, 37, " ", FONT_TIP, 55, ALIGN_CENTRE, -70);
    small(app, w, 23, "+", 65, -70, "Raise the frame rate by 5");
    rowLabel(app, w, 38, "Show FPS:", -81);
    // Show-FPS options are 25 (off) and 26 to 29, one per screen corner as the tips say.
    small(app, w, 25, "Off", 36, -81, "Show the frame rate");
    small(app, w, 26, "1", 55, -81, "Bottom left corner");
    small(app, w, 27, "3", 65, -81, "Bottom right corner");
    small(app, w, 28, "7", 75, -81, "Top left corner");
    small(app, w, 29, "9", 85, -81, "Top right corner");
    // Defaults is 998 and Apply 999, the same IDs the font window uses for those roles.
    addButton(app, w, 998, "Defaults", "", 3, FONT_TIP, 30, ALIGN_CENTRE, -92);
    addButton(app, w, 999, "Apply", "New sizes take effect when play begins", 3, FONT_TIP, 70,
              ALIGN_CENTRE, -92);
}

void buildFonts(Application& app) {
    GameWindow& w = titledWindow(app, WIN_FONTS, "Font Settings");
    const char* rows[] = {"Text:", "Tooltips:", "Action Chart:"};
    // Row r gets arrows 3 + 2r and 4 + 2r, a caption 30 + r and a font-name label 33 + r, at y =
    // -(25 + 11r). So row 0 uses 3 and 4 at -25, and row 2 uses 7 and 8 at -47.
    for (int r = 0; r < 3; ++r) {
        const int y = -(25 + r * 11);
        rowLabel(app, w, 30 + r, rows[r], y);
        small(app, w, 3 + 2 * r, "<", 36, y, "Previous font");
        addLabel(app, w, 33 + r, " ", FONT_TIP, 52, ALIGN_CENTRE, y);
        small(app, w, 4 + 2 * r, ">", 68, y, "Next font");
    }
    // Size steppers exist only for the first two rows (text and tooltips), and their size labels
    // are 36 and 37.
    small(app, w, 9, "-", 78, -25, "Smaller text");
    addLabel(app, w, 36, " ", FONT_TIP, 86, ALIGN_CENTRE, -25);
    small(app, w, 10, "+", 94, -25, "Bigger text");
    small(app, w, 11, "-", 78, -36, "Smaller tooltips");
    addLabel(app, w, 37, " ", FONT_TIP, 86, ALIGN_CENTRE, -36);
    small(app, w, 12, "+", 94, -36, "Bigger tooltips");
    small(app, w, 13, "Text colour", 25, -58, "Try the next text colour");
    small(app, w, 14, "Tip background", 55, -58, "Try the next tooltip background");
    small(app, w, 15, "Preview", 85, -58, "Show the next preview");
    // The preview picture is built empty at 380 by 40.
    addPicture(app, w, 20, nullptr, 380, 40, 50, ALIGN_CENTRE, -71);
    addButton(app, w, 998, "Defaults", "", 3, FONT_TIP, 20, ALIGN_CENTRE, -88);
    addButton(app, w, 999, "Apply", "", 3, FONT_TIP, 50, ALIGN_CENTRE, -88);
    // Three closing answers: 998 Defaults, 999 Apply and 997 Cancel. The FontChoices header
    // comment says only Apply hands over the working copies.
    addButton(app, w, 997, "Cancel", "", 3, FONT_TIP, 80, ALIGN_CENTRE, -88);
}

void buildMisc(Application& app) {
    GameWindow& w = titledWindow(app, WIN_MISC, "Miscellaneous Settings");
    rowLabel(app, w, 30, "Number table speed:", -20);
    const char* speeds[] = {"Slow", "Normal", "Fast", "Skip"};
    // Table speeds are 108 to 111, placed at 50 + 14i: 50, 64, 78 and 92.
    for (int i = 0; i < 4; ++i)
        small(app, w, 108 + i, speeds[i], 50 + i * 14, -20);
    rowLabel(app, w, 31, "Number table bars:", -29);
    const char* colours[] = {"Yellow", "Green", "Violet", "Blue", "Red"};
    // Bar colours are 112 to 116, placed at 44 + 12i: 44 up to 92.
    for (int i = 0; i < 5; ++i)
        small(app, w, 112 + i, colours[i], 44 + i * 12, -29);
    rowLabel(app, w, 32, "Combat speed:", -38);
    // The fourth combat speed takes 127 because 120 to 124 go to the combat bar colours and 125 to
    // the digit-key option.
    const int combatIds[] = {117, 118, 119, 127};
    for (int i = 0; i < 4; ++i)
        small(app, w, combatIds[i], speeds[i], 50 + i * 14, -38);
    rowLabel(app, w, 33, "Combat table bars:", -47);
    for (int i = 0; i < 5; ++i)
        small(app, w, 120 + i, colours[i], 44 + i * 12, -47);
    rowLabel(app, w, 34, "Fan art:", -56);
    // Fan-art choices take IDs 104 to 107 and the "Other" row 100 to 103, so all option buttons of
    // this window sit at 100 and above, clear of Accept (10) and Defaults (11).
    small(app, w, 104, "None", 38, -56, "Never show fan art");
    small(app, w, 105, "Original", 52, -56, "Prefer the book's own illustrations");
    small(app, w, 106, "Fan", 65, -56, "Prefer fan art");
    small(app, w, 107, "Download", 84, -56, "Download the fan-art archives");
    rowLabel(app, w, 35, "Other:", -65);
    small(app, w, 100, "Check updates", 34, -65, "Look for a newer version at start");
    small(app, w, 101, "AC focus", 56, -65, "Action Chart focus");
    small(app, w, 102, "ac1", 72, -65, "Action Chart header buttons, first set");
    small(app, w, 103, "ac2", 84, -65, "Action Chart header buttons, second set");
    rowLabel(app, w, 36, "Keyboard:", -74);
    small(app, w, 125, "Show the digit keys", 50, -74,
          "Show beside each choice the digit key (1 to 9) that picks it");
    addButton(app, w, 11, "Defaults", "", 3, FONT_TIP, 30, ALIGN_CENTRE, -88);
    addButton(app, w, 10, "Accept", "", 3, FONT_TIP, 70, ALIGN_CENTRE, -88);
}

void buildAppearance(Application& app) {
    GameWindow& w = titledWindow(app, WIN_APPEARANCE, "Appearance");
    const char* rows[] = {"Menu buttons:", "Text buttons:",       "Title logo:",
                          "Paper:",        "Number table paper:", "Background:"};
    // Row r has caption 60 + r, arrows 20 + 2r and 21 + 2r, and value label 40 + r, at y = -(24 +
    // 10r). So the sixth row uses arrows 30 and 31 at -74.
    for (int r = 0; r < 6; ++r) {
        const int y = -(24 + r * 10);
        rowLabel(app, w, 60 + r, rows[r], y);
        small(app, w, 20 + 2 * r, "<", 55, y);
        addLabel(app, w, 40 + r, " ", FONT_TIP, 72, ALIGN_CENTRE, y);
        small(app, w, 21 + 2 * r, ">", 89, y);
    }
    addButton(app, w, 11, "Defaults", "", 3, FONT_TIP, 30, ALIGN_CENTRE, -88);
    addButton(app, w, 10, "Accept", "", 3, FONT_TIP, 70, ALIGN_CENTRE, -88);
}

// It builds notices with one or two answer buttons; the caller picks the answer IDs.
void buildNotice(Application& app, int id, const std::string& title, const std::string& text,
                 const std::string& caption1, int id1, const std::string& caption2 = "",
                 int id2 = 0) {
    GameWindow& w = titledWindow(app, id, title);
    addLabel(app, w, 2, text, FONT_TIP, 50, ALIGN_CENTRE, -45);
    // An empty second caption means one centred button, and id2 is then ignored. Otherwise the two
    // buttons sit at 30 and 70.
    if (caption2.empty()) {
        addButton(app, w, id1, caption1, "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -85);
    } else {
        addButton(app, w, id1, caption1, "", 3, FONT_MENU_SMALL, 30, ALIGN_CENTRE, -85);
        addButton(app, w, id2, caption2, "", 3, FONT_MENU_SMALL, 70, ALIGN_CENTRE, -85);
    }
}

void buildDeath(Application& app) {
    GameWindow& w = titledWindow(app, WIN_DEATH, "Greystar, you have fallen...");
    addLabel(app, w, 2, " ", FONT_TIP, 50, ALIGN_CENTRE, -40);
    // Restart (4), Load Game (5) and Quit (6) are spread at 20, 50 and 80 across. Label 2 above
    // them is built blank.
    addButton(app, w, 4, "Restart", "Begin this book again", 3, FONT_MENU_SMALL, 20, ALIGN_CENTRE,
              -82);
    addButton(app, w, 5, "Load Game", "Load your saved game", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE,
              -82);
    addButton(app, w, 6, "Quit", "Quit to the operating system", 3, FONT_MENU_SMALL, 80,
              ALIGN_CENTRE, -82);
}

void buildViewer(Application& app, int id, const std::string& hint) {
    SDL_Surface* screen = app.screen.surface;
    // Same fallback as scaleOf: a uiScale of zero or below counts as 1.
    const double s = app.screen.uiScale > 0 ? app.screen.uiScale : 1.0;
    // Without a screen surface, sizes are worked from 800 by 600.
    const int sw = screen ? screen->w : 800, sh = screen ? screen->h : 600;
    GameWindow& w =
        addWindow(app, id, static_cast<int>(sw * 0.8 / s), static_cast<int>(sh * 0.85 / s));
    addPicture(app, w, 2, nullptr, static_cast<int>(sw * 0.75 / s), static_cast<int>(sh * 0.72 / s),
               50, ALIGN_CENTRE, -46);
    // The hint text sits at the bottom at -94, below the picture.
    addLabel(app, w, 3, hint, FONT_TIP, 50, ALIGN_CENTRE, -94);
}

void buildBookSelect(Application& app) {
    GameWindow& w = titledWindow(app, WIN_BOOK_SELECT, "SELECT A BOOK");
    // The cover picture (2) is built empty at 140 by 190 on the left. Labels and controls are
    // centred around x 68.
    addPicture(app, w, 2, nullptr, 140, 190, 25, ALIGN_CENTRE, -52);
    addLabel(app, w, 3, " ", FONT_TIP, 68, ALIGN_CENTRE, -24);
    small(app, w, 4, "Next series", 68, -33, "Show the books of the next series");
    addLabel(app, w, 5, " ", FONT_TIP, 68, ALIGN_CENTRE, -45);
    small(app, w, 6, "<", 54, -56, "Previous book");
    addLabel(app, w, 7, " ", FONT_TIP, 68, ALIGN_CENTRE, -56);
    small(app, w, 8, ">", 82, -56, "Next book");
    small(app, w, 10, "Zip", 58, -69, "Download this book's archive");
    small(app, w, 11, "Pic", 78, -69, "Download the covers of this book");
    addLabel(app, w, 14, " ", FONT_TIP, 68, ALIGN_CENTRE, -63);
    small(app, w, 9, "Other cover", 25, -92, "Show another cover of this book");
    // Start (12) and Back (13) are in the menu font. "Other cover" (9) sits under the cover on the
    // left.
    addButton(app, w, 12, "Start", "Begin a new campaign with this book", 3, FONT_MENU_SMALL, 58,
              ALIGN_CENTRE, -86);
    addButton(app, w, 13, "Back", "", 3, FONT_MENU_SMALL, 84, ALIGN_CENTRE, -86);
}

// 16: the presets, then five pages of option rows (caption and value), the
// page arrows and the note about the options that stay open.
void buildRules(Application& app) {
    // The title screens are small: the window fills most of their width.
    GameWindow& w = addWindow(app, WIN_RULES, app.playing ? 660 : 450, app.playing ? 480 : 282);
    // The title is added by hand because this window does not use the menu size titledWindow
    // gives.
    addLabel(app, w, 1, "Choose Gameplay Rules", FONT_MENU_SMALL, 50, ALIGN_CENTRE, -6);
    small(app, w, 3, "By-The-Book", 17, -16, RULES_BY_THE_BOOK_TIP);
    small(app, w, 4, "Hardcore", 39, -16, RULES_HARDCORE_TIP);
    small(app, w, 5, "Custom", 61, -16, RULES_CUSTOM_TIP);
    small(app, w, 6, "Prodigy", 83, -16, RULES_PRODIGY_TIP);
    small(app, w, 7, "<", 40, -25, RULES_PREVIOUS_TIP);
    // Label 2 starts as "1/5" and sits between the page arrows 7 and 8.
    addLabel(app, w, 2, "1/5", FONT_TIP, 50, ALIGN_CENTRE, -25);
    small(app, w, 8, ">", 60, -25, RULES_NEXT_TIP);
    // Row r has its caption at 20 + r and its value at 30 + r, at y = -(34 + 7r), so rows run from
    // -34 to -76 and end above the note at -84.
    for (int row = 0; row < RULE_ROWS; ++row) {
        addLabel(app, w, RULE_FIRST_CAPTION + row, " ", FONT_TIP, 4, ALIGN_LEFT, -(34 + row * 7));
        Button& value = small(app, w, RULE_FIRST_VALUE + row, " ", 86, -(34 + row * 7));
        // Flat value buttons: seven rows fit the small title-screen window.
        setButtonPadding(w, value, static_cast<int>(7 * scaleOf(app)), 0);
    }
    addLabel(app, w, 9, RULES_STAR_NOTE, FONT_TIP, 50, ALIGN_CENTRE, -84);
    addButton(app, w, 10, "Accept", RULES_ACCEPT_TIP, 3, FONT_MENU_SMALL, 35, ALIGN_CENTRE, -93);
    // Back uses 90, the same ID as CLOSE_BUTTON.
    addButton(app, w, 90, "Back", "", 3, FONT_MENU_SMALL, 65, ALIGN_CENTRE, -93);
}

// 37: a question with more answers than the message box has buttons, a page
// of them at a time.
void buildSelection(Application& app) {
    GameWindow& w = titledWindow(app, WIN_SELECTION, "Choose from options below");
    addLabel(app, w, 2, " ", FONT_TIP, 50, ALIGN_CENTRE, -20);
    // Rows 10 to 17 are at -29 down to -78, seven apart. They are built blank; 5 and 6 page
    // through the choices.
    for (int row = 0; row < SELECTION_ROWS; ++row)
        small(app, w, SELECTION_FIRST_ROW + row, " ", 50, -(29 + row * 7));
    small(app, w, 5, "<", 12, -88, "Previous choices");
    small(app, w, 6, ">", 88, -88, "More choices");
}

// 39: the rank certificate, its words on the tier's certificate.
void buildCertificate(Application& app) {
    GameWindow& w = titledWindow(app, WIN_CERTIFICATE, "Certificate of Rank");
    // Picture 2 and label 3 share the same centre at -52, so the words are drawn over the
    // certificate picture.
    addPicture(app, w, 2, nullptr, 540, 270, 50, ALIGN_CENTRE, -52);
    addLabel(app, w, 3, " ", FONT_TIP, 50, ALIGN_CENTRE, -52);
    addLabel(app, w, 4, "(Click to close)", FONT_TIP, 50, ALIGN_CENTRE, -94);
}

// 44: a profile's awards, a page of them at a time; a row opens its details (45).
void buildAwardsList(Application& app) {
    GameWindow& w = titledWindow(app, WIN_AWARDS, "AWARDS for (NAME)");
    addLabel(app, w, 2, " ", FONT_TIP, 50, ALIGN_CENTRE, -20);
    const double s = scaleOf(app);
    for (int row = 0; row < AWARD_ROWS; ++row) {
        // Slim rows: the refresh stacks as many as the frame holds.
        Button& b = small(app, w, AWARD_FIRST_ROW + row, " ", 50, -(28 + row * 7),
                          "View this award's details and hints");
        // The vertical padding never drops below 1. For example, scale 0.5 gives 0, which is
        // raised to 1, while the horizontal padding stays at 7 times the scale.
        setButtonPadding(w, b, static_cast<int>(7 * s), std::max(1, static_cast<int>(1 * s)));
    }
    small(app, w, 5, "<", 12, -86, "Previous awards");
    small(app, w, 6, ">", 88, -86, "More awards");
    // Close here is ID 4, not CLOSE_BUTTON; 5 and 6 page the list.
    addButton(app, w, 4, "Close", "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -86);
}

// 45: one award: its texts and its hints, one more at each press.
void buildAwardDetails(Application& app) {
    GameWindow& w = titledWindow(app, WIN_AWARD_DETAILS, "Award");
    // The award picture (3) is 64 by 64 near the left edge; the award text goes in label 2.
    addPicture(app, w, 3, nullptr, 64, 64, 12, ALIGN_CENTRE, -22);
    addLabel(app, w, 2, " ", FONT_TIP, 50, ALIGN_CENTRE, -52);
    addButton(app, w, 5, "Next Hint", "Show the next, plainer hint", 3, FONT_MENU_SMALL, 30,
              ALIGN_CENTRE, -88);
    addButton(app, w, CLOSE_BUTTON, "Close", "", 3, FONT_MENU_SMALL, 70, ALIGN_CENTRE, -88);
}

// 46: the book a restart goes back to, a row per series.
void buildRestartBook(Application& app) {
    GameWindow& w = titledWindow(app, WIN_RESTART_BOOK, "Choose from available books:");
    static const char* const SERIES[3] = {"VAEL", "DRAVIC", "GRANDMASTER"};
    // Start numbers of each series, with one extra end mark. Series 0 is books 1 to 5, series 1 is
    // 6 to 12 and series 2 is 13 to 20, so there are 20 buttons.
    const int first[4] = {1, 6, 13, 21};
    for (int s = 0; s < 3; ++s) {
        const int y = -(30 + s * 16);
        // Each series label sits 7 units off its own row of buttons (rows at -30, -46 and -62) and
        // takes label ID 2 + s.
        addLabel(app, w, 2 + s, SERIES[s], FONT_TIP, 50, ALIGN_CENTRE, y - 7);
        const int count = first[s + 1] - first[s];
        for (int b = first[s]; b < first[s + 1]; ++b) {
            // Buttons are centred about 50 and spaced 10 apart. For series 0 (count 5), book 1
            // sits at 50 + (0 - 2) * 10 = 30 and book 5 at 70. For series 2 (count 8), book 13
            // sits at 15 and book 20 at 85.
            const double x = 50 + (b - first[s] - (count - 1) / 2.0) * 10;
            // The ID is 10 + book - 1, so books 1 to 20 map to IDs 10 to 29, and a handler gets
            // the book back as ID - 9.
            small(app, w, RESTART_BOOK_FIRST + b - 1, std::to_string(b), x, y,
                  "Restart the campaign from the start of book " + std::to_string(b));
        }
    }
    addCloseButton(app, w);
}

} // namespace

void buildWindows(Application& app) {
    // The old table is emptied first, so building again, for example after a mode change, starts
    // with no windows left over.
    releaseWindows(app);
    buildMainMenu(app);
    // The rest in the program's fixed order.
    GameWindow& restart = titledWindow(app, WIN_RESTART, "Restart Book / Campaign");
    // The restart window is built inline with buttons 3, 4 and 5, 18 apart, plus the shared close
    // button.
    addButton(app, restart, 3, "Restart This Book",
              "Return to the start of the book you are playing,`as you were when you began it",
              3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -32);
    addButton(app, restart, 4, "Restart An Earlier Book",
              "Return to the start of an earlier book of your campaign", 3, FONT_MENU_SMALL, 50,
              ALIGN_CENTRE, -50);
    addButton(app, restart, 5, "Start Over",
              "Begin a new campaign from scratch`(your saved campaign is replaced)", 3,
              FONT_MENU_SMALL, 50, ALIGN_CENTRE, -68);
    addCloseButton(app, restart);
    buildRestartBook(app);
    GameWindow& saveLoad = titledWindow(app, WIN_SAVE_LOAD, "Save / Load Game In-Progress");
    // Save (3) and Load (4), then close (90).
    addButton(app, saveLoad, 3, "Save Game", "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -40);
    addButton(app, saveLoad, 4, "Load Game", "", 3, FONT_MENU_SMALL, 50, ALIGN_CENTRE, -58);
    addCloseButton(app, saveLoad);
    buildSelection(app);
    buildAbout(app);
    buildOptions(app);
    buildVideo(app);
    buildFonts(app);
    buildMisc(app);
    buildAppearance(app);
    // A single OK with ID 4; the text is built as a blank.
    buildNotice(app, WIN_UPDATE, "Updated version available!", " ", "OK", 4);
    // Both question notices answer with 50 and 51, so the handler tells them apart by window ID.
    buildNotice(app, WIN_ASK_UPDATES, "Check For Updates Automatically?",
                "Quillhaven can ask the book archive for a newer version`each time it starts.",
                "Yes", 50, "No", 51);
    buildNotice(app, WIN_DONATE, "Please consider a Donation",
                "If you enjoy Quillhaven, please consider a donation`to the people who keep the "
                "book archive running.",
                "Donate", 50, "Not now", 51);
    buildDeath(app);
    buildBookSelect(app);
    buildRules(app);
    buildTextEntry(app);
    buildMessageBox(app);
    // A 1 by 1 window with no background, so opening it shows nothing of its own.
    GameWindow& placeholder = addWindow(app, WIN_PLACEHOLDER, 1, 1);
    placeholder.hideBackground = true;
    buildAvatarChoice(app);
    buildViewer(app, WIN_ILLUSTRATION, "Press ESC or click to close Illustration");
    buildViewer(app, WIN_MAP, "Press ESC or click to close Map");
    buildCertificate(app);
    buildProfiles(app);
    buildAwardsList(app);
    buildAwardDetails(app);

    // Every window gets the same three handlers, and every button gets the application as its
    // owner. This runs after every window is added, so a window added after this loop would have
    // neither.
    for (auto& w : app.windowManager.table) {
        w->onClick = windowClick;
        w->onRefresh = windowRefresh;
        w->onClosed = windowClosed;
        for (auto& b : w->buttons)
            b->owner = &app;
    }
    // The checking is done once the whole table is built, after the handlers are attached.
    checkWindowTable(app.windowManager);
    // A loading indicator while the next screen gets ready.
    drawLoadingIndicator(app);
}

void releaseWindows(Application& app) {
    // Open windows are closed while their table entries still exist, and only then is the table
    // emptied.
    closeAllWindows(app.windowManager);
    app.windowManager.table.clear();
}

// The windows as the player drives them: built from the real data folder, with
// clicks going through the shared handlers.
#include "app/subsystem_hooks.h"
#include "character/inventory.h"
#include "character/inventory_state.h"
#include "character/rules_pages.h"
#include "fs/vfs.h"
#include "ui/toolkit.h"
#include "ui/windows.h"
#include "ui_fixture.h"

namespace {

// Points the paths at the build folder and the user folder, and sets uiScale to the screen height
// divided by 462. Then it runs the catalogue, interface-image and main-menu-window hooks in that
// order before every case.
class WindowsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        mountBuiltData();
        Application& a = app();
        a.paths.baseDir = std::string(QH_BUILD_DIR) + "/";
        a.paths.userFolder = userFolder;
        a.paths.dirSeparator = "/";
        a.screen.surface = SDL_GetVideoSurface();
        a.screen.uiScale = a.screen.surface->h / 462.0f;
        a.settings.setDefaults();
        hooks::loadCataloguesBeforeSettings(a);
        hooks::loadInterfaceImages(a);
        hooks::buildMainMenuWindows(a);
    }
    void TearDown() override {
        // Windows are released first, then the toolkit, then the skin surface, which the screen
        // state holds and which is freed here directly.
        releaseWindows(app());
        releaseToolkit(app());
        if (app().screen.skin) SDL_FreeSurface(app().screen.skin);
        app().screen.skin = nullptr;
        UiTest::TearDown();
    }
    WindowManager& wm() { return app().windowManager; }
    // Returns -1 when no window is open.
    int top() { return topWindow(wm()) ? topWindow(wm())->id : -1; }
    // Moves the window clock on by a full slide duration, so opening and closing animations have
    // finished before anything is checked.
    void settle() { advanceWindows(wm(), WINDOW_SLIDE_MS); }
    // Every click is followed by settle, so the window it opens or closes is already in place.
    void click(int window, int button) {
        clickWindowButton(app(), window, button);
        settle();
    }
    void open(int id) {
        openGameWindow(app(), id, 2);
        settle();
    }
};

} // namespace

// SetUp has already built the windows once. A second build must print no duplicate-ID warning, and
// each listed ID must resolve to a window carrying that ID.
TEST_F(WindowsTest, TableIsBuiltOnceWithoutDuplicates) {
    testing::internal::CaptureStdout();
    buildWindows(app());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("identical IDs"), std::string::npos) << out;
    for (int id : {0,  1,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                   16, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48})
        EXPECT_EQ(findWindow(wm(), id)->id, id) << id;
    EXPECT_EQ(findButton(*findWindow(wm(), 0), 1)->caption, "Resume Campaign");
    // Rebuilding while playing changes the captions of main-menu buttons 1 and 7.
    app().playing = true;
    buildWindows(app());
    EXPECT_EQ(findButton(*findWindow(wm(), 0), 1)->caption, "Restart Book/Campaign");
    EXPECT_EQ(findButton(*findWindow(wm(), 0), 7)->caption, "Resume");
}

// Options (menu button 3) opens over the main menu, and Fonts (options button 4) opens over
// Options. Closing the top window removes only Fonts.
TEST_F(WindowsTest, OptionsOverTheMenuAppearAtOnceAndEscapeClosesOnlyTheTop) {
    open(WIN_MAIN_MENU);
    click(WIN_MAIN_MENU, 3);
    EXPECT_EQ(top(), WIN_OPTIONS);
    click(WIN_OPTIONS, 4);
    EXPECT_EQ(top(), WIN_FONTS);
    closeTopGameWindow(app());
    settle();
    EXPECT_EQ(top(), WIN_OPTIONS);
    EXPECT_TRUE(isWindowOpen(wm(), WIN_MAIN_MENU));
}

// A named profile together with an existing resume1.dat makes New Campaign (button 2) ask before
// overwriting.
TEST_F(WindowsTest, OverwriteQuestionContinueOpensBookSelectionCancelNothing) {
    Application& a = app();
    a.profiles.slots[0].name = "Aldric";
    vfsWriteAll("/data/profiles/resume1.dat", "x");
    open(WIN_MAIN_MENU);
    click(WIN_MAIN_MENU, 2);
    ASSERT_EQ(top(), WIN_MESSAGE);
    EXPECT_EQ(a.windowData.message.title, "Overwrite existing campaign?");
    click(WIN_MESSAGE, 4); // Cancel
    EXPECT_EQ(top(), WIN_MAIN_MENU);
    click(WIN_MAIN_MENU, 2);
    // Continue opens book selection and resets the character to book 1.
    click(WIN_MESSAGE, 3); // Continue
    EXPECT_EQ(top(), WIN_BOOK_SELECT);
    EXPECT_EQ(a.game.character.onBook, 1);
}

// Both messages are queued before anything settles. The first is shown, and dismissing it brings
// the second up.
TEST_F(WindowsTest, MessagesWaitTheirTurn) {
    showMessage("First", "one");
    showMessage("Second", "two");
    settle();
    EXPECT_EQ(top(), WIN_MESSAGE);
    EXPECT_EQ(app().windowData.message.title, "First");
    click(WIN_MESSAGE, 3);
    settle();
    EXPECT_EQ(top(), WIN_MESSAGE);
    EXPECT_EQ(app().windowData.message.title, "Second");
    // Button 4 stays hidden because this message has no second answer.
    EXPECT_FALSE(findButton(*findWindow(wm(), WIN_MESSAGE), 4)->visible);
}

TEST_F(WindowsTest, ALongMessageGetsATallerBoxWhoseLinesDoNotOverlap) {
    // Height of the message box before any long text is shown.
    const int usualHeight = findWindow(wm(), WIN_MESSAGE)->height;
    showMessage("Congratulations!",
                "You have completed Book 1: Fleeing the Ashen Keep!`No deaths/restarts - Special "
                "props to you!``Campaign Saved...");
    settle();
    GameWindow* w = findWindow(wm(), WIN_MESSAGE);
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->height, usualHeight);
    EXPECT_EQ(w->background->h, w->height);
    // Vertical extent of a button: from its y down to y plus the height of its image.
    auto box = [&](int id) {
        Button* b = findButton(*w, id);
        SDL_Surface* img = hitImage(*b);
        return std::make_pair(b->y, b->y + img->h);
    };
    // Buttons 1, 2 and 3 hold the title, the text and OK, and must follow each other without
    // overlapping and end inside the box.
    const auto title = box(1), text = box(2), ok = box(3);
    EXPECT_LE(title.second, text.first);
    EXPECT_LE(text.second, ok.first);
    EXPECT_LE(ok.second, w->height);
    // Every line fits the box's width.
    EXPECT_LE(hitImage(*findButton(*w, 2))->w, w->width);
    click(WIN_MESSAGE, 3);
    settle();
    showMessage("Short", "one line");
    settle();
    // A short message afterwards gets the usual height back, so the enlarged box does not carry
    // over.
    EXPECT_EQ(findWindow(wm(), WIN_MESSAGE)->height, usualHeight);
}

// Each answer caption is passed with a number after it. Both captions are long enough that the
// usual width cannot hold them side by side.
TEST_F(WindowsTest, TwoLongAnswersWidenTheBoxSoBothStayInside) {
    const int usualWidth = findWindow(wm(), WIN_MESSAGE)->width;
    showMessage("Choose from options below", "", RULES_REPLY_TARGET, "Don't Eat - Lose 3 EP", 1,
                "Eat the Meal of Dried Ashroot", 2);
    settle();
    GameWindow* w = findWindow(wm(), WIN_MESSAGE);
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->width, usualWidth);
    Button* left = findButton(*w, 3);
    Button* right = findButton(*w, 4);
    EXPECT_GE(left->x, 0);
    // The left answer ends before the right one starts, and the right one ends inside the box's
    // width.
    EXPECT_LE(left->x + hitImage(*left)->w, right->x);
    EXPECT_LE(right->x + hitImage(*right)->w, w->width);
    click(WIN_MESSAGE, 3);
    settle();
    showMessage("Short", "one line");
    settle();
    // The next short message gets the usual width back.
    EXPECT_EQ(findWindow(wm(), WIN_MESSAGE)->width, usualWidth);
}

// The first profile starts with the name Greystar. Typing Mira and pressing Return renames it and
// moves on to the avatar choice, and button 6 there closes back to the main menu and writes
// profiles.dat.
TEST_F(WindowsTest, FirstProfileFlow) {
    Application& a = app();
    startFirstProfile(a);
    settle();
    EXPECT_EQ(top(), WIN_TEXT_ENTRY);
    EXPECT_EQ(a.profiles.slots[0].name, "Greystar");
    for (char c : std::string("Mira"))
        entryKey(a.textEntry, 0, c);
    entryKey(a.textEntry, SDLK_RETURN, 0);
    // updateWindows handles the finished entry, which renames the profile and opens the avatar
    // window.
    updateWindows(a, 0);
    settle();
    EXPECT_EQ(a.profiles.slots[0].name, "Mira");
    EXPECT_EQ(top(), WIN_AVATAR);
    // Button 4 steps forward once. The two presses of 3 below go back to the first avatar and then
    // wrap round to the last name in avatarNames.
    click(WIN_AVATAR, 4);
    const std::string second = a.profiles.slots[0].avatar;
    click(WIN_AVATAR, 3);
    click(WIN_AVATAR, 3); // wraps round from the first to the last
    EXPECT_NE(a.profiles.slots[0].avatar, second);
    EXPECT_EQ(a.profiles.slots[0].avatar, a.avatarNames.back());
    click(WIN_AVATAR, 6);
    EXPECT_EQ(top(), WIN_MAIN_MENU);
    EXPECT_TRUE(vfsExists("/data/profiles/profiles.dat"));
}

// Escape keeps the default name, but the avatar window still follows.
TEST_F(WindowsTest, CancellingTheFirstNameKeepsGreystar) {
    Application& a = app();
    startFirstProfile(a);
    settle();
    entryKey(a.textEntry, 0, 'Z');
    entryKey(a.textEntry, SDLK_ESCAPE, 0);
    updateWindows(a, 0);
    settle();
    EXPECT_EQ(a.profiles.slots[0].name, "Greystar");
    EXPECT_EQ(top(), WIN_AVATAR);
}

// askNote queues a question with a text entry. Cancelling it must remove the question and add no
// note, so the next question of the rules is not held up behind it.
TEST_F(WindowsTest, ACancelledNoteLeavesNoQuestionBehind) {
    Application& a = app();
    askNote(a.game);
    updateWindows(a, 0);
    settle();
    ASSERT_TRUE(a.textEntry.active);
    entryKey(a.textEntry, 0, 'Z');
    entryKey(a.textEntry, SDLK_ESCAPE, 0);
    updateWindows(a, 0);
    settle();
    EXPECT_TRUE(a.game.rulesState.prompts.empty());
    EXPECT_TRUE(a.game.character.notes.empty());

    // The next question of the rules, answered in the message box, acts.
    Item meal;
    meal.id = 11;
    meal.name = "Meal";
    meal.type = ITEM_BACKPACK;
    meal.meal = meal.usable = true;
    a.game.character.haveBackpack = true;
    a.game.character.backpackItems = {meal};
    // A usable meal in the backpack lets offerMeal put its question into the message box.
    offerMeal(a.game, a.catalogues, 0);
    updateWindows(a, 0);
    settle();
    ASSERT_EQ(top(), WIN_MESSAGE);
    // The backpack is empty afterwards, which shows this answer uses up the meal.
    click(WIN_MESSAGE, 4); // eat the Meal
    updateWindows(a, 0);
    settle();
    EXPECT_TRUE(a.game.character.backpackItems.empty());
    EXPECT_TRUE(a.game.rulesState.prompts.empty());
}

// Profile buttons 22 and 42 act on the third slot, index 2: the first creates a profile there, the
// second erases it.
TEST_F(WindowsTest, ProfilesCreateAndErase) {
    Application& a = app();
    a.profiles.slots[0].name = "Aldric";
    open(WIN_MAIN_MENU);
    click(WIN_MAIN_MENU, 4);
    ASSERT_EQ(top(), WIN_PROFILES);
    click(WIN_PROFILES, 22); // slot 3 is empty: create
    ASSERT_TRUE(a.textEntry.active);
    EXPECT_EQ(a.textEntry.prompt, "Please type a name for this profile");
    for (char c : std::string("Tamsin"))
        entryKey(a.textEntry, 0, c);
    entryKey(a.textEntry, SDLK_RETURN, 0);
    updateWindows(a, 0);
    settle();
    EXPECT_EQ(a.profiles.slots[2].name, "Tamsin");
    // The new profile becomes the active one.
    EXPECT_EQ(a.profiles.active, 2);
    // Button 6 closes the avatar window, leaving the profiles window on top.
    click(WIN_AVATAR, 6);
    click(WIN_PROFILES, 42); // erase slot 3
    ASSERT_EQ(top(), WIN_MESSAGE);
    EXPECT_EQ(a.windowData.message.text, "Are you sure you really want to delete this profile?");
    // Confirming clears the slot's name, and the active profile falls back to slot 0.
    click(WIN_MESSAGE, 3);
    EXPECT_EQ(a.profiles.slots[2].name, "");
    EXPECT_EQ(a.profiles.active, 0);
}

// Button 23 raises the frame rate and button 22 lowers it. 95 goes to the cap of 100 and 10 to the
// floor of 5, and at each limit its button is disabled.
TEST_F(WindowsTest, VideoOptionsStepAndClamp) {
    Settings& s = app().settings;
    open(WIN_VIDEO);
    s.targetFps = 95;
    click(WIN_VIDEO, 23);
    EXPECT_EQ(s.targetFps, 100);
    EXPECT_FALSE(findButton(*findWindow(wm(), WIN_VIDEO), 23)->enabled);
    s.targetFps = 10;
    click(WIN_VIDEO, 22);
    EXPECT_EQ(s.targetFps, 5);
    EXPECT_FALSE(findButton(*findWindow(wm(), WIN_VIDEO), 22)->enabled);
    // A press at the floor leaves 5 unchanged.
    click(WIN_VIDEO, 22);
    EXPECT_EQ(s.targetFps, 5);
    click(WIN_VIDEO, 20);
    EXPECT_EQ(s.fullscreenBpp, 32);
    click(WIN_VIDEO, 28);
    EXPECT_EQ(s.fpsPosition, 7);
    // Button 998 restores the frame rate, the counter position and the window width, as the three
    // checks show.
    click(WIN_VIDEO, 998);
    EXPECT_EQ(s.targetFps, 30);
    EXPECT_EQ(s.fpsPosition, 1);
    EXPECT_EQ(s.windowedWidth, 800);
}

// Choices in the fonts window stay in a copy until button 999 applies them. Button 997 drops the
// copy and 999 writes it to the settings.
TEST_F(WindowsTest, FontChoicesApplyOnlyOnApply) {
    Settings& s = app().settings;
    open(WIN_OPTIONS);
    click(WIN_OPTIONS, 4);
    click(WIN_FONTS, 10); // bigger text
    // Still 21 here; the larger size waits in the window's copy and is applied only by the 999
    // below, which gives 23.
    EXPECT_EQ(s.textFontSize, 21);
    click(WIN_FONTS, 997); // cancel drops the copy
    EXPECT_EQ(s.textFontSize, 21);
    click(WIN_OPTIONS, 4);
    click(WIN_FONTS, 10);
    click(WIN_FONTS, 13); // next text colour
    click(WIN_FONTS, 999);
    EXPECT_EQ(s.textFontSize, 23);
    EXPECT_NE(s.textColor.r + s.textColor.g + s.textColor.b, 0);
    // Applying also closes Fonts, leaving Options on top.
    EXPECT_EQ(top(), WIN_OPTIONS);
}

// Misc buttons 114, 127 and 103 set the bar colour, combat speed and header buttons. 125 toggles
// the digit check box, and 11 restores the defaults.
TEST_F(WindowsTest, MiscAndAppearanceOptions) {
    Settings& s = app().settings;
    open(WIN_MISC);
    click(WIN_MISC, 114);
    EXPECT_EQ(s.rntBarColor.r, 200);
    click(WIN_MISC, 127);
    EXPECT_EQ(s.combatSpeed, 4);
    click(WIN_MISC, 103);
    EXPECT_EQ(s.acHeaderButtons, "ac2");
    // The digit keys' check box turns on, shows it, and Defaults turns it off.
    const Button& digits = *findButton(*findWindow(wm(), WIN_MISC), 125);
    EXPECT_FALSE(s.showChoiceDigits);
    EXPECT_EQ(digits.value, 0); // not chosen
    click(WIN_MISC, 125);
    EXPECT_TRUE(s.showChoiceDigits);
    EXPECT_EQ(digits.value, 1); // shown pressed in
    click(WIN_MISC, 11);
    EXPECT_FALSE(s.showChoiceDigits);
    EXPECT_EQ(digits.value, 0); // not chosen
    EXPECT_EQ(s.rntSpeed, 1);
    EXPECT_EQ(s.acHeaderButtons, "ac1");
    EXPECT_EQ(s.rntBarColor.r, 255);
    EXPECT_EQ(s.rntBarColor.g, 0);
}

// The images are reloaded and the windows rebuilt with darkgel and paper1, so Appearance starts
// from them. Button 21 steps the menu set and 26 steps the paper back; captions 40 and 43 show the
// pending choices.
TEST_F(WindowsTest, AppearanceChoicesTakeEffectOnlyOnAcceptAndShowOnOpenWindows) {
    Settings& s = app().settings;
    s.button4 = "darkgel";
    s.paper = "paper1";
    hooks::loadInterfaceImages(app());
    releaseWindows(app());
    hooks::buildMainMenuWindows(app());
    open(WIN_OPTIONS);
    open(WIN_APPEARANCE);
    click(WIN_APPEARANCE, 21); // next menu button set wraps round
    click(WIN_APPEARANCE, 26); // previous paper
    EXPECT_EQ(findButton(*findWindow(wm(), WIN_APPEARANCE), 40)->caption, "greengel");
    EXPECT_EQ(findButton(*findWindow(wm(), WIN_APPEARANCE), 43)->caption, "paper4");
    // Escape keeps the settings as they were.
    closeTopGameWindow(app());
    settle();
    EXPECT_EQ(top(), WIN_OPTIONS);
    EXPECT_EQ(s.button4, "darkgel");
    EXPECT_EQ(s.paper, "paper1");
    // Opened again, it starts from the settings; Accept hands the choices over.
    Button& options = *findButton(*findWindow(wm(), WIN_OPTIONS), 3);
    // Copy of the pointer to the Options button's image before Accept, compared afterwards.
    const SurfacePtr before = options.stateImages[STATE_CLICKABLE];
    open(WIN_APPEARANCE);
    EXPECT_EQ(findButton(*findWindow(wm(), WIN_APPEARANCE), 40)->caption, "darkgel");
    click(WIN_APPEARANCE, 21);
    click(WIN_APPEARANCE, 26);
    // Button 10 accepts, which writes both choices into the settings.
    click(WIN_APPEARANCE, 10);
    EXPECT_EQ(s.button4, "greengel");
    EXPECT_EQ(s.paper, "paper4");
    // The window still open below shows the new menu buttons at once.
    EXPECT_EQ(top(), WIN_OPTIONS);
    // The Options window still open below already uses the new button art and has a new image.
    EXPECT_EQ(options.art[ART_CLICK_1], app().skin.buttonArt4[ART_CLICK_1]);
    ASSERT_TRUE(options.stateImages[STATE_CLICKABLE]);
    EXPECT_NE(options.stateImages[STATE_CLICKABLE], before);
}

// Misc button 113 picks green and 10 accepts. Both are checked through the bar that
// prepareOverlays builds for the random-number table, read at its centre pixel.
TEST_F(WindowsTest, MiscAcceptHandsTheBarColourToTheRandomNumberTable) {
    Application& a = app();
    auto barColour = [&] {
        hooks::prepareOverlays(a);
        SDL_Surface* bar = a.randomTableView.columnBar;
        EXPECT_NE(bar, nullptr);
        return bar ? pixelAt(bar, bar->w / 2, bar->h / 2) : SDL_Color{0, 0, 0, 0};
    };
    const SDL_Color red = barColour();
    EXPECT_GT(red.r, red.g);
    open(WIN_MISC);
    click(WIN_MISC, 113); // green
    click(WIN_MISC, 10);  // accept
    const SDL_Color green = barColour();
    EXPECT_GT(green.g, green.r);
    EXPECT_FALSE(isWindowOpen(wm(), WIN_MISC));
    hooks::releaseOverlays(a); // the bars this test had made
}

// An ID that matches no window is routed to the first window of the table, so clicking button 3
// there opens Options.
TEST_F(WindowsTest, UnknownWindowsAndRepliesAreReportedNotDropped) {
    // An ID no window has acts on the first window of the table, the main
    // menu: its button 3 opens the options.
    ASSERT_EQ(wm().table.front()->id, WIN_MAIN_MENU);
    open(WIN_MAIN_MENU);
    windowClick(&app(), 12345, 3);
    settle();
    EXPECT_EQ(top(), WIN_OPTIONS);
    closeTopGameWindow(app());
    settle();
    // A reply the target window neither shows nor expects is reported.
    testing::internal::CaptureStdout();
    // A reply value that the main menu neither shows nor expects prints an error naming the window
    // and the value.
    routeWindowReply(app(), WIN_MAIN_MENU, 4242);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error in checking for a menu(ID: 0) button with ID: 4242"),
              std::string::npos)
        << out;
    // One it expects goes through: "Continue" of the overwrite question.
    routeWindowReply(app(), WIN_MAIN_MENU, OVERWRITE_CONTINUE_COMMAND);
    settle();
    EXPECT_EQ(top(), WIN_BOOK_SELECT);
}

// Button 50 turns on automatic update checks and records that the choice was shown. It then closes
// this window and leaves the main menu on top.
TEST_F(WindowsTest, StartUpNoticesLeadToTheMainMenu) {
    Settings& s = app().settings;
    open(WIN_ASK_UPDATES);
    click(WIN_ASK_UPDATES, 50);
    EXPECT_TRUE(s.autoCheckUpdate);
    EXPECT_TRUE(s.shownAutoUpdateChoice);
    EXPECT_EQ(top(), WIN_MAIN_MENU);
    EXPECT_FALSE(isWindowOpen(wm(), WIN_ASK_UPDATES));
}

// The about window scrolls by itself. One second moves it about 30 pixels.
TEST_F(WindowsTest, CreditsScrollAndStartOver) {
    GameWindow& about = *findWindow(wm(), WIN_ABOUT);
    ASSERT_TRUE(about.autoScroll);
    ASSERT_GT(about.buttons.size(), 5u);
    open(WIN_ABOUT);
    updateWindows(app(), 1000);
    EXPECT_NEAR(about.scrollOffset, 30.0f, 0.5f);
    // Steps one second at a time until the offset falls to 1 or below, which can only happen once
    // the credits start over; 2000 steps bound the loop.
    for (int i = 0; i < 2000 && about.scrollOffset > 1.0f; ++i)
        updateWindows(app(), 1000);
    // Below 31 means the offset went back to the start instead of growing without end.
    EXPECT_LT(about.scrollOffset, 31.0f);
}

// Button 4 cycles the series, and two presses reach the one starting at book 13. Ten presses of 8
// from 13 end on 20, so stepping stops there. Button 12 refuses book 20 with a message, and one
// more press of 4 wraps back to book 1.
TEST_F(WindowsTest, NewCampaignThroughBookSelectionAndRules) {
    Application& a = app();
    a.profiles.slots[0].name = "Aldric";
    open(WIN_MAIN_MENU);
    click(WIN_MAIN_MENU, 2);
    ASSERT_EQ(top(), WIN_BOOK_SELECT);
    // Book 18 and later can be chosen but not started.
    click(WIN_BOOK_SELECT, 4); // Dravic series
    click(WIN_BOOK_SELECT, 4); // Grand Master series
    EXPECT_EQ(a.windowData.selectedBook, 13);
    for (int i = 0; i < 10; ++i)
        click(WIN_BOOK_SELECT, 8);
    EXPECT_EQ(a.windowData.selectedBook, 20);
    click(WIN_BOOK_SELECT, 12);
    ASSERT_EQ(top(), WIN_MESSAGE);
    EXPECT_EQ(a.windowData.message.title, "CAN'T PLAY BOOK");
    EXPECT_EQ(a.windowData.message.text,
              "You cannot play this book yet, but stay tuned for updates.");
    click(WIN_MESSAGE, 3);
    click(WIN_BOOK_SELECT, 4); // back round to the Vael series
    EXPECT_EQ(a.windowData.selectedBook, 1);
    click(WIN_BOOK_SELECT, 12);
    // Starting book 1 opens the rules window; on failure the message is printed to explain.
    ASSERT_EQ(top(), WIN_RULES) << a.windowData.message.title << ": " << a.windowData.message.text;
    EXPECT_EQ(a.game.character.onBook, 1);
    // Button 4 picks Hardcore, and Accept (10) starts play: pendingStart becomes -1 and playing is
    // set.
    click(WIN_RULES, 4);
    EXPECT_TRUE(isHardcore(a.game.rules, false));
    click(WIN_RULES, 10);
    EXPECT_EQ(a.game.pendingStart, -1);
    EXPECT_TRUE(a.playing);
}

// Opened with a title, the rules window only views the rules. The preset buttons are disabled, and
// only the rules marked with an asterisk can change; Accept starts nothing.
TEST_F(WindowsTest, RulesInViewModeCannotChangePresets) {
    Application& a = app();
    applyByTheBook(a.game.rules);
    openGameWindow(a, WIN_RULES, 2, "View Gameplay Rules");
    settle();
    click(WIN_RULES, 4); // disabled: nothing happens
    EXPECT_TRUE(isByTheBook(a.game.rules, false));
    // Page 1: "Weapon Rules:" stays, "*Use Generous Armor Removal Method:" changes.
    click(WIN_RULES, RULE_FIRST_VALUE);
    EXPECT_EQ(a.game.rules.weaponRules, 0);
    click(WIN_RULES, RULE_FIRST_VALUE + 2);
    EXPECT_EQ(a.game.rules.armorRemoval, 0);
    // Button 9 holds the note explaining the asterisk.
    EXPECT_TRUE(findButton(*findWindow(wm(), WIN_RULES), 9)->visible); // the note on "*"
    // Accept returns to the campaign; it begins none.
    click(WIN_RULES, 10);
    EXPECT_EQ(a.game.pendingStart, 0);
}

// Custom (5) unlocks the values, starting from Hardcore's settings. Weapon rules moves on to 2
// while initialStats keeps Hardcore's 1. Button 8 goes to the next page, and 7 goes back, wrapping
// from the first page to the last.
TEST_F(WindowsTest, RulesCustomStartsFromThePresetInForce) {
    Application& a = app();
    openGameWindow(a, WIN_RULES, 2);
    settle();
    click(WIN_RULES, 4); // Hardcore
    click(WIN_RULES, RULE_FIRST_VALUE); // fixed while a preset is chosen
    EXPECT_TRUE(isHardcore(a.game.rules, false));
    click(WIN_RULES, 5); // Custom
    click(WIN_RULES, RULE_FIRST_VALUE);
    EXPECT_EQ(a.game.rules.weaponRules, 2);
    EXPECT_EQ(a.game.rules.initialStats, 1); // the rest as Hardcore had them
    click(WIN_RULES, 8); // the next page
    EXPECT_EQ(a.windowData.rulesPage, 1);
    click(WIN_RULES, 7);
    click(WIN_RULES, 7); // and round to the last
    EXPECT_EQ(a.windowData.rulesPage, RULES_PAGE_COUNT - 1);
}

#include "app/main_loop.h"
#include "book/random_table_view.h"
#include "book/section_page_view.h"
#include "ui/ui_fixture.h"

#include <algorithm>
#include <cstdlib>

TEST_F(UiTest, RandomTablePopupDrawsEachStep) {
    mountBuiltData();
    RandomTableView view;
    ASSERT_TRUE(loadRandomTableView(view, 1280, 1024, "rnt1", "bluehigh", SDL_Color{255, 0, 0, 0}));
    SDL_Surface* screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 1024, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    RandomNumberTable t;
    loadTable(t, 1);
    RandomSource random;
    seedRandom(random, 31, 0);
    PickRequest guided;
    guided.value2 = 1;
    startPick(t, guided, random, false);
    updatePick(t, 10000, 2, random);
    SDL_FillRect(screen, nullptr, 0);
    drawPick(view, t, screen, 2);
    // The guide lies over the waiting grid: its centre is not the bare box.
    ASSERT_TRUE(chooseRegion(t, regionForKey(SDLK_KP5), random));
    updatePick(t, 750, 2, random); // the bars halfway (the table was in already)
    EXPECT_EQ(t.step, 1);
    SDL_FillRect(screen, nullptr, 0);
    drawPick(view, t, screen, 2);
    if (const char* dir = std::getenv("QH_SHOT_DIR"))
        SDL_SaveBMP(screen, (std::string(dir) + "/rnt_bars.bmp").c_str());
    updatePick(t, 900, 2, random); // the number shows
    EXPECT_EQ(t.step, 2);
    SDL_FillRect(screen, nullptr, 0);
    drawPick(view, t, screen, 2);
    if (const char* dir = std::getenv("QH_SHOT_DIR"))
        SDL_SaveBMP(screen, (std::string(dir) + "/rnt_number.bmp").c_str());
    EXPECT_EQ(regionForKey(SDLK_KP7), 7);
    EXPECT_EQ(regionForKey(SDLK_a), RNT_NO_REGION);
    freeRandomTableView(view);
    SDL_FreeSurface(screen);
}

TEST_F(UiTest, RandomTableRegionsAreTheThirdsOfTheGridUnderThePointer) {
    mountBuiltData();
    RandomTableView view;
    ASSERT_TRUE(loadRandomTableView(view, 1280, 1024, "rnt1", "bluehigh", SDL_Color{255, 0, 0, 0}));
    RandomNumberTable t;
    loadTable(t, 1);
    RandomSource random;
    seedRandom(random, 5, 0);
    PickRequest guided;
    guided.value2 = 1;
    startPick(t, guided, random, false);
    updatePick(t, 10000, 2, random); // in, waiting
    // The box at rest: side 512, centred, a twentieth of the height above the middle.
    const int x = (1280 - 512) / 2, y = (1024 - 512) / 2 - 1024 / 20;
    const int third = 512 / 3;
    EXPECT_EQ(regionAtPoint(view, t, 2, x + 30, y + 30), 7);
    EXPECT_EQ(regionAtPoint(view, t, 2, x + 256, y + 256), 5);
    EXPECT_EQ(regionAtPoint(view, t, 2, x + 2 * third + 30, y + 2 * third + 30), 3);
    EXPECT_EQ(regionAtPoint(view, t, 2, x + 30, y + 2 * third + 30), 1);
    EXPECT_EQ(regionAtPoint(view, t, 2, x - 20, y + 256), RNT_NO_REGION);
    EXPECT_EQ(regionAtPoint(view, t, 2, x + 256, y + 600), RNT_NO_REGION);
    ASSERT_TRUE(chooseRegion(t, regionAtPoint(view, t, 2, x + 480, y + 480), random));
    EXPECT_GE(t.column, 6);
    EXPECT_GE(t.row, 6);
    freeRandomTableView(view);
}

// The mouse reaches the table the way the keys do: a guided pick waiting in
// place, and under the guiding rule an ordinary pick while it comes in.
TEST_F(UiTest, ClicksAndEscapeAnswerTheTablesRegion) {
    mountBuiltData();
    Application& a = app();
    a.playing = true;
    a.screen.surface = SDL_GetVideoSurface();
    a.settings.rntSpeed = 1;
    ASSERT_TRUE(loadRandomTableView(a.randomTableView, 640, 480, "rnt1", "bluehigh",
                                    SDL_Color{255, 0, 0, 0}));
    loadTable(a.game.randomTable, 1);
    a.game.character.onBook = 1;
    seedRandom(a.game.random, 17, 0);
    RandomNumberTable& t = a.game.randomTable;
    auto clickRegion3 = [&] {
        const SDL_Rect grid = tableGridRect(a.randomTableView, t, a.settings.rntSpeed);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Uint16>(grid.x + grid.w * 5 / 6);
        e.button.y = static_cast<Uint16>(std::max(0, grid.y + grid.h * 5 / 6));
        handleEvent(a, e);
    };
    // Under the guiding rule, half way in.
    ASSERT_TRUE(startPick(t, PickRequest{}, a.game.random, true));
    updatePick(t, 500, a.settings.rntSpeed, a.game.random);
    ASSERT_EQ(t.step, 0);
    clickRegion3();
    EXPECT_EQ(t.region, 3);
    EXPECT_GE(t.column, 6);
    EXPECT_GE(t.row, 6);
    endPick(t);
    // A guided pick waits, fully in, for the click.
    PickRequest guided;
    guided.value2 = 1;
    ASSERT_TRUE(startPick(t, guided, a.game.random, false));
    updatePick(t, 5000, a.settings.rntSpeed, a.game.random);
    clickRegion3();
    EXPECT_EQ(t.region, 3);
    EXPECT_GE(t.column, 6);
    EXPECT_GE(t.row, 6);
    endPick(t);
    // Escape leaves a guided pick to chance instead of leaving the player stuck.
    ASSERT_TRUE(startPick(t, guided, a.game.random, false));
    updatePick(t, 5000, a.settings.rntSpeed, a.game.random);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    handleEvent(a, key);
    EXPECT_TRUE(t.drawn);
    EXPECT_EQ(t.region, RNT_NO_REGION);
    EXPECT_FALSE(a.quit);
    endPick(t);
    a.screen.surface = nullptr;
    freeRandomTableView(a.randomTableView);
    releasePagePanels(a);
}

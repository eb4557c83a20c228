/*
 * Drives the combat window frame by frame and checks it against the text combat path. Two tests
 * play a round through startRound and repeated updateCombat calls, then run fightRound on a copy
 * of the same record and hero, using a random source seeded alike, and require matching numbers,
 * losses and ENDURANCE. Other tests draw the skill and damage panels to an off-screen SDL surface
 * and check where the plates and the middle panel sit at chosen times. Setting QH_SHOT_DIR saves
 * bitmaps of chosen frames; without it nothing is written.
 */
#include "book/random_table_view.h"
#include "book/section_button.h"
#include "character/character.h"
#include "character/rule_options.h"
#include "combat/combat_view.h"
#include "ui/ui_fixture.h"

#include <cstdlib>
#include <vector>

TEST_F(UiTest, CombatPanelsShowSkillRatioAndDamage) {
    mountBuiltData();
    CombatView view;
    // The view is sized to match the surface created below; the masks give a 32-bit RGB surface
    // with no alpha mask.
    ASSERT_TRUE(loadCombatView(view, 1280, 1024, "bluehigh", "rnt1"));
    SDL_Surface* screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 1024, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    CombatRecord c;
    c.enemies.resize(1);
    c.enemies[0].name = "Vordak of the Long Night and the Hollow Hills";
    c.heroCombatSkill = 19;
    c.enemyCombatSkill = 17;
    drawSkillPanels(view, c);
    ASSERT_TRUE(view.heroPanel && view.enemyPanel);
    EXPECT_EQ(view.heroPanel->w, 256);
    drawMiddlePanel(view, "Combat", "Ratio", 2);
    drawPanels(view, screen, 255);
    // Screenshots are written only when QH_SHOT_DIR is set, so a plain run writes no files.
    if (const char* dir = std::getenv("QH_SHOT_DIR"))
        SDL_SaveBMP(screen, (std::string(dir) + "/skill.bmp").c_str());
    c.heroLoss = 999;
    c.enemyLoss = 6;
    drawDamagePanels(view, c, true);
    // The surface is cleared before the damage panels are drawn, so the second shot holds nothing
    // left over from the skill panels.
    SDL_FillRect(screen, nullptr, 0);
    drawPanels(view, screen, 255);
    if (const char* dir = std::getenv("QH_SHOT_DIR"))
        SDL_SaveBMP(screen, (std::string(dir) + "/damage.bmp").c_str());
    // Losses of 100 and 999 both read K, the mark a kill gets, while 99 is still shown as a
    // number.
    EXPECT_EQ(panelLossText(999), "K");
    EXPECT_EQ(panelLossText(100), "K");
    EXPECT_EQ(panelLossText(99), "99");
    freeCombatView(view);
    SDL_FreeSurface(screen);
}

TEST_F(UiTest, RoundOnScreenEndsLikeTheRoundInARow) {
    mountBuiltData();
    CombatTable table;
    ASSERT_TRUE(loadCombatTable(table));
    Character hero;
    hero.csBase = 18;
    hero.epMax = hero.epCur = 25;
    RuleOptions rules;
    // Both sources are seeded with 4711, so the screen run and the fightRound run draw the same
    // numbers; this is what makes their end states comparable.
    RandomSource random, twin;
    seedRandom(random, 4711, 0);
    seedRandom(twin, 4711, 0);
    RandomNumberTable grid;
    loadTable(grid, 1);
    CombatRecord onScreen;
    onScreen.enemies.resize(1);
    onScreen.enemies[0].cs = 14;
    onScreen.enemies[0].ep = 20;
    CombatModifier m;
    m.name = "High ground";
    m.value = 2;
    onScreen.modifiers = {m};
    // The copies are taken before the screen round changes onScreen and hero, so the twin run
    // starts from the same state.
    CombatRecord inARow = onScreen;
    Character heroTwin = hero;

    // A null buttons list is passed: this round gives no section button a value.
    CombatEnv env{hero, rules, random, nullptr, nullptr};
    CombatScreen screen;
    loadCombatView(screen.view, 1280, 1024, "bluehigh", "rnt1");
    CombatResultsTable crt;
    loadTableImages(crt, 1280, 1024, "bluehigh", SDL_Color{255, 0, 0, 0});
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1280, 1024, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_TRUE(startRound(screen, onScreen, env, false));
    // A second start is refused while the first round is still running.
    EXPECT_FALSE(startRound(screen, onScreen, env, false)); // one at a time
    int frames = 0, plateFrames = 0, skillBefore = 0;
    // The modifier's +2 should appear in COMBAT SKILL only after fade plus move, the time a plate
    // takes to fade in and glide to its panel, as the plate test below measures.
    const int reached = combatFadeMs(2) + combatMoveMs(2);
    // The frame cap stops the loop if the screen never stops running; the check on screen.running
    // after the loop then fails.
    while (screen.running && frames < 2000) {
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGB(surface->format, 60, 50, 40)); // the page, redrawn each frame
        updateCombat(screen, onScreen, env, table, crt, grid, 33, 2, 2, surface);
        ++frames;
        // The modifier's plate is on screen through its turn, and its +2 is
        // in the panel's value once the plate has reached the panel.
        if (onScreen.phase == 1 && onScreen.step == 2 && screen.plate) {
            // The skill is recorded on the plate's first frame, so each later frame is compared
            // with the value from before the modifier.
            if (plateFrames++ == 0) skillBefore = onScreen.heroCombatSkill;
            if (plateFrames == 40 && std::getenv("QH_SHOT_DIR"))
                SDL_SaveBMP(surface,
                            (std::string(std::getenv("QH_SHOT_DIR")) + "/plate.bmp").c_str());
            EXPECT_EQ(onScreen.heroCombatSkill,
                      skillBefore + (onScreen.elapsedMs >= reached ? 2 : 0))
                << onScreen.elapsedMs;
        }
        if (onScreen.phase == 3 && onScreen.step == 2 && std::getenv("QH_SHOT_DIR"))
            SDL_SaveBMP(surface, (std::string(std::getenv("QH_SHOT_DIR")) + "/round.bmp").c_str());
    }
    EXPECT_FALSE(screen.running);
    ASSERT_TRUE(screen.outcomeReady);
    // More than 20 plate frames shows the plate stayed up for a while, and it must be gone once
    // the round has ended.
    EXPECT_GT(plateFrames, 20);
    EXPECT_EQ(screen.plate, nullptr);

    // The twin fights the same round in one fightRound call; every check that follows compares the
    // two end states.
    CombatEnv twinEnv{heroTwin, rules, twin, nullptr, nullptr};
    RoundOutcome row = fightRound(inARow, twinEnv, table, grid, false);
    EXPECT_EQ(onScreen.heroCombatSkill, inARow.heroCombatSkill);
    EXPECT_EQ(onScreen.randomNumber, inARow.randomNumber);
    EXPECT_EQ(screen.outcome.heroLoss, row.heroLoss);
    EXPECT_EQ(screen.outcome.enemyLoss, row.enemyLoss);
    EXPECT_EQ(hero.epCur, heroTwin.epCur);
    EXPECT_EQ(onScreen.enemies[0].ep, inARow.enemies[0].ep);
    freeTableImages(crt);
    freeCombatView(screen.view);
    SDL_FreeSurface(surface);
}

TEST(CombatPlates, GlideBetweenTheMiddleAndTheirPanel) {
    CombatView v;
    v.screenW = 1000;
    v.screenH = 800;
    const int fade = combatFadeMs(2), move = combatMoveMs(2);
    // Fading in where it starts, then gliding to the enemy's panel, then fading out there.
    PlatePlace start = platePlace(v, 100, 40, true, false, 0, 2);
    PlatePlace half = platePlace(v, 100, 40, true, false, fade / 2, 2);
    PlatePlace there = platePlace(v, 100, 40, true, false, fade + move, 2);
    // One more fade after arrival, the plate is still at the panel but fully transparent.
    PlatePlace gone = platePlace(v, 100, 40, true, false, 2 * fade + move, 2);
    EXPECT_EQ(start.alpha, 0);
    EXPECT_EQ(half.x, start.x);
    EXPECT_NEAR(half.alpha, 127, 2);
    EXPECT_EQ(start.x, 450);
    EXPECT_EQ(there.x, 700);
    EXPECT_EQ(there.alpha, 255);
    EXPECT_EQ(gone.x, 700);
    EXPECT_EQ(gone.alpha, 0);
    PlatePlace mid = platePlace(v, 100, 40, true, false, fade + move / 2, 2);
    EXPECT_GT(mid.x, start.x);
    EXPECT_LT(mid.x, there.x);
    // The hero's panel; taking back glides from the panel to the middle.
    EXPECT_EQ(platePlace(v, 100, 40, false, false, fade + move, 2).x, 200);
    EXPECT_EQ(platePlace(v, 100, 40, false, true, 0, 2).x, 200);
    EXPECT_EQ(platePlace(v, 100, 40, false, true, fade + move, 2).x, 450);
}

TEST(CombatPlates, MiddlePanelSlidesInFromAboveAndAwayAgain) {
    CombatView v;
    v.screenW = 1000;
    v.screenH = 800;
    // With h 160, the panel starts at -168: its own height plus 8 above the top of the screen.
    const int h = 160, move = combatMoveMs(2);
    // Sliding in: out of sight above the screen, then at rest.
    EXPECT_EQ(middleSlideOffset(v, h, 0, move, true), -(8 + h));
    EXPECT_EQ(middleSlideOffset(v, h, move, move, true), 0);
    // Halfway through the move the offset lies strictly between the two ends, so the panel glides
    // instead of jumping.
    const int halfway = middleSlideOffset(v, h, move / 2, move, true);
    EXPECT_LT(halfway, 0);
    EXPECT_GT(halfway, -(8 + h));
    // Sliding away: the reverse.
    EXPECT_EQ(middleSlideOffset(v, h, 0, move, false), 0);
    // At twice the move time the offset is still -(8 + h), no higher.
    EXPECT_EQ(middleSlideOffset(v, h, move * 2, move, false), -(8 + h));
}

// A staff-blast round that wins a fight fought with Adgana: the window shows
// the blast's pick and then the addiction check's, each on its own panel
// with the table up, and ends where the text player's round ends.
TEST_F(UiTest, SpecialPicksAreShownAndEndLikeTheRoundInARow) {
    mountBuiltData();
    CombatTable table;
    ASSERT_TRUE(loadCombatTable(table));
    Character hero;
    hero.csBase = 18;
    hero.epMax = hero.epCur = 25;
    RuleOptions rules;
    RandomSource random, twin;
    seedRandom(random, 2024, 0);
    seedRandom(twin, 2024, 0);
    RandomNumberTable grid;
    loadTable(grid, 1);
    CombatRecord onScreen;
    onScreen.specialType = SPECIAL_STAFF_EVERY_OTHER;
    onScreen.started = true;
    onScreen.roundsFinished = 1; // the second round: the staff picks
    onScreen.usedAdgana = true;
    onScreen.enemies.resize(1);
    onScreen.enemies[0].name = "Dark Adept";
    onScreen.enemies[0].cs = 10;
    // With 1 ENDURANCE the enemy falls this round, and because usedAdgana is set, the victory
    // leads into the Adgana check.
    onScreen.enemies[0].ep = 1;
    CombatModifier blast;
    blast.name = "Staff Blast";
    blast.affectWhat = 0;
    onScreen.modifiers = {blast};
    CombatRecord inARow = onScreen;
    Character heroTwin = hero;
    // Each run gets its own buttons list, so the staff pick that each run writes into its button
    // can be compared afterwards.
    std::vector<SectionButton> buttons(1), twinButtons(1);
    buttons[0].id = twinButtons[0].id = STAFF_BLAST_BUTTON;

    CombatEnv env{hero, rules, random, &buttons, nullptr};
    CombatScreen screen;
    loadCombatView(screen.view, 1024, 768, "bluehigh", "rnt1");
    CombatResultsTable crt;
    loadTableImages(crt, 1024, 768, "bluehigh", SDL_Color{255, 0, 0, 0});
    RandomTableView rntView;
    loadRandomTableView(rntView, 1024, 768, "rnt1", "bluehigh", SDL_Color{160, 30, 20, 0});
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 768, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const char* shots = std::getenv("QH_SHOT_DIR");
    ASSERT_TRUE(startRound(screen, onScreen, env, false));
    std::vector<int> phases;
    int staffShown = -1, adganaShown = -1;
    bool pickDuringStaff = false, pickDuringAdgana = false;
    // The higher frame cap leaves room for two picks on top of the ordinary round.
    for (int frames = 0; screen.running && frames < 4000; ++frames) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 60, 50, 40));
        updateCombat(screen, onScreen, env, table, crt, grid, 33, 2, 2, surface);
        // The random table's pick overlay is drawn only while the grid is active, that is, during
        // a pick.
        if (grid.active) drawPick(rntView, grid, surface, 2);
        // Only changes of phase are recorded, so phases ends up as the order in which the round
        // passed through its stages.
        if (phases.empty() || phases.back() != onScreen.phase) phases.push_back(onScreen.phase);
        if (onScreen.phase == PHASE_STAFF_BLAST && onScreen.step == 1) {
            pickDuringStaff = pickDuringStaff || grid.active;
            ASSERT_NE(screen.view.middlePanel, nullptr);
        }
        if (onScreen.phase == PHASE_ADGANA && onScreen.step == 1) {
            pickDuringAdgana = pickDuringAdgana || grid.active;
            ASSERT_NE(screen.view.middlePanel, nullptr);
            EXPECT_EQ(screen.view.heroPanel, nullptr); // the check has the screen to itself
        }
        // The picked number stays on its panel for a moment.
        if (onScreen.phase == PHASE_STAFF_BLAST && onScreen.step == 2 && staffShown < 0) {
            // The button's value is read on the first frame of step 2, after the staff pick has
            // been stored.
            staffShown = buttons[0].value;
            if (shots) SDL_SaveBMP(surface, (std::string(shots) + "/staff.bmp").c_str());
        }
        if (onScreen.phase == PHASE_ADGANA && onScreen.step == 2 && adganaShown < 0) {
            adganaShown = 1;
            if (shots) SDL_SaveBMP(surface, (std::string(shots) + "/adgana.bmp").c_str());
        }
    }
    EXPECT_FALSE(screen.running);
    ASSERT_TRUE(screen.outcomeReady);
    EXPECT_TRUE(pickDuringStaff);
    EXPECT_TRUE(pickDuringAdgana);
    EXPECT_GE(staffShown, 0);
    EXPECT_EQ(adganaShown, 1);
    // The staff blast follows the table's three phases and comes before the aftermath, the Adgana
    // check comes after the aftermath, and the round finishes at phase 0.
    EXPECT_EQ(phases,
              (std::vector<int>{1, 2, 3, PHASE_STAFF_BLAST, PHASE_AFTERMATH, PHASE_ADGANA, 0}));

    CombatEnv twinEnv{heroTwin, rules, twin, &twinButtons, nullptr};
    // The twin uses the same grid and a source seeded alike, so fightRound should reach the same
    // staff pick and the same Adgana result.
    RoundOutcome row = fightRound(inARow, twinEnv, table, grid, false);
    ASSERT_TRUE(row.won);
    EXPECT_EQ(buttons[0].value, twinButtons[0].value);
    EXPECT_EQ(onScreen.modifiers[0].value, inARow.modifiers[0].value);
    EXPECT_EQ(screen.outcome.heroLoss, row.heroLoss);
    EXPECT_EQ(screen.outcome.messages, row.messages); // the Adgana check's line included
    EXPECT_EQ(hero.epCur, heroTwin.epCur);
    EXPECT_EQ(hero.epMax, heroTwin.epMax);
    EXPECT_EQ(hero.usedAdgana, heroTwin.usedAdgana);
    freeRandomTableView(rntView);
    freeTableImages(crt);
    freeCombatView(screen.view);
    SDL_FreeSurface(surface);
}

/*
 * Tests the rules that run when the hero turns from one section to the next: the travel log,
 * healing between quiet sections, demanded meals, a lost Backpack, the once-per-section death
 * check, and pending items and coins reaching the inventory.
 */
#include "app/game_state.h"
#include "character/character.h"
#include "character/inventory.h"
#include "script/section_change.h"

#include <gtest/gtest.h>

namespace {

struct SectionChangeTest : ::testing::Test {
    GameState g;
    Catalogues cat;
    // Starts each test with a hurt hero (17 of 20 EP, 3 of it from combat) who has Healing, and 20
    // catalogue items whose ids match their positions.
    void SetUp() override {
        Character& c = g.character;
        c.epMax = 20;
        c.epCur = 17;
        c.damageFromCombat = 3;
        learnDiscipline(c, TIER_VAEL, DISC_HEALING);
        g.rulesState.heroActive = true;
        g.rulesState.sectionStartEp = 17;
        for (int i = 0; i < 20; ++i) {
            Item it;
            it.id = i;
            cat.items.push_back(it);
        }
    }
    // Leaving runs first and its result is handed to the arrival, as a real turn of the page does.
    void turnTo(int section) { arriveInSection(g, cat, section, leaveSection(g)); }
};

} // namespace

TEST_F(SectionChangeTest, TravelLogAndHealingBetweenQuietSections) {
    turnTo(12);
    EXPECT_EQ(g.character.onSection, 12);
    ASSERT_EQ(g.character.travelLog.size(), 1u);
    EXPECT_EQ(g.character.travelLog[0], std::make_pair(1, 12));
    // One point is healed, 17 to 18, and is also taken off the combat damage, 3 to 2.
    EXPECT_EQ(g.character.epCur, 18);
    EXPECT_EQ(g.character.damageFromCombat, 2);

    g.combat.started = true; // a fight here: no healing on leaving
    turnTo(13);
    EXPECT_EQ(g.character.epCur, 18);
    g.combat = CombatRecord();
    g.section.noAutoHeal = true;
    turnTo(14);
    EXPECT_EQ(g.character.epCur, 18);
    g.section.noAutoHeal = false;
    g.character.epCur = 16; // hurt in the section left
    // EP lost since the section began withholds that turn's heal; the next quiet turn heals again,
    // 16 to 17.
    turnTo(15);
    EXPECT_EQ(g.character.epCur, 16);
    turnTo(16);
    EXPECT_EQ(g.character.epCur, 17);
    g.rulesState.heroActive = false; // the opening pages heal nobody
    turnTo(17);
    EXPECT_EQ(g.character.epCur, 17);
    // Every turn is logged, including those that healed nobody.
    EXPECT_EQ(g.character.travelLog.size(), 6u);
}

TEST_F(SectionChangeTest, MealsDemandedAndTheBackpackTaken) {
    Item meal;
    meal.id = 11;
    meal.name = "Meal";
    meal.meal = true;
    g.character.backpackItems = {meal, meal};
    g.section.mustEatNum = 2;
    // Two meals demanded raise two messages and two prompts.
    turnTo(20);
    ASSERT_EQ(g.messages.pending.size(), 2u);
    EXPECT_EQ(g.messages.pending[0].choices[1], "Eat a Meal");
    EXPECT_EQ(g.rulesState.prompts.size(), 2u);

    g.messages.pending.clear();
    g.section.mustEatNum = 0;
    g.section.losingBackpack = true;
    turnTo(21);
    EXPECT_FALSE(g.character.haveBackpack);
    EXPECT_TRUE(g.character.lostBackpack);
    EXPECT_TRUE(g.character.backpackItems.empty());
    EXPECT_EQ(g.character.lostItems.size(), 2u);
}

TEST_F(SectionChangeTest, DeathIsAskedForOncePerSection) {
    g.character.epCur = 0;
    g.section.deadOnZeroEp = false;
    EXPECT_FALSE(checkDeath(g));
    g.section.deadOnZeroEp = true;
    EXPECT_TRUE(checkDeath(g));
    // The death screen is queued only once; arriving in a new section lets it be asked again.
    EXPECT_FALSE(checkDeath(g));
    ASSERT_EQ(g.rulesState.screens.size(), 1u);
    EXPECT_EQ(g.rulesState.screens[0].value, RULES_DEATH_WINDOW);
    turnTo(30);
    EXPECT_TRUE(checkDeath(g));
}

TEST_F(SectionChangeTest, PendingItemAndCoinsReachTheInventory) {
    g.pendingItem = 5;
    g.pendingCoins = 7;
    handPendingToInventory(g, cat);
    EXPECT_EQ(g.character.backpackItems.size(), 1u);
    // Each of the three coin kinds receives the amount.
    EXPECT_EQ(g.character.goldCrowns, 7);
    EXPECT_EQ(g.character.lune, 7);
    EXPECT_EQ(g.character.kika, 7);
    EXPECT_EQ(g.pendingItem, -1);
    EXPECT_EQ(g.pendingCoins, 0);
    g.character.onBook = 13;
    // With the hero in book 13, the frame rules give four Disciplines to choose.
    runFrameRules(g, cat);
    EXPECT_EQ(g.character.disciplinesToChoose, 4);
}

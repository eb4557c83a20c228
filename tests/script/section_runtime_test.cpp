#include "app/game_state.h"
#include "character/character.h"
#include "character/inventory.h"
#include "script/section_runtime.h"

#include <gtest/gtest.h>

namespace {

Condition cond(int type, int idToCheck, int value, const std::string& eq = "==", bool reverse = false,
               bool singular = false) {
    Condition c;
    c.type.typeId = type;
    c.idToCheck = idToCheck;
    c.value = value;
    c.equation = eq;
    c.reverse = reverse;
    c.singular = singular;
    return c;
}

Effect effect(int type, int a, int v, int w = 0, const std::string& s = "") {
    Effect e;
    e.type.typeId = type;
    e.idToAffect = a;
    e.value = v;
    e.value2 = w;
    e.str = s;
    return e;
}

SectionButton button(int id, int value = 0) {
    SectionButton b;
    b.id = id;
    b.value = value;
    return b;
}

struct RuntimeTest : ::testing::Test {
    GameState g;
    Catalogues cat;
    void SetUp() override {
        g.section.buttons = {button(1, 5), button(2, 10), button(3, 0)};
        g.character.epMax = 20;
        g.character.epCur = 20;
        for (int i = 0; i < 150; ++i) {
            Item it;
            it.id = i;
            it.name = "Thing " + std::to_string(i);
            cat.items.push_back(it);
        }
    }
    bool eval(const std::vector<Condition>& list) { return evaluateConditions(list, g, cat); }
    SectionButton& b(int id) { return *pageButton(g, id); }
    void press(std::vector<Effect> effects, int id = 3) {
        b(id).effects = std::move(effects);
        pressButton(b(id), g, cat);
    }
};

} // namespace

TEST_F(RuntimeTest, ConditionListsJoinByAndWithSingularAlternativesAndVetoes) {
    EXPECT_TRUE(eval({}));
    Condition holds = cond(1, 1, 5);          // button 1 is 5
    Condition fails = cond(1, 2, 3, "<");     // button 2 < 3: no
    EXPECT_TRUE(eval({holds, cond(1, 2, 10, ">=")}));
    EXPECT_FALSE(eval({holds, fails}));
    Condition alternative = cond(23, 0, 0, "==", false, true); // section 0... no
    g.character.onSection = 0;
    EXPECT_TRUE(eval({holds, fails, alternative}));
    alternative.reverse = true; // a veto
    EXPECT_FALSE(eval({holds, alternative}));
    // A SINGULAR condition that fails changes nothing.
    Condition idle = cond(23, 0, 99, "==", false, true);
    EXPECT_TRUE(eval({holds, idle}));
    EXPECT_FALSE(eval({fails, idle}));
}

TEST_F(RuntimeTest, ReverseAppliesAfterTheSecondaryIsJoined) {
    Condition c = cond(1, 1, 5, "==", true); // holds, but reversed
    c.secondary = std::make_unique<Condition>(cond(1, 2, 0)); // does not hold
    // (true AND false) reversed is true; reversing before the join would give false.
    EXPECT_TRUE(eval({c}));
    c.secondary = std::make_unique<Condition>(cond(1, 2, 10));
    EXPECT_FALSE(eval({c}));
    // The secondary is a list of one: a failing SINGULAR one leaves it true,
    // a SINGULAR and REVERSE one that holds makes it false.
    Condition alt = cond(1, 1, 5);
    alt.secondary = std::make_unique<Condition>(cond(1, 2, 0, "==", false, true));
    EXPECT_TRUE(eval({alt}));
    alt.secondary = std::make_unique<Condition>(cond(1, 2, 10, "==", true, true));
    EXPECT_FALSE(eval({alt}));
    // A secondary chain two deep.
    Condition top = cond(1, 1, 5);
    top.secondary = std::make_unique<Condition>(cond(1, 2, 10));
    top.secondary->secondary = std::make_unique<Condition>(cond(1, 3, 1));
    EXPECT_FALSE(eval({top}));
    b(3).value = 1;
    EXPECT_TRUE(eval({top}));
}

TEST_F(RuntimeTest, MissingButtonsMakeTheListFalseAndEffectsDoNothing) {
    Condition rescue = cond(52, 0, 0, "==", false, true);
    EXPECT_FALSE(eval({cond(1, 42, 0), rescue}));
    EXPECT_FALSE(eval({cond(2, 1, 42)}));
    Condition c = cond(1, 1, 5);
    c.secondary = std::make_unique<Condition>(cond(3, 42, 2));
    EXPECT_FALSE(eval({c}));
    GameState before = g;
    press({effect(3, 42, 7), effect(4, 42, 1), effect(7, 42, 0), effect(22, 42, 0), effect(12, 42, 1)});
    EXPECT_EQ(g.character.epCur, 20);
    for (size_t i = 0; i < g.section.buttons.size(); ++i) EXPECT_EQ(g.section.buttons[i].value, before.section.buttons[i].value);
    EXPECT_TRUE(g.messages.pending.empty());
}

TEST_F(RuntimeTest, ButtonValueArithmetic) {
    press({effect(4, 2, 3, 2)});
    EXPECT_EQ(b(2).value, 3); // 10 / 3 rounded down
    b(2).value = 10;
    press({effect(4, 2, 3, 3)});
    EXPECT_EQ(b(2).value, 4); // rounded up
    b(2).value = -7;
    press({effect(4, 2, 2, 2)});
    EXPECT_EQ(b(2).value, -4);
    press({effect(4, 2, 3, 1)});
    EXPECT_EQ(b(2).value, -12);
    press({effect(4, 2, 0, 2)}); // by zero: unchanged
    EXPECT_EQ(b(2).value, -12);
    b(3).value = 6;
    press({effect(3, 1, 0, 0, "this"), effect(4, 2, 0, 0, "this")});
    EXPECT_EQ(b(1).value, 6);
    EXPECT_EQ(b(2).value, -6);
    b(2).tooltip = "Counter";
    press({effect(4, 2, 1, 0, "One more")});
    EXPECT_EQ(b(2).tooltip, "Counter`One more");
}

TEST_F(RuntimeTest, EffectsRunInOrderUnderTheirConditions) {
    Effect gated = effect(3, 1, 99);
    gated.conditions = {cond(1, 2, 11)}; // button 2 is 10: skipped
    press({gated});
    EXPECT_EQ(b(1).value, 5);
    press({gated, effect(1, 0, 141), effect(3, 2, 11), gated});
    EXPECT_EQ(g.pendingSection, 141);
    EXPECT_EQ(b(1).value, 99); // the last one saw button 2 at 11
    // A negative random-number button stops the walk.
    b(3).value = -1;
    b(1).value = 0;
    press({effect(5, 0, 0), effect(3, 1, 7)});
    EXPECT_EQ(b(1).value, 0);
    ASSERT_TRUE(g.rulesState.pickWanted);
    EXPECT_EQ(g.rulesState.pick.buttonId, 3);
    PickResult picked;
    picked.number = 4;
    picked.modifierLines = {"`Modifier: +1"};
    ASSERT_TRUE(deliverPick(g, cat, picked)); // the number goes in and the walk goes on
    EXPECT_EQ(b(3).value, 4);
    EXPECT_EQ(b(3).tooltip, "`Modifier: +1");
    EXPECT_EQ(b(1).value, 7);
    EXPECT_FALSE(deliverPick(g, cat, picked));
}

TEST_F(RuntimeTest, APickRaisedByTheSectionIsToldWithTheTotalThePageUses) {
    std::vector<MessageRequest> shown; // as the window shows them: at once
    g.messages.show = [&](const MessageRequest& m) { shown.push_back(m); };
    b(3).value = -1;
    press({effect(5, 0, 0), effect(4, 3, 3), effect(67, 0, 0, 0, "Camouflage`You blend in.")});
    PickResult picked;
    picked.number = 2;
    picked.message = "The number you picked was: 2";
    ASSERT_TRUE(deliverPick(g, cat, picked));
    EXPECT_EQ(b(3).value, 5);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Random Number Table");
    EXPECT_EQ(shown[0].text, "The number you picked was: 2`With the bonuses of this section: 5");
    EXPECT_EQ(shown[1].title, "Camouflage"); // what the press raised comes after

    // No bonus: the message stands alone.
    shown.clear();
    b(3).value = -1;
    press({effect(5, 0, 0)});
    ASSERT_TRUE(deliverPick(g, cat, picked));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The number you picked was: 2");
}

TEST_F(RuntimeTest, ResultsTableAlternatesItsPage) {
    // The viewer shows its second page for an odd number: v = 1 shows the
    // first page on the first press and the second page on the next.
    b(3).effects = {effect(32, 0, 1)};
    pressButton(b(3), g, cat);
    pressButton(b(3), g, cat);
    pressButton(b(3), g, cat);
    ASSERT_EQ(g.rulesState.screens.size(), 3u);
    EXPECT_EQ(g.rulesState.screens[0].kind, ScreenKind::ResultsTable);
    EXPECT_EQ(g.rulesState.screens[0].value % 2, 0);
    EXPECT_EQ(g.rulesState.screens[1].value % 2, 1);
    EXPECT_EQ(g.rulesState.screens[2].value % 2, 0);
}

TEST_F(RuntimeTest, ScreenEffectsResetTheChartAndPickTheJournalSelection) {
    // Effect 2: the window, and the Action Chart back on its first page.
    press({effect(2, 0, 16)});
    ASSERT_EQ(g.rulesState.screens.size(), 2u);
    EXPECT_EQ(g.rulesState.screens[0].kind, ScreenKind::Window);
    EXPECT_EQ(g.rulesState.screens[0].value, 16);
    EXPECT_EQ(g.rulesState.screens[1].kind, ScreenKind::ActionChartPage);
    EXPECT_EQ(g.rulesState.screens[1].value, 1);
    // Effect 50: w 0 the first selection, any other w the second.
    g.rulesState.screens.clear();
    press({effect(50, 0, 3, 0), effect(50, 0, 4, 2), effect(50, 0, -1, -1)});
    ASSERT_EQ(g.rulesState.screens.size(), 3u);
    EXPECT_EQ(g.rulesState.screens[0].second, 0);
    EXPECT_EQ(g.rulesState.screens[1].second, 1);
    EXPECT_EQ(g.rulesState.screens[1].value, 4);
    EXPECT_EQ(g.rulesState.screens[2].second, 1);
}

TEST_F(RuntimeTest, EntriesOfThePageAreHiddenAndShownWithTheirButtons) {
    for (int i = 0; i < 6; ++i) {
        PageWord w;
        w.wordId = i;
        w.text = "w" + std::to_string(i);
        g.section.words.push_back(w);
    }
    g.section.words[3].isButton = true;
    g.section.words[3].buttonId = 2;
    press({effect(69, 0, 2, 4)}); // a < 1: hide 2..4
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.section.words[static_cast<size_t>(i)].ignore, i >= 2 && i <= 4) << i;
    EXPECT_EQ(b(2).colour, 0);
    EXPECT_TRUE(g.rulesState.screens.empty()); // carried out, not left for a screen
    press({effect(69, 1, 3, 4)});              // a >= 1: show 3..4 again
    EXPECT_TRUE(g.section.words[2].ignore);
    EXPECT_FALSE(g.section.words[3].ignore);
    EXPECT_FALSE(g.section.words[4].ignore);
    EXPECT_NE(b(2).colour, 0);
}

TEST_F(RuntimeTest, CoinQuestionsDepositWhereStorageIsOpen) {
    g.character.onBook = 1; // storage never in book 1
    cat = compiledCatalogues();
    press({effect(39, 0, 0)});
    ASSERT_FALSE(g.rulesState.prompts.empty());
    EXPECT_EQ(g.rulesState.prompts.back().move, CoinMove::Discard);
    EXPECT_EQ(g.messages.pending.back().title, "How many Gold Crowns to discard?");
    g.character.onBook = 5; // storage open
    press({effect(39, 0, 1)});
    EXPECT_EQ(g.rulesState.prompts.back().move, CoinMove::Deposit);
    EXPECT_EQ(g.messages.pending.back().title, "How many Lune to deposit?");
}

TEST_F(RuntimeTest, PressingOtherButtonsAndUsingThemUp) {
    b(1).effects = {effect(4, 2, 1)};
    b(1).conditions = {cond(1, 2, 10, ">=")};
    press({effect(12, 1, 1), effect(12, 1, 1)}); // 10 -> 11 -> 12
    EXPECT_EQ(b(2).value, 12);
    b(1).conditions = {cond(1, 2, 0)}; // not offered: not pressed
    press({effect(12, 1, 1)});
    EXPECT_EQ(b(2).value, 12);
    // A ring of presses ends.
    b(1).conditions.clear();
    b(1).effects = {effect(12, 1, 1), effect(4, 2, 1)};
    pressButton(b(1), g, cat);
    EXPECT_LT(b(2).value, 100);
    // Armed: the next press is its last.
    press({effect(12, 3, 0)});
    EXPECT_EQ(b(3).colour, 2);
    b(3).effects.clear();
    pressButton(b(3), g, cat);
    EXPECT_EQ(b(3).colour, 0);
}

TEST_F(RuntimeTest, AutoExecuteFiresOnceUntilItsColourReturns) {
    SectionButton autoButton = button(9);
    autoButton.text = "AUTOEXECUTE";
    autoButton.effects = {effect(4, 1, 1)};
    g.section.buttons.push_back(autoButton);
    EXPECT_FALSE(autoExecuteIfDue(b(9), false, g, cat)); // not in view yet
    EXPECT_TRUE(autoExecuteIfDue(b(9), true, g, cat));
    EXPECT_FALSE(autoExecuteIfDue(b(9), true, g, cat));
    EXPECT_EQ(b(1).value, 6);
    EXPECT_EQ(b(9).colour, 0);
    press({effect(7, 9, 1)}); // made clickable again: it fires again
    EXPECT_EQ(runAutoExecutes(g, cat), 1);
    EXPECT_EQ(b(1).value, 7);
    // Effects first, then colour 0: a button that re-colours itself still
    // fires once.
    b(9).effects = {effect(4, 1, 1), effect(7, 9, 2)};
    b(9).colour = 1;
    EXPECT_TRUE(autoExecuteIfDue(b(9), true, g, cat));
    EXPECT_EQ(b(9).colour, 0);
    EXPECT_FALSE(autoExecuteIfDue(b(9), true, g, cat));
    EXPECT_EQ(b(1).value, 8);
    EXPECT_FALSE(autoExecuteIfDue(b(1), true, g, cat)); // an ordinary button never fires by itself
}

TEST_F(RuntimeTest, EnduranceAndCombatSkillEffects) {
    Character& c = g.character;
    press({effect(22, 0, 5, 1)});
    EXPECT_EQ(c.epCur, 15);
    EXPECT_EQ(c.damageFromCombat, 5);
    g.rules.intelligentDamage = 0;
    press({effect(22, 0, 4, 2)});
    EXPECT_EQ(c.damageFromStarvation, 0); // counted as "other"
    press({effect(22, 2, 0)}); // the amount from button 2 (10); never below 0
    EXPECT_EQ(c.epCur, 1);
    press({effect(22, 0, 50)});
    EXPECT_EQ(c.epCur, 0);
    c.epCur = 3;
    press({effect(24, 0, 5)});
    EXPECT_EQ(c.epMax, 15);
    EXPECT_EQ(c.epCur, 1);
    press({effect(26, 0, 4)});
    EXPECT_EQ(c.epMax, 19);
    EXPECT_EQ(c.epCur, 5);
    press({effect(26, 0, 9, 0, "set")});
    EXPECT_EQ(c.epMax, 15);
    EXPECT_EQ(c.epCur, 15);
    c.csBase = 12;
    press({effect(25, 0, 2), effect(27, 0, 3, 0, "set")});
    EXPECT_EQ(c.csBase, 5);
    press({effect(27, 0, 4)});
    EXPECT_EQ(c.csBase, 9);
}

TEST_F(RuntimeTest, DisciplineEffects) {
    Character& c = g.character;
    c.disciplinesToChoose = 1;
    press({effect(15, 0, DISC_HUNTING), effect(15, 0, DISC_HEALING)});
    EXPECT_TRUE(hasDiscipline(c, TIER_VAEL, DISC_HUNTING));
    EXPECT_FALSE(hasDiscipline(c, TIER_VAEL, DISC_HEALING)); // none left to choose
    EXPECT_EQ(c.disciplinesToChoose, 0);
    EXPECT_TRUE(eval({cond(36, 0, 0), cond(4, 0, 0), cond(5, TIER_VAEL, DISC_HUNTING)}));
    press({effect(28, 0, DISC_HUNTING, TIER_VAEL)});
    EXPECT_FALSE(hasDiscipline(c, TIER_VAEL, DISC_HUNTING));
    EXPECT_EQ(c.disciplinesToChoose, 1);

    // Losing a member of a completed Lore-circle takes its ENDURANCE.
    c.onBookSeries = TIER_DRAVIC;
    learnDiscipline(c, TIER_DRAVIC, DISC_ANIMAL_KINSHIP);
    learnDiscipline(c, TIER_DRAVIC, DISC_HEALING);
    c.loreCircles[LORE_CIRCLE_LIGHT] = true;
    press({effect(28, 0, DISC_HEALING, TIER_DRAVIC)});
    EXPECT_FALSE(c.loreCircles[LORE_CIRCLE_LIGHT]);
    EXPECT_EQ(c.epMax, 17);
    EXPECT_EQ(c.epCur, 17);

    // Weapons for Weaponmastery, while picks remain.
    c.weaponmasteryToChoose = 1;
    press({effect(29, 0, WEAPON_SWORD, 1), effect(29, 0, WEAPON_AXE, 1)});
    EXPECT_TRUE(c.weaponmasteryIn[WEAPON_SWORD]);
    EXPECT_FALSE(c.weaponmasteryIn[WEAPON_AXE]);
    EXPECT_EQ(c.weaponmasteryToChoose, 0);
    press({effect(29, 0, WEAPON_SWORD, 1)}); // unpicked: the pick comes back
    EXPECT_EQ(c.weaponmasteryToChoose, 1);
    press({effect(49, 0, WEAPON_MACE)});
    EXPECT_TRUE(c.weaponskillIn[WEAPON_MACE]);
}

// A second-tier circle is complete once its last member is learnt on the
// opening pages: its ENDURANCE comes at once, and survives the starting scores.
TEST_F(RuntimeTest, LoreCirclesCompleteWhenTheirLastMemberIsLearnt) {
    Character& c = g.character;
    c.onBookSeries = TIER_DRAVIC;
    c.disciplinesToChoose = 3;
    press({effect(15, 0, DISC_WEAPONSKILL)});
    EXPECT_FALSE(c.loreCircles[LORE_CIRCLE_FIRE]);
    EXPECT_EQ(c.epMax, 20);
    press({effect(15, 0, DISC_HUNTING)}); // Fire: Weaponmastery and Huntmastery
    EXPECT_TRUE(c.loreCircles[LORE_CIRCLE_FIRE]);
    EXPECT_FALSE(c.loreCircles[LORE_CIRCLE_SOLARIS]); // needs Invisibility and Pathsmanship too
    EXPECT_EQ(c.epMax, 22);
    EXPECT_EQ(c.epCur, 22);
    press({effect(15, 0, DISC_HEALING)}); // Light needs Animal Control as well
    EXPECT_FALSE(c.loreCircles[LORE_CIRCLE_LIGHT]);
    EXPECT_EQ(c.epMax, 22);

    // Scores set afterwards keep the circle's ENDURANCE on top of them.
    g.rules.initialStats = 2;
    press({effect(51, 0, 0)});
    EXPECT_EQ(c.epMax, 23 + 2);
    EXPECT_EQ(c.epCur, 23 + 2);

    // The alternate rule counts books instead: the circle shows, its bonus does not.
    GameState other;
    other.rules.loreCirclesHc = 1;
    other.character.onBookSeries = TIER_DRAVIC;
    other.character.disciplinesToChoose = 2;
    other.character.epMax = other.character.epCur = 20;
    other.section.buttons = {button(3)};
    for (int d : {DISC_ANIMAL_KINSHIP, DISC_HEALING}) {
        pageButton(other, 3)->effects = {effect(15, 0, d)};
        pressButton(*pageButton(other, 3), other, cat);
    }
    EXPECT_TRUE(other.character.loreCircles[LORE_CIRCLE_LIGHT]);
    EXPECT_EQ(other.character.epMax, 20);

    // A first-tier hero's Disciplines complete no circle.
    GameState vael;
    vael.character.disciplinesToChoose = 2;
    vael.section.buttons = {button(3)};
    for (int d : {DISC_ANIMAL_KINSHIP, DISC_HEALING}) {
        pageButton(vael, 3)->effects = {effect(15, 0, d)};
        pressButton(*pageButton(vael, 3), vael, cat);
    }
    EXPECT_FALSE(vael.character.loreCircles[LORE_CIRCLE_LIGHT]);
}

TEST_F(RuntimeTest, InventoryEffectsAndTheirConditions) {
    Character& c = g.character;
    cat.items[7].type = ITEM_WEAPON;
    cat.items[7].name = "Sword";
    cat.items[11].meal = true;
    press({effect(21, 0, 7), effect(21, 0, 7), effect(21, 0, 7)});
    EXPECT_EQ(c.weapons.size(), 2u);
    ASSERT_EQ(g.messages.pending.size(), 1u);
    EXPECT_EQ(g.messages.pending.front().title, "You already have two Weapons");
    EXPECT_TRUE(eval({cond(9, 0, 7), cond(11, 1, 7), cond(12, 7, 2), cond(15, 1, 0, "==", true)}));
    press({effect(21, 0, 500)}); // past the catalogue: refused
    EXPECT_EQ(g.messages.pending.back().title, "Error");
    press({effect(20, 0, 12, CURRENCY_CROWNS), effect(19, 0, 2, CURRENCY_CROWNS)});
    EXPECT_EQ(c.goldCrowns, 10);
    press({effect(17, 0, 7, 1)}); // the text takes the Sword
    EXPECT_EQ(c.weapons.size(), 1u);
    EXPECT_EQ(c.lostItems.size(), 1u);
    press({effect(62, 0, 45, CURRENCY_CROWNS)});
    EXPECT_EQ(c.goldCrowns, 50);
    EXPECT_EQ(c.storageCrowns, 5);
    g.messages.pending.clear();
    press({effect(13, 0, 0)});
    ASSERT_EQ(g.messages.pending.size(), 1u);
    EXPECT_EQ(g.messages.pending.front().choices.front(), "Don't Eat - Lose 3 EP");
    press({effect(54, 0, 4), effect(54, 0, 4)});
    EXPECT_EQ(c.disease.size(), 1u);
    EXPECT_TRUE(eval({cond(35, 0, 4)}));
    press({effect(54, 0, 4, -1)});
    EXPECT_TRUE(c.disease.empty());
    press({effect(67, 0, 0, 0, "A title`Some`text")});
    EXPECT_EQ(g.messages.pending.back().title, "A title");
    EXPECT_EQ(g.messages.pending.back().text, "Some`text");
}

TEST_F(RuntimeTest, VisitListsAndSectionConditions) {
    Character& c = g.character;
    c.onSection = 17;
    EXPECT_TRUE(eval({cond(23, 0, 17)}));
    EXPECT_FALSE(eval({cond(16, 0, 0)}));
    c.travelLog.push_back({1, 350});
    EXPECT_TRUE(eval({cond(16, 0, 0)}));  // book 1 finished
    EXPECT_TRUE(eval({cond(16, 0, 20)})); // a first-series book finished
    EXPECT_FALSE(eval({cond(16, 0, 21)}));
    EXPECT_FALSE(eval({cond(16, 0, 99)})); // no such list
    EXPECT_FALSE(eval({cond(16, 0, 24)}));
    c.travelLog.push_back({1, 57});
    EXPECT_TRUE(eval({cond(16, 0, 24)})); // the demo book's own list
    // Book 5 ends at section 400, not 350.
    c.travelLog.push_back({5, 350});
    EXPECT_FALSE(eval({cond(16, 0, 4)}));
    c.travelLog.push_back({5, 400});
    EXPECT_TRUE(eval({cond(16, 0, 4)}));
    g.section.noAutoHeal = true;
    EXPECT_TRUE(eval({cond(48, 1, 0), cond(48, 0, 0), cond(48, 4, 0, "==", true)}));
    EXPECT_TRUE(stateTest(g, cat, 6));  // a Backpack
    EXPECT_FALSE(stateTest(g, cat, 99)); // no such test
}

TEST_F(RuntimeTest, GiveItemButtonsSummariseASpecialWeaponsBonuses) {
    Item& blade = cat.items[50];
    blade.type = ITEM_WEAPON;
    ItemBonus bonus;
    bonus.csBonuses = {2, 3, -1};
    bonus.bonusAgainsts = {"Undead", "12", "Beasts"}; // an enemy number and a penalty are left out
    bonus.damageMultipliers = {10, 20, 15, 30};
    bonus.multiplyAgainsts = {"All", "Undead", "Helghast", "4"};
    bonus.bowBonus = 2;
    bonus.epPenalty = -1;
    blade.bonuses = {bonus, ItemBonus(), ItemBonus()};
    SectionButton give = button(7);
    give.tooltip = "Take the blade";
    ASSERT_TRUE(addEffectOfType(give.effects, {EffectType{21}}, 21, 0, 50));
    const std::string summary =
        "``This weapon gives the following bonus:`  +2 CS versus Undead"
        "`  x2 damage versus Undead`  x1.5 damage versus Helghast"
        "`  +2 to Random Number picks when firing arrows"
        "`  If used in combat, you will suffer -1 EP (PERMANENT loss) each round";
    EXPECT_EQ(giveItemSummary(give, cat.items, 0), summary);
    EXPECT_EQ(tooltipWithSummary(give, cat.items, 0), "Take the blade" + summary);
    give.tooltip += summary; // already there: not added twice
    EXPECT_EQ(tooltipWithSummary(give, cat.items, 0), give.tooltip);
    // Another rule set's block has nothing to tell.
    EXPECT_EQ(giveItemSummary(give, cat.items, 1), "");
    // A damage penalty that heals, and the plain weapon kinds (0-9) never.
    blade.bonuses[0] = ItemBonus();
    blade.bonuses[0].epPenalty = 2;
    EXPECT_EQ(giveItemSummary(give, cat.items, 0),
              "``This weapon gives the following bonus:`  If used in combat, you will suffer -2 EP "
              "damage each round");
    cat.items[5] = blade;
    give.effects[0].value = 5;
    EXPECT_EQ(giveItemSummary(give, cat.items, 0), "");
}

TEST_F(RuntimeTest, PictureButtonsShowTheirPictureLarge) {
    const EffectTypes types = {EffectType{1}, EffectType{6}};
    SectionButton plate = button(5, 80);
    plate.picture = "ill3";
    givePictureEffect(plate, types);
    ASSERT_EQ(plate.effects.size(), 1u);
    EXPECT_EQ(plate.effects[0].type.typeId, 6);
    EXPECT_EQ(plate.effects[0].value, 3);
    g.section.buttons.push_back(plate);
    pressButton(b(5), g, cat);
    EXPECT_EQ(g.pendingWindowArgs[0], "ill3");
    // A script's own effects stay; fan art always shows itself.
    SectionButton scripted = button(6);
    scripted.picture = "ill4";
    addEffectOfType(scripted.effects, types, 1, 0, 20);
    givePictureEffect(scripted, types);
    EXPECT_EQ(scripted.effects[0].type.typeId, 1);
    scripted.picture = "fa12";
    givePictureEffect(scripted, types);
    ASSERT_EQ(scripted.effects.size(), 1u);
    EXPECT_EQ(scripted.effects[0].type.typeId, 6);
    EXPECT_EQ(scripted.tooltip, "Fan Art`(Click to see large version of picture)");
    EXPECT_FALSE(isFanArtName("fa0"));
    EXPECT_FALSE(isFanArtName("fa"));
    // Effect 6 written by hand with a number only.
    press({effect(6, 0, 7)});
    EXPECT_EQ(g.pendingWindowArgs[0], "ill7");
}

TEST_F(RuntimeTest, MenuLikeButtonsBreakTheirCaptions) {
    SectionButton choice = button(8);
    choice.text = "A`B";
    EXPECT_FALSE(choice.multiLineCaption()); // no effect
    for (int type : {1, 4, 43, 45}) {
        choice.effects = {effect(type, 0, 1)};
        EXPECT_TRUE(choice.multiLineCaption()) << type;
    }
    choice.effects = {effect(3, 0, 1), effect(1, 0, 2)}; // only the first effect counts
    EXPECT_FALSE(choice.multiLineCaption());
    choice.menuStyle = true;
    choice.menuFlag = 1;
    EXPECT_TRUE(choice.multiLineCaption());
}

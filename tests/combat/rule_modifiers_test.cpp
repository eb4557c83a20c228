#include "app/game_state.h"
#include "book/random_table.h"
#include "character/character.h"
#include "character/inventory.h"
#include "character/rule_options.h"
#include "combat/combat_engine.h"
#include "combat/crt.h"
#include "combat/rule_modifiers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The hero loses the column of the table, the enemy ten plus the row.
CombatTable markedTable() {
    CombatTable t;
    for (int c = 0; c < CRT_COLUMNS; ++c)
        for (int r = 0; r < CRT_ROWS; ++r) {
            t.heroLoss[c][r] = c;
            t.enemyLoss[c][r] = 10 + r;
        }
    return t;
}

RandomNumberTable gridOf(int digit) {
    RandomNumberTable grid;
    for (auto& col : grid.grid)
        for (int& v : col)
            v = digit;
    return grid;
}

Item weapon(int id, const std::string& name, int cs = 0) {
    Item w;
    w.id = id;
    w.name = name;
    w.type = ITEM_WEAPON;
    w.weaponType = WEAPON_SWORD;
    w.equipable = true;
    for (ItemBonus& b : w.bonuses)
        b.csBonuses = {cs};
    return w;
}

struct RuleModifiers : ::testing::Test {
    GameState g;
    CombatTable table = markedTable();

    void SetUp() override {
        seedRandom(g.random, 5, 0);
        Character& c = g.character;
        c.onBook = 2;
        c.csBase = 15;
        c.epMax = c.epCur = 30;
        c.weapons = {weapon(7, "Sword")};
        c.weapons[0].equipped = true;
        g.combat.enemies.resize(1);
        g.combat.enemies[0].name = "Ghoul";
        g.combat.enemies[0].cs = 15;
        g.combat.enemies[0].ep = 200;
    }
    // A new fight against one enemy of COMBAT SKILL `cs`, the hero fresh.
    void newFight(int cs = 15, int special = 0) {
        g.combat = CombatRecord();
        g.combat.enemies.resize(1);
        g.combat.enemies[0].cs = cs;
        g.combat.enemies[0].ep = 200;
        g.combat.specialType = special;
        g.character.epCur = g.character.epMax;
        g.rulesState = RulesState();
    }
    RoundOutcome round(int digit = 1, std::vector<std::string>* lines = nullptr) {
        CombatEnv env = combatEnv(g, nullptr);
        return fightRound(g.combat, env, table, gridOf(digit), false, lines);
    }
    Item potion(int id, const std::string& name, int boost) {
        Item p;
        p.id = id;
        p.name = name;
        p.potion = p.usable = true;
        p.csBoost = boost;
        return p;
    }
};

} // namespace

TEST_F(RuleModifiers, PotionBoostLastsTheFightAndAdganaIsCheckedAfterVictory) {
    ASSERT_TRUE(usePotion(g, potion(26, "Potion of Alether", 2)));
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 17);
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 17);
    // One enhancer per fight.
    EXPECT_FALSE(usePotion(g, potion(149, "Adgana", 4)));

    // A fresh fight with Adgana (+4), won: the addiction check follows.
    newFight();
    g.combat.enemies[0].ep = 5;
    ASSERT_TRUE(usePotion(g, potion(149, "Adgana", 4)));
    EXPECT_TRUE(g.character.usedAdganaThisBook);
    std::vector<std::string> lines;
    RoundOutcome out = round(1, &lines);
    EXPECT_EQ(g.combat.heroCombatSkill, 19);
    ASSERT_TRUE(out.won);
    EXPECT_TRUE(out.adganaCheck);
    EXPECT_TRUE(g.character.usedAdgana);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Adgana Addiction Check: ", 0) == 0;
    }));
}

TEST_F(RuleModifiers, DamageMultipliersDoubleAgainstTheirEnemyKind) {
    Item& sword = g.character.weapons[0];
    sword.bonuses[0].damageMultipliers = {20};
    sword.bonuses[0].multiplyAgainsts = {"Undead"};
    g.combat.enemies[0].descriptor = "Undead";
    // Ratio 0, number 1: the table gives the enemy 10 + row 0... doubled.
    RoundOutcome out = round(1);
    EXPECT_EQ(out.enemyLoss, 20);
    // Against a living foe the same sword does what the table says.
    g.combat.enemies[0].descriptor = "Giak";
    out = round(1);
    EXPECT_EQ(out.enemyLoss, 10);

    // A Dessi Stone doubles a plain weapon's damage against the Undead only.
    g.character.weapons[0] = weapon(3, "Short Sword");
    g.character.weapons[0].equipped = true;
    g.character.weapons[0].dessiStone = true;
    out = round(1);
    EXPECT_EQ(out.enemyLoss, 10);
    g.combat.enemies[0].descriptor = "Helghast, Undead";
    out = round(1);
    EXPECT_EQ(out.enemyLoss, 20);
}

TEST_F(RuleModifiers, EquipmentChangedBetweenRoundsCountsFromTheNextRound) {
    Character& c = g.character;
    c.weapons = {weapon(7, "Sword"), weapon(90, "Dawnlance", 5)};
    round(); // unarmed: -4
    EXPECT_EQ(g.combat.heroCombatSkill, 11);
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 1));
    round(); // armed (the penalty gone) and the weapon's own +5
    EXPECT_EQ(g.combat.heroCombatSkill, 20);
    const auto fromWeapon =
        std::find_if(g.combat.modifiers.begin(), g.combat.modifiers.end(),
                     [](const CombatModifier& m) { return m.name == "Dawnlance"; });
    ASSERT_NE(fromWeapon, g.combat.modifiers.end());
    EXPECT_EQ(fromWeapon->fromEqWeap, 90);
    EXPECT_EQ(fromWeapon->exclWeaponId, 90);
    // Swapping for the plain sword takes the +5 back.
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0));
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 15);
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 15);
    EXPECT_EQ(std::count_if(g.combat.modifiers.begin(), g.combat.modifiers.end(),
                            [](const CombatModifier& m) { return m.name == "Dawnlance"; }),
              0);

    // A Shield worn from the start counts; one readied mid-fight from the next round.
    Item shield = weapon(ITEM_ID_SHIELD, "Shield", 2);
    shield.type = ITEM_SPECIAL;
    shield.archetype = "Shield";
    shield.equipped = true;
    c.specialItems = {shield};
    newFight();
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 17);
    c.specialItems[0].equipped = false;
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 15);
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0));
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 17);
}

TEST_F(RuleModifiers, WeaponEntriesAndKindFiveActForOneWeaponOnly) {
    // The first entry that fits the enemy counts, never the sum.
    Item blade = weapon(ITEM_ID_SUNBLADE, "Sunblade");
    blade.bonuses[1].csBonuses = {8, 2};
    blade.bonuses[1].bonusAgainsts = {"Darklord", "All"};
    g.character.weapons = {blade};
    g.character.weapons[0].equipped = true;
    g.rules.weaponRules = 1;
    g.combat.enemies[0].descriptor = "Darklord";
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 23);
    g.combat.enemies[0].descriptor = "Giak";
    round(); // the rebuilt bonus against this enemy
    EXPECT_EQ(g.combat.heroCombatSkill, 17);

    // Kind 5: with two weapons in hand only one weapon's modifiers act.
    g.rules.weaponRules = 0;
    g.rules.dualWield = 1;
    g.character.weapons = {weapon(7, "Sword", 2), weapon(3, "Short Sword", 1)};
    g.character.weapons[0].equipped = g.character.weapons[1].equipped = true;
    newFight(15, SPECIAL_ONE_WEAPON);
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 17);
    newFight(15, 0);
    round();
    EXPECT_EQ(g.combat.heroCombatSkill, 18);
}

TEST_F(RuleModifiers, HardcoreTwoHandedWeaponSparesTheFirstRoundOnly) {
    Item spear = weapon(1, "Spear");
    spear.twoHanded = true;
    spear.equipped = true;
    g.character.weapons = {spear};
    g.rules.weaponRules = 1;
    // Ratio 0 reads column 6: the hero would lose 6.
    EXPECT_EQ(round(1).heroLoss, 0);
    EXPECT_EQ(round(1).heroLoss, 6);
    newFight();
    g.rules.weaponRules = 0;
    EXPECT_EQ(round(1).heroLoss, 6);
}

TEST_F(RuleModifiers, PermanentLossIsNotCombatDamage) {
    g.combat.specialType = SPECIAL_PERMANENT_LOSS;
    g.section.buttons.resize(2);
    g.section.buttons[0].id = 10;
    g.section.buttons[1].id = 20;
    round(1); // the first round writes the two losses: hero 6, enemy 10
    EXPECT_EQ(g.character.damageFromCombat, 6);
    g.section.buttons[1].value = 1; // below button 10's: the losses are permanent
    round(1);
    EXPECT_EQ(g.character.epMax, 24);
    EXPECT_EQ(g.character.epCur, 18);
    EXPECT_EQ(g.character.damageFromCombat, 6);
}

TEST_F(RuleModifiers, ArcheryContestBowDamageBoost) {
    Character& c = g.character;
    c.onBook = 6;
    c.onSection = 26;
    learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
    c.weaponmasteryIn[WEAPON_BOW] = true;
    EXPECT_EQ(round(1).enemyLoss, 10);
    g.rules.wmBowDamageBoost = true;
    EXPECT_EQ(round(1).enemyLoss, 13);
}

// "WM_BOW_RN_BOOST:": in the archery contest, with Weaponmastery in Bow, the
// number picked gains 3; 0 stays 0, and 7, 8 and 9 become 0.
TEST_F(RuleModifiers, ArcheryContestNumberBoost) {
    Character& c = g.character;
    c.onBook = 6;
    c.onSection = 26;
    learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
    c.weaponmasteryIn[WEAPON_BOW] = true;
    const std::vector<std::pair<int, int>> boosted = {{0, 0}, {1, 4}, {6, 9}, {7, 0}, {9, 0}};
    for (bool on : {false, true}) {
        g.rules.wmBowRnBoost = on;
        CombatEnv env = combatEnv(g, nullptr);
        for (const auto& [picked, read] : boosted) {
            setRoundNumber(g.combat, env, picked);
            EXPECT_EQ(g.combat.randomNumber, on ? read : picked) << picked;
        }
    }
    c.onSection = 27; // outside the contest the number is as picked
    CombatEnv env = combatEnv(g, nullptr);
    setRoundNumber(g.combat, env, 7);
    EXPECT_EQ(g.combat.randomNumber, 7);
}

// "EXTENDED_CRT:": a Combat Ratio beyond +11 reads the extended table's
// columns in a fight, not the last ordinary one.
TEST_F(RuleModifiers, ExtendedTableBeyondEleven) {
    for (int extended : {0, 1}) {
        g.rules.extendedCrt = extended;
        newFight(0); // Combat Ratio +15
        EXPECT_EQ(round(1).heroLoss, lookupCell(15, 1, extended != 0).column);
    }
    EXPECT_NE(lookupCell(15, 1, true).column, lookupCell(15, 1, false).column);
}

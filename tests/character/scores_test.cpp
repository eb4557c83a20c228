/*
 * Checks how the score functions build COMBAT SKILL and ENDURANCE bonuses from a Character, its
 * RuleOptions and an optional FightContext. Each bonus is rendered as a signed amount, a space,
 * its label and a backtick, so both the amounts and the order of the lines are under test. Helpers
 * build a hero of a given tier with books completed per tier, plain weapons, and armour whose
 * every bonus block carries the same EP bonus. Later tests cover starting scores, lowering base
 * scores, and the Healing rules. Several of those change the Character passed in, so the steps
 * within a test depend on each other.
 */
#include "character/character.h"
#include "character/rule_options.h"
#include "character/scores.h"

#include <gtest/gtest.h>

namespace {

// csBase 20 and EP 30 give fixed baselines for totals. onBook is set to a book inside the chosen
// tier: 1, 7 or 14.
Character hero(Tier tier, int vael, int dravic, int gm) {
    Character c;
    c.onBookSeries = tier;
    c.vaelBooksCompleted = vael;
    c.dravicBooksCompleted = dravic;
    c.grandMasterBooksCompleted = gm;
    c.csBase = 20;
    c.epMax = c.epCur = 30;
    c.onBook = tier == TIER_VAEL ? 1 : tier == TIER_DRAVIC ? 7 : 14;
    return c;
}

Item weapon(int id, const std::string& name, WeaponType type, bool equipped = true) {
    Item w;
    w.id = id;
    w.name = name;
    w.type = ITEM_WEAPON;
    w.weaponType = type;
    w.equipped = equipped;
    return w;
}

// Every block gets the same epBonus, so the armour gives that amount whichever rule variant reads
// it.
Item armour(int id, const std::string& name, int epBonus) {
    Item a;
    a.id = id;
    a.name = name;
    a.type = ITEM_SPECIAL;
    for (ItemBonus& b : a.bonuses)
        b.epBonus = epBonus;
    return a;
}

// Passing a string makes combatSkill also render its lines, and only that text is returned.
std::string csText(const Character& c, const RuleOptions& rules,
                   const FightContext* fight = nullptr) {
    std::string text;
    combatSkill(c, rules, fight, &text);
    return text;
}

std::string epText(const Character& c, const RuleOptions& rules) {
    std::string text;
    enduranceMaximum(c, rules, &text);
    return text;
}

} // namespace

TEST(CombatSkill, FirstTierLinesInOrder) {
    Character c = hero(TIER_VAEL, 0, 0, 0);
    RuleOptions rules;
    learnDiscipline(c, TIER_VAEL, DISC_MINDBLAST);
    learnDiscipline(c, TIER_VAEL, DISC_WEAPONSKILL);
    c.weaponskillIn[WEAPON_SWORD] = true;
    c.weapons = {weapon(7, "Sword", WEAPON_SWORD), weapon(3, "Short Sword", WEAPON_SHORT_SWORD)};
    // Each bonus line ends in a backtick, and Mindblast comes before Weaponskill.
    EXPECT_EQ(csText(c, rules), "+2 Mindblast`+2 Weaponskill`");

    // Immune enemies take no Mindblast; the Weaponskill needs the weapon in hand.
    FightContext fight;
    fight.immuneMindblast = true;
    c.weapons[0].equipped = false;
    // An immune enemy removes Mindblast, and an unequipped sword removes Weaponskill, which leaves
    // no lines at all.
    EXPECT_EQ(csText(c, rules, &fight), "");

    // A second matching weapon counts only when both hands may hold one.
    c.weaponskillIn[WEAPON_SHORT_SWORD] = true;
    c.weapons[0].equipped = true;
    EXPECT_EQ(csText(c, rules, &fight), "+2 Weaponskill`");
    // dualWield 1 lets the equipped Short Sword, now a Weaponskill weapon too, add its own line.
    rules.dualWield = 1;
    EXPECT_EQ(csText(c, rules, &fight), "+2 Weaponskill`+2 Dual Wield Weaponskill`");
    EXPECT_EQ(combatSkill(c, rules, &fight).bonus, 4);
    // The base of 20 plus the bonus of 4 gives 24.
    EXPECT_EQ(effectiveCombatSkill(c, rules, &fight), 24);
}

TEST(CombatSkill, PsiSurgeByRankLevel) {
    RuleOptions rules;
    Character c = hero(TIER_DRAVIC, 0, 3, 0); // level 6
    learnDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST);
    c.weapons = {weapon(7, "Sword", WEAPON_SWORD)};
    CombatSkillResult r = combatSkill(c, rules, nullptr);
    EXPECT_EQ(scoreLinesText(r.lines), "+4 Psi-surge`");
    // At level 6 the surge costs 2 EP and reports a threshold of 6.
    EXPECT_EQ(r.psychicEpCost, 2);
    EXPECT_EQ(r.psychicEpThreshold, 6);

    c.dravicBooksCompleted = 5; // level 8: still the weaker surge
    EXPECT_EQ(combatSkill(c, rules, nullptr).lines.front().amount, 4);
    c.dravicBooksCompleted = 6; // level 9
    r = combatSkill(c, rules, nullptr);
    EXPECT_EQ(scoreLinesText(r.lines), "+6 Psi-surge`");
    // At level 9 the surge rises to +6 and its cost drops to 1.
    EXPECT_EQ(r.psychicEpCost, 1);

    // The lesser form on request, and when ENDURANCE is too low for the surge.
    c.useOnlyMindblast = true;
    EXPECT_EQ(csText(c, rules), "+3 Mindblast`");
    c.useOnlyMindblast = false;
    c.epCur = 4;
    // At level 9, EP 4 falls back to +3 Mindblast while EP 5 is enough for the surge.
    EXPECT_EQ(csText(c, rules), "+3 Mindblast`");
    c.epCur = 5;
    EXPECT_EQ(csText(c, rules), "+6 Psi-surge`");
}

TEST(CombatSkill, SecondTierLoreCirclesAndWeaponmastery) {
    RuleOptions rules;
    Character c = hero(TIER_DRAVIC, 5, 4, 0); // level 7
    c.loreCircles = {true, true, true, true};
    learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
    learnDiscipline(c, TIER_VAEL, DISC_WEAPONSKILL);
    learnDiscipline(c, TIER_VAEL, DISC_MINDBLAST);
    c.weaponmasteryIn[WEAPON_AXE] = true;
    c.weaponskillIn[WEAPON_AXE] = true;
    c.weapons = {weapon(6, "Axe", WEAPON_AXE)};
    // Each circle held adds its own CS and EP lines, and Light appears only among the EP lines.
    // The circles come first, then Vael Mindblast and Weaponmastery.
    EXPECT_EQ(csText(c, rules), "+1 Lore-circle of Fire`+1 Lore-circle of Solaris`"
                                "+3 Lore-circle of The Spirit`+2 Vael Mindblast`+3 Weaponmastery`");
    EXPECT_EQ(epText(c, rules), "+2 Lore-circle of Fire`+3 Lore-circle of Solaris`"
                                "+3 Lore-circle of The Spirit`+3 Lore-circle of Light`");
    rules.wsStacking = 1;
    c.dravicBooksCompleted = 5; // level 8
    EXPECT_EQ(combatSkill(c, rules, nullptr).lines.back().label, "Vael Weaponskill");
    // At level 8 with wsStacking, the expected total of 13 is written as four addends, the last
    // being the Vael Weaponskill line that now ends the list.
    EXPECT_EQ(combatSkill(c, rules, nullptr).bonus, 5 + 2 + 4 + 2);

    // The alternate bonus counts books, whatever the circles.
    rules = RuleOptions();
    rules.loreCirclesHc = 1;
    c.dravicBooksCompleted = 4;
    c.loreCircles = {false, false, false, false};
    // loreCirclesHc 1 replaces the per-circle lines with one Lore-circle Bonus line. It is worth 4
    // CS and 8 EP at four Dravic books, even with no circles held.
    EXPECT_EQ(combatSkill(c, rules, nullptr).lines.front().amount, 4);
    EXPECT_EQ(combatSkill(c, rules, nullptr).lines.front().label, "Lore-circle Bonus");
    EXPECT_EQ(epText(c, rules), "+8 Lore-circle Bonus`");
}

TEST(CombatSkill, ThirdTierStackingAndReroll) {
    RuleOptions rules;
    Character c = hero(TIER_GRAND_MASTER, 5, 7, 2);
    learnDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST);
    learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
    c.weaponmasteryIn[WEAPON_SPEAR] = true;
    c.weapons = {weapon(1, "Spear", WEAPON_SPEAR)};
    // A Grand Master keeps the second tier's Psi-surge, Weaponmastery and circle bonuses as Dravic
    // lines. GM Advancement, +2 CS and +4 EP after two Grand Master books, comes last.
    EXPECT_EQ(csText(c, rules),
              "+6 Dravic Psi-surge`+4 Dravic Weaponmastery`+5 Dravic Lore-circles`"
              "+2 GM Advancement`");
    EXPECT_EQ(epText(c, rules), "+11 Dravic Lore-circle Bonus`+4 Grandmaster Advancement`");

    // Re-rolled scores forfeit what the second tier gave.
    c.gmRerollStats = true;
    // With gmRerollStats set, every Dravic line is gone and only the advancement remains.
    EXPECT_EQ(csText(c, rules), "+2 GM Advancement`");
    EXPECT_EQ(epText(c, rules), "+4 Grandmaster Advancement`");

    // The extra bonus per initial Discipline, at most four of them.
    Character gm = hero(TIER_GRAND_MASTER, 0, 0, 0);
    for (int id : {0, 1, 2, 3, 9})
        learnDiscipline(gm, TIER_GRAND_MASTER, id);
    gm.weapons = {weapon(1, "Spear", WEAPON_SPEAR)};
    rules.gmExtraDiscBonus = 1;
    // With no Grand Master books completed, the +4 CS and +8 EP are the extra bonus for the
    // learned Disciplines.
    EXPECT_EQ(csText(gm, rules), "+4 GM Advancement`");
    EXPECT_EQ(epText(gm, rules), "+8 Grandmaster Advancement`");
}

TEST(CombatSkill, VaelSurgeSectionsAndFightKinds) {
    RuleOptions rules;
    Character c = hero(TIER_GRAND_MASTER, 0, 0, 1);
    learnDiscipline(c, TIER_GRAND_MASTER, DISC_MINDBLAST);
    c.weapons = {weapon(1, "Spear", WEAPON_SPEAR)};
    auto surge = [&](const FightContext* f) { return combatSkill(c, rules, f).lines.front(); };
    // The default Vael-surge is +8. Book 16 section 97 gives 4, book 13 section 301 gives 10, and
    // book 15 section 297 gives 1.
    EXPECT_EQ(surge(nullptr).amount, 8);
    EXPECT_EQ(surge(nullptr).label, "Vael-surge");
    c.onBook = 16, c.onSection = 97;
    EXPECT_EQ(surge(nullptr).amount, 4);
    c.onBook = 13, c.onSection = 301;
    EXPECT_EQ(surge(nullptr).amount, 10);
    c.onBook = 15, c.onSection = 297;
    EXPECT_EQ(surge(nullptr).amount, 1);
    // Going back to book 14 leaves the fight's specialType in charge: the double surge gives 16
    // and the weaker one 4.
    c.onBook = 14;
    FightContext fight;
    fight.specialType = SPECIAL_DOUBLE_VAEL_SURGE;
    EXPECT_EQ(surge(&fight).amount, 16);
    fight.specialType = SPECIAL_WEAKER_VAEL_SURGE;
    EXPECT_EQ(surge(&fight).amount, 4);
    c.useOnlyMindblast = true;
    // useOnlyMindblast swaps the surge for +4 Mindblast.
    EXPECT_EQ(scoreLineText(surge(nullptr)), "+4 Mindblast`");
    // A psychic attack chosen for the round replaces the surge.
    c.useOnlyMindblast = false;
    c.usingVaelBlast = true;
    // usingVaelBlast drops the surge line, leaving the +1 GM Advancement from one Grand Master
    // book.
    EXPECT_EQ(csText(c, rules), "+1 GM Advancement`");
}

TEST(CombatSkill, ItemsUnarmedAfflictionsAndFixedScore) {
    RuleOptions rules;
    Character c = hero(TIER_VAEL, 0, 0, 0);
    // Unarmed by tier and level.
    EXPECT_EQ(csText(c, rules), "-4 Unarmed`");
    // With no weapon the Unarmed line is -4 in the first tier, -2 after two Dravic books and -1
    // after five. After six Grand Master books it becomes +3.
    c = hero(TIER_DRAVIC, 0, 2, 0);
    EXPECT_EQ(csText(c, rules), "-2 Unarmed`");
    c.dravicBooksCompleted = 5;
    EXPECT_EQ(csText(c, rules), "-1 Unarmed`");
    c = hero(TIER_GRAND_MASTER, 0, 0, 6);
    EXPECT_EQ(csText(c, rules), "+6 GM Advancement`+3 Unarmed`");

    // Weapon bonuses against the enemy at hand (the first entry that fits,
    // never the sum), armour moved to COMBAT SKILL, Limbdeath and the rings.
    c = hero(TIER_VAEL, 0, 0, 0);
    Item blade = weapon(10, "Sunblade", WEAPON_SWORD);
    // The entries are tried in list order: with the descriptor "Giak, Undead", the Undead entry
    // gives +10. Outside a fight the All entry applies, giving +8.
    blade.bonuses[0].csBonuses = {10, 8};
    blade.bonuses[0].bonusAgainsts = {"Undead", "All"};
    c.weapons = {blade};
    c.specialItems = {armour(50, "Chainmail Waistcoat", 3), armour(166, "Grey Crystal Ring", 0)};
    c.disease = {DISEASE_LIMBDEATH};
    // armorRules 2 splits the waistcoat's 3 into +1 CS here and +1 EP in the EP text below.
    rules.armorRules = 2;
    FightContext fight;
    fight.enemyDescriptor = "Giak, Undead";
    EXPECT_EQ(csText(c, rules, &fight),
              "+10 Sunblade`+1 Chainmail Waistcoat`-3 Limbdeath`+3 Grey Crystal Ring`");
    // In a combat the items' bonuses are the combat's own modifiers.
    fight.itemsAsModifiers = true;
    // With itemsAsModifiers the weapon's line goes, but the armour, disease and ring lines stay.
    EXPECT_EQ(csText(c, rules, &fight), "+1 Chainmail Waistcoat`-3 Limbdeath`+3 Grey Crystal Ring`");
    fight.itemsAsModifiers = false;
    // A worn Shield counts while equipped.
    Item shield = armour(ITEM_ID_SHIELD, "Shield", 0);
    shield.bonuses[0].csBonuses = {2};
    c.specialItems.push_back(shield);
    EXPECT_EQ(csText(c, rules), "+8 Sunblade`+1 Chainmail Waistcoat`-3 Limbdeath`+3 Grey Crystal Ring`");
    // The Shield's +2 appears only once it is equipped, placed after the weapon and before the
    // other armour.
    c.specialItems.back().equipped = true;
    EXPECT_EQ(csText(c, rules),
              "+8 Sunblade`+2 Shield`+1 Chainmail Waistcoat`-3 Limbdeath`+3 Grey Crystal Ring`");
    c.specialItems.pop_back();
    EXPECT_EQ(csText(c, rules),
              "+8 Sunblade`+1 Chainmail Waistcoat`-3 Limbdeath`+3 Grey Crystal Ring`");
    EXPECT_EQ(epText(c, rules), "+1 Chainmail Waistcoat`");
    // armorRules 1 moves the whole 3 to COMBAT SKILL, which armorToCs reports, so no EP line
    // remains. armorRules 0 keeps all 3 as EP.
    rules.armorRules = 1;
    EXPECT_EQ(epText(c, rules), "");
    EXPECT_EQ(enduranceMaximum(c, rules).armorToCs, 3);
    rules.armorRules = 0;
    EXPECT_EQ(epText(c, rules), "+3 Chainmail Waistcoat`");

    // A fight that fixes COMBAT SKILL at 15 shows only that.
    fight.specialType = SPECIAL_FIXED_CS_15;
    // The fixed-score fight shows a single line, and bonus is chosen so that csBase plus bonus is
    // 15, here -5 with a base of 20.
    CombatSkillResult fixed = combatSkill(c, rules, &fight);
    EXPECT_EQ(scoreLinesText(fixed.lines), "Combat Skill = 15`");
    EXPECT_EQ(c.csBase + fixed.bonus, 15);
}

TEST(CombatSkill, ArcheryContestUsesItsOwnOptions) {
    RuleOptions rules;
    Character c = hero(TIER_DRAVIC, 5, 0, 0);
    c.onBook = ARCHERY_BOOK;
    c.onSection = ARCHERY_SECTION;
    // The contest's rules apply only in a fight at ARCHERY_BOOK and ARCHERY_SECTION. archeryRealEp
    // is set for the psychic bonus that psychicFromRealEp reports.
    c.archeryRealEp = 20;
    learnDiscipline(c, TIER_VAEL, DISC_MINDBLAST);
    learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
    c.weaponmasteryIn[WEAPON_BOW] = true;
    Item bow = weapon(5, "Bow", WEAPON_BOW);
    bow.bonuses[0].bowBonus = 3;
    c.weapons = {bow};
    c.specialItems = {armour(ITEM_ID_SILVER_HELMET, "Silver Helmet", 0),
                      armour(ITEM_ID_KALTE_BONE_BOW, "Kalte Bone Bow", 0)};
    FightContext fight;
    rules.doublePsychicBonuses = true;
    // doublePsychicBonuses repeats the Mindblast line. The Silver Helmet gives +2 and the Kalte
    // Bone Bow -4, before Weaponmastery and the bow's own +3.
    EXPECT_EQ(csText(c, rules, &fight), "+2 Vael Mindblast`+2 Double Mindblast`+2 Silver Helmet`"
                                        "-4 Kalte Bone Bow`+3 Weaponmastery`+3 Bow`");
    rules.allowSilverHelmet = false;
    rules.wmBowCsBoost = false;
    learnDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST);
    CombatSkillResult r = combatSkill(c, rules, &fight);
    // Turning off allowSilverHelmet and wmBowCsBoost drops the helmet and Weaponmastery lines.
    // Learning the Dravic Mindblast turns both psychic lines into Psi-surge.
    EXPECT_EQ(scoreLinesText(r.lines),
              "+4 Psi-surge`+4 Double Psi-surge`-4 Kalte Bone Bow`+3 Bow`");
    EXPECT_TRUE(r.psychicFromRealEp);
    // Outside the contest's fight the ordinary rules hold.
    EXPECT_EQ(csText(c, rules), "+4 Psi-surge`+3 Weaponmastery`");
}

// The contest's other switches: Mindblast and Psi-surge may be refused, the
// Sunblade is worth 8, 2 or 1 by the weapon rules, and a Shield 2.
TEST(CombatSkill, ArcheryContestSwitches) {
    RuleOptions rules;
    Character c = hero(TIER_DRAVIC, 5, 0, 0);
    c.onBook = ARCHERY_BOOK;
    c.onSection = ARCHERY_SECTION;
    c.archeryRealEp = 20;
    learnDiscipline(c, TIER_VAEL, DISC_MINDBLAST);
    FightContext fight;
    // In the contest, allowMindblast and allowPsiSurge each remove their line when false.
    EXPECT_EQ(csText(c, rules, &fight), "+2 Vael Mindblast`");
    rules.allowMindblast = false;
    EXPECT_EQ(csText(c, rules, &fight), "");
    learnDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST);
    EXPECT_EQ(csText(c, rules, &fight), "+4 Psi-surge`");
    rules.allowPsiSurge = false;
    EXPECT_EQ(csText(c, rules, &fight), "");
    c.specialItems = {armour(ITEM_ID_SUNBLADE, "Sunblade", 0), armour(ITEM_ID_SHIELD, "Shield", 0)};
    EXPECT_EQ(csText(c, rules, &fight), "") << "both are refused unless allowed";
    rules.allowSunblade = rules.allowShield = true;
    // Once both items are allowed, weaponRules 0, 1 and 2 make the Sunblade worth +8, +2 and +1,
    // while the Shield stays at +2.
    for (const auto& [weaponRules, worth] : {std::pair{0, "+8"}, {1, "+2"}, {2, "+1"}}) {
        rules.weaponRules = weaponRules;
        EXPECT_EQ(csText(c, rules, &fight), std::string(worth) + " Sunblade`+2 Shield`");
    }
}

TEST(StartingScores, MethodsAndBases) {
    // With ROLL and no flag, picks 4 and 9 give 14 CS and 29 EP, so the bases are 10 and 20. The
    // third pick is used by DISTRIBUTE, where 9 gives 17 and 23.
    EXPECT_EQ(initialStats(INITIAL_ROLL, false, 4, 9, 0).cs, 14);
    EXPECT_EQ(initialStats(INITIAL_ROLL, false, 4, 9, 0).ep, 29);
    EXPECT_EQ(initialStats(INITIAL_ROLL, true, 0, 0, 0).cs, 25);
    StartingScores d = initialStats(INITIAL_DISTRIBUTE, false, 0, 0, 9);
    EXPECT_EQ(d.cs, 17);
    EXPECT_EQ(d.ep, 23);
    // Setting the flag raises every method's result: DISTRIBUTE with zero picks gives 28 and 37.
    d = initialStats(INITIAL_DISTRIBUTE, true, 0, 0, 0);
    EXPECT_EQ(d.cs, 28);
    EXPECT_EQ(d.ep, 37);
    EXPECT_EQ(initialStats(INITIAL_FIXED_HARDCORE, false, 0, 0, 0).ep, 23);
    EXPECT_EQ(initialStats(INITIAL_FIXED_HARDCORE, true, 0, 0, 0).cs, 32);
    EXPECT_EQ(initialStats(INITIAL_FIXED_MAXIMUM, false, 0, 0, 0).cs, 19);
    EXPECT_EQ(initialStats(INITIAL_FIXED_MAXIMUM, true, 0, 0, 0).ep, 39);
    EXPECT_TRUE(initialStatsNeedPicks(INITIAL_ROLL));
    EXPECT_FALSE(initialStatsNeedPicks(INITIAL_FIXED_MAXIMUM));

    Character c;
    // setInitialStats copies the pair into csInitial, epCur and epInitial.
    setInitialStats(c, {15, 25});
    EXPECT_EQ(c.csInitial, 15);
    EXPECT_EQ(c.epCur, 25);
    EXPECT_EQ(c.epInitial, 25);
}

TEST(StartingScores, LoweringKeepsToTheLimits) {
    Character c;
    setInitialStats(c, {17, 23});
    EXPECT_EQ(lowerBaseScorePrompt(LOWER_EP), "Enter new ENDURANCE POINTS score");
    // A score can only be lowered, so 18 against 17 is refused. Asking for 2 leaves 5 in both
    // csBase and csInitial, and after that CS cannot be lowered at all.
    EXPECT_FALSE(lowerBaseScore(c, LOWER_CS, 18)); // never raised
    EXPECT_TRUE(lowerBaseScore(c, LOWER_CS, 2));
    EXPECT_EQ(c.csBase, 5);
    EXPECT_EQ(c.csInitial, 5);
    EXPECT_FALSE(canLowerBaseScore(c, LOWER_CS));
    // Lowering EP sets epMax and epCur together.
    EXPECT_TRUE(lowerBaseScore(c, LOWER_EP, 16));
    EXPECT_EQ(c.epMax, 16);
    EXPECT_EQ(c.epCur, 16);

    // Not after an item that changes ENDURANCE, and not once the adventure began.
    c.specialItems = {armour(50, "Chainmail Waistcoat", 4)};
    // An item with an EP bonus blocks lowering EP, and so does completedOpeningSection once the
    // items are gone.
    EXPECT_FALSE(lowerBaseScore(c, LOWER_EP, 15));
    c.specialItems.clear();
    c.completedOpeningSection = true;
    EXPECT_FALSE(lowerBaseScore(c, LOWER_EP, 15));
}

TEST(StartingScores, OnlyScoresChosenInThisBookMayBeLowered) {
    Character c;
    setInitialStats(c, {17, 23});
    c.onBook = 2;
    c.vaelBooksCompleted = 1; // carried over from book 1
    // On book 2 with one Vael book completed, both scores were carried over, so nothing may be
    // lowered and csBase stays 17.
    EXPECT_FALSE(canLowerBaseScore(c, LOWER_CS));
    EXPECT_FALSE(canLowerBaseScore(c, LOWER_EP));
    EXPECT_FALSE(lowerBaseScore(c, LOWER_CS, 10));
    EXPECT_EQ(c.csBase, 17);

    // A campaign begun at a later book chose its scores there.
    c.vaelBooksCompleted = 0;
    EXPECT_TRUE(canLowerBaseScore(c, LOWER_CS));

    // The third tier's first book with scores taken anew, not the next one.
    c.onBook = 13;
    c.onBookSeries = TIER_GRAND_MASTER;
    c.vaelBooksCompleted = 5;
    c.dravicBooksCompleted = 7;
    // At book 13 after twelve completed books the scores are carried over until gmRerollStats is
    // set. One Grand Master book later, at book 14, they are locked again.
    EXPECT_FALSE(canLowerBaseScore(c, LOWER_CS));
    c.gmRerollStats = true;
    EXPECT_TRUE(canLowerBaseScore(c, LOWER_CS));
    c.grandMasterBooksCompleted = 1;
    c.onBook = 14;
    EXPECT_FALSE(canLowerBaseScore(c, LOWER_CS));
}

TEST(Healing, EmergencyOncePerBook) {
    Character c = hero(TIER_DRAVIC, 0, 5, 0); // level 8: too low
    learnDiscipline(c, TIER_DRAVIC, DISC_HEALING);
    c.epCur = 5;
    // Kind 0 means the ability is not available: the hero has learned it, but level 8 is too low.
    EXPECT_EQ(emergencyHealingKind(c), 0);
    c.dravicBooksCompleted = 6;
    // At the next level it is usable at EP 5 or 6, not at 7.
    EXPECT_TRUE(canUseEmergencyHealing(c));
    c.epCur = 7;
    EXPECT_FALSE(canUseEmergencyHealing(c));
    c.epCur = 6;
    c.epMax = 22;
    // The heal sets usedMegaCuring, so a second attempt in the same book fails and the tooltip
    // says so.
    EXPECT_TRUE(useEmergencyHealing(c));
    EXPECT_EQ(c.epCur, 22); // not above the maximum
    EXPECT_TRUE(c.usedMegaCuring);
    c.epCur = 3;
    EXPECT_FALSE(useEmergencyHealing(c));
    EXPECT_NE(
        emergencyHealingTooltip(c).find("`(You have already used this ability during this book.)"),
        std::string::npos);

    Character gm = hero(TIER_GRAND_MASTER, 0, 0, 0);
    learnDiscipline(gm, TIER_GRAND_MASTER, DISC_HEALING);
    gm.epCur = 8;
    EXPECT_TRUE(useEmergencyHealing(gm));
    // At the Grand Master tier, EP 8 becomes 28, below the maximum of 30, and usedMegaDeliverance
    // is set instead.
    EXPECT_EQ(gm.epCur, 28);
    EXPECT_TRUE(gm.usedMegaDeliverance);
}

TEST(Healing, PerSectionByTierAndOption) {
    RuleOptions rules;
    Character c = hero(TIER_VAEL, 0, 0, 0);
    c.epCur = 25;
    c.damageFromCombat = 2;
    c.damageFromStarvation = 3;
    SectionHealingContext quiet;
    // No Discipline means no healing. A section with combat or with noAutoHeal set also heals
    // nothing.
    EXPECT_EQ(sectionHealing(c, rules, quiet), 0); // no Discipline
    learnDiscipline(c, TIER_VAEL, DISC_HEALING);
    SectionHealingContext fought;
    fought.hadCombat = true;
    EXPECT_EQ(sectionHealing(c, rules, fought), 0);
    SectionHealingContext noHeal;
    noHeal.noAutoHeal = true;
    EXPECT_EQ(sectionHealing(c, rules, noHeal), 0);

    // Rule 0 heals combat damage only.
    EXPECT_EQ(sectionHealing(c, rules, quiet), 1);
    EXPECT_EQ(sectionHealing(c, rules, quiet), 1);
    EXPECT_EQ(sectionHealing(c, rules, quiet), 0);
    // Rule 0 heals 1 per call while damageFromCombat remains. Two calls take EP from 25 to 27 and
    // empty the counter, so the third heals nothing.
    EXPECT_EQ(c.epCur, 27);
    EXPECT_EQ(c.damageFromCombat, 0);
    // Rule 1 heals the "other" damage (30 - 27 - 3 starvation = 0 here): nothing.
    rules.healingRules = 1;
    EXPECT_EQ(sectionHealing(c, rules, quiet), 0);
    // Rule 2 heals starvation too.
    rules.healingRules = 2;
    EXPECT_EQ(sectionHealing(c, rules, quiet), 1);
    // Under rule 2 the point comes from the starvation damage, which drops from 3 to 2.
    EXPECT_EQ(c.damageFromStarvation, 2);

    // Stacking earlier tiers: at most 2 a section.
    Character gm = hero(TIER_GRAND_MASTER, 0, 0, 0);
    gm.epCur = 20;
    gm.damageFromCombat = 10;
    learnDiscipline(gm, TIER_VAEL, DISC_HEALING);
    learnDiscipline(gm, TIER_DRAVIC, DISC_HEALING);
    learnDiscipline(gm, TIER_GRAND_MASTER, DISC_HEALING);
    // Without healStacking only one tier's point counts, even with three Healing Disciplines
    // learned.
    EXPECT_EQ(sectionHealingAmount(gm, rules, quiet), 1);
    rules.healStacking = 1;
    EXPECT_EQ(sectionHealingAmount(gm, rules, quiet), 2);
    // Prodigy: Deliverance adds one more.
    RuleOptions prodigy;
    applyProdigy(prodigy);
    // applyProdigy alone, without healStacking set, gives 2.
    EXPECT_EQ(sectionHealingAmount(gm, prodigy, quiet), 2);
    // Intelligent autoheal holds back in a combat situation.
    SectionHealingContext tense;
    tense.combatSituation = true;
    // The default intelligentAutoheal heals nothing in a combat situation, and setting it to 0
    // gives back the stacked 2.
    EXPECT_EQ(sectionHealingAmount(gm, rules, tense), 0);
    rules.intelligentAutoheal = 0;
    EXPECT_EQ(sectionHealingAmount(gm, rules, tense), 2);
}

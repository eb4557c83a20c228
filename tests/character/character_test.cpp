/*
 * Checks the discipline tables, rank levels and titles, rank-dependent bonus texts, learning and
 * forgetting disciplines, character reset, rebuilding of starting stats, map lookup, wrapping of
 * improvement text, loading of discipline lore and the limited-discipline rule. Most tests build a
 * Character directly, often through inTier, which sets the current series and the completed-book
 * counters that the rank functions read. The lore tests run on a VfsTest fixture: they write a
 * data file or mount the built data, call loadDisciplineTexts, then pass the loaded texts to
 * disciplineInfo and improvementText.
 */
#include "character/character.h"
#include "character/rule_options.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets only the series and the three completed-book counters and leaves every other field at its
// default, which the rank expectations below depend on.
Character inTier(Tier tier, int vael, int dravic, int gm) {
    Character c;
    c.onBookSeries = tier;
    c.vaelBooksCompleted = vael;
    c.dravicBooksCompleted = dravic;
    c.grandMasterBooksCompleted = gm;
    return c;
}

} // namespace

TEST(DisciplineTables, NamesOrdersAndWeaponNames) {
    // Ten entries in each of the first two tiers and twelve in the third; these sizes are the
    // limits that apply when the limited rule is off.
    EXPECT_EQ(disciplineTable(TIER_VAEL).entries.size(), 10u);
    EXPECT_EQ(disciplineTable(TIER_DRAVIC).entries.size(), 10u);
    EXPECT_EQ(disciplineTable(TIER_GRAND_MASTER).entries.size(), 12u);

    std::string dravicOrder;
    for (const DisciplineInfo& d : disciplineTable(TIER_DRAVIC).entries)
        dravicOrder += std::to_string(d.id) + " ";
    // The Dravic table lists role ids out of numeric order, so an entry's index and its id differ;
    // disciplineInfo looks entries up by id.
    EXPECT_EQ(dravicOrder, "5 8 4 0 1 3 7 6 9 2 ");
    EXPECT_EQ(disciplineTable(TIER_GRAND_MASTER).entries.back().name, "Vael-Alchemy");
    EXPECT_EQ(disciplineTable(TIER_VAEL).entries[3].name, "Tracking");

    // Looked up by role id, whatever the presentation order.
    EXPECT_EQ(disciplineInfo(TIER_DRAVIC, DISC_HEALING).name, "Curing");
    EXPECT_EQ(disciplineInfo(TIER_GRAND_MASTER, DISC_MINDSHIELD).name, "Vael-Screen");
    // A fixed bonus text comes from the table, while Grand Master Weaponskill has none there;
    // rank-dependent forms come from bonusTextFor instead.
    EXPECT_EQ(disciplineInfo(TIER_VAEL, DISC_HUNTING).bonusText,
              ": No need for meal when instructed");
    EXPECT_EQ(disciplineInfo(TIER_GRAND_MASTER, DISC_WEAPONSKILL).bonusText, "");

    EXPECT_EQ(weaponName(WEAPON_SHORT_SWORD), "Short Sword");
    EXPECT_EQ(weaponNameUpper(WEAPON_QUARTERSTAFF), "QUARTERSTAFF");
    // Ids outside the weapon list, above or below it, give an empty name.
    EXPECT_EQ(weaponName(10), "");
    EXPECT_EQ(weaponName(-1), "");
}

TEST(DisciplineTables, BadIdsPrintTheTablesErrorLine) {
    testing::internal::CaptureStderr();
    // An out-of-range id writes one line naming the table to stderr and returns a default entry
    // with id 0 and an empty name.
    DisciplineInfo bad = disciplineInfo(TIER_DRAVIC, 10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tried to access invalid index in Dravic Disciplines.\n");
    EXPECT_EQ(bad.id, 0);
    EXPECT_EQ(bad.name, "");

    testing::internal::CaptureStderr();
    disciplineInfo(TIER_VAEL, -1);
    // 12 is past the twelve Grand Master entries, while 10 is valid there though not in the
    // ten-entry tiers.
    disciplineInfo(TIER_GRAND_MASTER, 12);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tried to access invalid index in Vael Disciplines.\n"
              "Tried to access invalid index in Grandmaster Disciplines.\n");
    // Valid in the third tier only.
    EXPECT_EQ(disciplineInfo(TIER_GRAND_MASTER, 10).name, "Magi-Magic");
}

TEST(CharacterRank, LevelsAndTitles) {
    Character c = inTier(TIER_DRAVIC, 5, 0, 0);
    // Five Vael books and no Dravic books give Dravic level 3.
    EXPECT_EQ(rankLevel(c, TIER_DRAVIC), 3);
    EXPECT_EQ(rankTitle(c, TIER_DRAVIC), "Vael Master Superior");
    EXPECT_EQ(rankHeading(TIER_DRAVIC), "DRAVIC RANK");

    // Looking back at the first series: one lower unless all five were done.
    Character partial = inTier(TIER_DRAVIC, 3, 0, 0);
    // Looking back, three Vael books give level 7 and four give 8, the count plus four; all five
    // jump to 10.
    EXPECT_EQ(rankLevel(partial, TIER_VAEL), 7);
    EXPECT_EQ(rankTitle(partial, TIER_VAEL), "Guardian");
    Character four = inTier(TIER_DRAVIC, 4, 0, 0); // one short of the series
    EXPECT_EQ(rankLevel(four, TIER_VAEL), 8);
    EXPECT_EQ(rankLevel(c, TIER_VAEL), 10);
    EXPECT_EQ(rankTitle(c, TIER_VAEL), "Master");

    // With six Dravic books the Dravic level is 8; one more book changes the title to Vael Grand
    // Master.
    Character gm = inTier(TIER_GRAND_MASTER, 5, 6, 8);
    EXPECT_EQ(rankLevel(gm, TIER_DRAVIC), 8);
    EXPECT_EQ(rankTitle(gm, TIER_DRAVIC), "Scion-Vael");
    gm.dravicBooksCompleted = 7;
    EXPECT_EQ(rankTitle(gm, TIER_DRAVIC), "Vael Grand Master");
    EXPECT_EQ(rankTitle(gm, TIER_GRAND_MASTER), "Vael Supreme Master");

    // A later tier than the current one shows the current one.
    Character first = inTier(TIER_VAEL, 0, 0, 0);
    // With no books done that is Vael level 5, titled Initiate.
    EXPECT_EQ(rankLevel(first, TIER_GRAND_MASTER), 5);
    EXPECT_EQ(rankTitle(first, TIER_GRAND_MASTER), "Initiate");

    // At three books the warmarn flag picks the title: Warmarn while it is set, Journeyman once it
    // is cleared.
    first.vaelBooksCompleted = 3;
    EXPECT_EQ(rankTitle(first, TIER_VAEL), "Warmarn");
    first.warmarn = false;
    EXPECT_EQ(rankTitle(first, TIER_VAEL), "Journeyman");

    // Beyond the list (damaged counters) the last title stays.
    first.vaelBooksCompleted = 40;
    EXPECT_EQ(rankTitle(first, TIER_VAEL), "Master");
    // A negative count falls to the lowest title.
    first.vaelBooksCompleted = -40;
    EXPECT_EQ(rankTitle(first, TIER_VAEL), "Zero");
}

TEST(CharacterBonusText, RankDependentForms) {
    // Mindblast goes from +4 CS, -2 EP at level 8 to +6 CS, -1 EP at 9, and Weaponskill from +3 CS
    // at level 7 to +4 CS at 8.
    Character c = inTier(TIER_DRAVIC, 5, 5, 0); // level 8
    EXPECT_EQ(bonusTextFor(c, TIER_DRAVIC, DISC_MINDBLAST), ": +4 CS, -2 EP");
    EXPECT_EQ(bonusTextFor(c, TIER_DRAVIC, DISC_WEAPONSKILL), ": +4 CS");
    c.dravicBooksCompleted = 6; // level 9
    EXPECT_EQ(bonusTextFor(c, TIER_DRAVIC, DISC_MINDBLAST), ": +6 CS, -1 EP");
    c.dravicBooksCompleted = 4; // level 7
    EXPECT_EQ(bonusTextFor(c, TIER_DRAVIC, DISC_WEAPONSKILL), ": +3 CS");
    EXPECT_EQ(bonusTextFor(c, TIER_DRAVIC, DISC_HEALING), ": +1 EP per section w/o combat");

    // For the Grand Master tier the same character gets Weaponskill +5 CS and Mindblast +8 CS, -1
    // EP, and Healing has no text there.
    EXPECT_EQ(bonusTextFor(c, TIER_GRAND_MASTER, DISC_WEAPONSKILL), ": +5 CS");
    EXPECT_EQ(bonusTextFor(c, TIER_GRAND_MASTER, DISC_MINDBLAST), ": +8 CS, -1 EP");
    EXPECT_EQ(bonusTextFor(c, TIER_GRAND_MASTER, DISC_HEALING), "");
    EXPECT_EQ(bonusTextFor(c, TIER_VAEL, DISC_MINDBLAST), ": +2 CS if enemy not immune");
    EXPECT_EQ(bonusTextFor(c, TIER_VAEL, 10), "");
}

TEST(CharacterDisciplines, LearnForgetAndCount) {
    Character c;
    // learnDiscipline sets the flag at the tier's DISCIPLINE_FLAG_OFFSET plus the id and appends
    // the id to that tier's order list only once; an id outside the tier's table changes nothing,
    // so the Vael count stays 0.
    learnDiscipline(c, TIER_DRAVIC, DISC_HEALING);
    learnDiscipline(c, TIER_DRAVIC, DISC_CAMOUFLAGE);
    learnDiscipline(c, TIER_DRAVIC, DISC_HEALING); // twice counts once
    learnDiscipline(c, TIER_VAEL, 10);             // no such Discipline
    EXPECT_TRUE(hasDiscipline(c, TIER_DRAVIC, DISC_HEALING));
    EXPECT_FALSE(hasDiscipline(c, TIER_VAEL, DISC_HEALING));
    EXPECT_TRUE(c.hasDiscipline[DISCIPLINE_FLAG_OFFSET[TIER_DRAVIC] + DISC_HEALING]);
    EXPECT_EQ(knownCount(c, TIER_DRAVIC), 2);
    // The order list keeps learning order, 4 then 0, not id order.
    EXPECT_EQ(c.disciplineOrder[TIER_DRAVIC], (std::vector<int>{4, 0}));
    EXPECT_EQ(knownCount(c, TIER_VAEL), 0);

    forgetDiscipline(c, TIER_DRAVIC, DISC_HEALING);
    EXPECT_FALSE(hasDiscipline(c, TIER_DRAVIC, DISC_HEALING));
    // Forgetting takes the id out of the order list and leaves the rest in place.
    EXPECT_EQ(c.disciplineOrder[TIER_DRAVIC], (std::vector<int>{0}));

    learnDiscipline(c, TIER_GRAND_MASTER, DISC_VAEL_ALCHEMY);
    // Index 31 is the Grand Master offset plus the Vael-Alchemy id.
    EXPECT_TRUE(c.hasDiscipline[31]);
    EXPECT_FALSE(hasDiscipline(c, 3, 0));
}

TEST(CharacterReset, ValuesAndStartingCounts) {
    Character c;
    c.epCur = 12;
    c.haveBackpack = false;
    c.warmarn = false;
    c.notes.push_back("x");
    learnDiscipline(c, TIER_VAEL, 3);
    // Every value changed above comes back: epCur to 0, the two container flags and warmarn to
    // true, and notes and learnt disciplines cleared, flag array included.
    resetCharacter(c);
    EXPECT_EQ(c.epCur, 0);
    EXPECT_TRUE(c.haveBackpack);
    EXPECT_TRUE(c.haveBeltPouch);
    EXPECT_TRUE(c.warmarn);
    EXPECT_EQ(c.hcLeft, 10);
    EXPECT_EQ(c.onBook, 1);
    EXPECT_EQ(c.onSection, 1);
    EXPECT_EQ(c.version, "1.17.0");
    EXPECT_TRUE(c.notes.empty());
    EXPECT_EQ(knownCount(c, TIER_VAEL), 0);
    EXPECT_FALSE(c.hasDiscipline[3]);

    // startCampaignInTier sets the series and the number of disciplines to pick: 5, 3 and 4 for
    // the three tiers.
    startCampaignInTier(c, TIER_VAEL);
    EXPECT_EQ(c.disciplinesToChoose, 5);
    startCampaignInTier(c, TIER_DRAVIC);
    EXPECT_EQ(c.disciplinesToChoose, 3);
    startCampaignInTier(c, TIER_GRAND_MASTER);
    EXPECT_EQ(c.disciplinesToChoose, 4);
    EXPECT_EQ(c.onBookSeries, TIER_GRAND_MASTER);
}

TEST(CharacterInitialStats, RebuiltFromBaseTravelLogAndSpecialItems) {
    Character c;
    c.csBase = 18;
    c.epMax = 31;
    c.travelLog = {{1, 12}, {1, 236}, {3, 55}};
    Item helmet;
    helmet.type = ITEM_SPECIAL;
    helmet.bonuses[0].epBonus = 2;
    helmet.bonuses[1].epBonus = 9; // other rule variants do not count
    Item chain = helmet;
    chain.bonuses[0].epBonus = 4;
    Item ring;
    ring.type = ITEM_SPECIAL;
    c.specialItems = {helmet, ring, chain};
    // Initial CS is base 18 plus 1 for book 1, section 236 and 2 for book 3, section 55, giving
    // 21; initial EP is epMax 31 minus the variant-0 EP bonuses 2 and 4, giving 25.
    rebuildInitialStats(c);
    EXPECT_EQ(c.csInitial, 21); // 18 plus 1 (book 1, 236) plus 2 (book 3, 55)
    EXPECT_EQ(c.epInitial, 25);

    // With the book numbers swapped, neither entry matches, so CS falls back to the base 18.
    c.travelLog = {{3, 236}, {1, 55}};
    rebuildInitialStats(c);
    EXPECT_EQ(c.csInitial, 18);
}

TEST(CharacterMaps, HighestCarriedMapNumber) {
    Character c;
    // Without maps the result is -1; maps are found in both the special and backpack lists, and
    // their uses field holds the number, so 3 and 5 give 5.
    EXPECT_EQ(highestMapNumber(c), -1);
    Item map;
    map.name = "Map";
    map.uses = 3;
    Item other = map;
    other.name = "Map Case"; // not a map
    other.uses = 9;
    c.specialItems = {map, other};
    map.uses = 5;
    c.backpackItems = {map};
    EXPECT_EQ(highestMapNumber(c), 5);
}

TEST(CharacterImprovements, WrapsAtSixtyCharacters) {
    std::string para(59, 'a');
    para += "b c d";
    // A backtick replaces the space where the line would pass sixty characters: 59 letters plus b
    // make 60, so the space after b becomes the break.
    EXPECT_EQ(wrapImprovement(para), std::string(59, 'a') + "b`c d");
    // An existing break restarts the count.
    EXPECT_EQ(wrapImprovement(std::string(30, 'x') + "`" + std::string(40, 'y') + " z"),
              std::string(30, 'x') + "`" + std::string(40, 'y') + " z");
    // A word longer than sixty is kept whole, and the break goes at the next space.
    EXPECT_EQ(wrapImprovement(std::string(61, 'q') + " r s"), std::string(61, 'q') + "`r s");
}

// Runs on the VfsTest fixture so that the lore file written under the user data path is the one
// loadDisciplineTexts reads.
class DisciplineTextTest : public VfsTest {};

TEST_F(DisciplineTextTest, ImprovementBlockFollowsRank) {
    // The file uses CRLF endings and a ## comment line; at least one block is skipped, which the
    // loader reports on stdout with Skipping.
    writeRealFile(userFile("data/misc/disciplines.txt"),
                  "## test lore\r\n"
                  "DISCIPLINE: 1 7\r\n"
                  "    DESCRIPTION: Surge of the mind.`Second line.\r\n"
                  "    IMPROVEMENT: First.\r\n"
                  "    IMPROVEMENT: Second.\r\n"
                  "    IMPROVEMENT: Third.\r\n"
                  "END\r\n"
                  "DISCIPLINE: 2 4\r\n"
                  "    IMPROVEMENT: Only one.\r\n"
                  "END\r\n"
                  "DISCIPLINE: 0 12\r\n"
                  "END\r\n");
    DisciplineTexts texts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loadDisciplineTexts(texts));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Skipping"), std::string::npos);
    // The lore lives only in texts; the plain table lookup still has an empty description.
    EXPECT_EQ(disciplineInfo(TIER_DRAVIC, DISC_MINDBLAST).description, "");
    EXPECT_EQ(disciplineInfo(texts, TIER_DRAVIC, DISC_MINDBLAST).description,
              "Surge of the mind.`Second line.");

    // Psi-Surge: thresholds 4, 6, 9.
    Character c = inTier(TIER_DRAVIC, 5, 0, 0);
    // With no Dravic books the level is 3, below the first threshold, so only the heading is
    // returned.
    EXPECT_EQ(improvementText(texts, c, TIER_DRAVIC, DISC_MINDBLAST),
              "``Improvements to this Discipline:");
    c.dravicBooksCompleted = 3; // level 6
    EXPECT_EQ(improvementText(texts, c, TIER_DRAVIC, DISC_MINDBLAST),
              "``Improvements to this Discipline:``First.``Second.");
    // Six books give level 9, which reaches all three thresholds.
    c.dravicBooksCompleted = 6;
    EXPECT_EQ(improvementText(texts, c, TIER_DRAVIC, DISC_MINDBLAST),
              "``Improvements to this Discipline:``First.``Second.``Third.");
    // The Vael tier has no improvements for this id, so the text is empty.
    EXPECT_EQ(improvementText(texts, c, TIER_VAEL, DISC_MINDBLAST), "");

    // Deliverance (thresholds 6, 8, 9, 11) with only one paragraph in the data.
    Character gm = inTier(TIER_GRAND_MASTER, 5, 7, 8);
    gm.gmRerollStats = true;
    // The data holds one paragraph, so only one is shown whatever the level; gmRerollStats appends
    // the forfeit line at the end.
    EXPECT_EQ(improvementText(texts, gm, TIER_GRAND_MASTER, DISC_HEALING),
              "``Improvements to this Discipline:``Only one."
              "``(SELECTING GM BASE STATS FORFEITS ANY LOYALTY BONUSES)");

    // Loading again replaces the paragraphs instead of adding to them.
    ASSERT_TRUE(loadDisciplineTexts(texts));
    // Three paragraphs after two loads means the second load replaced the first instead of
    // appending to it.
    EXPECT_EQ(disciplineInfo(texts, TIER_DRAVIC, DISC_MINDBLAST).improvements.size(), 3u);

    testing::internal::CaptureStdout();
    // A missing file returns false and prints a Couldn't open line.
    EXPECT_FALSE(loadDisciplineTexts(texts, "/data/misc/none.txt"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Couldn't open"), std::string::npos);
}

TEST_F(DisciplineTextTest, ShippedLoreCoversEveryDiscipline) {
    mountBuiltData();
    DisciplineTexts texts;
    testing::internal::CaptureStdout();
    // Loading the shipped data prints nothing, so no block is skipped.
    ASSERT_TRUE(loadDisciplineTexts(texts));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (Tier t = 0; t < TIER_COUNT; ++t) {
        for (const DisciplineInfo& entry : disciplineTable(t).entries) {
            const DisciplineInfo d = disciplineInfo(texts, t, entry.id);
            SCOPED_TRACE(d.name);
            EXPECT_GE(d.description.size(), 100u);
            EXPECT_LE(d.description.size(), 750u);
            // Each discipline needs exactly one paragraph per threshold from
            // improvementThresholds, each at least 40 characters, and a description of 100 to 750
            // characters.
            EXPECT_EQ(d.improvements.size(), improvementThresholds(t, d.id).size());
            for (const std::string& p : d.improvements)
                EXPECT_GE(p.size(), 40u);
        }
    }
}

// Limited to five Disciplines: five in each of the first two tiers, six in the
// third; a later tier takes the successors of those learnt before.
TEST(CharacterLimitedDisciplines, FiveAndSuccessorsOnly) {
    RuleOptions rules;
    // With the rule off, each tier's limit is its table size.
    EXPECT_EQ(disciplineLimit(TIER_VAEL, rules), 10);
    EXPECT_EQ(disciplineLimit(TIER_GRAND_MASTER, rules), 12);
    rules.limitedDisciplines = 1;
    EXPECT_EQ(disciplineLimit(TIER_VAEL, rules), 5);
    EXPECT_EQ(disciplineLimit(TIER_DRAVIC, rules), 5);
    EXPECT_EQ(disciplineLimit(TIER_GRAND_MASTER, rules), 6);

    Character c;
    for (int id : {0, 1, 2, 4, 5})
        learnDiscipline(c, TIER_VAEL, id);
    // Id 4 was learnt in Vael, so its successor may be learnt; 7 was not learnt there.
    EXPECT_TRUE(mayLearnDiscipline(c, TIER_DRAVIC, 4, rules));
    EXPECT_FALSE(mayLearnDiscipline(c, TIER_DRAVIC, 7, rules)); // not learnt before
    for (int id : {0, 1, 2, 4, 5})
        learnDiscipline(c, TIER_DRAVIC, id);
    EXPECT_FALSE(mayLearnDiscipline(c, TIER_DRAVIC, 7, rules)); // five already
    for (int id : {0, 1, 2, 4, 5})
        learnDiscipline(c, TIER_GRAND_MASTER, id);
    // Six is the Grand Master limit, so the sixth pick is allowed; after it, 10 is refused until
    // the rule is turned off.
    EXPECT_TRUE(mayLearnDiscipline(c, TIER_GRAND_MASTER, 11, rules)); // the sixth
    learnDiscipline(c, TIER_GRAND_MASTER, 11);
    EXPECT_FALSE(mayLearnDiscipline(c, TIER_GRAND_MASTER, 10, rules));
    rules.limitedDisciplines = 0;
    EXPECT_TRUE(mayLearnDiscipline(c, TIER_GRAND_MASTER, 10, rules));

    // A hero who begins in a later tier chooses freely.
    Character fresh;
    rules.limitedDisciplines = 1;
    // fresh knows nothing in earlier tiers, so the successor check does not block id 7.
    EXPECT_TRUE(mayLearnDiscipline(fresh, TIER_DRAVIC, 7, rules));
}

/*
 * Tests how awards are judged and granted. Each fixture test builds a game that has finished book
 * 1 under the Prodigy rules, adds award definitions to the compiled catalogues, and runs
 * checkAwards, arriveInSection, grantSectionAward or a button effect against it. Results land in
 * two places: the active profile's award list and g.awardNotice, which gathers titles and a medal
 * for one announcement. Free tests cover rule-preset classification, Hall of Fame qualification,
 * the end-of-book summary text, and the reading of profile award lines.
 */
#include "app/game_state.h"
#include "awards/award_check.h"
#include "awards/award_summary.h"
#include "book/random_source.h"
#include "character/rule_options.h"
#include "fs/data_file.h"
#include "save/campaign_state.h"
#include "save/profiles.h"
#include "script/section_change.h"
#include "script/section_runtime.h"

#include <gtest/gtest.h>

namespace {

// Builds one test with the rest zeroed or empty; the tests below pass a book, then a count, then a
// list of ids, then an extra value, as in (CombatsAtMost, 1, 0) for no fights in book 1.
AwardTest test(AwardTestKind kind, int book = 0, int amount = 0, std::vector<int> values = {},
               int extra = 0) {
    AwardTest t;
    t.kind = kind;
    t.book = book;
    t.amount = amount;
    t.values = std::move(values);
    t.extra = extra;
    return t;
}

// Difficulty is fixed at 2 here; a test that sets it to 0 gets an award that is never earned.
AwardDefinition award(int id, const std::string& title, const std::string& medal,
                      std::vector<AwardTest> tests, int book = 1) {
    AwardDefinition a;
    a.id = id;
    a.title = title;
    a.medal = medal;
    a.book = book;
    a.difficulty = 2;
    a.tests = std::move(tests);
    return a;
}

struct AwardCheckTest : ::testing::Test {
    GameState g;
    Catalogues cat = compiledCatalogues();
    ProfileList profiles;

    // The travel log ends at 350, the section that counts as finishing book 1 (arriving there
    // earns a Finished test). epCur 3 lets EnduranceAtMost 3 pass. The profile list must be
    // attached, or nothing is earned.
    void SetUp() override {
        // Book 1 finished without a fight, under the Prodigy rules.
        applyProdigy(g.rules);
        g.character.onBook = 1;
        g.character.travelLog = {{1, 1}, {1, 74}, {1, 350}};
        g.character.epCur = 3;
        g.character.epMax = 25;
        g.profiles = &profiles;
    }
    // Each addition calls clearProfile on every slot with the new id list, so checks belong after
    // the last add.
    void add(const AwardDefinition& a) {
        ASSERT_TRUE(addAward(cat.awards, a));
        rebuildProfiles();
    }
    void rebuildProfiles() {
        for (Profile& p : profiles.slots)
            clearProfile(p, awardIds(cat.awards));
    }
    // Slot 0 is the profile that earns; other slots stay untouched.
    bool earned(int id) { return awardEarned(profiles.slots[0], id); }
    // The first round entry is the empty opening one, so fight(1, 3) pushes four entries and
    // counts as three rounds.
    void fight(int book, int rounds) {
        BattleLogEntry e;
        e.book = book;
        e.rounds.push_back({}); // the opening entry
        for (int r = 0; r < rounds; ++r) {
            BattleLogRound round;
            round.randomNumber = 4;
            e.rounds.push_back(round);
        }
        g.character.battleLog.push_back(e);
    }
};

} // namespace

// A second check with nothing new returns false and leaves the notice not pending.
TEST_F(AwardCheckTest, EarnedOnceAndAnnouncedOnce) {
    add(award(1, "Ghost", "avoidUC",
              {test(AwardTestKind::Finished, 1), test(AwardTestKind::CombatsAtMost, 1, 0)}));
    EXPECT_TRUE(checkAwards(g, cat));
    EXPECT_TRUE(earned(1));
    EXPECT_TRUE(profiles.slots[0].awards[0].isNew);
    EXPECT_EQ(g.awardNotice.titles, (std::vector<std::string>{"Ghost"}));
    EXPECT_TRUE(g.awardNotice.profilesChanged);
    g.awardNotice = AwardNotice();
    EXPECT_FALSE(checkAwards(g, cat));
    EXPECT_FALSE(g.awardNotice.pending);
    EXPECT_FALSE(awardEarned(profiles.slots[1], 1)); // only the active profile earns
}

// Both titles go into one notice in catalogue order, and the medal is the last award's.
TEST_F(AwardCheckTest, TwoAwardsOneNoticeWithTheLaterMedal) {
    add(award(1, "Ghost", "avoidUC", {test(AwardTestKind::Finished, 1)}));
    add(award(7, "By a Thread", "agility", {test(AwardTestKind::EnduranceAtMost, 0, 3)}));
    ASSERT_TRUE(checkAwards(g, cat));
    EXPECT_EQ(g.awardNotice.titles, (std::vector<std::string>{"Ghost", "By a Thread"}));
    EXPECT_EQ(g.awardNotice.medal, "agility");
    // Backticks separate the lines: two after the heading, one between titles, two before the
    // closing note.
    const std::string tip = awardNoticeText(g.awardNotice.titles);
    EXPECT_EQ(tip, "Congratulations!`You have earned the following award(s):``Ghost`By a Thread"
                   "``(Click this medal to clear this notification.`You can see the details of "
                   "your new awards`by viewing the appropriate page in your action chart.)");
}

// Peacemaker is judged before 1 and 9 are earned in the same call, yet it is still granted and
// announced last, after the awards it needs.
TEST_F(AwardCheckTest, DependentAwardFollowsInTheSecondPass) {
    // The award resting on the others comes first in the list.
    add(award(43, "Peacemaker", "heroic", {test(AwardTestKind::Awards, 0, 0, {1, 9})}, 0));
    add(award(1, "Ghost", "avoidUC", {test(AwardTestKind::Finished, 1)}));
    add(award(9, "Quiet", "avoidUC", {test(AwardTestKind::CombatsAtMost, 1, 0)}));
    ASSERT_TRUE(checkAwards(g, cat));
    EXPECT_TRUE(earned(43));
    EXPECT_EQ(g.awardNotice.titles.back(), "Peacemaker");
}

// Four awards, each stopped by a different gate: a fight, the rules preset, an unplayed book, and
// difficulty 0.
TEST_F(AwardCheckTest, RulesBookAndRecordsDecide) {
    AwardDefinition ghost = award(1, "Ghost", "avoidUC",
                                  {test(AwardTestKind::Finished, 1), test(AwardTestKind::CombatsAtMost, 1, 0)});
    add(ghost);
    AwardDefinition anyRules = award(2, "Anyone", "fresh", {test(AwardTestKind::Finished, 1)});
    anyRules.rulesRestricted = false;
    add(anyRules);
    AwardDefinition book2 = award(3, "Elsewhere", "loc", {test(AwardTestKind::NoRestarts)}, 2);
    book2.rulesRestricted = false;
    add(book2);
    AwardDefinition unavailable = award(4, "Later", "loc", {test(AwardTestKind::NoRestarts)});
    unavailable.difficulty = 0;
    add(unavailable);

    fight(1, 2); // a fight in book 1 spoils award 1
    // weaponRules 0 matches no preset, so awards left rules-restricted by default fail from here
    // on.
    g.rules.weaponRules = 0; // neither Prodigy nor another preset now
    EXPECT_EQ(classifyRules(g.rules), RULESET_CUSTOM);
    EXPECT_TRUE(checkAwards(g, cat));
    EXPECT_FALSE(earned(1));
    EXPECT_TRUE(earned(2));  // unrestricted: custom rules are enough
    EXPECT_FALSE(earned(3)); // book 2 never played
    // Until book 2 is recorded in the campaign, its award counts as not played, whatever its tests
    // say.
    bookRecord(g.campaign, 2); // now in the played-books list
    EXPECT_TRUE(checkAwards(g, cat));
    EXPECT_TRUE(earned(3));
    EXPECT_FALSE(earned(4)); // not available yet

    g.character.battleLog.clear();
    // With the fight gone, award 1 still fails, because the rules are still custom; only restoring
    // Prodigy earns it.
    EXPECT_FALSE(checkAwards(g, cat)); // the rules are still custom
    applyProdigy(g.rules);
    EXPECT_TRUE(checkAwards(g, cat));
    EXPECT_TRUE(earned(1));
}

// Worked count: of 29, 40, 57 and 74, the log has 29 (twice, counted once), 74 and 57 in book 1,
// while its 40 is from book 2, giving three against the five needed. Section 166, being doubled,
// adds two and reaches five.
TEST_F(AwardCheckTest, SectionCountsAndFightRecords) {
    AwardTest sections = test(AwardTestKind::Sections, 1, 5, {29, 40, 57, 74});
    sections.doubled = {166};
    add(award(3, "Explorer", "loc", {sections}));
    add(award(8, "Swift", "heroic",
              {test(AwardTestKind::CombatsAtLeast, 1, 2), test(AwardTestKind::LongestFightAtMost, 1, 3)}));
    g.character.travelLog.push_back({1, 29});
    g.character.travelLog.push_back({1, 29}); // the same section twice counts once
    g.character.travelLog.push_back({2, 40}); // another book's section does not count
    g.character.travelLog.push_back({1, 57});
    // The longest fight has four rounds, one over the limit of three; popping its last round
    // brings it to three.
    fight(1, 3);
    fight(1, 4);
    EXPECT_FALSE(checkAwards(g, cat)); // 29, 57, 74: three; a fight of four rounds
    g.character.travelLog.push_back({1, 166});
    g.character.battleLog.back().rounds.pop_back();
    EXPECT_TRUE(checkAwards(g, cat));
    EXPECT_TRUE(earned(3));
    EXPECT_TRUE(earned(8));
}

// For a Button test, the count is the button id and the extra value is what that button must hold;
// with no such button, the check prints an error and fails.
TEST_F(AwardCheckTest, ButtonRuleWithoutTheButton) {
    add(award(5, "Pressed", "loc", {test(AwardTestKind::Button, 0, 4, {}, 2)}));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(checkAwards(g, cat));
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "Big error in checking for button ID: 4 in awards check..."),
              std::string::npos);
    SectionButton b;
    b.id = 4;
    b.value = 2;
    g.section.buttons.push_back(b);
    EXPECT_TRUE(checkAwards(g, cat));
}

// An out-of-range active index finds no profile, which fails the same way as no list at all.
TEST_F(AwardCheckTest, NoProfileListNoAwards) {
    add(award(1, "Ghost", "avoidUC", {test(AwardTestKind::Finished, 1)}));
    g.profiles = nullptr;
    EXPECT_FALSE(checkAwards(g, cat));
    EXPECT_FALSE(grantSectionAward(g, cat, 1));
    profiles.active = 9; // a bad index finds no profile either
    g.profiles = &profiles;
    EXPECT_FALSE(checkAwards(g, cat));
}

// Awards of kind Never are earned only when granted directly, here by id.
TEST_F(AwardCheckTest, SectionChangeChecksAndEffectGrantsWithCollections) {
    add(award(1, "Ghost", "avoidUC", {test(AwardTestKind::Finished, 1)}));
    // Arriving in the last section earns it.
    g.character.travelLog.clear();
    arriveInSection(g, cat, 350, SectionLeft());
    EXPECT_TRUE(earned(1));

    for (int id : {69, 106, 102, 93, 87, 111})
        add(award(id, "Part " + std::to_string(id), id == 111 ? "heroic" : "loc",
                  {test(AwardTestKind::Never)}, 0));
    rebuildProfiles();
    for (int id : {69, 106, 102, 93})
        EXPECT_TRUE(grantSectionAward(g, cat, id));
    EXPECT_FALSE(earned(111));
    g.awardNotice = AwardNotice();
    // Effect 64 grants the last part; the collection follows with its medal.
    SectionButton b;
    b.id = 1;
    Effect e;
    e.type.typeId = 64;
    e.value = 87;
    b.effects.push_back(e);
    g.section.buttons = {b};
    pressButton(g.section.buttons[0], g, cat);
    EXPECT_TRUE(earned(87));
    EXPECT_TRUE(earned(111));
    EXPECT_EQ(g.awardNotice.titles, (std::vector<std::string>{"Part 87", "Part 111"}));
    EXPECT_EQ(g.awardNotice.medal, "heroic");
    g.awardNotice = AwardNotice();
    EXPECT_FALSE(grantSectionAward(g, cat, 87)); // already earned: no second notice
    EXPECT_FALSE(g.awardNotice.pending);
    EXPECT_FALSE(grantSectionAward(g, cat, 500)); // no such award
}

// Only options in the preset table decide the class: armorRemoval and allowMindblast don't change
// it, allowMidSaves does, and initialStats 2 keeps Hardcore while 3 does not.
TEST(AwardRules, PresetClassificationAndDemands) {
    RuleOptions r;
    applyByTheBook(r);
    EXPECT_EQ(classifyRules(r), RULESET_BY_THE_BOOK);
    r.armorRemoval = 0; // options outside the table do not matter
    r.allowMindblast = false;
    EXPECT_EQ(classifyRules(r), RULESET_BY_THE_BOOK);
    r.allowMidSaves = true;
    EXPECT_EQ(classifyRules(r), RULESET_CUSTOM);
    applyHardcore(r);
    EXPECT_EQ(classifyRules(r), RULESET_HARDCORE);
    r.initialStats = 2;
    EXPECT_EQ(classifyRules(r), RULESET_HARDCORE);
    r.initialStats = 3;
    EXPECT_EQ(classifyRules(r), RULESET_CUSTOM);
    applyProdigy(r);
    EXPECT_EQ(classifyRules(r), RULESET_PRODIGY);

    EXPECT_TRUE(rulesMeetDemand(RULESET_HARDCORE, DEMAND_STRICT_PRESET));
    EXPECT_FALSE(rulesMeetDemand(RULESET_PRODIGY, DEMAND_STRICT_PRESET));
    EXPECT_TRUE(rulesMeetDemand(RULESET_PRODIGY, DEMAND_ANY_PRESET));
    EXPECT_FALSE(rulesMeetDemand(RULESET_CUSTOM, DEMAND_ANY_PRESET));
    EXPECT_FALSE(rulesMeetDemand(RULESET_HARDCORE, DEMAND_BY_THE_BOOK));

    // The note is empty when the rules meet the demand or when the award is not rules-restricted.
    AwardDefinition btb;
    btb.rulesRequirement = DEMAND_BY_THE_BOOK;
    r.weaponRules = 1; // custom
    EXPECT_EQ(unmetRulesNote(btb, r), "(Must play with BY-THE-BOOK gameplay rules only)");
    applyByTheBook(r);
    EXPECT_EQ(unmetRulesNote(btb, r), "");
    btb.rulesRestricted = false;
    r.weaponRules = 1;
    EXPECT_EQ(unmetRulesNote(btb, r), "");
}

// Section 350 of book 5 does not qualify; section 400 does, scoring 1 under By-the-Book and 2
// under Hardcore, with Prodigy scoring 0 and tsFlag set also giving 0.
TEST(HallOfFame, SeriesPresetsAndDisqualification) {
    Character c;
    RuleOptions r;
    applyByTheBook(r);
    c.version = "1.5.0"; // older campaigns keep no picks to verify
    c.vaelBooksCompleted = 4;
    c.onBook = 5;
    c.onSection = 350;
    EXPECT_EQ(qualifyForHallOfFame(c, r, RandomSource()), 0);
    c.onSection = 400; // the series' final section with one book to go
    EXPECT_EQ(qualifyForHallOfFame(c, r, RandomSource()), 1);
    applyHardcore(r);
    EXPECT_EQ(qualifyForHallOfFame(c, r, RandomSource()), 2);
    applyProdigy(r);
    EXPECT_EQ(qualifyForHallOfFame(c, r, RandomSource()), 0);
    applyHardcore(r);
    c.tsFlag = true;
    EXPECT_EQ(qualifyForHallOfFame(c, r, RandomSource()), 0);
    c.tsFlag = false;
    r.allowMindblast = false; // outside the preset table: still Hardcore
    EXPECT_EQ(qualifyForHallOfFame(c, r, RandomSource()), 2);
}

// The first call, with no restarts and the Hardcore flag on, must mention both; the second, with
// restarts on book 20, must drop them and name the final adventure.
TEST(EndOfBookSummary, Lines) {
    Character c;
    c.onBook = 1;
    BookSummary s = endOfBookSummary(c, "Fleeing the Ashen Keep", 2, false, true);
    EXPECT_EQ(s.title, "Congratulations!");
    EXPECT_NE(s.text.find("`No deaths/restarts - Special props to you!"), std::string::npos);
    EXPECT_NE(s.text.find("``(You have qualified to be in the Hardcore Hall of Fame!"),
              std::string::npos);
    EXPECT_NE(s.text.find("Campaign Saved..."), std::string::npos);
    EXPECT_TRUE(s.offerDownload);
    c.restarts = 2;
    c.onBook = 20;
    s = endOfBookSummary(c, "The Heart of Eternity", 0, true, true);
    EXPECT_EQ(s.text.find("No deaths"), std::string::npos);
    EXPECT_EQ(s.text.find("Hall of Fame"), std::string::npos);
    EXPECT_NE(s.text.find("You have completed the final Greystar adventure!"), std::string::npos);
    EXPECT_FALSE(s.offerDownload);
}

// Lines naming ids outside the catalogue (170, -4, an overflowing one, a non-number) are dropped.
// The slot keeps one entry per catalogue award, with only id 1 marked earned, so the next check
// announces only Other.
TEST_F(AwardCheckTest, ProfileAwardLinesForUnknownIdsAreSkipped) {
    add(award(1, "Ghost", "avoidUC", {test(AwardTestKind::Finished, 1)}));
    add(award(2, "Other", "loc", {test(AwardTestKind::Finished, 1)}));
    DataFile f = openMemoryRead("PROFILE: 0\nNAME: Ash\nAWARD: 170 1\nAWARD: -4 1\n"
                                "AWARD: 99999999999 1\nAWARD: 1 1\nAWARD: x 1\nLAST_ACTIVE: 0\n",
                                "profiles.txt");
    ASSERT_TRUE(readProfiles(f, profiles));
    ASSERT_EQ(profiles.slots[0].awards.size(), 2u);
    EXPECT_TRUE(earned(1));
    EXPECT_FALSE(earned(2));
    // What the profile kept is not announced again; the other one is.
    ASSERT_TRUE(checkAwards(g, cat));
    EXPECT_EQ(g.awardNotice.titles, (std::vector<std::string>{"Other"}));
}

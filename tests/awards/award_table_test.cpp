/*
 * Checks the award table reader and the catalogue built from it. readText feeds a text to
 * readAwards through an in-memory data file, so the parsing tests need no files on disk. The
 * ShippedAwardTable tests mount the built data and load the real table with defineAwards. Together
 * the tests fix how record lines are parsed, which values are clamped, how duplicates and extra
 * hints are refused, which shipped awards can be earned, and the fixed texts used to show awards.
 */
#include "awards/award.h"
#include "fs/data_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Parses text as a file named awards.txt and returns the catalogue whatever happens; ok, when
// given, receives readAwards' result so a test can check a partial read.
AwardCatalogue readText(const std::string& text, bool* ok = nullptr) {
    AwardCatalogue cat;
    DataFile f = openMemoryRead(text, "awards.txt");
    const bool read = readAwards(f, cat);
    if (ok) *ok = read;
    return cat;
}

} // namespace

TEST(AwardTableReader, RecordsTestsAndHints) {
    // A SECTIONS test reads as book 1, amount 5, then section numbers, where a trailing *2 moves
    // 166 from values into doubled. BUTTON reads amount 4 and extra 2. DIFFICULTY 9 comes down to
    // 4, the level difficultyText calls Expert. A hint's leading number is its level and is not
    // part of its text.
    const AwardCatalogue cat = readText(
        "// a comment line\n"
        "AWARD: 3\n"
        "    TITLE: Every Stair\n"
        "    STATUS: (Explored)\n"
        "    BOOK: 1\n"
        "    DIFFICULTY: 9\n"
        "    TEST: SECTIONS 1 5 29 40 166*2\n"
        "    TEST: BUTTON 4 2\n"
        "    TEST: FLY_TO_THE_MOON 3\n"
        "    HINT: 2 Look around\n"
        "    HINT: 0 Level held to one\n"
        "END\n"
        "AWARD: 4\n"
        "END\n");
    ASSERT_EQ(cat.awards.size(), 2u);
    const AwardDefinition& a = cat.awards[0];
    EXPECT_EQ(a.id, 3);
    EXPECT_EQ(a.title, "Every Stair");
    EXPECT_EQ(a.statusNote, "(Explored)");
    EXPECT_EQ(a.difficulty, 4); // clamped
    ASSERT_EQ(a.tests.size(), 3u);
    EXPECT_EQ(a.tests[0].kind, AwardTestKind::Sections);
    EXPECT_EQ(a.tests[0].book, 1);
    EXPECT_EQ(a.tests[0].amount, 5);
    EXPECT_EQ(a.tests[0].values, (std::vector<int>{29, 40}));
    EXPECT_EQ(a.tests[0].doubled, (std::vector<int>{166}));
    EXPECT_EQ(a.tests[1].kind, AwardTestKind::Button);
    EXPECT_EQ(a.tests[1].amount, 4);
    EXPECT_EQ(a.tests[1].extra, 2);
    EXPECT_EQ(a.tests[2].kind, AwardTestKind::Never); // unknown words can never hold
    ASSERT_EQ(a.hints.size(), 2u);
    EXPECT_EQ(a.hints[0].text, "Look around");
    EXPECT_EQ(a.hints[1].level, 1);
    // A record with no fields still gets a definition, with medal_generic as its medal.
    EXPECT_EQ(cat.awards[1].medal, "medal_generic");
}

TEST(AwardTableReader, DuplicatesHintLimitAndBadInput) {
    testing::internal::CaptureStdout();
    bool ok = true;
    // The third record repeats ID 1, so the reader prints an error, returns false and stops there;
    // award 5 after it is never added, leaving 2 of the 4 records.
    AwardCatalogue dup = readText("AWARD: 1\nEND\nAWARD: 2\nEND\nAWARD: 1\nEND\nAWARD: 5\nEND\n", &ok);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "Big time error! Trying to add a award with the same ID as another! check game!"),
              std::string::npos);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dup.awards.size(), 2u);

    AwardCatalogue cat;
    AwardDefinition a;
    a.id = 7;
    ASSERT_TRUE(addAward(cat, a));
    // Hints up to AWARD_HINTS_MAX are accepted for award 7. One more is refused, as is any hint
    // for an ID the catalogue does not hold.
    for (int i = 0; i < AWARD_HINTS_MAX; ++i)
        EXPECT_TRUE(addAwardHint(cat, 7, i + 1, "hint"));
    EXPECT_FALSE(addAwardHint(cat, 7, 1, "a seventh"));
    EXPECT_FALSE(addAwardHint(cat, 8, 1, "no such award"));

    // Binary noise and a record cut off by the end of the file.
    std::string noise;
    for (int i = 0; i < 4000; ++i)
        noise += static_cast<char>((i * 131) % 256);
    // Only survival is checked: the reader must return on 4000 arbitrary bytes, whatever it keeps.
    readText(noise);
    // A record cut off before END is still added with the fields read so far.
    AwardCatalogue cut = readText("AWARD: 9\n    TITLE: Half\n    TEST: SECTIONS 1");
    ASSERT_EQ(cut.awards.size(), 1u);
    EXPECT_EQ(cut.awards[0].title, "Half");
}

class ShippedAwardTable : public VfsTest {};

TEST_F(ShippedAwardTable, HoldsAllAwardsWithTheirMedals) {
    mountBuiltData();
    AwardCatalogue cat;
    ASSERT_TRUE(defineAwards(cat));
    ASSERT_EQ(cat.awards.size(), static_cast<size_t>(AWARD_COUNT));
    const std::set<std::string> medals = {"medal_generic", "avoidUC", "loc",    "bow",
                                          "wanted",        "bounty",  "agility", "btb",
                                          "heroic",        "hc",      "fresh",  "charitable"};
    // Shipped award i must sit at position i - 1, and an award counts as earnable exactly when its
    // difficulty is above zero.
    for (int i = 0; i < AWARD_COUNT; ++i) {
        const AwardDefinition& a = cat.awards[static_cast<size_t>(i)];
        EXPECT_EQ(a.id, i + 1);
        EXPECT_FALSE(a.title.empty()) << a.id;
        EXPECT_FALSE(a.hints.empty()) << a.id;
        EXPECT_TRUE(medals.count(a.medal)) << a.id << " " << a.medal;
        EXPECT_GE(a.category, 1) << a.id;
        // Only the books we ship (1 and 2) and the first series can be earned.
        const bool shipped = a.book == 1 || a.book == 2 || (a.book == 0 && a.series == 0);
        EXPECT_EQ(a.difficulty > 0, shipped) << a.id;
        for (const AwardTest& t : a.tests)
            EXPECT_EQ(t.kind == AwardTestKind::Never, !shipped) << a.id;
    }
    // The result is used without a null check, so award 1 must exist in the shipped table.
    const AwardDefinition* first = findAward(cat, 1);
    EXPECT_EQ(first->requirement, "complete book 1 with no combats");
    EXPECT_EQ(first->statusNote, "(Finished with no combats)");
    EXPECT_EQ(first->book, 1);
    EXPECT_EQ(first->attribute, 1);
}

TEST_F(ShippedAwardTable, EveryDemoBookHasAwardsWorthEarningAndNoTitleTwice) {
    mountBuiltData();
    AwardCatalogue cat;
    ASSERT_TRUE(defineAwards(cat));
    std::set<std::string> titles;
    for (const AwardDefinition& a : cat.awards)
        EXPECT_TRUE(titles.insert(a.title).second) << "title used twice: " << a.title;
    // In each shipped book, awards with at least one test and none of kind Never must number at
    // least 8 across at least 5 categories.
    for (int book : {1, 2}) {
        std::set<int> types;
        int earnable = 0;
        for (const AwardDefinition& a : cat.awards) {
            if (a.book != book) continue;
            const bool never = std::any_of(a.tests.begin(), a.tests.end(), [](const AwardTest& t) {
                return t.kind == AwardTestKind::Never;
            });
            if (never || a.tests.empty()) continue;
            ++earnable;
            types.insert(a.category);
            // Hints lead from a vague first one to a plain answer.
            ASSERT_FALSE(a.hints.empty()) << a.id;
            EXPECT_EQ(a.hints.front().level, 1) << a.id;
            EXPECT_GE(a.hints.back().level, 4) << a.id;
        }
        EXPECT_GE(earnable, 8) << "book " << book;
        EXPECT_GE(types.size(), 5u) << "book " << book;
    }
}

TEST(AwardTexts, NotesHeadingsAndCategories) {
    // Out-of-range values give an empty string, as rulesDemandNote(7) and awardCategoryText(13)
    // show; awardGroupHeading(1, 0) names a series and (0, 4) names book 4.
    EXPECT_EQ(rulesDemandNote(3), "(Must play with BY-THE-BOOK or HARDCORE gameplay rules only)");
    EXPECT_EQ(rulesDemandNote(7), "");
    EXPECT_EQ(difficultyText(0), "Not available yet");
    EXPECT_EQ(difficultyText(4), "Expert");
    EXPECT_EQ(awardCategoryText(12), "(Unexplored Path)");
    EXPECT_EQ(awardCategoryText(13), "");
    EXPECT_EQ(awardGroupHeading(1, 0), "DRAVIC Series Awards:");
    EXPECT_EQ(awardGroupHeading(0, 4), "Book 4 Awards:");
}

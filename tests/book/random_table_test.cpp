/*
 * Tests the random number table: reading a 10 by 10 grid of digits, the fallback grid used when
 * data is missing, and the timed pick that draws a column and a row from a seeded RandomSource. A
 * pick starts with startPick and advances with updatePick by elapsed milliseconds at a speed. It
 * may be steered to a region with chooseRegion or left to chance with leaveToChance, and endPick
 * must clear it before the next one. pickResult applies the character's modifiers, and verifyPicks
 * checks recorded picks against the seed.
 */
#include "book/random_table.h"
#include "character/character.h"
#include "fs/data_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RandomNumberTable tableFrom(const std::string& plain) {
    // The text is encoded before reading, since readTable reads the encoded form.
    DataFile f = openMemoryRead(encodeText(plain, true), "rnt.dat");
    RandomNumberTable t;
    readTable(f, t);
    return t;
}

// Every cell its own two-digit id would not fit; column + row mod 10 does.
RandomNumberTable diagonalTable() {
    RandomNumberTable t;
    for (int c = 0; c < RNT_SIZE; ++c)
        for (int r = 0; r < RNT_SIZE; ++r)
            t.grid[c][r] = (c + r) % 10;
    return t;
}

RandomSource seeded(int seed) {
    // Sources seeded alike give the same sequence, which lets a test replay a pick's draws.
    RandomSource s;
    seedRandom(s, seed, 0);
    return s;
}

} // namespace

TEST(RandomTableReader, get) {
    std::string plain = "## book 9\n";
    for (int i = 0; i < 100; ++i)
        plain += std::to_string(i % 10) + (i % 10 == 9 ? "\n" : " ");
    RandomNumberTable t = tableFrom(plain);
    // Row by row: the first ten values are row 0, columns 0-9.
    EXPECT_EQ(t.grid[3][0], 3);
    EXPECT_EQ(t.grid[0][5], 0);
    EXPECT_EQ(t.grid[9][9], 9);
}

TEST(RandomTableReader, syntax_error) {
    // Short: what is missing keeps the fallback (row index).
    RandomNumberTable shortT = tableFrom("7 7 7");
    // Only three values are read, filling columns 0 to 2 of row 0; grid[3][0] keeps its fallback 0
    // and grid[0][6] keeps 6.
    EXPECT_EQ(shortT.grid[2][0], 7);
    EXPECT_EQ(shortT.grid[3][0], 0);
    EXPECT_EQ(shortT.grid[0][6], 6);
    // Negative, large and non-numeric values are kept to digits.
    RandomNumberTable odd = tableFrom("-4 12 x");
    // Values are kept within 0 to 9: -4 becomes 0, 12 becomes 9, and x becomes 0.
    EXPECT_EQ(odd.grid[0][0], 0);
    EXPECT_EQ(odd.grid[1][0], 9);
    EXPECT_EQ(odd.grid[2][0], 0);
    std::string junk;
    for (int i = 0; i < 3000; ++i)
        junk += static_cast<char>((i * 31 + 7) & 0xFF);
    // Unencoded binary input must still leave every cell a digit.
    DataFile f = openMemoryRead(junk, "rnt.dat");
    RandomNumberTable bin;
    readTable(f, bin);
    for (int c = 0; c < RNT_SIZE; ++c)
        for (int r = 0; r < RNT_SIZE; ++r) {
            EXPECT_GE(bin.grid[c][r], 0);
            EXPECT_LE(bin.grid[c][r], 9);
        }
}

TEST_F(VfsTest, MissingRandomTableGivesTheFallbackGrid) {
    RandomNumberTable t;
    t.grid[4][4] = 9;
    // Book 17 has no table, so the preset 9 is overwritten by the fallback, where each cell holds
    // its row number.
    loadTable(t, 17);
    EXPECT_EQ(t.grid[4][4], 4);
    EXPECT_EQ(t.grid[0][8], 8);
    EXPECT_EQ(randomTablePath(5), "data/books/book5/rnt.dat");
}

TEST_F(VfsTest, DemoBooksShipTheirOwnTables) {
    mountBuiltData();
    for (int book : {1, 2}) {
        RandomNumberTable t;
        loadTable(t, book);
        // Each shipped table must hold every digit exactly 10 times.
        int count[10] = {};
        for (int c = 0; c < RNT_SIZE; ++c)
            for (int r = 0; r < RNT_SIZE; ++r)
                ++count[t.grid[c][r]];
        for (int d = 0; d < 10; ++d)
            EXPECT_EQ(count[d], 10) << "book " << book << " digit " << d;
    }
}

TEST(RandomTablePick, UnguidedDrawsColumnThenRow) {
    RandomNumberTable t = diagonalTable();
    RandomSource random = seeded(1);
    RandomSource twin = seeded(1);
    ASSERT_TRUE(startPick(t, PickRequest{}, random, false));
    // twin makes the same draws as the pick, column first and then row, so the chosen cell can be
    // predicted.
    int col = randomBelow(twin, 10), row = randomBelow(twin, 10);
    EXPECT_EQ(col, 1); // the generator's first output for seed 1 is 41
    EXPECT_EQ(t.column, col);
    EXPECT_EQ(t.row, row);
    EXPECT_EQ(t.number, (col + row) % 10);
    // The refused second pick makes no draw, so draws stays at the first pick's 2.
    EXPECT_FALSE(startPick(t, PickRequest{}, random, false)); // one at a time
    EXPECT_EQ(random.draws, 2);
}

TEST(RandomTablePick, ZeroCountsAsTenWhenAsked) {
    RandomNumberTable t; // all zeros
    RandomSource random = seeded(5);
    PickRequest asked;
    asked.idToAffect = 3;
    // With idToAffect set, a drawn 0 is reported as 10; without it the next pick keeps 0. endPick
    // comes first because a new pick is refused while one is open.
    startPick(t, asked, random, false);
    EXPECT_EQ(t.number, 10);
    Character c;
    EXPECT_EQ(pickResult(t, c).message, "The number you picked was: 10");
    endPick(t);
    startPick(t, PickRequest{}, random, false);
    EXPECT_EQ(t.number, 0);
}

TEST(RandomTablePick, GuidedRegionsStayInTheirBlock) {
    for (int seed = 1; seed < 60; ++seed) {
        RandomNumberTable t = diagonalTable();
        RandomSource random = seeded(seed);
        PickRequest guided;
        // value2 = 1 makes the pick wait for a region before it draws anything.
        guided.value2 = 1;
        startPick(t, guided, random, false);
        EXPECT_TRUE(waitingForRegion(t));
        // It waits, however long, until a region is chosen.
        EXPECT_FALSE(updatePick(t, 100000, 2, random));
        EXPECT_EQ(random.draws, 0);
        // Region 5 is the middle block, columns and rows 3 to 6, so for every seed the drawn cell
        // stays inside it.
        ASSERT_TRUE(chooseRegion(t, 5, random));
        EXPECT_GE(t.column, 3);
        EXPECT_LE(t.column, 6);
        EXPECT_GE(t.row, 3);
        EXPECT_LE(t.row, 6);
    }
    int c, r;
    // Region 7 starts at (0, 0) and region 3 at (6, 6). From no region, arrows (0, -1) give 8;
    // from 8, a move of (1, 1) gives 6; from 1, a move of (-1, 1) stays at 1.
    regionOrigin(7, c, r);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
    regionOrigin(3, c, r);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(regionFromArrows(RNT_NO_REGION, 0, -1), 8);
    EXPECT_EQ(regionFromArrows(8, 1, 1), 6);
    EXPECT_EQ(regionFromArrows(1, -1, 1), 1);
}

TEST(RandomTablePick, GuidableOnlyWhileComingIn) {
    RandomNumberTable t = diagonalTable();
    RandomSource random = seeded(9);
    // Under the guiding rule a plain pick does not draw at once. After 100 ms at speed 2 it still
    // takes region 9, which holds the column at 6 or more and the row at 3 or less.
    startPick(t, PickRequest{}, random, true);
    EXPECT_FALSE(t.drawn);
    updatePick(t, 100, 2, random);
    EXPECT_TRUE(chooseRegion(t, 9, random));
    EXPECT_GE(t.column, 6);
    EXPECT_LE(t.row, 3);
    // Left alone, it draws from the whole grid once it is in.
    RandomNumberTable u = diagonalTable();
    startPick(u, PickRequest{}, random, true);
    // 600 ms at speed 3 takes the pick past the point where regions are taken, so it draws from
    // the whole grid and later region choices are refused.
    updatePick(u, 600, 3, random);
    EXPECT_TRUE(u.drawn);
    EXPECT_FALSE(chooseRegion(u, 1, random));
}

TEST(RandomTablePick, RegionsAreTakenOnlyWhileOfferedAndCanBeDeclined) {
    RandomSource random = seeded(4);
    // Under the guiding rule an ordinary pick takes a region while it comes in.
    RandomNumberTable t = diagonalTable();
    startPick(t, PickRequest{}, random, true);
    EXPECT_TRUE(acceptsRegion(t));
    EXPECT_FALSE(waitingForRegion(t));
    ASSERT_TRUE(chooseRegion(t, 3, random));
    EXPECT_FALSE(acceptsRegion(t));
    EXPECT_GE(t.column, 6);
    EXPECT_GE(t.row, 6);
    // Without the rule it never does.
    RandomNumberTable plain = diagonalTable();
    startPick(plain, PickRequest{}, random, false);
    EXPECT_FALSE(acceptsRegion(plain));
    EXPECT_FALSE(leaveToChance(plain, random));
    // A guided pick declined is drawn from the whole grid and goes on.
    RandomNumberTable guided = diagonalTable();
    PickRequest request;
    request.value2 = 1;
    startPick(guided, request, random, false);
    updatePick(guided, 100000, 2, random);
    // Declining draws at once from the whole grid and carries on from step 1; 1000 ms at speed 2
    // does not finish it.
    ASSERT_TRUE(leaveToChance(guided, random));
    EXPECT_TRUE(guided.drawn);
    EXPECT_FALSE(acceptsRegion(guided));
    EXPECT_FALSE(updatePick(guided, 1000, 2, random));
    EXPECT_EQ(guided.step, 1);
}

TEST(RandomTablePick, StepTimesFollowTheSpeed) {
    RandomNumberTable t;
    // Durations depend on step and speed: step 1 lasts 2000 ms at speed 1 and 1000 at speed 3, and
    // step 3 lasts 1125 at speed 2.
    EXPECT_EQ(stepDuration(t, 1, 1), 2000);
    EXPECT_EQ(stepDuration(t, 1, 3), 1000);
    EXPECT_EQ(stepDuration(t, 3, 2), 1125);
    RandomSource random = seeded(2);
    startPick(t, PickRequest{}, random, false);
    // Speed 2: 750 + 1500 + 750 + 1125 + 375 ms in all.
    EXPECT_FALSE(updatePick(t, 4499, 2, random));
    EXPECT_TRUE(updatePick(t, 1, 2, random));
    EXPECT_FALSE(updatePick(t, 1, 2, random)); // reported once
    endPick(t);
    // Speed 4 skips to the result, held 1.5 s, and a short exit.
    startPick(t, PickRequest{}, random, false);
    EXPECT_FALSE(updatePick(t, 1500, 4, random));
    EXPECT_EQ(t.step, 4);
    EXPECT_TRUE(updatePick(t, 125, 4, random));
}

TEST(RandomTablePick, ModifierLines) {
    RandomNumberTable t;
    // With number 4, requester value -1 adds the Jadin Amulet's +1 to give 5. Value 1 adds +3 and
    // +2 for weaponmastery in Bow to give 9. Values 2 and 0 leave 4; each modifier line follows a
    // backquote.
    t.number = 4;
    Character c;
    c.specialItems.push_back(Item());
    c.specialItems.back().id = ITEM_ID_JADIN_AMULET;
    t.requester.value = -1;
    EXPECT_EQ(pickResult(t, c).message, "The number you picked was: 5`Modifier: +1 Jadin Amulet");
    c.onBookSeries = TIER_DRAVIC;
    c.dravicBooksCompleted = 5;
    learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
    c.weaponmasteryIn[WEAPON_BOW] = true;
    t.requester.value = 1;
    EXPECT_EQ(pickResult(t, c).message, "The number you picked was: 9`Modifier: +3 Weaponmastery "
                                        "in Bow`Modifier: +2 Improved Weaponmastery");
    t.requester.value = 2;
    EXPECT_EQ(pickResult(t, c).number, 4);
    t.requester.value = 0;
    EXPECT_EQ(pickResult(t, c).number, 4);
}

TEST(RandomTableVerify, RecordedPicksFollowTheSeed) {
    RandomNumberTable t = diagonalTable();
    RandomSource random = seeded(4242);
    // Play a few picks the game's way and record them, one unrecorded.
    RandomSource play = random;
    RecordedPicks rec;
    rec.book = 3;
    for (int k = 0; k < 6; ++k) {
        RandomNumberTable p = t;
        startPick(p, PickRequest{}, play, false);
        rec.numbers.push_back(k == 2 ? -1 : p.number);
    }
    // random is moved 40 draws past the recorded picks, yet verifyPicks still accepts them and
    // leaves draws at 40; the -1 entry is not held against the record.
    for (int k = 0; k < 40; ++k)
        nextRandom(random); // the game went on
    EXPECT_TRUE(verifyPicks(t, 3, {rec}, false, random));
    EXPECT_EQ(random.draws, 40); // left where it was
    // Three changed numbers make the book 3 check fail, while a check for book 4 ignores this book
    // 3 record.
    rec.numbers[0] = (rec.numbers[0] + 1) % 10;
    rec.numbers[1] = (rec.numbers[1] + 1) % 10;
    rec.numbers[3] = (rec.numbers[3] + 1) % 10;
    EXPECT_FALSE(verifyPicks(t, 3, {rec}, false, random));
    EXPECT_TRUE(verifyPicks(t, 4, {rec}, false, random)); // other books are not checked
}

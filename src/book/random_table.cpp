/*
 * Runs the Random Number Table pick: a per-book grid of digits indexed [column][row], loaded from
 * rnt.dat or filled with a fallback pattern. startPick resets the table and, when the pick can be
 * neither guided nor offered for guiding, draws at once; otherwise chooseRegion or leaveToChance
 * draws later. updatePick advances the timed animation steps by elapsed time until it reports the
 * finish once. pickResult adds the character's modifiers and endPick frees the table for the next
 * pick. verifyPicks regenerates digit sequences from the game's seed and checks that each recorded
 * pick sequence appears in one of them.
 */
#include "book/random_table.h"

#include "character/character.h"
#include "character/item_catalogue.h"
#include "fs/data_file.h"

#include <algorithm>

namespace {

// Milliseconds per animation step before speed scaling. stepDuration multiplies them by (5 -
// speed) / 2: speed 1 doubles 500 to 1000, speed 3 keeps it, speed 4 halves it to 250.
constexpr int STEP_BASE_MS[RNT_STEP_COUNT] = {500, 1000, 500, 750, 250};
constexpr int FAST_RESULT_MS = 1500;
// Each region's cell block spans four cells from origins 0, 3 and 6, so neighbouring regions share
// a column or a row of cells.
constexpr int REGION_BLOCK = 4;
// Length of each regenerated digit sequence. A recorded gap is capped at the same length.
constexpr int VERIFY_PICKS = 3000;

// When the requester names a button (idToAffect non-zero), a drawn 0 becomes 10; otherwise 0 stays
// 0.
void computeNumber(RandomNumberTable& t) {
    t.number = t.grid[t.column][t.row];
    // Sections that count the table's 0 as ten say so by naming a button.
    if (t.requester.idToAffect != 0 && t.number == 0) t.number = 10;
}

// Draws the column before the row. verifyDigit must draw in the same order for the regenerated
// sequences to match real picks.
void drawUnguided(RandomNumberTable& t, RandomSource& random) {
    t.column = randomBelow(random, RNT_SIZE);
    t.row = randomBelow(random, RNT_SIZE);
    t.drawn = true;
    computeNumber(t);
}

// Searches only weapons, backpack items and special items.
bool carriesItem(const Character& c, int id) {
    for (const std::vector<Item>* list : {&c.weapons, &c.backpackItems, &c.specialItems})
        for (const Item& i : *list)
            if (i.id == id) return true;
    return false;
}

// One pick the way an unguided pick draws it: column first, then row.
int verifyDigit(const RandomNumberTable& t, RandomSource& s) {
    int col = randomBelow(s, RNT_SIZE);
    int row = randomBelow(s, RNT_SIZE);
    return t.grid[col][row];
}

// '?' in the pattern matches any character. The caller guarantees that the text holds
// pattern.size() characters from `at` onwards.
bool matchesAt(const std::string& text, size_t at, const std::string& pattern) {
    for (size_t k = 0; k < pattern.size(); ++k)
        if (pattern[k] != '?' && pattern[k] != text[at + k]) return false;
    return true;
}

bool occursIn(const std::string& text, const std::string& pattern) {
    if (pattern.size() > text.size()) return false;
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at)
        if (matchesAt(text, at, pattern)) return true;
    return false;
}

} // namespace

// Each cell's value equals its row number.
void fallbackGrid(RandomNumberTable& table) {
    for (int col = 0; col < RNT_SIZE; ++col)
        for (int row = 0; row < RNT_SIZE; ++row)
            table.grid[col][row] = row;
}

// The file is read row by row, each row holding one value per column, and is stored transposed
// into grid[col][row]. Values are clamped to 0 to 9. At the first failed read the rest of the
// cells keep the fallback values.
void readTable(DataFile& file, RandomNumberTable& table) {
    fallbackGrid(table);
    std::string token;
    for (int row = 0; row < RNT_SIZE; ++row)
        for (int col = 0; col < RNT_SIZE; ++col) {
            if (!readValue(file, token)) return;
            table.grid[col][row] = std::clamp(parseInt(token), 0, 9);
        }
}

std::string randomTablePath(int book) {
    return "data/books/book" + std::to_string(book) + "/rnt.dat";
}

// A missing or unopenable file leaves the fallback grid in place.
void loadTable(RandomNumberTable& table, int book) {
    table.book = book;
    DataFile file = openRead(randomTablePath(book));
    if (!file.isOpen()) {
        fallbackGrid(table);
        return;
    }
    readTable(file, table);
    closeFile(file);
}

// Refuses while a pick is active. A non-zero value2 makes the pick guided. A pick is guidable only
// when guiding is allowed and the pick is not already guided. With neither, the number is drawn
// here.
bool startPick(RandomNumberTable& table, const PickRequest& request, RandomSource& random,
               bool allowGuided) {
    if (table.active) return false;
    table.active = true;
    table.step = 0;
    table.elapsed = 0;
    table.requester = request;
    table.guided = request.value2 != 0;
    table.guidable = allowGuided && !table.guided;
    table.region = RNT_NO_REGION;
    table.drawn = false;
    table.number = -1;
    table.finished = false;
    table.fastResult = false;
    ++table.pickCounter;
    if (!table.guided && !table.guidable) drawUnguided(table, random);
    return true;
}

// Regions follow a numeric keypad: region 1 starts at column 0, row 6, region 9 at column 6, row
// 0, and region 5 at 3, 3. Values outside 1 to 9 are clamped.
void regionOrigin(int region, int& column, int& row) {
    int r = std::clamp(region, 1, 9);
    static const int COLUMN_START[3] = {0, 3, 6};
    static const int ROW_START[3] = {6, 3, 0}; // keypad rows from the bottom
    column = COLUMN_START[(r - 1) % 3];
    row = ROW_START[(r - 1) / 3];
}

bool waitingForRegion(const RandomNumberTable& table) {
    return table.active && table.guided && !table.drawn;
}

// A guided pick accepts a region until it is drawn. A guidable one accepts it only while step 0,
// the coming-in step, is still running.
bool acceptsRegion(const RandomNumberTable& table) {
    return table.active && !table.drawn && (table.guided || (table.guidable && table.step == 0));
}

bool leaveToChance(RandomNumberTable& table, RandomSource& random) {
    if (!acceptsRegion(table)) return false;
    drawUnguided(table, random);
    return true;
}

// The cell is picked at random inside the region's four-by-four block.
bool chooseRegion(RandomNumberTable& table, int region, RandomSource& random) {
    if (!acceptsRegion(table) || region < 1 || region > 9) return false;
    int col0, row0;
    regionOrigin(region, col0, row0);
    table.region = region;
    table.column = col0 + randomBelow(random, REGION_BLOCK);
    table.row = row0 + randomBelow(random, REGION_BLOCK);
    table.drawn = true;
    computeNumber(table);
    return true;
}

// Moves across the three-by-three keypad, with an invalid region starting from 5. Example: region
// 5 with dx 1 and dy -1 gives column 2 and row 2 from the bottom, which is region 9. Moves past an
// edge are clamped.
int regionFromArrows(int region, int dx, int dy) {
    int r = region >= 1 && region <= 9 ? region : 5;
    int col = std::clamp((r - 1) % 3 + dx, 0, 2);
    int up = std::clamp((r - 1) / 3 - dy, 0, 2); // screen y grows downwards
    return up * 3 + col + 1;
}

// A skipped animation holds the result (step 2) for 1500 ms at any speed. Speed is clamped to 1 to
// 4, and steps outside the range last 0.
int stepDuration(const RandomNumberTable& table, int step, int speed) {
    if (step < 0 || step >= RNT_STEP_COUNT) return 0;
    if (table.fastResult && step == 2) return FAST_RESULT_MS;
    int s = std::clamp(speed, 1, 4);
    return STEP_BASE_MS[step] * (5 - s) / 2;
}

// Returns true only on the call that finishes the pick. One call can pass several steps when
// enough time has built up.
bool updatePick(RandomNumberTable& table, int elapsedMs, int speed, RandomSource& random) {
    if (!table.active || table.finished) return false;
    // Guided picks never skip, because they must wait for the player's region.
    if (speed >= 4 && table.step == 0 && !table.guided) {
        // Skipping the animation: straight to the result, held a moment.
        if (!table.drawn) drawUnguided(table, random);
        table.step = 2;
        table.elapsed = 0;
        table.fastResult = true;
    }
    table.elapsed += std::max(0, elapsedMs);
    while (table.step < RNT_STEP_COUNT) {
        int duration = stepDuration(table, table.step, speed);
        if (table.elapsed < duration) return false;
        if (table.step == 0 && !table.drawn) {
            if (table.guided) {
                // Elapsed time is pinned at the step's length, so once a region is chosen the next
                // call moves on straight away.
                table.elapsed = duration; // wait, fully in, for the player's region
                return false;
            }
            drawUnguided(table, random); // no region chosen while it came in
        }
        table.elapsed -= duration;
        // After the held result, the skip jumps to the final step, so only that last step still
        // runs.
        if (table.fastResult && table.step == 2)
            table.step = RNT_STEP_COUNT - 1;
        else
            ++table.step;
    }
    table.finished = true;
    return true;
}

// `value` selects the rule: 0 and 2 add nothing; -1 adds 1 for the Jadin Amulet; 1 in an early
// series applies the bow mastery; any other value applies the third-tier rules. Example: value 1
// with bow mastery at rank 8 gives 3 + 2 = 5 and two lines.
int randomNumberModifiers(int value, const Character& c, std::vector<std::string>& lines) {
    if (value == 0) return 0;
    int total = 0;
    auto add = [&](int amount, const std::string& what) {
        total += amount;
        lines.push_back("`Modifier: +" + std::to_string(amount) + " " + what);
    };
    if (value == -1) {
        if (carriesItem(c, ITEM_ID_JADIN_AMULET)) add(1, "Jadin Amulet");
        return total;
    }
    if (value == 2) return 0; // the section counts the bow itself
    if (value == 1 && c.onBookSeries <= TIER_DRAVIC) {
        if (hasDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL) && c.weaponmasteryIn[WEAPON_BOW]) {
            add(3, "Weaponmastery in Bow");
            if (rankLevel(c, TIER_DRAVIC) >= 8) add(2, "Improved Weaponmastery");
        }
        return total;
    }
    // The third tier: Grand Weaponmastery, or the second tier's mastery kept
    // when the whole series was completed without re-rolling.
    if (hasDiscipline(c, TIER_GRAND_MASTER, DISC_WEAPONSKILL) &&
        c.grandWeaponmasteryIn[WEAPON_BOW]) {
        add(3, "Grand Weaponmastery in Bow");
        if (rankLevel(c, TIER_GRAND_MASTER) >= 8) add(1, "Improved Grand Weaponmastery in Bow");
    } else if (c.dravicBooksCompleted >= 7 && !c.gmRerollStats &&
               hasDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL) && c.weaponmasteryIn[WEAPON_BOW]) {
        add(3, "Dravic Weaponmastery in Bow");
    }
    return total;
}

PickResult pickResult(const RandomNumberTable& table, const Character& c) {
    PickResult r;
    // A number that was never drawn (-1) counts as 0 before the modifiers are added.
    r.number = std::max(0, table.number);
    r.number += randomNumberModifiers(table.requester.value, c, r.modifierLines);
    r.message = "The number you picked was: " + std::to_string(r.number);
    for (const std::string& line : r.modifierLines)
        r.message += line;
    return r;
}

// Leaves the grid, cell and number intact, so pickReport can still describe the last pick.
void endPick(RandomNumberTable& table) {
    table.active = false;
    table.finished = false;
    table.step = 0;
    table.elapsed = 0;
}

std::string pickReport(const RandomNumberTable& table) {
    return "Random Number Table: column " + std::to_string(table.column) + ", row " +
           std::to_string(table.row) + ": " + std::to_string(std::max(0, table.number));
}

bool verifyPicks(const RandomNumberTable& table, int book,
                 const std::vector<RecordedPicks>& records, bool wmBowRnBoost,
                 RandomSource& random) {
    // Saved so the game's generator can be put back where it was after the copies are drawn.
    const int seed = random.seed, draws = random.draws;
    // Two copies of the sequence: from the seed, and one draw later, since a
    // pick may have started on either parity.
    RandomSource first;
    first.seed = seed;
    first.seeded = true;
    first.state = static_cast<uint32_t>(seed);
    RandomSource second = first;
    nextRandom(second);
    std::string a, b;
    a.reserve(VERIFY_PICKS);
    b.reserve(VERIFY_PICKS);
    for (int k = 0; k < VERIFY_PICKS; ++k) {
        a += static_cast<char>('0' + verifyDigit(table, first));
        b += static_cast<char>('0' + verifyDigit(table, second));
    }
    bool ok = true;
    for (const RecordedPicks& rec : records) {
        if (rec.book != book) continue;
        // For this book and section with the boost on, the recorded numbers include +3. It is
        // taken off, so a recorded 12 becomes 9. A recorded 0 becomes a wildcard.
        bool boosted = wmBowRnBoost && rec.book == 6 && rec.section == 26;
        std::string pattern;
        for (int n : rec.numbers) {
            if (n < 0) {
                // A negative entry stands for -n unknown picks, written as that many wildcards up
                // to 3000.
                pattern.append(static_cast<size_t>(std::min(-static_cast<long long>(n), 3000LL)),
                               '?');
                continue;
            }
            if (boosted) {
                if (n == 0) {
                    pattern += '?';
                    continue;
                }
                n -= 3;
            }
            // Keeps only the last digit, wrapping negatives: a boosted 2 becomes -1 and then 9.
            pattern += static_cast<char>('0' + ((n % 10) + 10) % 10);
        }
        // A record with an empty pattern never fails. Otherwise the pattern must appear in either
        // parity's sequence.
        if (!pattern.empty() && !occursIn(a, pattern) && !occursIn(b, pattern)) ok = false;
    }
    // The game's own sequence stays where it was.
    if (random.seeded && (seed != 0 || draws != 0)) seedRandom(random, seed, draws);
    return ok;
}

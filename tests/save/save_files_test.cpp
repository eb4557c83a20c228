#include "save/save_files.h"

#include "actionchart/chart_model.h"
#include "actionchart/journal_texts.h"
#include "app/game_state.h"
#include "book/book_catalogue.h"
#include "book/random_source.h"
#include "book/random_table.h"
#include "book/section_script.h"
#include "character/new_campaign.h"
#include "character/rule_options.h"
#include "character/scores.h"
#include "combat/combat_engine.h"
#include "fs/data_file.h"
#include "fs/file_system.h"
#include "fs/record_writer.h"
#include "fs/vfs.h"
#include "save/text_saves.h"
#include "script/save_effects.h"
#include "script/section_change.h"
#include "script/section_combat.h"
#include "script/section_runtime.h"
#include "script/type_registry.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// The built data and demo book 1 mounted as the game mounts them, with every
// catalogue the saves read against.
struct SaveFiles : VfsTest {
    Catalogues cat = compiledCatalogues();
    void SetUp() override {
        VfsTest::SetUp();
        mountBuiltData();
        FileSystemPaths paths;
        paths.baseDir = std::string(QH_BUILD_DIR) + "/";
        paths.userFolder = userFolder;
        paths.dirSeparator = "/";
        for (int book : {1, 2}) {
            const BookEntry* entry = findBook(cat, book);
            BookMountInfo info;
            info.number = book;
            info.code = entry->code;
            info.archiveSize = entry->archiveSize;
            mountBookFiles(paths, info);
        }
        loadCatalogue(cat.items);
        loadConditionTypes(CONDITION_TYPES_FILE, cat.conditionTypes);
        loadEffectTypes(EFFECT_TYPES_FILE, cat.effectTypes);
    }

    // A hero in the middle of book 1, in a fight two rounds old.
    void midBook(GameState& g) {
        Character& c = g.character;
        c.onBook = 1;
        c.completedOpeningSection = true;
        c.csBase = c.csInitial = 15;
        c.epMax = c.epInitial = 24;
        c.epCur = 19;
        c.goldCrowns = 7;
        c.weapons = {cat.items[1]};
        g.rulesState.heroActive = true;
        ASSERT_TRUE(enterSection(g, cat, 1));
        ASSERT_TRUE(enterSection(g, cat, 74));
        ASSERT_FALSE(g.section.buttons.empty());
        g.section.buttons.back().value = 6;
        g.section.buttons.back().colour = 0;
        g.section.words[3].ignore = true;
        g.combat.started = true;
        g.combat.roundsFinished = 2;
        EnemyRecord foe;
        foe.name = "Cave Lurker";
        foe.cs = 13;
        foe.ep = 9;
        g.combat.enemies = {foe};
        setBookFlag(g, 4);
        g.campaign.view.leftValue = 120;
        seedRandom(g.random, 4242, 17);
    }

    std::string stored(const std::string& virtualPath) {
        return readRealFile(userFile(virtualPath.substr(1)));
    }
    // Profile N's resume file replaced by `text` (plain, unshifted) and read
    // as the game reads it, with no copy left from an earlier read.
    LoadResult loadResumeText(int profile, const std::string& text, ResumeData& data) {
        const std::string path = userFile(vfsPath(resumePath(profile)));
        writeRealFile(path, shiftBytes(text));
        std::remove((path + ".damaged").c_str());
        GameState fresh;
        return readResumeFile(fresh, cat, profile, false, data);
    }
    // `text` with the first `from` replaced by `to`; a missing `from` fails the test.
    static std::string replacedOnce(std::string text, const std::string& from,
                                    const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
    void setModTime(const std::string& virtualPath, long seconds) {
        struct timeval t[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimes(userFile(vfsPath(virtualPath)).c_str(), t), 0);
    }
};

Character heroOnBook(int book) {
    Character c;
    c.onBook = book;
    c.onBookSeries = TIER_VAEL;
    c.csBase = c.csInitial = 10 + book;
    c.epMax = c.epCur = c.epInitial = 20 + book;
    return c;
}

} // namespace

TEST_F(SaveFiles, ResumeRestoresTheGameAndRoundTripsByteForByte) {
    GameState g;
    midBook(g);
    ASSERT_TRUE(saveResume(g, 2, false));
    const std::string first = stored(resumePath(2));
    ASSERT_FALSE(first.empty());

    GameState back;
    bool licence = true;
    ASSERT_EQ(loadResume(back, cat, 2, false, licence), LoadResult::Loaded);
    EXPECT_EQ(back.section.sectionName, "sect74");
    EXPECT_EQ(back.section.buttons.size(), g.section.buttons.size());
    EXPECT_EQ(back.section.buttons.back().value, 6);
    EXPECT_EQ(back.section.buttons.back().colour, 0);
    EXPECT_TRUE(back.section.words[3].ignore);
    // Effects come from the book, not from the save.
    EXPECT_EQ(back.section.buttons.back().effects.size(), g.section.buttons.back().effects.size());
    EXPECT_EQ(back.combat.roundsFinished, 2);
    ASSERT_EQ(back.combat.enemies.size(), 1u);
    EXPECT_EQ(back.combat.enemies[0].ep, 9);
    EXPECT_EQ(back.character.epCur, 19);
    EXPECT_EQ(back.character.travelLog, g.character.travelLog);
    EXPECT_TRUE(bookFlag(back, 4));
    EXPECT_EQ(back.campaign.view.leftValue, 120);
    EXPECT_TRUE(back.rulesState.heroActive);
    EXPECT_FALSE(back.character.tsFlag);
    // The next number is the one the uninterrupted game draws.
    EXPECT_EQ(nextRandom(back.random), nextRandom(g.random));
    seedRandom(back.random, 4242, 17);

    ASSERT_TRUE(saveResume(back, 2, false));
    EXPECT_EQ(stored(resumePath(2)), first);
}

TEST_F(SaveFiles, TimestampsTellTheProgramsSavesFromOthers) {
    // An older five-value file is upgraded on the next save, keeping its values.
    GameState g;
    midBook(g);
    ASSERT_TRUE(saveResume(g, 1, false));
    const long long saved = vfsLastModified(resumePath(1));
    DataFile ts = openWrite(TIMESTAMP_FILE);
    writeText(0, ts, std::to_string(saved) + "\n22\n33\n44\n55\n");
    ASSERT_TRUE(closeFile(ts));
    ASSERT_TRUE(saveResume(g, 1, false));
    Timestamps t;
    ASSERT_TRUE(loadTimestamps(t));
    EXPECT_TRUE(t.tenSlots);
    EXPECT_EQ(t.times[0], saved);
    EXPECT_EQ(t.times[1], 22);
    EXPECT_EQ(t.times[4], 55);
    ASSERT_TRUE(saveResume(g, 3, true));
    ASSERT_TRUE(loadTimestamps(t));
    EXPECT_EQ(t.times[7], vfsLastModified(sectionOnePath(3)));

    bool licence = true;
    GameState back;
    ASSERT_EQ(loadResume(back, cat, 3, true, licence), LoadResult::Loaded);
    EXPECT_FALSE(back.character.tsFlag);

    // A complete series under By-the-Book rules qualifies...
    Character record = back.character;
    record.vaelBooksCompleted = 5;
    RuleOptions btb;
    applyByTheBook(btb);
    const RandomSource seedOfSave = back.random;
    EXPECT_EQ(seriesCompletionCheck(record, btb, seedOfSave), 1);
    record.vaelBooksCompleted = 4;
    EXPECT_EQ(seriesCompletionCheck(record, btb, seedOfSave), 0);
    record.onBook = 5;
    record.onSection = 400;
    EXPECT_EQ(seriesCompletionCheck(record, btb, seedOfSave), 1);

    // ...until the save comes from elsewhere: it loads, but is marked.
    setModTime(sectionOnePath(3), 1000000);
    ASSERT_EQ(loadResume(back, cat, 3, true, licence), LoadResult::Loaded);
    EXPECT_TRUE(back.character.tsFlag);
    record.tsFlag = back.character.tsFlag;
    EXPECT_EQ(seriesCompletionCheck(record, btb, seedOfSave), 0);

    // A profile that has not accepted the licence is shown the licence page.
    licence = false;
    ASSERT_EQ(loadResume(back, cat, 3, true, licence), LoadResult::Loaded);
    EXPECT_EQ(back.campaign.view.leftPage, LICENCE_LEFT_PAGE);
    EXPECT_EQ(back.campaign.view.rightPage, LICENCE_RIGHT_PAGE);
}

TEST_F(SaveFiles, EverySaveTakesTheTimeItWasWritten) {
    GameState g;
    midBook(g);
    const long long now = static_cast<long long>(std::time(nullptr));
    for (bool sectionOne : {false, true}) {
        const std::string path = savePath(4, sectionOne);
        const size_t slot = static_cast<size_t>(timestampSlot(4, sectionOne));
        ASSERT_TRUE(saveResume(g, 4, sectionOne));
        // As if that save had been made three seconds ago, honestly counted.
        setModTime(path, now - 3);
        Timestamps t;
        ASSERT_TRUE(loadTimestamps(t));
        t.times[slot] = now - 3;
        ASSERT_TRUE(saveTimestamps(t));
        ASSERT_TRUE(saveResume(g, 4, sectionOne));
        const long long second = vfsLastModified(path);
        EXPECT_GE(second, now) << path;
        ASSERT_TRUE(loadTimestamps(t));
        EXPECT_EQ(t.times[slot], second);

        // A stale counter never dates the new file in the past.
        t.times[slot] = 5;
        ASSERT_TRUE(saveTimestamps(t));
        ASSERT_TRUE(saveResume(g, 4, sectionOne));
        EXPECT_GE(vfsLastModified(path), now) << path;
        ASSERT_TRUE(loadTimestamps(t));
        EXPECT_EQ(t.times[slot], vfsLastModified(path));
        GameState back;
        bool licence = true;
        ASSERT_EQ(loadResume(back, cat, 4, sectionOne, licence), LoadResult::Loaded);
        EXPECT_FALSE(back.character.tsFlag);
    }
}

// The save and the time recorded for it are two files. Wherever the program
// is stopped between them, the next load finds a save that agrees with its
// recorded time: the newer one when its time was recorded, else the older.
TEST_F(SaveFiles, AStopBetweenASaveAndItsTimeNeverMarksTheSave) {
    const long long now = static_cast<long long>(std::time(nullptr));
    for (bool sectionOne : {false, true}) {
        const std::string path = savePath(2, sectionOne);
        const size_t slot = static_cast<size_t>(timestampSlot(2, sectionOne));
        GameState g;
        midBook(g);
        ASSERT_TRUE(saveResume(g, 2, sectionOne));
        setModTime(path, now - 10);
        Timestamps t;
        ASSERT_TRUE(loadTimestamps(t));
        t.times[slot] = now - 10;
        ASSERT_TRUE(saveTimestamps(t));

        // The next save, finished beside the old one but not yet in place.
        g.character.epCur = 11;
        const auto leaveNewerCopy = [&](bool whole) {
            DataFile f = openWrite(path);
            f.keepPending = true;
            ASSERT_TRUE(writeResume(f, g));
            ASSERT_TRUE(closeFile(f));
            if (!whole) {
                const std::string real = userFile(pendingWritePath(path));
                const std::string bytes = readRealFile(real);
                writeRealFile(real, bytes.substr(0, bytes.size() / 2));
            }
            setModTime(pendingWritePath(path), now - 5);
        };
        const auto load = [&](GameState& back) {
            bool licence = true;
            ASSERT_EQ(loadResume(back, cat, 2, sectionOne, licence), LoadResult::Loaded);
        };

        // Stopped before its time was recorded: the older save stands.
        leaveNewerCopy(true);
        GameState back;
        load(back);
        EXPECT_EQ(back.character.epCur, 19) << path;
        EXPECT_FALSE(back.character.tsFlag) << path;

        // Stopped after: the newer one is put in place.
        t.times[slot] = now - 5;
        ASSERT_TRUE(saveTimestamps(t));
        GameState newer;
        load(newer);
        EXPECT_EQ(newer.character.epCur, 11) << path;
        EXPECT_FALSE(newer.character.tsFlag) << path;
        EXPECT_FALSE(vfsExists(pendingWritePath(path))) << path;
        EXPECT_EQ(vfsLastModified(path), now - 5) << path;

        // A cut-off copy is never put in place, whatever its time.
        g.character.epCur = 3;
        leaveNewerCopy(false);
        GameState kept;
        load(kept);
        EXPECT_EQ(kept.character.epCur, 11) << path;
    }
    // The text player learns the hero's book from the resume save first.
    GameState g;
    midBook(g);
    ASSERT_TRUE(saveResume(g, 3, false));
    setModTime(resumePath(3), now - 10);
    g.character.onBook = 2;
    DataFile f = openWrite(resumePath(3));
    f.keepPending = true;
    ASSERT_TRUE(writeResume(f, g));
    ASSERT_TRUE(closeFile(f));
    Timestamps t;
    ASSERT_TRUE(loadTimestamps(t));
    t.times[static_cast<size_t>(timestampSlot(3, false))] = vfsLastModified(pendingWritePath(resumePath(3)));
    ASSERT_TRUE(saveTimestamps(t));
    int book = 0, section = 0;
    ASSERT_TRUE(peekResumePosition(3, cat, book, section));
    EXPECT_EQ(book, 2);
}

// A completed record of a recent version qualifies only when the fights'
// numbers are the ones the campaign's own seed gives.
TEST_F(SaveFiles, HallOfFameChecksTheRecordedPicksAgainstTheSavedSeed) {
    RandomSource random;
    ASSERT_TRUE(seedRandom(random, 424242, 0));
    RandomNumberTable table;
    loadTable(table, 2);
    for (int k = 0; k < 5; ++k) // picks of the book's other random draws
        drawTableNumber(table, random);
    BattleLogEntry fight;
    fight.book = 2;
    fight.section = 40;
    fight.rounds.push_back(BattleLogRound{}); // the opening entry has no number
    fight.rounds.back().randomNumber = -1;
    for (int round = 0; round < 12; ++round) {
        BattleLogRound r;
        r.randomNumber = drawTableNumber(table, random);
        fight.rounds.push_back(r);
    }
    Character record;
    record.version = "1.17.0";
    record.vaelBooksCompleted = 5;
    record.battleLog = {fight};
    RuleOptions btb;
    applyByTheBook(btb);
    // The saved source: its seed and how far it has drawn.
    RandomSource saved;
    ASSERT_TRUE(seedRandom(saved, 424242, random.draws));
    EXPECT_EQ(seriesCompletionCheck(record, btb, saved), 1);
    EXPECT_EQ(saved.draws, random.draws); // the game's sequence is left where it was

    // Invented numbers in one round disqualify.
    BattleLogRound& r = record.battleLog[0].rounds[6];
    r.randomNumber = (r.randomNumber + 1) % 10;
    record.battleLog[0].rounds[7].randomNumber = (r.randomNumber + 3) % 10;
    EXPECT_EQ(seriesCompletionCheck(record, btb, saved), 0);
}

TEST_F(SaveFiles, CampaignKeepsBookSnapshotsButNeverBookOne) {
    GameState g;
    // A book-1 snapshot of an older run is dropped at the next save.
    DataFile old = openWrite(campaignPath(1));
    ASSERT_TRUE(writeCampaign(old, g.rules, {heroOnBook(1)}));
    ASSERT_TRUE(closeFile(old));
    vfsWriteAll(sectionOnePath(1), "x");
    for (int book : {2, 3, 4}) {
        g.character = heroOnBook(book);
        g.rules.weaponRules = 1;
        ASSERT_TRUE(saveCampaign(g, cat, 1));
    }
    EXPECT_FALSE(vfsExists(sectionOnePath(1)));
    DataFile f = openRead(campaignPath(1));
    CampaignData data;
    ASSERT_TRUE(readCampaign(f, cat, data));
    closeFile(f);
    ASSERT_EQ(data.records.size(), 3u);
    EXPECT_EQ(data.records[0].onBook, 2);
    EXPECT_EQ(data.records[1].onBook, 3);
    EXPECT_EQ(data.records[2].onBook, 4);
    EXPECT_EQ(data.rules.weaponRules, 1);

    // Restarting book 3 again, and a later save on book 3 drops books 3 and 4.
    GameState restart;
    setBookFlag(restart, 1);
    restart.character.onBook = 4;
    setBookFlag(restart, 1);
    ASSERT_TRUE(loadCampaign(restart, cat, 1, 3));
    EXPECT_EQ(restart.character.onBook, 3);
    EXPECT_EQ(restart.character.csBase, 13);
    EXPECT_EQ(restart.rules.weaponRules, 1);
    EXPECT_TRUE(bookPlayed(restart.campaign, 1));
    EXPECT_FALSE(bookPlayed(restart.campaign, 4));
    ASSERT_TRUE(loadCampaign(restart, cat, 1, 0));
    EXPECT_EQ(restart.character.onBook, 4);

    // The older layout: one record, then the rule options.
    DataFile older = openMemoryWrite("campaign9.dat");
    RecordWriter w(older);
    writeCharacter(heroOnBook(6), w);
    int nesting = 0;
    writeRules(g.rules, older, nesting);
    DataFile in = openMemoryRead(older.data, "campaign9.dat");
    ASSERT_TRUE(readCampaign(in, cat, data));
    ASSERT_EQ(data.records.size(), 1u);
    EXPECT_EQ(data.records[0].onBook, 6);
}

TEST_F(SaveFiles, DamagedSavesAreReportedAndKept) {
    GameState g;
    midBook(g);
    ASSERT_TRUE(saveResume(g, 1, false));
    const std::string good = stored(resumePath(1));
    const std::string plain = unshiftBytes(good);
    const size_t seedAt = plain.rfind("SEED");
    ASSERT_NE(seedAt, std::string::npos);

    // Cut at every byte: never a crash, and a cut file never passes for a
    // sound one. A hero cut short is not used at all; one whose record is
    // whole is used with what follows, mended (a file that ends where older
    // versions stopped, before the seed, is sound, and so is one that lost
    // only its last line feed).
    const std::string path = userFile("data/profiles/resume4.dat");
    const size_t heroEnd = plain.find("\nEND") + 4;
    for (size_t cut = 0; cut < good.size(); ++cut) {
        DataFile f = openMemoryRead(good.substr(0, cut), "resume4.dat");
        ResumeData d;
        const bool read = readResume(f, cat, d);
        if (cut < heroEnd) {
            ASSERT_FALSE(read) << "cut at " << cut;
        } else if (cut != seedAt && cut + 1 != seedAt && cut + 1 < good.size()) {
            ASSERT_TRUE(!read || d.repairs > 0) << "cut at " << cut;
        }
    }

    auto loadOf = [&](const std::string& plainText) {
        writeRealFile(path, shiftBytes(plainText));
        GameState fresh;
        fresh.character.csBase = 99; // untouched by a failed load
        bool licence = true;
        LoadResult r = loadResume(fresh, cat, 4, false, licence);
        if (r != LoadResult::Loaded) {
            EXPECT_EQ(fresh.character.csBase, 99);
        }
        return std::make_pair(r, fresh);
    };
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) & 0xFF);
    EXPECT_EQ(loadOf(binary).first, LoadResult::Damaged);
    EXPECT_EQ(loadOf("garbage words only\n").first, LoadResult::Damaged);
    EXPECT_EQ(loadOf("").first, LoadResult::Damaged);
    // Unknown books and absurd draw counts.
    std::string text = plain;
    text.replace(text.find("ON_BOOK: 1"), 10, "ON_BOOK: 99");
    EXPECT_EQ(loadOf(text).first, LoadResult::Damaged);
    // An absurd draw count: the random source is not taken from the file.
    text = plain;
    text.replace(seedAt, std::string::npos, "SEED 4242 2000000000\r\n");
    const auto absurd = loadOf(text);
    EXPECT_EQ(absurd.first, LoadResult::Loaded);
    EXPECT_LT(absurd.second.random.draws, 2000000000);
    // Huge counts are bounded and items past the catalogue become its first entry.
    text = plain;
    text.replace(text.find("WEAPONS: 1"), 10, "WEAPONS: 999999999");
    const auto huge = loadOf(text);
    EXPECT_LE(huge.second.character.weapons.size(), 1024u);
    text = plain;
    const size_t weapon = text.find("ID: 1", text.find("WEAPONS:"));
    text.replace(weapon, 5, "ID: 70000");
    auto [result, loaded] = loadOf(text);
    ASSERT_EQ(result, LoadResult::Loaded);
    ASSERT_EQ(loaded.character.weapons.size(), 1u);
    EXPECT_EQ(loaded.character.weapons[0].id, cat.items[0].id);
    EXPECT_EQ(loadOf(plain).first, LoadResult::Loaded);

    // A file that could not be read is not overwritten by the game that
    // started without it, until a new campaign begins.
    writeRealFile(path, "damaged");
    GameState other;
    midBook(other);
    bool licence = true;
    ASSERT_EQ(loadResume(other, cat, 4, false, licence), LoadResult::Damaged);
    EXPECT_FALSE(saveResume(other, 4, false));
    EXPECT_EQ(readRealFile(path), "damaged");
    deleteProfileSaves(other, 4);
    EXPECT_FALSE(vfsExists(resumePath(4)));
    EXPECT_TRUE(saveResume(other, 4, false));

    // The same for the campaign file.
    writeRealFile(userFile("data/profiles/campaign4.dat"), "EXTENDED_CAMPAIGN_DATA\nWEAPON");
    EXPECT_FALSE(loadCampaign(other, cat, 4, 0));
    EXPECT_FALSE(saveCampaign(other, cat, 4));
    EXPECT_FALSE(loadCampaign(other, cat, 5, 0)); // missing
}

TEST_F(SaveFiles, BookRecordsAndTheStartOfBookSave) {
    GameState g;
    g.campaign.profile = 2;
    Character& c = g.character;
    c.onBook = 1;
    c.completedOpeningSection = true;
    g.rulesState.heroActive = true;
    c.epMax = c.epCur = 20;
    c.csBase = 12;
    ASSERT_TRUE(enterSection(g, cat, 1));
    runAutoExecutes(g, cat); // section 1 writes the restart save
    EXPECT_TRUE(vfsExists(sectionOnePath(2)));
    EXPECT_TRUE(bookPlayed(g.campaign, 1));
    EXPECT_FALSE(bookFinished(g.campaign, 1));

    // Finishing the book; book 2 then begins with the hero carried over.
    finishBook(g);
    EXPECT_TRUE(bookFinished(g.campaign, 1));
    c.epCur = 11; // hurt at the end: the hero rests before the next book
    c.damageFromCombat = 6;
    c.damageFromStarvation = 3;
    carryHeroIntoNextBook(c, RuleOptions(), ImportList());
    EXPECT_EQ(c.onBook, 2);
    EXPECT_EQ(c.vaelBooksCompleted, 1);
    EXPECT_FALSE(c.completedOpeningSection);
    EXPECT_EQ(c.csBase, 12);
    EXPECT_EQ(c.epCur, 20);
    EXPECT_EQ(c.damageFromCombat, 0);
    EXPECT_EQ(c.damageFromStarvation, 0);
    // Its opening pages come up as a resume of them would have them: the
    // hero is not yet in play there, and nothing of book 1's play is left.
    g.combat.enemies.resize(1);
    g.combat.started = true;
    g.rulesState.pickWanted = true;
    g.pendingSection = 350;
    openBookPages(g);
    EXPECT_FALSE(g.rulesState.heroActive);
    EXPECT_FALSE(g.rulesState.pickWanted);
    EXPECT_TRUE(g.combat.enemies.empty());
    EXPECT_FALSE(g.combat.started);
    EXPECT_EQ(g.pendingSection, 0);
    EXPECT_EQ(g.rulesState.sectionStartEp, 20);
    ASSERT_TRUE(saveCampaign(g, cat, 2));
    EXPECT_FALSE(vfsExists(sectionOnePath(2)));

    // A book left unfinished gives no restart save in the next one.
    GameState quitter;
    quitter.campaign.profile = 3;
    bookRecord(quitter.campaign, 1);
    quitter.character.onBook = 2;
    quitter.character.onSection = 1;
    quitter.character.completedOpeningSection = true;
    EXPECT_FALSE(startOfBookSave(quitter));
    EXPECT_FALSE(vfsExists(sectionOnePath(3)));
}

TEST_F(SaveFiles, TravelLogExportCarriesTheJournalTextOfEachSectionVisited) {
    ASSERT_TRUE(loadJournalTexts(cat.journal, static_cast<int>(cat.books.size())));
    GameState g;
    midBook(g);  // a short play of book 1: sections 1 and 74
    g.character.travelLog.push_back({2, 1});
    const std::string opening = journalText(cat.journal, 1, 1);
    const std::string fight = journalText(cat.journal, 1, 74);
    ASSERT_FALSE(opening.empty());
    ASSERT_FALSE(fight.empty());
    std::string name;
    ASSERT_TRUE(exportTravelLog(g.character, cat, "Mira", 2, 0, name));
    EXPECT_EQ(name, "GS2_Log_Full.txt");
    const std::string full = readRealFile(userFile(name));
    EXPECT_NE(full.find("Mira's Travel Log for \"" + findBook(cat, 1)->title + "\" (Book 1)\r\n1: " +
                        opening + "\r\n74: " + fight + "\r\n\r\nMira's"),
              std::string::npos)
        << full;
    // One book alone: its heading and its sections only.
    ASSERT_TRUE(exportTravelLog(g.character, cat, "Mira", 2, 2, name));
    EXPECT_EQ(name, "GS2_Log_Book2.txt");
    EXPECT_EQ(readRealFile(userFile(name)), "Mira's Travel Log for \"" + findBook(cat, 2)->title +
                                                "\" (Book 2)\r\n1: " +
                                                journalText(cat.journal, 2, 1) + "\r\n");
}

TEST_F(SaveFiles, DamagedTimestampsAndOddCombatsNeverStopTheGame) {
    GameState g;
    midBook(g);
    ASSERT_TRUE(saveResume(g, 2, false));
    const std::string goodTs = stored(TIMESTAMP_FILE);
    const std::string tsPath = userFile(std::string(TIMESTAMP_FILE).substr(1));
    std::string binary;
    for (int i = 0; i < 700; ++i)
        binary += static_cast<char>((i * 131 + 5) & 0xFF);
    std::vector<std::string> damaged = {binary, shiftBytes("TS_NEW\n99999999999999999999999\n-5\n"),
                                        shiftBytes("TS_NEW\n")};
    for (size_t cut = 0; cut < goodTs.size(); ++cut)
        damaged.push_back(goodTs.substr(0, cut));
    for (const std::string& ts : damaged) {
        // The save still loads (marked, at worst, as edited elsewhere), and
        // the next save leaves a sound ten-slot file behind.
        writeRealFile(tsPath, ts);
        GameState back;
        bool licence = true;
        ASSERT_EQ(loadResume(back, cat, 2, false, licence), LoadResult::Loaded);
        EXPECT_EQ(back.character.epCur, 19);
        ASSERT_TRUE(saveResume(back, 2, false));
        Timestamps t;
        ASSERT_TRUE(loadTimestamps(t));
        EXPECT_TRUE(t.tenSlots);
        EXPECT_EQ(t.times[1], vfsLastModified(resumePath(2)));
        ASSERT_EQ(loadResume(back, cat, 2, false, licence), LoadResult::Loaded);
    }

    // Combats in a save with no enemy, an enemy of 0 COMBAT SKILL or below 0
    // ENDURANCE: the game loads, and a round either resolves or is not offered.
    ASSERT_TRUE(saveResume(g, 2, false));
    const std::string plain = unshiftBytes(stored(resumePath(2)));
    auto withCombat = [&](const std::string& from, const std::string& to) {
        std::string text = plain;
        const size_t at = text.find(from, text.find("\nCOMBAT"));
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    const std::vector<std::string> odd = {
        withCombat("ENEMIES: 1", "ENEMIES: 0"), withCombat("CS: 13", "CS: 0"),
        withCombat("EP: 9", "EP: -7"), withCombat("ENEMIES: 1", "ENEMIES: -3"),
        withCombat("ENEMIES: 1", "ENEMIES: 2000000000")};
    for (const std::string& text : odd) {
        writeRealFile(userFile("data/profiles/resume2.dat"), shiftBytes(text));
        GameState back;
        bool licence = true;
        const LoadResult r = loadResume(back, cat, 2, false, licence);
        if (r != LoadResult::Loaded) continue;
        const int heroBefore = back.character.epCur;
        const std::vector<EnemyRecord> before = back.combat.enemies;
        for (int round = 0; round < 30 && combatRoundPossible(back); ++round)
            playCombatRound(back, cat, false);
        // Losses only ever lower ENDURANCE, and never below 0.
        EXPECT_GE(back.character.epCur, 0);
        EXPECT_LE(back.character.epCur, heroBefore);
        ASSERT_EQ(back.combat.enemies.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_LE(back.combat.enemies[i].ep, std::max(before[i].ep, 0)) << text;
    }
}

// Entering book 13: the scores are kept, or replaced by the maximum base
// scores 34/39 under that transfer rule (armour's ENDURANCE still counts).
TEST(CarryIntoTheThirdTier, StatsTransfer) {
    RuleOptions rules;
    for (int transfer : {0, 2}) {
        rules.gmStatsTransfer = transfer;
        Character c;
        c.onBook = 12;
        c.onBookSeries = TIER_DRAVIC;
        c.csBase = 21;
        c.epMax = 32;
        Item mail;
        mail.type = ITEM_SPECIAL;
        for (ItemBonus& b : mail.bonuses)
            b.epBonus = 4;
        c.specialItems = {mail};
        carryHeroIntoNextBook(c, rules, ImportList());
        EXPECT_EQ(c.onBook, 13);
        EXPECT_EQ(c.onBookSeries, TIER_GRAND_MASTER);
        EXPECT_EQ(c.csBase, transfer == 2 ? 34 : 21);
        EXPECT_EQ(c.epMax, transfer == 2 ? 43 : 32);
        EXPECT_EQ(c.epCur, c.epMax);
        EXPECT_EQ(c.gmRerollStats, transfer == 2);
    }
}

// Each completed book of a series brings one more Discipline and one more
// Weaponmastery weapon; limited to five Disciplines, Weaponmastery keeps its
// first three weapons, whatever a book's page would grant.
TEST_F(SaveFiles, WeaponmasteryWeaponsPerBook) {
    for (int limited : {0, 1}) {
        GameState g;
        g.rules.limitedDisciplines = limited;
        Character& c = g.character;
        c.onBook = 6;
        c.onBookSeries = TIER_DRAVIC;
        c.csBase = 18;
        c.epMax = c.epCur = 28;
        learnDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL);
        c.weaponmasteryIn[0] = c.weaponmasteryIn[5] = c.weaponmasteryIn[7] = true;
        carryHeroIntoNextBook(c, g.rules, ImportList());
        EXPECT_EQ(c.onBook, 7);
        EXPECT_EQ(c.disciplinesToChoose, 1) << limited;
        EXPECT_EQ(c.weaponmasteryToChoose, limited ? 0 : 1);

        // A page that sets two more to pick: the chart's boxes obey the rule.
        c.weaponmasteryToChoose = 2;
        EXPECT_EQ(masteryWeaponsLeft(c, 1, g.rules), limited ? 0 : 2);
        ChartState chart;
        performChartAction({ChartActionKind::ChooseWeapon, 1, 0, 9}, chart, g, cat);
        EXPECT_EQ(c.weaponmasteryIn[9], limited == 0) << limited;
    }
}

// Entering book 13 under the strict importing rule, only the Special Items
// book 13 admits come along, from the Action Chart and from storage alike;
// under the relaxed rule all of them do. Nothing is sifted before book 13.
TEST_F(SaveFiles, SpecialItemsImportedIntoTheThirdTier) {
    const ImportList admitted = loadImportList(cat.items);
    ASSERT_TRUE(admitted.loaded);
    EXPECT_TRUE(admitted.problems.empty());
    const Item& sunblade = cat.items[ITEM_ID_SUNBLADE];
    const Item& mail = cat.items[25];
    const Item& ironKey = cat.items[29];
    const Item& map = cat.items[23];
    ASSERT_EQ(ironKey.type, ITEM_SPECIAL);
    auto hero = [&](int book) {
        Character c;
        c.onBook = book;
        c.onBookSeries = TIER_DRAVIC;
        c.csBase = 20;
        c.epMax = c.epCur = 30;
        c.specialItems = {ironKey, sunblade, map};
        c.storageItems = {mail, cat.items[31], cat.items[11]};
        c.backpackItems = {cat.items[11]};
        return c;
    };
    auto names = [](const std::vector<Item>& items) {
        std::vector<std::string> out;
        for (const Item& it : items)
            out.push_back(it.name);
        return out;
    };
    RuleOptions rules;
    rules.gmItemImport = 0;
    Character strict = hero(12);
    const std::vector<std::string> left = carryHeroIntoNextBook(strict, rules, admitted);
    EXPECT_EQ(names(strict.specialItems), std::vector<std::string>({"Sunblade"}));
    EXPECT_EQ(names(strict.storageItems), std::vector<std::string>({"Mail Shirt", "Meal"}));
    EXPECT_EQ(strict.backpackItems.size(), 1u);
    EXPECT_EQ(left, std::vector<std::string>({"Iron Key", "Map", "Map"}));
    EXPECT_NE(leftBehindText(left).find("`Iron Key`Map`Map"), std::string::npos);

    Character earlier = hero(11);
    EXPECT_TRUE(carryHeroIntoNextBook(earlier, rules, admitted).empty());
    EXPECT_EQ(earlier.specialItems.size(), 3u);

    rules.gmItemImport = 1;
    Character relaxed = hero(12);
    EXPECT_TRUE(carryHeroIntoNextBook(relaxed, rules, admitted).empty());
    EXPECT_EQ(relaxed.specialItems.size(), 3u);
    EXPECT_EQ(relaxed.storageItems.size(), 3u);
}

// A save with one value damaged is loaded with everything else it holds, the
// player is told once, and the original stays beside the new save.
TEST_F(SaveFiles, OneDamagedValueNeverCostsTheCampaign) {
    GameState g;
    midBook(g);
    std::vector<Item> packable;
    for (const Item& it : cat.items)
        if (it.type == ITEM_BACKPACK && packable.size() < 2) packable.push_back(it);
    ASSERT_EQ(packable.size(), 2u);
    Character& c = g.character;
    c.backpackItems = packable;
    c.specialItems = {cat.items[ITEM_ID_SILVER_HELMET]};
    c.storageItems = {packable[0]};
    c.lostItems = {packable[1]};
    ASSERT_TRUE(saveResume(g, 3, false));
    const std::string plain = unshiftBytes(stored(resumePath(3)));
    const std::string path = userFile("data/profiles/resume3.dat");

    auto loadOf = [&](const std::string& text, ResumeData& data) {
        return loadResumeText(3, text, data);
    };
    auto changed = [&](const std::string& from, const std::string& to) {
        return replacedOnce(plain, from, to);
    };

    {
        ResumeData sound;
        ASSERT_EQ(loadOf(plain, sound), LoadResult::Loaded);
        EXPECT_EQ(sound.repairs, 0);
        EXPECT_TRUE(repairedSaveText(sound).empty());
        EXPECT_FALSE(vfsExists(resumePath(3) + ".damaged"));
    }
    // A count far past the records that follow: the list ends where they do,
    // and the rest of the hero is read as written.
    for (const char* key : {"BACKPACK_ITEMS: 2", "SPECIAL_ITEMS: 1", "WEAPONS: 1",
                            "MONASTERY_ITEMS: 1", "LOST_ITEMS: 1"}) {
        std::string key2 = key;
        key2 = key2.substr(0, key2.find(' ') + 1) + "2147483647";
        const std::string damaged = changed(key, key2);
        ResumeData d;
        ASSERT_EQ(loadOf(damaged, d), LoadResult::Loaded) << key;
        const Character& h = d.character;
        EXPECT_EQ(h.onSection, 74) << key;
        EXPECT_EQ(h.epCur, 19) << key;
        EXPECT_EQ(h.goldCrowns, 7) << key;
        EXPECT_EQ(h.backpackItems.size(), 2u) << key;
        EXPECT_EQ(h.specialItems.size(), 1u) << key;
        EXPECT_EQ(h.weapons.size(), 1u) << key;
        EXPECT_EQ(h.storageItems.size(), 1u) << key;
        EXPECT_EQ(h.lostItems.size(), 1u) << key;
        EXPECT_GT(d.repairs, 0) << key;
        EXPECT_EQ(d.damagedCopy, resumePath(3) + ".damaged");
        EXPECT_EQ(unshiftBytes(readRealFile(path + ".damaged")), damaged);
        EXPECT_NE(repairedSaveText(d).find("resume3.dat.damaged"), std::string::npos);
    }

    // A stray "ID:" inside an item record cannot turn it into another item,
    // and an ID the catalogue lacks gives its first entry.
    {
        std::string text = plain;
        const size_t weapon = text.find("EQUIPPED:", text.find("WEAPONS:"));
        text.insert(weapon, "ID: 5000\r\n        ");
        ResumeData d;
        ASSERT_EQ(loadOf(text, d), LoadResult::Loaded);
        ASSERT_EQ(d.character.weapons.size(), 1u);
        EXPECT_EQ(d.character.weapons[0].id, cat.items[1].id);
        EXPECT_EQ(d.character.weapons[0].name, cat.items[1].name);
        EXPECT_GT(d.repairs, 0);

        text = changed("ID: " + std::to_string(packable[0].id), "ID: -7");
        ASSERT_EQ(loadOf(text, d), LoadResult::Loaded);
        ASSERT_EQ(d.character.backpackItems.size(), 2u);
        EXPECT_EQ(d.character.backpackItems[0].id, cat.items[0].id);
        EXPECT_GT(d.repairs, 0);
    }

    // Numbers are held to their ranges as they are read.
    {
        ResumeData d;
        ASSERT_EQ(
            loadOf(changed("DRAVIC_BOOKS_COMPLETED: 0", "DRAVIC_BOOKS_COMPLETED: 2147483647"), d),
            LoadResult::Loaded);
        EXPECT_EQ(d.character.dravicBooksCompleted, 7);
        ASSERT_EQ(loadOf(changed("STATS_CS_BASE: 15", "STATS_CS_BASE: -2147483648"), d),
                  LoadResult::Loaded);
        EXPECT_GE(d.character.csBase, -9999);
        ASSERT_EQ(loadOf(changed("STATS_EP_CUR: 19", "STATS_EP_CUR: -2147483648"), d),
                  LoadResult::Loaded);
        EXPECT_GE(d.character.epCur, -9999);
        EXPECT_GT(d.repairs, 0);
        // The scores summed from them stay where an int holds them.
        GameState mended;
        mended.character = d.character;
        mended.character.csBase = -9999;
        EXPECT_GT(mended.character.csBase +
                      combatSkill(mended.character, mended.rules, nullptr).bonus,
                  -100000);
    }

    // So are the numbers of a fight in progress: the enemy's scores, the
    // round counter and a modifier's value, which the rounds add and multiply.
    {
        auto inFight = [&](std::string text, const std::string& from, const std::string& to) {
            const size_t at = text.find(from, text.find("\nCOMBAT"));
            EXPECT_NE(at, std::string::npos) << from;
            return at == std::string::npos ? text : text.replace(at, from.size(), to);
        };
        std::string text = inFight(plain, "CS: 13", "CS: 2147483647");
        text = inFight(text, "EP: 9", "EP: -2147483648");
        text = inFight(text, "ROUNDS_FINISHED: 2", "ROUNDS_FINISHED: 2147483647");
        ResumeData d;
        ASSERT_EQ(loadOf(text, d), LoadResult::Loaded);
        ASSERT_EQ(d.combat.enemies.size(), 1u);
        EXPECT_EQ(d.character.onSection, 74);
        EXPECT_EQ(d.combat.enemies[0].name, "Cave Lurker");
        EXPECT_EQ(d.combat.enemies[0].cs, 9999);
        EXPECT_EQ(d.combat.enemies[0].ep, -9999);
        EXPECT_LE(d.combat.roundsFinished, 999999);
        EXPECT_GE(d.repairs, 3);
        EXPECT_NE(repairedSaveText(d).find("resume3.dat.damaged"), std::string::npos);

        CombatModifier huge;
        huge.value = 2147483647;
        huge.equation = "x";
        huge.beginOnRound = 2147483647;
        huge.lengthOfEffect = 2147483647;
        DataFile out = openMemoryWrite("m.txt");
        writeModifier(0, out, huge, true);
        DataFile in = openMemoryRead(out.data, "m.txt");
        CombatModifier back;
        ASSERT_TRUE(readModifier(in, back, cat.conditionTypes));
        EXPECT_EQ(back.value, 9999);
        EXPECT_LE(back.beginOnRound, 999999);
        EXPECT_LE(back.lengthOfEffect, 999999);
        EXPECT_GT(in.repairs, 0);
    }

    // The game goes on from the mended save, and writes over it: the damaged
    // original stays as it was.
    {
        const std::string damaged = changed("WEAPONS: 1", "WEAPONS: 2147483647");
        writeRealFile(path, shiftBytes(damaged));
        std::remove((path + ".damaged").c_str());
        GameState fresh;
        bool licence = true;
        ASSERT_EQ(loadResume(fresh, cat, 3, false, licence), LoadResult::Loaded);
        EXPECT_EQ(fresh.section.sectionName, "sect74");
        ASSERT_TRUE(saveResume(fresh, 3, false));
        EXPECT_EQ(unshiftBytes(readRealFile(path + ".damaged")), damaged);
        ResumeData again;
        ASSERT_EQ(loadOf(unshiftBytes(readRealFile(path)), again), LoadResult::Loaded);
        EXPECT_EQ(again.repairs, 0);
        EXPECT_EQ(again.character.weapons.size(), 1u);
    }
}

// One damaged key must not move the hero: a list whose key is misspelt loses
// its items, not everything after them, and a stray "ID:" takes nothing with
// it. A record that no longer says where the hero stands cannot be read: it
// stays as it is, and the campaign goes on from the start of its book.
TEST_F(SaveFiles, ADamagedKeyNeverMovesTheHero) {
    GameState g;
    midBook(g);
    g.character.specialItems = {cat.items[ITEM_ID_SILVER_HELMET]};
    g.campaign.profile = 3;
    ASSERT_TRUE(saveResume(g, 3, false));
    const std::string plain = unshiftBytes(stored(resumePath(3)));
    const std::string path = userFile("data/profiles/resume3.dat");
    auto loadOf = [&](const std::string& text, ResumeData& data) {
        return loadResumeText(3, text, data);
    };
    auto changed = [&](const std::string& from, const std::string& to) {
        return replacedOnce(plain, from, to);
    };
    {
        ResumeData d;
        ASSERT_EQ(loadOf(changed("SPECIAL_ITEMS: 1", "SPECIAL_ITEMR: 1"), d), LoadResult::Loaded);
        EXPECT_EQ(d.character.onSection, 74);
        EXPECT_EQ(d.character.epCur, 19);
        EXPECT_EQ(d.character.weapons.size(), 1u);
        EXPECT_TRUE(d.character.specialItems.empty());
        EXPECT_GT(d.repairs, 0);

        ASSERT_EQ(loadOf(changed("GOLD_CROWNS:", "ID: -7\r\n    GOLD_CROWNS:"), d),
                  LoadResult::Loaded);
        EXPECT_EQ(d.character.goldCrowns, 7);
        EXPECT_EQ(d.character.onSection, 74);
        EXPECT_GT(d.repairs, 0);
    }
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"ON_BOOK: 1\r\n", ""},
             {"ON_SECTION: 74\r\n", ""},
             {"ON_BOOK_SERIES:", "END\r\n    ON_BOOK_SERIES:"}}) {
        SCOPED_TRACE(from);
        ResumeData d;
        EXPECT_EQ(loadOf(changed(from, to), d), LoadResult::Damaged);
    }

    // The save of the start of the book carries the campaign on; the
    // unreadable save is never written over.
    GameState start;
    start.character = g.character;
    start.character.onSection = 1;
    start.campaign.profile = 3;
    ASSERT_TRUE(saveResume(start, 3, true));
    const std::string startBytes = readRealFile(userFile("data/profiles/sec1-3.dat"));
    const std::string unreadable = shiftBytes(changed("ON_BOOK: 1\r\n", ""));
    writeRealFile(path, unreadable);
    GameState fresh;
    fresh.campaign.profile = 3;
    std::string notice;
    ASSERT_TRUE(resumeSavedGame(fresh, cat, notice));
    EXPECT_EQ(fresh.character.onSection, 1);
    EXPECT_EQ(fresh.character.epCur, 19);
    EXPECT_NE(notice.find("from the start of your book"), std::string::npos) << notice;
    std::string report;
    EXPECT_FALSE(saveGameAsPlayStops(fresh, report));
    EXPECT_EQ(readRealFile(path), unreadable);
    EXPECT_EQ(readRealFile(userFile("data/profiles/sec1-3.dat")), startBytes);

    // Without it the game begins anew and the player hears why.
    std::remove(userFile("data/profiles/sec1-3.dat").c_str());
    GameState anew;
    anew.campaign.profile = 3;
    EXPECT_FALSE(resumeSavedGame(anew, cat, notice));
    EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
}

// A game stopped while the addiction check after a fight won with Adgana was
// on screen still owes the check: it is made as the game is loaded, once,
// from the saved random source, and the player is told its number.
TEST_F(SaveFiles, AnAdganaCheckCutShortIsMadeWhenTheGameIsLoaded) {
    GameState g;
    midBook(g);
    g.combat.won = true;
    g.combat.usedAdgana = true;
    const int epMax = g.character.epMax;
    ASSERT_TRUE(saveResume(g, 2, false));

    GameState back;
    bool licence = true;
    ASSERT_EQ(loadResume(back, cat, 2, false, licence), LoadResult::Loaded);
    EXPECT_TRUE(back.character.usedAdgana) << "the check was not made";
    EXPECT_FALSE(back.combat.usedAdgana) << "the check is still owed";
    ASSERT_FALSE(back.messages.pending.empty());
    EXPECT_NE(back.messages.pending.back().text.find("Adgana Addiction Check: "),
              std::string::npos);
    // The same number as the uninterrupted game would have drawn.
    GameState same;
    ASSERT_EQ(loadResume(same, cat, 2, false, licence), LoadResult::Loaded);
    EXPECT_EQ(same.character.epMax, back.character.epMax);
    EXPECT_LE(back.character.epMax, epMax);

    // Made once: saved again, it is not made a second time.
    ASSERT_TRUE(saveResume(back, 2, false));
    GameState again;
    ASSERT_EQ(loadResume(again, cat, 2, false, licence), LoadResult::Loaded);
    EXPECT_TRUE(again.messages.pending.empty());
    EXPECT_EQ(again.character.disease, back.character.disease);
    EXPECT_EQ(again.character.epMax, back.character.epMax);
}

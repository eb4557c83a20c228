/*
 * Saves and loads a profile's resume, section-1 and campaign files, a shared file of save times,
 * and the texts and checks built around them. A resume is written as the character record, the
 * page records, the fight, the rule options, the page view and a SEED line, and readResume reads
 * them in that order. Only a missing or implausible hero fails a resume read; damage in any later
 * part is counted as a repair, that part is reset, and reading goes on at the next part it can
 * find. saveResume finishes the new copy at a pending path, records that copy's modification time
 * in the timestamp file, and only then renames it over the save; completeInterruptedSave finishes
 * that rename if a stop came in between. The resumeUnreadable, sectionOneUnreadable and
 * campaignUnreadable flags in CampaignState are set when a file cannot be read, or when its
 * damaged original cannot be copied aside, and every save function refuses to write over a flagged
 * file.
 */
#include "save/save_files.h"

#include "awards/award_check.h"

#include "app/game_state.h"
#include "book/random_table.h"
#include "book/random_table_pending.h"
#include "book/section_script.h"
#include "character/inventory.h"
#include "character/scores.h"
#include "combat/combat_engine.h"
#include "fs/data_file.h"
#include "fs/record_fields.h"
#include "fs/record_writer.h"
#include "fs/vfs.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

const char* const TIMESTAMP_FILE = "/data/misc/ts.dat";

namespace {

// First word of the current campaign layout. A file that does not open with it is read as the
// older layout of one record followed by the rule options.
const char* const CAMPAIGN_MARKER = "EXTENDED_CAMPAIGN_DATA";
// Opens the ten-slot layout of the timestamp file. A file without it is read as five slots.
const char* const TIMESTAMP_MARKER = "TS_NEW";
const char* const PAGE_RECORD_KEY = "PAGE_RECORD:";
const char* const PLAYED_BOOKS_KEY = "PLAYED_BOOKS:";

// Bounds that no honest save comes near; beyond them a file is damaged.
constexpr int MAX_SAVED_DRAWS = 10000000; // skipping them on load stays quick
constexpr int MAX_PLAYED_BOOKS = 64;
constexpr int MAX_BOOK_FLAGS = 256;
constexpr int MAX_SNAPSHOTS = 64;
// Highest section number plausibleHero accepts.
constexpr int MAX_SECTION = 9999;

// Front-matter pages the hero can stand on before his first section. applyResume reloads them by
// name instead of as a numbered section.
bool isOpeningPage(const std::string& name) {
    return name == "gamerulz" || name == "discplnz" || name == "equipmnt";
}

// Parses whitespace-separated words with parseInt and stops once `max` numbers are read. For "3 1
// 2 7 9", a max of 2 gives {3, 1} and the rest of the line is ignored.
std::vector<int> numbersOf(const std::string& line, size_t max) {
    std::istringstream in(line);
    std::vector<int> v;
    std::string word;
    while (v.size() < max && in >> word)
        v.push_back(parseInt(word));
    return v;
}

// The section number a page name stands for, 0 for other pages.
int sectionOf(const std::string& name) {
    // A name that does not begin with "sect", or is just "sect", gives 0. "sect123" gives
    // parseInt("123").
    if (name.compare(0, 4, "sect") != 0 || name.size() == 4) return 0;
    return parseInt(name.substr(4));
}

// A hero whose book or section no book has cannot be played on; nor can one
// whose record does not say where he stands (a hero at the start of book 1
// would be a lost campaign, not a mended one).
bool plausibleHero(const Character& c, const CharacterReadExtras& extras) {
    if (!extras.sawPosition) return false;
    if (extras.rawOnBook < 1 || extras.rawOnBook > BOOK_COUNT) return false;
    return c.onSection >= 0 && c.onSection <= MAX_SECTION;
}

// ---- Page records ----------------------------------------------------------

void writePageRecords(DataFile& file, RecordWriter& w, const GameState& g) {
    // The main page's record comes first because readPageRecords keeps only the first page record
    // it meets.
    w.line(std::string(PAGE_RECORD_KEY) + " " + orBlank(g.section.sectionName));
    writeSectionScript(g.section, file, true, {}, nullptr);
    // One record for each further page of the reader but the last; the book's
    // own pages hold nothing that play changes.
    static const Catalogues pages = [] {
        Catalogues c;
        // Built once, on the first call, and reused by every later save.
        buildFrontMatter(c);
        return c;
    }();
    // Starting at 1 and stopping before the last entry leaves out the first and the last
    // front-matter pages. With four entries, only pages 1 and 2 get a record.
    for (size_t i = 1; i + 1 < pages.frontMatter.size(); ++i) {
        w.line(std::string(PAGE_RECORD_KEY) + " " + orBlank(pages.frontMatter[i].file));
        writeSectionScript(SectionPage(), file, true, {}, nullptr);
    }
    const std::vector<BookRecord>& books = g.campaign.books;
    // The count comes first so the reader knows how many book lines follow. Each line holds the
    // book, its status, its flag count and then the flags.
    w.line(std::string(PLAYED_BOOKS_KEY) + " " + std::to_string(books.size()));
    {
        Nest inside(w);
        for (const BookRecord& b : books) {
            std::string line = std::to_string(b.book) + " " + std::to_string(b.status) + " " +
                               std::to_string(b.flags.size());
            for (int f : b.flags)
                line += " " + std::to_string(f);
            w.line(line);
        }
        // Written inside the block before END. readPlayedBooks takes it from among the words it
        // reads up to END.
        w.line(std::string("BOOK_FINISHED: ") + (g.campaign.bookFinished ? "1" : "0"));
    }
    w.line("END");
}

// Reads the book count, then that many book lines, then words up to END. Returns false when the
// file ends first or a book line has fewer than three numbers.
bool readPlayedBooks(DataFile& file, ResumeData& out) {
    const int n = readCount(file, MAX_PLAYED_BOOKS);
    for (int i = 0; i < n; ++i) {
        if (atEnd(file)) return false;
        // At most 3 + MAX_BOOK_FLAGS numbers are taken from a line; any beyond that are dropped.
        const std::vector<int> v = numbersOf(readListLine(file, 4096), 3 + MAX_BOOK_FLAGS);
        if (v.size() < 3) return false;
        BookRecord r;
        r.book = v[0];
        // Any status other than BOOK_FINISHED is read as BOOK_PLAYING.
        r.status = v[1] == BOOK_FINISHED ? BOOK_FINISHED : BOOK_PLAYING;
        // The stated flag count is held to 0..MAX_BOOK_FLAGS and is also limited by the numbers
        // actually present. For "4 0 5 10 20" the count is 5, but only flags 10 and 20 are kept.
        const size_t flags = static_cast<size_t>(std::clamp(v[2], 0, MAX_BOOK_FLAGS));
        for (size_t k = 3; k < v.size() && k < 3 + flags; ++k)
            r.flags.push_back(v[k]);
        // Sorting and then erasing adjacent duplicates leaves each flag once, in ascending order.
        std::sort(r.flags.begin(), r.flags.end());
        r.flags.erase(std::unique(r.flags.begin(), r.flags.end()), r.flags.end());
        const bool known = std::any_of(out.books.begin(), out.books.end(),
                                       [&](const BookRecord& b) { return b.book == r.book; });
        // A book outside 1..BOOK_COUNT is dropped, and so is a repeat of a book already read, so
        // the first line for a book wins.
        if (r.book >= 1 && r.book <= BOOK_COUNT && !known) out.books.push_back(std::move(r));
    }
    std::string token;
    // Every word other than BOOK_FINISHED: is passed over until END.
    while (readValue(file, token)) {
        if (token == "END") return true;
        if (token == "BOOK_FINISHED:") out.bookFinished = readBool(file);
    }
    return false;
}

// Reads page and played-books records until it meets a word that opens neither. That word is only
// peeked, so it is left for the next part. Returns false when the file runs out, a page script
// fails to parse, or the played-books block is damaged.
bool readPageRecords(DataFile& file, const Catalogues& cat, ResumeData& out) {
    bool mainPage = true;
    std::string token;
    // At most 64 records are read. A longer run stops there and is treated as if the part had
    // ended.
    for (int guard = 0; guard < 64; ++guard) {
        if (!peekValue(file, token)) return false;
        if (token == PAGE_RECORD_KEY) {
            readValue(file, token);
            const std::string name = readLineValue(file, false, MAX_TOKEN_VALUE);
            // The raw text of the page's script is kept instead of the parsed page. applyResume
            // parses it again onto the freshly loaded section.
            const size_t start = file.pos;
            SectionPage scratch;
            ScriptContext context{cat.conditionTypes, cat.effectTypes, nullptr, nullptr};
            // Parsing into a scratch page checks the script and moves the file position past it.
            if (!readSectionScript(scratch, file, false, context)) return false;
            // Only the main page is kept; records of other pages are read past.
            if (mainPage) {
                out.pageName = name;
                out.pageState = file.data.substr(start, file.pos - start);
                mainPage = false;
            }
        } else if (token == PLAYED_BOOKS_KEY) {
            readValue(file, token);
            if (!readPlayedBooks(file, out)) return false;
        } else {
            return true;
        }
    }
    return true;
}

// ---- Page-view state ---------------------------------------------------------

void writeView(RecordWriter& w, const PageViewState& v) {
    // Writes three pairs of numbers, one pair per line, then the spare page name. readView needs
    // each of these lines to be complete.
    w.line(std::to_string(v.leftPage) + " " + std::to_string(v.leftValue));
    w.line(std::to_string(v.rightPage) + " " + std::to_string(v.rightValue));
    w.line(std::to_string(v.extraFirst) + " " + std::to_string(v.extraSecond));
    w.line(orBlank(v.sparePage));
}

// A value cut off by the end of the file would read as another number.
bool lineWasComplete(const DataFile& file) {
    // Returns false when nothing has been read yet or the position has passed the end of the data.
    if (file.pos == 0 || file.pos > file.data.size()) return false;
    const char last = file.data[file.pos - 1];
    return last == '\n' || last == '\r';
}

bool readView(DataFile& file, PageViewState& v) {
    // Lets one loop fill the three pairs in file order.
    int* pairs[3][2] = {{&v.leftPage, &v.leftValue},
                        {&v.rightPage, &v.rightValue},
                        {&v.extraFirst, &v.extraSecond}};
    for (auto& pair : pairs) {
        if (atEnd(file)) return false;
        // Numbers after the first two on a line are ignored. A line with fewer than two fails the
        // read.
        const std::vector<int> n = numbersOf(readListLine(file, 256), 2);
        // Rejects a line that the end of the file cut off, such as "12 3" left of "12 34".
        if (n.size() < 2 || !lineWasComplete(file)) return false;
        *pair[0] = n[0];
        *pair[1] = n[1];
    }
    if (atEnd(file)) return false;
    v.sparePage = readListLine(file, MAX_TOKEN_VALUE);
    if (!lineWasComplete(file)) return false;
    if (v.sparePage == "*Blank*") v.sparePage.clear();
    // The licence page was once numbered one further on.
    if (v.leftPage == 19) {
        v.leftPage = 18;
        v.extraFirst = 20;
    }
    return true;
}

// Writes `text` through a callback to a file of the write folder; closeFile
// renames it over the old copy only once complete.
template <class Write> bool writeWholeFile(const std::string& path, int64_t modTime, Write write) {
    // Callers pass -1 for modTime.
    DataFile file = openWrite(path);
    if (!file.isOpen()) return false;
    file.modTime = modTime;
    const bool written = write(file);
    // Tells closeFile the write failed, so a partial copy is not put in place of the old file.
    if (!written) file.writeFailed = true;
    // Both must hold: a file that closes fine still gives false when the callback failed.
    return closeFile(file) && written;
}

void printLoadFailure(int profile, bool sectionOne) {
    if (sectionOne)
        std::printf("Unable to load savegame. Tried to load sec1-%d.dat...\n", profile);
    else
        std::printf("Unable to load savegame. Tried to load resume%d.dat...\n", profile);
}

// Returns a reference so callers can both test and set the flag for the file in question.
bool& unreadableMark(CampaignState& s, bool sectionOne) {
    return sectionOne ? s.sectionOneUnreadable : s.resumeUnreadable;
}

} // namespace

std::string campaignPath(int profile) {
    return "/data/profiles/campaign" + std::to_string(profile) + ".dat";
}
std::string resumePath(int profile) {
    return "/data/profiles/resume" + std::to_string(profile) + ".dat";
}
std::string sectionOnePath(int profile) {
    return "/data/profiles/sec1-" + std::to_string(profile) + ".dat";
}
// Chooses between the section-1 restart file and the resume file.
std::string savePath(int profile, bool sectionOne) {
    return sectionOne ? sectionOnePath(profile) : resumePath(profile);
}

// ---- The timestamp file ------------------------------------------------------

int timestampSlot(int profile, bool sectionOne) {
    // Slots 0-4 belong to the resume files of profiles 1-5, and slots 5-9 to their section-1
    // files. Profile 7 is clamped to 5, so its section-1 file uses slot 9.
    const int index = std::clamp(profile, 1, 5) - 1;
    return sectionOne ? index + 5 : index;
}

void readTimestamps(DataFile& file, Timestamps& ts) {
    ts = Timestamps();
    const size_t start = file.pos;
    std::string token;
    // Without the marker the file is the older layout, so the position is rewound and its first
    // word is read as slot 0.
    if (readValue(file, token) && token == TIMESTAMP_MARKER) {
        ts.tenSlots = true;
    } else {
        file.pos = start;
    }
    // An older file fills only the first half of the slots; the section-1 slots keep their reset
    // values.
    const size_t slots = ts.tenSlots ? TIMESTAMP_SLOTS : TIMESTAMP_SLOTS / 2;
    // Stops early when the file runs out; slots not read keep their reset values.
    for (size_t i = 0; i < slots && readValue(file, token); ++i) {
        long long v = 0;
        std::istringstream in(token);
        // A word that is not a number is stored as 0.
        if (!(in >> v)) v = 0;
        ts.times[i] = v;
    }
}

bool writeTimestamps(DataFile& file, const Timestamps& ts) {
    RecordWriter w(file);
    // Always written in the ten-slot layout, whatever layout was read.
    w.line(TIMESTAMP_MARKER);
    for (int64_t t : ts.times)
        w.line(std::to_string(static_cast<long long>(t)));
    return w.ok();
}

// Resets every slot first, so a missing file leaves all slots at their defaults and returns false.
bool loadTimestamps(Timestamps& ts) {
    ts = Timestamps();
    DataFile file = openRead(TIMESTAMP_FILE);
    if (!file.isOpen()) return false;
    readTimestamps(file, ts);
    closeFile(file);
    return true;
}

bool saveTimestamps(const Timestamps& ts) {
    return writeWholeFile(TIMESTAMP_FILE, -1, [&](DataFile& f) { return writeTimestamps(f, ts); });
}

// ---- Resume and section-1 files ----------------------------------------------

bool writeResume(DataFile& file, const GameState& g) {
    // The parts are written in the order readResume reads them: character, page records, fight,
    // rule options, page view, SEED.
    RecordWriter w(file);
    writeCharacter(g.character, w);
    writePageRecords(file, w, g);
    bool ok = writeCombat(0, file, g.combat);
    int nesting = 0;
    ok = writeRules(g.rules, file, nesting) && ok;
    writeView(w, g.campaign.view);
    // Holds the seed and the count of draws taken, so that loading can restore the random source
    // at the same point.
    w.line("SEED " + std::to_string(g.random.seed) + " " + std::to_string(g.random.draws));
    return w.ok() && ok;
}

namespace {

// Moves past a damaged part to the next one, which opens with `word`.
bool skipTo(DataFile& file, const char* word) {
    // Consumes words until `word` is the next one, which is left unread. Returns false when the
    // file runs out first.
    std::string token;
    while (peekValue(file, token)) {
        if (token == word) return true;
        readValue(file, token);
    }
    return false;
}

} // namespace

// Returns false only when the hero record is cut short or implausible. Damage in later parts is
// mended and counted in out.repairs.
bool readResume(DataFile& file, const Catalogues& cat, ResumeData& out) {
    out = ResumeData();
    // Without its hero a save is nothing to go on with; any later part that is
    // damaged is read past, and the game takes what the section gives there.
    if (!readCharacter(file, out.character, cat.items, &out.extras)) return false;
    if (!plausibleHero(out.character, out.extras)) return false;
    if (!readPageRecords(file, cat, out)) {
        noteRepair(file);
        out.pageState.clear();
        // Skips ahead to the fight so that the parts after it can still be read.
        skipTo(file, "COMBAT");
    }
    std::string token;
    if (peekValue(file, token) && token == "COMBAT") {
        out.haveCombat = readCombat(file, out.combat, cat.conditionTypes);
        if (!out.haveCombat) {
            noteRepair(file);
            out.combat = CombatRecord();
        }
    } else {
        // A save with no COMBAT word where the fight should be counts as damaged.
        noteRepair(file);
    }
    if (!readRules(file, out.rules)) noteRepair(file);
    // The position is kept so that a failed view read can rewind; the words that read consumed may
    // belong to the SEED line.
    const size_t viewAt = file.pos;
    if (!readView(file, out.view)) {
        noteRepair(file);
        out.view = PageViewState();
        file.pos = viewAt;
    }
    // Files of older versions end here; ours close with the random source.
    if (peekValue(file, token)) {
        // Any words before SEED are damage. If no SEED follows, skipTo leaves the file at its end,
        // the read below fails, and that failure is counted once more.
        if (token != "SEED" && skipTo(file, "SEED")) noteRepair(file);
        if (readValue(file, token) && token == "SEED") {
            out.seed = readInt(file);
            out.draws = readInt(file);
            // A draw count outside 0..MAX_SAVED_DRAWS, or a line cut short, leaves haveSeed false,
            // so the random source is not restored.
            out.haveSeed = out.draws >= 0 && out.draws <= MAX_SAVED_DRAWS && lineWasComplete(file);
            if (!out.haveSeed) noteRepair(file);
        } else {
            noteRepair(file);
        }
    }
    out.repairs = file.repairs;
    return true;
}

void applyResume(GameState& g, const Catalogues& cat, const ResumeData& d) {
    g.character = d.character;
    g.rules = d.rules;
    g.campaign.books = d.books;
    g.campaign.bookFinished = d.bookFinished;
    g.campaign.view = d.view;
    Character& c = g.character;

    // The page comes from the book as a new turn would load it, then takes
    // back what play had changed on it.
    const bool opening = isOpeningPage(d.pageName) && !c.completedOpeningSection;
    // A hero past the opening pages is placed on section 1 or later, even when onSection is 0.
    const int section = opening ? 0 : std::max(1, c.onSection);
    const BookEntry* book = findBook(cat, c.onBook);
    g.section = SectionPage();
    // An unknown book gives an empty book code.
    g.section.bookCode = book ? book->code : "";
    g.section.sectionName = opening ? d.pageName : "sect" + std::to_string(section);
    loadSection(g, cat);
    // The saved page state is applied only to the page it was saved from, or when the saved page
    // name was blank.
    if (!d.pageState.empty() && (d.pageName == g.section.sectionName || d.pageName.empty())) {
        DataFile state = openMemoryRead(d.pageState, "page state");
        ScriptContext context{cat.conditionTypes, cat.effectTypes, nullptr, nullptr};
        readSectionScript(g.section, state, true, context);
    }
    // The fight as it stood, not as the section begins it.
    if (d.haveCombat) g.combat = d.combat;
    // A negative index, or one beyond the enemy count, is reset to 0.
    if (g.combat.currentEnemy < 0 ||
        g.combat.currentEnemy > static_cast<int>(g.combat.enemies.size()))
        g.combat.currentEnemy = 0;

    RulesState& s = g.rulesState;
    s = RulesState();
    // The hero counts as active once the opening section is done, or whenever he is on a numbered
    // section page.
    s.heroActive = c.completedOpeningSection || sectionOf(g.section.sectionName) > 0;
    // These starting values are taken from the restored hero, so the section's checks measure
    // change from the point where play stopped.
    s.sectionStartEp = c.epCur;
    s.sectionHadCombat = g.combat.started;
    s.mealsExpected = c.mealsEaten;
    ++s.pageRevision;
    g.firstPageLoaded = true;
    // Nothing queued before the save carries over into the restored game.
    g.pendingSection = 0;
    g.pendingBookComplete = false;
    g.pendingItem = -1;
    g.pendingCoins = 0;

    // Without a usable SEED line the random source is left as it was.
    if (d.haveSeed) seedRandom(g.random, d.seed, d.draws);

    // Play stopped during the addiction check after a fight won with Adgana:
    // the check is made now, from the saved random source, so that stopping
    // neither skips it nor gives a second number.
    if (adganaCheckOwed(g.combat)) {
        // The table is reloaded only when it belongs to a different book.
        if (g.randomTable.book != c.onBook) loadTable(g.randomTable, c.onBook);
        RoundOutcome out;
        finishAdganaCheck(g.combat, c, drawTableNumber(g.randomTable, g.random), out);
        raiseMessage(g, "Adgana Addiction Check", out.messages.back());
    }
}

void installResumeSaveHook() {
    // The hook always writes the resume file, never the section-1 file.
    setResumeSaveHook([](GameState& g, int profile) { return saveResume(g, profile, false); });
}

bool saveResume(GameState& g, int profile, bool sectionOne) {
    const std::string path = savePath(profile, sectionOne);
    // A save that could not be read, or whose damaged original could not be copied aside, is never
    // written over.
    if (unreadableMark(g.campaign, sectionOne)) {
        std::printf("Not writing %s: it could not be read and is kept as it is.\n", path.c_str());
        return false;
    }
    // Two files must agree: the save and the time recorded for it. The new
    // copy is finished beside the old one, its time recorded, and only then
    // renamed over it; a stop before the rename is completed at the next load
    // (completeInterruptedSave), so a crash never makes a save look edited.
    DataFile file = openWrite(path);
    bool written = file.isOpen();
    if (written) {
        // Keeps the finished copy at its pending path; the rename over the save happens below,
        // after its time is recorded.
        file.keepPending = true;
        written = writeResume(file, g);
        if (!written) file.writeFailed = true;
        written = closeFile(file) && written;
    }
    if (!written) {
        std::printf("Unable to write savegame. Check for writing privileges.\n");
        return false;
    }
    // The save keeps the time the file system gave it, so that backup tools
    // see every change; the counter follows the file, never the reverse.
    const std::string pending = pendingWritePath(path);
    const size_t slot = static_cast<size_t>(timestampSlot(profile, sectionOne));
    Timestamps ts;
    loadTimestamps(ts);
    // The old time is kept so that it can be put back if the rename fails.
    const int64_t before = ts.times[slot];
    // The slot takes the pending copy's modification time. finishResumeLoad later compares it with
    // the save's own time.
    ts.times[slot] = vfsLastModified(pending);
    const bool stamped = saveTimestamps(ts);
    // A failed write of the counters does not stop the rename. The save's time then differs from
    // its slot, which sets tsFlag at the next load.
    if (!stamped) std::printf("Unable to write the save counters file.\n");
    // If the rename fails, the pending copy is deleted and, when the new time had been recorded,
    // the old time is written back, so the old save still matches its slot.
    if (!vfsReplace(pending, vfsPath(path))) {
        vfsDelete(pending);
        if (stamped) {
            ts.times[slot] = before;
            saveTimestamps(ts);
        }
        std::printf("Unable to write savegame. Check for writing privileges.\n");
        return false;
    }
    return true;
}

// Finishes a save that stopped after its time was recorded but before the rename. Returns true
// only when the pending copy is moved over the save.
bool completeInterruptedSave(const Catalogues& cat, int profile, bool sectionOne) {
    const std::string path = savePath(profile, sectionOne);
    const std::string pending = pendingWritePath(path);
    if (!vfsExists(pending)) return false;
    Timestamps ts;
    if (!loadTimestamps(ts)) return false;
    const int64_t recorded = ts.times[static_cast<size_t>(timestampSlot(profile, sectionOne))];
    // A copy whose time was never recorded was stopped before it was
    // finished or before it counted: the old save stands.
    if (vfsLastModified(pending) != recorded) return false;
    // If the save already carries the recorded time, the rename had happened and the leftover copy
    // is not used.
    if (vfsExists(path) && vfsLastModified(path) == recorded) return false;
    DataFile file = openRead(pending);
    if (!file.isOpen()) return false;
    ResumeData data;
    // Only a pending copy that reads with no repairs is put in place of the save.
    const bool whole = readResume(file, cat, data) && data.repairs == 0;
    closeFile(file);
    if (!whole) return false;
    return vfsReplace(pending, vfsPath(path));
}

LoadResult readResumeFile(GameState& g, const Catalogues& cat, int profile, bool sectionOne,
                          ResumeData& data) {
    // Called first so that a finished but unrenamed save is the one read; its result is not needed
    // here.
    completeInterruptedSave(cat, profile, sectionOne);
    const std::string path = savePath(profile, sectionOne);
    DataFile file = openRead(path);
    if (!file.isOpen()) {
        printLoadFailure(profile, sectionOne);
        return LoadResult::Missing;
    }
    const bool complete = readResume(file, cat, data);
    closeFile(file);
    if (!complete) {
        printLoadFailure(profile, sectionOne);
        // From now on this save is kept as it is, and saveResume refuses to write over it.
        unreadableMark(g.campaign, sectionOne) = true;
        return LoadResult::Damaged;
    }
    if (data.repairs > 0) {
        // The save is rewritten as play goes on: its original goes aside first.
        data.damagedCopy = vfsKeepDamagedCopy(path);
        std::printf("%s was damaged (%d values mended); the original is kept as %s\n", path.c_str(),
                    data.repairs,
                    data.damagedCopy.empty() ? "(no copy could be made)"
                                             : data.damagedCopy.c_str());
        // Without a copy the original must stay as it is.
        if (data.damagedCopy.empty()) unreadableMark(g.campaign, sectionOne) = true;
    }
    return LoadResult::Loaded;
}

namespace {

// Returns the part after the last '/', or the whole path when there is no slash.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Broken by hand where the message box would otherwise leave a word or two
// alone on a line.
std::string mendedFileText(const std::string& opening, const std::string& damagedCopy) {
    // The backticks mark the hand-made breaks. A copy at "a/b/c.dat" makes the text end "kept`as
    // c.dat.".
    const std::string text = opening + "`What could be read has been`loaded; the damaged file is ";
    if (damagedCopy.empty()) return text + "kept`as it is.";
    return text + "kept`as " + fileNameOf(damagedCopy) + ".";
}

std::string repairedSaveText(const ResumeData& data) {
    // Empty when nothing was mended, so no message needs to be shown.
    if (data.repairs == 0) return std::string();
    return mendedFileText("Your saved game was damaged.", data.damagedCopy);
}

// The two texts differ because a campaign load goes on from the start of the book, while a plain
// resume waits for a new campaign.
std::string unreadableSaveText(bool fromCampaign) {
    return fromCampaign ? "Your saved game could not be read.`It is kept as it is: you go "
                          "on`from the start of your book."
                        : "Your saved game could not be read.`It is kept as it is until "
                          "you`start a new campaign.";
}

void finishResumeLoad(GameState& g, const Catalogues& cat, int profile, bool sectionOne,
                      const ResumeData& data, bool& acceptedLicense) {
    // The profile's licence flag is overridden only when the record carried the older licence key.
    if (data.extras.sawAcceptedLicense) acceptedLicense = data.extras.acceptedLicense;
    applyResume(g, cat, data);

    const std::string path = savePath(profile, sectionOne);
    Timestamps ts;
    loadTimestamps(ts);
    // A save whose modification time differs from its recorded slot is marked with tsFlag, which
    // makes seriesCompletionCheck return 0 for it.
    if (vfsLastModified(path) != ts.times[static_cast<size_t>(timestampSlot(profile, sectionOne))])
        g.character.tsFlag = true;
    // Until the licence is accepted, the view is sent to the licence pages.
    if (!acceptedLicense) {
        PageViewState& v = g.campaign.view;
        v.leftPage = LICENCE_LEFT_PAGE;
        v.rightPage = LICENCE_RIGHT_PAGE;
        v.extraFirst = LICENCE_EXTRA_FIRST;
        v.extraSecond = 0;
    }
    Character& c = g.character;
    // In book 13 the hero is brought up to four Grand Master Disciplines. With one known he has
    // three left to choose; with four or more he has none.
    if (c.onBook == 13) c.disciplinesToChoose = std::max(0, 4 - knownCount(c, TIER_GRAND_MASTER));
}

LoadResult loadResume(GameState& g, const Catalogues& cat, int profile, bool sectionOne,
                      bool& acceptedLicense) {
    ResumeData data;
    // applyResume and the later steps run only on a save that was read.
    const LoadResult r = readResumeFile(g, cat, profile, sectionOne, data);
    if (r == LoadResult::Loaded)
        finishResumeLoad(g, cat, profile, sectionOne, data, acceptedLicense);
    return r;
}

// Reads only the hero record. book and section are set from whatever was read, even when it
// returns false.
bool peekResumePosition(int profile, const Catalogues& cat, int& book, int& section) {
    completeInterruptedSave(cat, profile, false);
    DataFile file = openRead(resumePath(profile));
    if (!file.isOpen()) return false;
    Character c;
    CharacterReadExtras extras;
    const bool ok = readCharacter(file, c, cat.items, &extras) && plausibleHero(c, extras);
    closeFile(file);
    book = c.onBook;
    section = c.onSection;
    return ok;
}

// ---- The campaign file --------------------------------------------------------

bool writeCampaign(DataFile& file, const RuleOptions& rules,
                   const std::vector<Character>& records) {
    // Writes the marker, the rule options, then one record per snapshot in order, matching what
    // readCampaign expects.
    RecordWriter w(file);
    w.line(CAMPAIGN_MARKER);
    bool ok = writeRules(rules, file, w.nesting());
    for (const Character& c : records)
        ok = writeCharacter(c, w) && ok;
    return w.ok() && ok;
}

bool readCampaign(DataFile& file, const Catalogues& cat, CampaignData& out) {
    out = CampaignData();
    const size_t start = file.pos;
    std::string token;
    if (!readValue(file, token)) return false;
    if (token != CAMPAIGN_MARKER) {
        // The older layout: one record, then the rule options.
        file.pos = start;
        Character c;
        CharacterReadExtras extras;
        if (!readCharacter(file, c, cat.items, &extras) || !plausibleHero(c, extras)) return false;
        out.records.push_back(std::move(c));
        return readRules(file, out.rules);
    }
    if (!readRules(file, out.rules)) return false;
    // Each further word opens another record. The first record that is cut short or implausible
    // fails the whole file.
    while (peekValue(file, token)) {
        // A file with more than MAX_SNAPSHOTS records is treated as damaged.
        if (out.records.size() >= static_cast<size_t>(MAX_SNAPSHOTS)) return false;
        Character c;
        CharacterReadExtras extras;
        if (!readCharacter(file, c, cat.items, &extras) || !plausibleHero(c, extras)) return false;
        out.records.push_back(std::move(c));
    }
    // A marker with no records after it is not a campaign.
    return !out.records.empty();
}

bool saveCampaign(GameState& g, const Catalogues& cat, int profile) {
    const std::string path = campaignPath(profile);
    const Character& hero = g.character;
    std::vector<Character> kept;
    if (vfsExists(path)) {
        DataFile old = openRead(path);
        CampaignData data;
        const bool complete = old.isOpen() && readCampaign(old, cat, data);
        if (old.isOpen()) closeFile(old);
        // Snapshots that needed mending are written back mended: the
        // original goes aside first.
        if (!complete || (old.repairs > 0 && vfsKeepDamagedCopy(path).empty()))
            g.campaign.campaignUnreadable = true;
        // Keeps the snapshots of books before the hero's current one, except book 1. With the hero
        // now in book 4, the snapshots of books 2 and 3 stay, and the hero is added after them.
        for (Character& c : data.records)
            if (c.onBook < hero.onBook && c.onBook != 1) kept.push_back(std::move(c));
    }
    if (g.campaign.campaignUnreadable) {
        std::printf("Not writing %s: it could not be read and is kept as it is.\n", path.c_str());
        return false;
    }
    kept.push_back(hero);
    const bool ok =
        writeWholeFile(path, -1, [&](DataFile& f) { return writeCampaign(f, g.rules, kept); });
    if (!ok) {
        std::printf("Unable to write campaign save file. Check for writing privileges.\n");
        std::printf("%s\n", vfsLastError());
        return false;
    }
    // The restart save belonged to the book just finished.
    if (vfsExists(sectionOnePath(profile))) vfsDelete(sectionOnePath(profile));
    // The restart file is gone, so a flag against writing over it no longer applies.
    g.campaign.sectionOneUnreadable = false;
    return true;
}

bool loadCampaign(GameState& g, const Catalogues& cat, int profile, int targetBook) {
    const std::string path = campaignPath(profile);
    DataFile file = openRead(path);
    if (!file.isOpen()) {
        std::printf("Unable to load campaign file. Tried to load campaign%d.dat...\n", profile);
        return false;
    }
    CampaignData data;
    const bool complete = readCampaign(file, cat, data);
    closeFile(file);
    // A file that was read but needed repairs is still used. When no copy of its original could be
    // kept, it is flagged so that it is never written over.
    if (complete && file.repairs > 0 && vfsKeepDamagedCopy(path).empty())
        g.campaign.campaignUnreadable = true;
    if (!complete) {
        std::printf("Unable to load campaign file. Tried to load campaign%d.dat...\n", profile);
        g.campaign.campaignUnreadable = true;
        return false;
    }
    const Character* chosen = nullptr;
    // Keeps the latest record not in book 1, though a lone record counts even in book 1, and stops
    // at the target book. With records for books 1, 3 and 5 and a target of 3, the book 3 record
    // is chosen.
    for (const Character& c : data.records) {
        if (c.onBook != 1 || data.records.size() == 1) chosen = &c;
        if (targetBook != 0 && c.onBook == targetBook) break;
    }
    // When no record qualifies, the last one is taken.
    if (!chosen) chosen = &data.records.back();
    g.character = *chosen;
    g.rules = data.rules;
    forgetBooksFrom(g.campaign, g.character.onBook);
    return true;
}

void deleteProfileSaves(GameState& g, int profile) {
    for (const std::string& path :
         {resumePath(profile), campaignPath(profile), sectionOnePath(profile),
          pendingWritePath(resumePath(profile)), pendingWritePath(sectionOnePath(profile))})
        if (vfsExists(path)) vfsDelete(path);
    removePendingResult(profile);
    // Clearing the flags allows the new campaign's files to be written again.
    g.campaign.resumeUnreadable = false;
    g.campaign.sectionOneUnreadable = false;
    g.campaign.campaignUnreadable = false;
    g.campaign.books.clear();
    g.campaign.bookFinished = false;
}

// ---- Around the saves ----------------------------------------------------------

int compareVersionNumbers(const std::string& a, const std::string& b) {
    // Compares the first three dot-separated numbers, with missing parts counted as 0. So "1.14"
    // equals "1.14.0", and "1.9.1" is lower than "1.14.4".
    auto parts = [](const std::string& v) {
        std::array<int, 3> p{};
        std::istringstream in(v);
        std::string piece;
        for (size_t i = 0; i < 3 && std::getline(in, piece, '.'); ++i)
            p[i] = parseInt(piece);
        return p;
    };
    const auto pa = parts(a), pb = parts(b);
    for (size_t i = 0; i < 3; ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

int seriesCompletionCheck(const Character& r, const RuleOptions& rules,
                          const RandomSource& random) {
    struct Series {
        int completed, full, lastBook, lastSection;
    };
    // Each entry holds the books completed in a series, its length, its last book and that book's
    // closing section.
    const Series series[3] = {{r.vaelBooksCompleted, 5, 5, 400},
                              {r.dravicBooksCompleted, 7, 12, 350},
                              {r.grandMasterBooksCompleted, 8, 20, 350}};
    bool any = false;
    for (const Series& s : series)
        any = any || s.completed >= s.full ||
              (s.completed == s.full - 1 && r.onBook == s.lastBook && r.onSection == s.lastSection);
    // A save whose time did not match its recorded slot earns nothing.
    if (!any || r.tsFlag) return 0;
    // The presets as the awards classify them (the options that do not
    // decide a preset are left out).
    const RuleSet set = classifyRules(rules);
    if (set != RULESET_BY_THE_BOOK && set != RULESET_HARDCORE) return 0;
    // By the book gives 1 and hardcore gives 2.
    const int result = set == RULESET_BY_THE_BOOK ? 1 : 2;
    // Records from versions before 1.14.4 skip the check of the recorded picks.
    if (compareVersionNumbers(r.version, "1.14.4") >= 0) {
        // The fights' round numbers are the picks the campaign recorded.
        for (int book = 1; book <= 17; ++book) {
            std::vector<RecordedPicks> records;
            for (const BattleLogEntry& e : r.battleLog) {
                if (e.book != book) continue;
                RecordedPicks p;
                p.book = e.book;
                p.section = e.section;
                for (const BattleLogRound& round : e.rounds)
                    if (round.randomNumber >= 0) p.numbers.push_back(round.randomNumber);
                if (!p.numbers.empty()) records.push_back(std::move(p));
            }
            if (records.empty()) continue;
            RandomNumberTable table;
            loadTable(table, book);
            // A copy: the check reseeds the source it is given.
            RandomSource scratch = random;
            // Any book whose recorded picks fail the check makes the result 0.
            if (!verifyPicks(table, book, records, rules.wmBowRnBoost, scratch)) return 0;
        }
    }
    return result;
}

std::string travelLogFileName(int profile, int book) {
    // Book 0 names the file for the whole log: profile 2 gives GS2_Log_Full.txt, and book 3 gives
    // GS2_Log_Book3.txt.
    const std::string n = std::to_string(profile);
    return book == 0 ? "GS" + n + "_Log_Full.txt"
                     : "GS" + n + "_Log_Book" + std::to_string(book) + ".txt";
}

std::string travelLogText(const Character& c, const Catalogues& cat, const std::string& profileName,
                          int book) {
    std::string out;
    // Consecutive entries of one book share a heading; a book that appears again later gets a new
    // heading.
    int shown = -1;
    for (const auto& [b, section] : c.travelLog) {
        if (book != 0 && b != book) continue;
        if (b != shown) {
            if (shown != -1) out += "\n";
            const BookEntry* entry = findBook(cat, b);
            out += profileName + "'s Travel Log for \"" + (entry ? entry->title : "") +
                   "\" (Book " + std::to_string(b) + ")\n";
            shown = b;
        }
        out += std::to_string(section) + ": " + journalText(cat.journal, b, section) + "\n";
    }
    return out;
}

bool exportTravelLog(const Character& c, const Catalogues& cat, const std::string& profileName,
                     int profile, int book, std::string& fileName) {
    fileName = travelLogFileName(profile, book);
    const std::string text = travelLogText(c, cat, profileName, book);
    // An empty log still creates the file, with nothing written into it.
    return writeWholeFile(fileName, -1,
                          [&](DataFile& f) { return text.empty() || writeText(0, f, text); });
}

std::vector<std::string> carryHeroIntoNextBook(Character& c, const RuleOptions& rules,
                                               const ImportList& imports) {
    std::vector<std::string> leftBehind;
    // Taken before the book counts change, so followEnduranceBonus can apply only the difference.
    const int bonusBefore = enduranceMaximum(c, rules).bonus;
    const Tier finished = c.onBookSeries;
    // A reference to the finished series' counter, so the increment below goes to the right one.
    int& completed = finished == TIER_VAEL     ? c.vaelBooksCompleted
                     : finished == TIER_DRAVIC ? c.dravicBooksCompleted
                                               : c.grandMasterBooksCompleted;
    ++completed;
    // Capped at BOOK_COUNT, so the last book stays the last.
    c.onBook = std::min(c.onBook + 1, BOOK_COUNT);
    // Books 1-5 are Vael, 6-12 Dravic, and 13 onward Grand Master.
    const Tier next = c.onBook <= 5 ? TIER_VAEL : c.onBook <= 12 ? TIER_DRAVIC : TIER_GRAND_MASTER;
    if (next != finished) {
        startCampaignInTier(c, next);
        if (next == TIER_GRAND_MASTER && rules.gmStatsTransfer == 2) {
            // The maximum base scores replace the carried ones (forfeiting the
            // older bonuses); worn armour keeps its ENDURANCE.
            setInitialStats(c, initialStats(INITIAL_FIXED_MAXIMUM, true, 0, 0, 0));
            for (const Item& it : c.specialItems)
                c.epMax += itemEnduranceShare(it, rules.armorRules);
            c.gmRerollStats = true;
        }
        if (next == TIER_GRAND_MASTER) leftBehind = leaveBehindForGrandMaster(c, rules, imports);
    } else {
        // Each book of a series teaches one more Discipline of it, and one
        // more weapon for its mastery.
        if (knownCount(c, next) < disciplineLimit(next, rules))
            c.disciplinesToChoose = std::max(c.disciplinesToChoose, 1);
        addMasteryWeaponForBook(c, rules);
    }
    c.onSection = 1;
    c.completedOpeningSection = false;
    c.usedAdganaThisBook = false;
    // A book completed raises the advancement (and Lore-circle) bonuses.
    followEnduranceBonus(c, rules, bonusBefore);
    // The hero rests between books: each one opens with his ENDURANCE full,
    // so no damage is left to heal.
    c.epCur = c.epMax;
    c.damageFromCombat = 0;
    c.damageFromStarvation = 0;
    return leftBehind;
}

// ---- The console viewer ----------------------------------------------------------

bool readConsoleRecord(DataFile& file, const Catalogues& cat, Character& c, RuleOptions& rules,
                       RandomSource& random) {
    // Returns whether the hero record was complete. The rule options and the seed are taken
    // whenever they are found later in the file, whatever lies between.
    const bool complete = readCharacter(file, c, cat.items);
    std::string token;
    for (;;) {
        const size_t at = file.pos;
        if (!readValue(file, token)) break;
        if (token == "WEAPON_RULES:") {
            // Rewinds so that readRules starts at its own key.
            file.pos = at;
            readRules(file, rules);
            break;
        }
    }
    while (readValue(file, token)) {
        if (token != "SEED") continue;
        const int seed = readInt(file);
        const int draws = readInt(file);
        // An out-of-range draw count leaves the random source unchanged.
        if (draws >= 0 && draws <= MAX_SAVED_DRAWS) seedRandom(random, seed, draws);
        break;
    }
    return complete;
}

std::string consoleRecordText(const Character& c, const RuleOptions& rules, int hallOfFame) {
    char line[256];
    std::string out = "Here is the pertinent HoF info:\n\n";
    const int cs = c.csBase + combatSkill(c, rules, nullptr).bonus;
    std::snprintf(line, sizeof line,
                  "Combat Skill: %d / Endurance : %d        (Initial scores- CS: %d / EP: %d)\n",
                  cs, c.epCur, c.csInitial, c.epInitial);
    out += line;
    // Disciplines are listed only when hallOfFame is 2.
    if (hallOfFame == 2) {
        const char* heads[TIER_COUNT] = {"Vael Disc: ", "\nDR Disc: ", "\nGM Disc: "};
        for (int t = 0; t < TIER_COUNT; ++t) {
            out += heads[t];
            for (int id : c.disciplineOrder[static_cast<size_t>(t)])
                out += disciplineInfo(static_cast<Tier>(t), id).name + "   ";
        }
    }
    return out;
}

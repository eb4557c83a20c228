// The two demo books the program ships: their links, their pages as the game
// converts them, and their archives as the build packs them.
#include "app/game_state.h"
#include "book/book_catalogue.h"
#include "book/section_text.h"
#include "fs/file_system.h"
#include "fs/vfs.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ties a demo book's catalogue number to its code and derives every place the tests look for it.
// The pages come from the source tree, the plates from the build's bookart folder, and the packed
// archive from the build's data tree. The archive is named after the code.
struct DemoBook {
    int number;
    std::string code;
    std::string srcDir() const {
        return std::string(QH_SOURCE_DIR) + "/data/books/book" + std::to_string(number) + "/src";
    }
    std::string artDir() const {
        return std::string(QH_BUILD_DIR) + "/bookart/book" + std::to_string(number);
    }
    std::string zipPath() const {
        return std::string(QH_BUILD_DIR) + "/data/books/book" + std::to_string(number) + "/" +
               code + ".zip";
    }
};

// Each code must equal the catalogue entry's code, which CatalogueNamesTheShippedArchives checks.
// It is both the archive's file name and the folder prefix inside the archive, so a mismatch
// breaks mounting and every path built by inArchive.
const DemoBook BOOK1{1, "01ftak"};
const DemoBook BOOK2{2, "02tdboh"};
const DemoBook BOOK6{6, "06trtd"};
const DemoBook BOOK13{13, "13sov"}; // the opening of the Grand Master series

// Page name -> XHTML source, for every page of a book.
std::map<std::string, std::string> pages(const DemoBook& book) {
    // Reads only the .htm files directly inside src, with no recursion, and keys each by its stem,
    // so sect27.htm becomes "sect27". The map is ordered by name as text, so "sect10" comes before
    // "sect2"; callers that need section order convert to numbers themselves.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(book.srcDir())) {
        if (entry.path().extension() != ".htm") continue;
        out[entry.path().stem().string()] = readRealFile(entry.path().string());
    }
    return out;
}

// Section number -> the sections its choice paragraphs lead to.
std::map<int, std::vector<int>> sectionLinks(const DemoBook& book) {
    std::map<int, std::vector<int>> links;
    // A choice is matched from its opening tag to the end of that source line only, so a link
    // written on the following line is not counted as a way onward.
    const std::regex choice(R"(<p class="choice">[^\n]*)");
    // Captures the section number from a link, for example href="sect27.htm" yields 27. Links in
    // paragraphs other than choices are never collected.
    const std::regex target(R"(href="sect(\d+)\.htm")");
    for (const auto& [name, text] : pages(book)) {
        if (name.rfind("sect", 0) != 0) continue;
        // Looking the section up by number creates its entry even when the page has no choice.
        // This is why ending sections and section 350 still appear as keys with an empty list, and
        // the tests rely on that. "sect27" gives atoi("27") = 27.
        std::vector<int>& to = links[std::atoi(name.c_str() + 4)];
        for (std::sregex_iterator c(text.begin(), text.end(), choice), end; c != end; ++c) {
            std::string line = c->str();
            // The same default-constructed iterator serves as the end mark for both the outer and
            // the inner loop, since both are std::sregex_iterator.
            for (std::sregex_iterator t(line.begin(), line.end(), target); t != end; ++t)
                to.push_back(std::stoi((*t)[1]));
        }
    }
    return links;
}

// Depth-first walk from section 1 using an explicit stack. The result holds 1 even when section 1
// has no entry.
std::set<int> reachableFromOne(const std::map<int, std::vector<int>>& links) {
    std::set<int> seen{1};
    std::vector<int> todo{1};
    while (!todo.empty()) {
        int n = todo.back();
        todo.pop_back();
        auto it = links.find(n);
        // A target that is not a page has no outgoing links. It stays in the result, but the walk
        // goes no further from it.
        if (it == links.end()) continue;
        // Only numbers inserted for the first time are pushed, so loops between sections end and
        // each section is expanded at most once.
        for (int to : it->second)
            if (seen.insert(to).second) todo.push_back(to);
    }
    return seen;
}

// Counts occurrences with the search restarting one character after each match, so overlapping
// matches count separately; count("aaa", "aa") is 2.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(DemoBookLinks, EverySectionIsReachableAndNoChoiceDangles) {
    // Three checks for each book: section 1 and section 350 both exist, every choice points at an
    // existing page, and every page can be reached by following choices from section 1.
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        SCOPED_TRACE(book.code);
        auto links = sectionLinks(book);
        ASSERT_TRUE(links.count(1));
        ASSERT_TRUE(links.count(350));
        for (const auto& [from, targets] : links)
            for (int to : targets)
                EXPECT_TRUE(links.count(to)) << from << " leads to missing " << to;
        std::set<int> reached = reachableFromOne(links);
        for (const auto& entry : links)
            EXPECT_TRUE(reached.count(entry.first)) << entry.first;
    }
    // Book sizes are bounded by counting pages that have a sect name, not by counting links.
    size_t book1 = sectionLinks(BOOK1).size(), book2 = sectionLinks(BOOK2).size();
    EXPECT_GE(book1, 40u);
    EXPECT_LE(book1, 60u);
    // The second book must have fewer sections than the first.
    EXPECT_LT(book2, book1); // the continuation is the shorter book
    const size_t book6 = sectionLinks(BOOK6).size();
    EXPECT_GE(book6, 25u);
    EXPECT_LE(book6, 40u);
}

TEST(DemoBookLinks, EverySectionLeadsOnOrEndsTheAdventure) {
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        SCOPED_TRACE(book.code);
        auto all = pages(book);
        int deaths = 0;
        for (const auto& [from, targets] : sectionLinks(book)) {
            const std::string& text = all["sect" + std::to_string(from)];
            // A section counts as a death when its text holds the ending phrase. Such a section,
            // like section 350, must offer no choice; every other section must offer at least one.
            bool death = text.find("adventure end here.") != std::string::npos;
            // The bool adds as 0 or 1, so deaths ends up as the number of ending sections in the
            // book.
            deaths += death;
            if (from == 350 || death)
                EXPECT_TRUE(targets.empty()) << from;
            else
                EXPECT_FALSE(targets.empty()) << from << " is a dead end";
        }
        EXPECT_GE(deaths, 1);
    }
}

// What the mechanisms of the game will hang on: the pages must name them.
TEST(DemoBookLinks, Book1GivesEveryMechanismItsPlace) {
    auto all = pages(BOOK1);
    std::string sections;
    int combats = 0, twoEnemySections = 0;
    for (const auto& [name, text] : all) {
        if (name.rfind("sect", 0) != 0) continue;
        // All section texts are joined into one string, so each mechanism phrase only has to
        // appear somewhere in the book.
        sections += text;
        int n = count(text, "<p class=\"combat\">");
        combats += n;
        // A page with two or more combat paragraphs adds one here, however many fights it holds.
        twoEnemySections += n >= 2;
    }
    EXPECT_GE(combats, 4);
    EXPECT_GE(twoEnemySections, 1);
    for (const char* mechanism :
         {"You may evade this combat", "Random Number Table", "eat a Meal", "Gold Crowns",
          "Special Item", "Backpack Item", "If you have the Discipline of"})
        EXPECT_NE(sections.find(mechanism), std::string::npos) << mechanism;
    // Section 236 is the book-1 event that raises base COMBAT SKILL.
    EXPECT_NE(all["sect236"].find("COMBAT SKILL is permanently increased by 1"), std::string::npos);
    // The Disciplines and Equipment pages are front matter, so they are checked by name outside
    // the loop over sections.
    EXPECT_NE(all["discplnz"].find("Weaponskill"), std::string::npos);
    EXPECT_NE(all["equipmnt"].find("Choose two"), std::string::npos);
}

// The opening of the second series is where a player first meets its rules:
// each new Discipline opens a choice, takes a cost or gives a bonus somewhere,
// and a bow, a psychic attack and an immune enemy come up in the text.
TEST(DemoBookLinks, Book6GivesTheSecondTiersRulesTheirPlace) {
    auto all = pages(BOOK6);
    std::string sections;
    for (const auto& [name, text] : all)
        if (name.rfind("sect", 0) == 0) sections += text;
    // Each second-tier Discipline must be named in a section through the exact phrase "the
    // Discipline of X".
    for (const char* discipline : {"Pathsmanship", "Animal Control", "Divination", "Invisibility",
                                   "Nexus", "Curing", "Huntmastery", "Psi-screen"})
        EXPECT_NE(sections.find(std::string("the Discipline of ") + discipline), std::string::npos)
            << discipline;
    for (const char* rule :
         {"Weaponmastery with the Bow", "immune to Psi-surge", "ENDURANCE points for every round",
          "You may evade this combat", "eat a Meal", "carry a Bow"})
        EXPECT_NE(sections.find(rule), std::string::npos) << rule;
    // On the Disciplines page each one must have its own h4 heading, which is a stricter test than
    // the name appearing anywhere.
    for (const char* discipline :
         {"Weaponmastery", "Animal Control", "Curing", "Invisibility", "Huntmastery",
          "Pathsmanship", "Psi-surge", "Psi-screen", "Nexus", "Divination"})
        EXPECT_NE(all["discplnz"].find(std::string("<h4>") + discipline + "</h4>"),
                  std::string::npos)
            << discipline;
    EXPECT_NE(all["discplnz"].find("choose three of the Disciplines"), std::string::npos);
    EXPECT_NE(all["lorecrcl"].find("Circle of Fire (Weaponmastery and Huntmastery)"),
              std::string::npos);
    EXPECT_NE(all["equipmnt"].find("Storage page"), std::string::npos);
}

// The game shows books 1 to 15 as Latin-1 text: anything beyond ASCII would
// come out as the wrong letters, and entities other than &amp; stay as typed.
TEST(DemoBookPages, ArePlainAscii) {
    // Every byte of every page, front matter included, must be below 128.
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13})
        for (const auto& [name, text] : pages(book)) {
            for (unsigned char ch : text)
                EXPECT_LT(ch, 128) << book.code << " " << name;
            // The page is searched as a whole string; each '&' must begin "&amp;". compare stays
            // in range near the end of the text, so a lone '&' at the very end fails instead of
            // reading past it.
            std::string rest = text;
            for (size_t at = rest.find('&'); at != std::string::npos; at = rest.find('&', at + 1))
                EXPECT_EQ(rest.compare(at, 5, "&amp;"), 0) << book.code << " " << name;
        }
}

// A sentence pasted twice (perhaps with its first words changed) is an
// editing slip the reader trips over: no run of ten words comes back on a page.
TEST(DemoBookPages, SayNothingTwice) {
    // Tags are replaced by spaces rather than removed, so words on either side of a tag stay
    // separate and markup never takes part in a run.
    const std::regex tag("<[^>]*>");
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13})
        for (const auto& [name, text] : pages(book)) {
            std::istringstream in(std::regex_replace(text, tag, " "));
            std::vector<std::string> words;
            for (std::string w; in >> w;)
                words.push_back(w);
            std::set<std::string> seen;
            // Every window of ten consecutive words is built as one space-joined key. A page of
            // fewer than ten words gives no window, and writing the bound as i + 10 <= size avoids
            // unsigned underflow. A second insert of the same key fails the test.
            for (size_t i = 0; i + 10 <= words.size(); ++i) {
                std::string run;
                for (size_t k = i; k < i + 10; ++k)
                    run += words[k] + " ";
                EXPECT_TRUE(seen.insert(run).second) << book.code << " " << name << ": " << run;
            }
        }
}

class DemoBookArchive : public VfsTest {
  protected:
    // Mounts the book exactly as start-up does: the archive only when its size
    // matches the catalogue.
    void mountAsTheGameDoes(const DemoBook& book) {
        // The base folder ends in the separator, matching how the helpers join paths onto it.
        FileSystemPaths paths;
        paths.baseDir = std::string(QH_BUILD_DIR) + "/";
        paths.userFolder = userFolder;
        paths.dirSeparator = "/";
        // The code and archive size come from the compiled catalogue, not from DemoBook, so this
        // mount behaves like start-up even if the two disagree.
        const BookEntry* entry = findBook(catalogues, book.number);
        ASSERT_NE(entry, nullptr);
        BookMountInfo info;
        info.number = book.number;
        info.code = entry->code;
        info.archiveSize = entry->archiveSize;
        // The built data tree is mounted first and the book's files after it, in the same order
        // start-up uses.
        mountBuiltData();
        mountBookFiles(paths, info);
    }
    // The virtual path of a file in a mounted book: the archive is mounted under its code, and
    // inside it the pages sit under en/xhtml/gs/<code>/, the same layout bookpack writes.
    std::string inArchive(const DemoBook& book, const std::string& file) const {
        return book.code + "/en/xhtml/gs/" + book.code + "/" + file;
    }
    // Built once for each test object, before any test body runs, so mountAsTheGameDoes and the
    // tests read the same catalogue.
    const Catalogues catalogues = compiledCatalogues();
};

TEST_F(DemoBookArchive, CatalogueNamesTheShippedArchives) {
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        const BookEntry* entry = findBook(catalogues, book.number);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->code, book.code);
        // Every demo book must end at section 350, the same section the link tests treat as the
        // end.
        EXPECT_EQ(entry->lastSection, 350);
        std::error_code ec;
        auto size = fs::file_size(book.zipPath(), ec);
        ASSERT_FALSE(ec) << book.zipPath();
        // Start-up mounts an archive only when its size matches the catalogue, so any re-packed
        // demo book needs a new archiveSize here.
        EXPECT_EQ(static_cast<int64_t>(size), entry->archiveSize)
            << "the demo book changed: put its new archive size in the book catalogue";
    }
}

TEST_F(DemoBookArchive, EveryPageConvertsFromTheArchive) {
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        SCOPED_TRACE(book.code);
        mountAsTheGameDoes(book);
        auto all = pages(book);
        // Checks that the first section resolves to the archive file itself, which proves the
        // pages below are read from the zip.
        ASSERT_EQ(vfsRealDir(inArchive(book, "sect1.htm")), book.zipPath())
            << "the archive was not mounted";
        for (const FrontMatterPage& front : catalogues.frontMatter) {
            // The front-matter page with index 0 and the notice page are skipped; every other
            // front-matter page must exist among the source pages.
            if (front.index == 0 || front.file == "notice") continue; // not in the archive
            EXPECT_TRUE(all.count(front.file)) << "missing front-matter page " << front.file;
        }
        for (const auto& [name, text] : all) {
            SectionPage page;
            page.bookCode = book.code;
            MessageQueue messages;
            ASSERT_TRUE(loadSectionText(page, name, messages));
            // A load that succeeds but names a different section means the loader fell back to the
            // blank page.
            EXPECT_EQ(page.sectionName, name) << "fell back to the blank page";
            EXPECT_GT(page.words.size(), 3u) << name;
            // The marks the layout and the section scripts rely on.
            int choices = 0, fights = 0, footnotes = 0;
            for (const PageWord& w : page.words) {
                // A choice paragraph becomes a word that opens a paragraph with one left tab and a
                // hanging indent of two. The number of such words must equal the number of choice
                // paragraphs in the source.
                choices += w.newParagraph && w.leftTabs == 1 && w.hangIndent == 2;
                // The placeholder the combat button binds to, not the word in a sentence.
                fights += w.text == "Fight" && w.beginCentre && w.endCentre && w.endParagraph;
                footnotes += w.text.rfind("FOOTNOTE:", 0) == 0;
            }
            // Front-matter pages only have to load with more than three words; the mark checks
            // below apply to sections only.
            if (name.rfind("sect", 0) != 0) continue;
            EXPECT_EQ(choices, count(text, "<p class=\"choice\">")) << name;
            // A section with any combat paragraphs must yield exactly one placeholder, so two
            // enemies still give one Fight.
            EXPECT_EQ(fights, count(text, "<p class=\"combat\">") ? 1 : 0) << name;
            // Each footnote reference yields two FOOTNOTE: words, so a page with three references
            // must have six.
            EXPECT_EQ(footnotes, 2 * count(text, "class=\"footnote-ref\"")) << name;
            // The section number heads the page: "sect27" gives "27".
            EXPECT_EQ(page.words[0].text, name.substr(4)) << "the section number heads the page";
        }
        // Removes this book's archive before the next book mounts its own.
        vfsUnmount(book.zipPath());
    }
}

TEST_F(DemoBookArchive, PicturesAreThereForEveryIllustration) {
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        SCOPED_TRACE(book.code);
        mountAsTheGameDoes(book);
        int sections = 0;
        std::set<std::string> pictures;
        for (const auto& [name, text] : pages(book)) {
            SectionPage page;
            page.bookCode = book.code;
            MessageQueue messages;
            ASSERT_TRUE(loadSectionText(page, name, messages));
            sections += name.rfind("sect", 0) == 0;
            for (const PageWord& w : page.words)
                if (w.text.rfind("illustration:", 0) == 0) {
                    // The word after the 13-character "illustration:" prefix names the picture
                    // without extension; "illustration:ill5" looks for ill5.png in the archive.
                    std::string file = w.text.substr(13) + ".png";
                    EXPECT_TRUE(vfsExists(inArchive(book, file))) << name << " shows " << file;
                    // Only pictures shown on sections are counted, and as a set, so a picture used
                    // twice counts once.
                    if (name.rfind("sect", 0) == 0) pictures.insert(file);
                }
        }
        // At least one distinct picture for every five sections: a book of 50 sections needs 10
        // pictures.
        EXPECT_GE(static_cast<int>(pictures.size()) * 5, sections);
        if (book.number <= 2) { // the books with a Map item
            EXPECT_TRUE(vfsExists(inArchive(book, "map.png")));
        }
        EXPECT_TRUE(vfsExists(inArchive(book, "title.png")));
        // Covers are looked up in the built data tree, not in the archive, and each demo book
        // needs at least two.
        auto covers = vfsListWildcard("data/books/book" + std::to_string(book.number) + "/covers",
                                      "*.png", false);
        EXPECT_GE(covers.size(), 2u);
        vfsUnmount(book.zipPath());
    }
}

// Builds the bookpack command line for output path out and book code code. A size of zero or less
// leaves out --size; dirs is one or more source folders separated by spaces. stderr is discarded
// so an intended failure stays quiet.
std::string packCommand(const std::string& out, const std::string& code, long long size,
                        const std::string& dirs) {
    std::string command =
        std::string(QH_BUILD_DIR) + "/tools/bookpack/bookpack " + out + " " + code;
    if (size > 0) command += " --size " + std::to_string(size);
    return command + " " + dirs + " 2>/dev/null";
}

TEST(DemoBookPacking, TheArchiveIsRebuiltByteForByte) {
    const Catalogues catalogues = compiledCatalogues();
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        std::string again = makeTempFolder("pack") + "/again.zip";
        // The archive is rebuilt with the catalogue's size from the same source and art folders
        // the build uses, and must match the built archive byte for byte.
        std::string command = packCommand(again, book.code, findBook(catalogues, book.number)->archiveSize,
                                          book.srcDir() + " " + book.artDir());
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::string built = readRealFile(book.zipPath()), rebuilt = readRealFile(again);
        ASSERT_FALSE(built.empty());
        EXPECT_TRUE(built == rebuilt) << book.code << ": the packed archive is not reproducible";
    }
}

TEST(DemoBookPacking, FillsUpToTheFixedSizeOrRefuses) {
    std::string dir = makeTempFolder("packsize");
    // A single page of 3000 identical characters, which deflates to very little.
    writeRealFile(dir + "/in/sect1.htm", std::string(3000, 'x'));
    std::string loose = dir + "/loose.zip", fixed = dir + "/fixed.zip", tight = dir + "/tight.zip";
    ASSERT_EQ(std::system(packCommand(loose, "01ftak", 0, dir + "/in").c_str()), 0);
    ASSERT_EQ(std::system(packCommand(fixed, "01ftak", 5000, dir + "/in").c_str()), 0);
    EXPECT_LT(readRealFile(loose).size(), 1000u); // deflated
    EXPECT_EQ(readRealFile(fixed).size(), 5000u);
    // The packed page is still the first entry, the filler comes last.
    EXPECT_EQ(readRealFile(fixed).compare(30, 28, "en/xhtml/gs/01ftak/sect1.htm"), 0);
    // A size too small for the content fails, as does a missing input folder; both must leave no
    // output file behind.
    EXPECT_NE(std::system(packCommand(tight, "01ftak", 200, dir + "/in").c_str()), 0);
    EXPECT_FALSE(fs::exists(tight));
    EXPECT_NE(std::system(packCommand(tight, "01ftak", 0, dir + "/nowhere").c_str()), 0);
    EXPECT_FALSE(fs::exists(tight));
}

// The filled archive is still a zip PhysicsFS reads, with the page intact.
TEST_F(DemoBookArchive, AFilledArchiveMountsWithItsPages) {
    std::string dir = makeTempFolder("packmount");
    std::string page = "<div id=\"body\">\n<p>Hello there.</p>\n";
    writeRealFile(dir + "/in/sect1.htm", page);
    std::string zip = dir + "/book.zip";
    ASSERT_EQ(std::system(packCommand(zip, "99test", 4096, dir + "/in").c_str()), 0);
    ASSERT_TRUE(vfsMount(zip, "99test"));
    std::string read;
    ASSERT_TRUE(vfsReadAll("99test/en/xhtml/gs/99test/sect1.htm", read));
    EXPECT_EQ(read, page);
    // The filler shows up as an ordinary entry beside the page, so padding does not disturb
    // reading.
    EXPECT_TRUE(vfsExists("99test/en/xhtml/gs/99test/padding.txt"));
    vfsUnmount(zip);
}

// The travel log shows, for each section visited, that book's entry of the
// journal texts; each demo section has its own line, at the section's place.
TEST(DemoBookJournal, EverySectionHasItsEntryInPlace) {
    std::string stored = readRealFile(std::string(QH_SOURCE_DIR) + "/data/misc/journal.txt");
    ASSERT_FALSE(stored.empty());
    DataFile file = openMemoryRead(stored, "journal.txt");
    std::map<int, std::vector<std::string>> entries;
    int book = 0;
    std::string token, text;
    while (readValue(file, token)) {
        if (token[0] == '{') {
            // A token beginning with '{' switches the current book. The number is the text from
            // index 5 up to, but not including, the token's last character.
            book = std::atoi(token.substr(5, token.size() - 6).c_str());
        } else if (token[0] == '[') {
            // A token beginning with '[' is followed by one entry, which is the rest of that line;
            // entries accumulate in file order under the current book.
            ASSERT_TRUE(readLine(file, text));
            entries[book].push_back(text);
        }
    }
    for (const DemoBook& demo : {BOOK1, BOOK2, BOOK6, BOOK13}) {
        const std::vector<std::string>& list = entries[demo.number];
        // Each demo book needs exactly 350 entries, one per section, so section n's entry is
        // element n - 1.
        ASSERT_EQ(list.size(), 350u) << demo.code;
        for (const auto& [section, targets] : sectionLinks(demo)) {
            const std::string& line = list[section - 1];
            // Only the sections that exist as pages are checked, and each of their entries must be
            // between 21 and 109 characters long.
            EXPECT_GT(line.size(), 20u) << demo.code << " section " << section;
            EXPECT_LT(line.size(), 110u) << demo.code << " section " << section;
        }
    }
}

// What the About window and the book selection say about each book: the
// demo books come with the game, a book fetched into the player's folder is
// downloaded (a damaged one is not), the rest can be fetched, and books past
// the playable ones are neither.
TEST_F(DemoBookArchive, EachBookIsToldBundledDownloadedOrFetchable) {
    // A damaged download over a demo book: start-up plays the game's own copy.
    writeRealFile(userFile("data/books/book6/06trtd.zip"), "cut short");
    // Books 1, 2 and 6 are mounted as at start-up. Book 6's user copy is damaged, and it must
    // still be reported as bundled.
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6})
        mountAsTheGameDoes(book);
    for (const DemoBook& book : {BOOK1, BOOK2, BOOK6})
        EXPECT_EQ(bookAvailability(*findBook(catalogues, book.number)), BookAvailability::Bundled)
            << book.code;
    const BookEntry& three = *findBook(catalogues, 3);
    // A playable book with no archive in the player's folder can be fetched, while the first book
    // past the playable range can be neither played nor fetched.
    EXPECT_EQ(bookAvailability(three), BookAvailability::Fetchable);
    EXPECT_EQ(bookAvailability(*findBook(catalogues, FIRST_UNPLAYABLE_BOOK)),
              BookAvailability::NotPlayable);

    const std::string fetched = userFile("data/books/book3/" + three.code + ".zip");
    // A file of exactly the catalogue's archive size counts as downloaded whatever it contains.
    // Cutting it short makes the same book fetchable again.
    writeRealFile(fetched, std::string(static_cast<size_t>(three.archiveSize), 'z'));
    EXPECT_EQ(bookAvailability(three), BookAvailability::Downloaded);
    writeRealFile(fetched, "cut short");
    EXPECT_EQ(bookAvailability(three), BookAvailability::Fetchable);

    // Two lines are expected: the first names the bundled books, the second the books that can be
    // fetched.
    const std::vector<std::string> lines = playableBooksLines(catalogues);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Books 1, 2", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" 6"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("Books 3 to 5", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" 17 can be fetched from the book archive"), std::string::npos)
        << lines[1];
}

// Runs of three or more consecutive numbers become "a to b". Shorter runs are listed one by one,
// separated by commas with "and" before the last item; an empty list gives an empty string.
TEST(BookNumberList, RunsOfThreeOrMoreAreRanges) {
    EXPECT_EQ(bookNumberList({}), "");
    EXPECT_EQ(bookNumberList({6}), "6");
    EXPECT_EQ(bookNumberList({1, 2}), "1 and 2");
    EXPECT_EQ(bookNumberList({1, 2, 6}), "1, 2 and 6");
    EXPECT_EQ(bookNumberList({3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
              "3 to 5 and 7 to 17");
    EXPECT_EQ(bookNumberList({1, 2, 3, 5, 9, 10}), "1 to 3, 5, 9 and 10");
}

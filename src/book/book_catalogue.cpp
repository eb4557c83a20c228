/*
 * Builds the book and front-matter catalogues from two compiled-in tables and answers questions
 * about them. buildBookCatalogue turns each BOOKS row into a BookEntry, deriving its code from the
 * number and title, its last section from the number and its storage rule from storageAccessFor;
 * buildFrontMatter does the same for PAGES, deriving each pageId from the row's position. The
 * lookups read the filled catalogue, so the builders must run first, and findBook depends on book
 * n sitting at element n - 1. bookAvailability probes the virtual file system for the book's first
 * page or its archive and tells bundled from downloaded copies by whether the serving directory
 * lies under the write directory. playableBooksLines groups those results into the About window's
 * text.
 */
#include "book/book_catalogue.h"

#include "app/game_state.h"
#include "fs/vfs.h"

#include <cctype>

// Title and text of the message that bookStartMessage shows for BookStart::CantPlay.
const char* const CANT_PLAY_BOOK_TITLE = "CAN'T PLAY BOOK";
const char* const CANT_PLAY_BOOK_TEXT =
    "You cannot play this book yet, but stay tuned for updates.";

namespace {

// Byte sizes of the demo archives. The build packs each one (tools/bookpack)
// and fills it up to exactly this size, so redrawn pictures do not move it;
// the numbers are also in tools/bookpack/CMakeLists.txt.
constexpr int DEMO_BOOK1_ARCHIVE_SIZE = 2400000; // data/books/book1/01ftak.zip
constexpr int DEMO_BOOK2_ARCHIVE_SIZE = 1500000; // data/books/book2/02tdboh.zip
constexpr int DEMO_BOOK6_ARCHIVE_SIZE = 1422718; // data/books/book6/06trtd.zip
constexpr int DEMO_BOOK13_ARCHIVE_SIZE = 1612089; // data/books/book13/13sov.zip

// One row of BOOKS: the title that the book code is derived from, the archive size that
// isBookArchiveValid receives through bookMountInfo, and the line the death window shows.
struct BookData {
    const char* title;
    int archiveSize;
    const char* lament;
};

// Books 3 to 20 have no published archive yet: their sizes are the figures we
// will publish them at, chosen now so that a downloaded archive can be checked.
const BookData BOOKS[BOOK_COUNT] = {
    {"Fleeing the Ashen Keep", DEMO_BOOK1_ARCHIVE_SIZE,
     "The blood of your fallen Vael brethren shall go unavenged..."},
    {"The Drowned Bell of Harrowmere", DEMO_BOOK2_ARCHIVE_SIZE,
     "The Drowned Bell will toll no more, and Harrowmere shall sink beneath the black mere..."},
    {"The Caverns of Sorrowdeep", 1184312,
     "The lost miners of Sorrowdeep shall never see the light of day again..."},
    {"Beneath the Iron Moon", 1297045,
     "Under the Iron Moon the forges of Karzul will arm a thousand legions..."},
    {"Siege of the Glass Citadel", 1503866,
     "The Glass Citadel shall shatter, and with it the last free city of the western shore..."},
    {"The Road to Dravenhold", DEMO_BOOK6_ARCHIVE_SIZE,
     "Dravenhold will keep its secrets, and the Dravic lore shall be lost to the world..."},
    {"Ember Crown of Kesh", 1371590,
     "The Ember Crown passes to the tyrant of Kesh, and the southern kingdoms shall burn..."},
    {"Shadows over Thornmarch", 1458203,
     "Thornmarch shall be swallowed by shadow, and its people bound in chains..."},
    {"The Serpent Gate", 1390477,
     "The Serpent Gate stands open, and nothing can now stop what crawls through it..."},
    {"Winter of the Pale King", 1517934,
     "The Pale King's winter will never end, and the northlands shall freeze in silence..."},
    {"Voyage to the Sunken Isles", 1466128,
     "The Sunken Isles keep their treasure, and the sea-reavers rule the waves unchallenged..."},
    {"The Last Lantern", 1349761,
     "The Last Lantern gutters out, and darkness settles over the Vael monastery for good..."},
    {"Storm over Vaelhaven", DEMO_BOOK13_ARCHIVE_SIZE,
     "The storm breaks over Vaelhaven, and no Vael remains to stand against it..."},
    {"The Ashen Throne", 1588352,
     "The Ashen Throne shall have its master, and every land shall kneel before it..."},
    {"Song of the Hollow Stars", 1645517,
     "The Hollow Stars fall silent, and their song shall never again guide the Vael..."},
    {"The Weeping Mountains", 1573906,
     "The Weeping Mountains weep for you as Karzul's armies pour through the passes..."},
    {"Blood on the Starfall Road", 1699240,
     "The Starfall Road runs red, and the allies who trusted you are left to die alone..."},
    {"The Twin Moons Rising", 1724381,
     "The twin moons rise over a world with no guardian left to watch it..."},
    {"Dawn of the Last Vael", 1758613,
     "With the last of the Vael gone, the order of Greystar passes out of memory..."},
    {"The Heart of Eternity", 1803372,
     "The Heart of Eternity is broken, and the world you swore to protect crumbles to dust..."},
};

// Gives -1 for books 1 and 11, 0 for books 2 to 4 and 1 for book 5 onwards, with the meanings
// listed on BookEntry::storageAccess. The first test must stay ahead of the `<= 4` test, or book 1
// would get 0.
int storageAccessFor(int number) {
    if (number == 1 || number == 11) return -1;
    if (number <= 4) return 0;
    return 1;
}

// One row of PAGES: the shown name, the base name of the page file, and three flags that are
// copied unchanged into FrontMatterPage.
struct PageData {
    const char* name;
    const char* file;
    bool leftPage, flagB, flagC;
};

// A row's position becomes its index and, through it, its pageId. Inserting a row therefore
// renumbers every page after it.
const PageData PAGES[FRONT_MATTER_COUNT] = {
    {"Section Text", "sect1", false, true, false},
    {"Title page", "title", false, false, true},
    {"Dedication", "dedicate", false, false, true},
    {"Acknowledgments", "acknwldg", false, false, true},
    {"The Story So Far", "tssf", false, false, true},
    {"Game Rules", "gamerulz", false, false, true},
    {"Disciplines", "discplnz", false, false, true},
    {"Equipment", "equipmnt", false, false, true},
    {"Combat Rules", "cmbtrulz", false, false, true},
    {"Levels of Training", "levels", false, false, true},
    {"Lore Circles", "lorecrcl", false, false, true},
    {"Improved Disciplines", "imprvdsc", false, false, true},
    {"Wisdom", "vaelwisdm", false, false, true},
    {"Combat Summary", "crsumary", false, false, true},
    {"Errata", "errata", false, false, true},
    {"Footnotes", "footnotz", false, false, true},
    {"Illustration", "ill1", true, true, true},
    {"Velmar License", "license", false, false, true},
    {"Table of Contents", "toc", true, true, true},
    {"Notice", "notice", true, false, true},
};

} // namespace

// Only the numbers 0 to 9 get a leading zero; a negative number gets none. Example: 2 and "The
// Drowned Bell of Harrowmere" give "02", then t, d, b, o, h, which makes "02tdboh". Only blanks
// split words, so a hyphen or an apostrophe stays inside its word. Leading or doubled blanks add
// nothing.
std::string makeBookCode(int number, const std::string& title) {
    std::string code;
    if (number >= 0 && number < 10) code += '0';
    code += std::to_string(number);
    bool atWordStart = true;
    for (char c : title) {
        if (c == ' ') {
            atWordStart = true;
            continue;
        }
        // std::tolower needs a value that fits unsigned char, hence the cast. A word's first
        // character is taken even when it is not a letter.
        if (atWordStart) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        atWordStart = false;
    }
    return code;
}

int bookLastSection(int number) {
    return number == 5 ? 400 : 350;
}

// Appends to catalogues.books rather than replacing it. findBook's n - 1 indexing only holds if
// the vector started out empty.
void buildBookCatalogue(Catalogues& catalogues) {
    for (int i = 0; i < BOOK_COUNT; ++i) {
        BookEntry b;
        b.number = i + 1;
        b.title = BOOKS[i].title;
        // The archive file name is built from this code, so it must match the packed archives:
        // book 6, "The Road to Dravenhold", gives "06trtd", as in 06trtd.zip.
        b.code = makeBookCode(b.number, b.title);
        b.lastSection = bookLastSection(b.number);
        b.storageAccess = storageAccessFor(b.number);
        b.archiveSize = BOOKS[i].archiveSize;
        b.lament = BOOKS[i].lament;
        catalogues.books.push_back(b);
    }
}

void buildFrontMatter(Catalogues& catalogues) {
    for (int i = 0; i < FRONT_MATTER_COUNT; ++i) {
        FrontMatterPage p;
        p.name = PAGES[i].name;
        p.file = PAGES[i].file;
        p.index = i;
        // Section Text gets 0. Every other page gets 100 x (index + 10): Title page (index 1) gets
        // 1100, and Notice (index 19) gets 2900.
        p.pageId = i == 0 ? 0 : 100 * (i + 10);
        p.leftPage = PAGES[i].leftPage;
        p.flagB = PAGES[i].flagB;
        p.flagC = PAGES[i].flagC;
        catalogues.frontMatter.push_back(p);
    }
}

// Reads the compiled table rather than the catalogue, so it works before buildBookCatalogue has
// run. Any number outside 1 to BOOK_COUNT gives an empty string.
std::string bookLament(int number) {
    if (number < 1 || number > BOOK_COUNT) return "";
    return BOOKS[number - 1].lament;
}

// The number of the final entry, or 0 when the catalogue is empty.
int lastBookNumber(const Catalogues& catalogues) {
    return catalogues.books.empty() ? 0 : catalogues.books.back().number;
}

// The bound is the catalogue's size, not BOOK_COUNT, so an empty catalogue makes every number
// return null.
const BookEntry* findBook(const Catalogues& catalogues, int number) {
    if (number < 1 || number > static_cast<int>(catalogues.books.size())) return nullptr;
    return &catalogues.books[static_cast<size_t>(number - 1)];
}

// Linear scan that returns the first entry whose code is equal.
const BookEntry* findBookByCode(const Catalogues& catalogues, const std::string& code) {
    for (const BookEntry& b : catalogues.books)
        if (b.code == code) return &b;
    return nullptr;
}

// With FIRST_UNPLAYABLE_BOOK at 18, only books 1 to 17 are playable. Zero and negative numbers are
// not.
bool isBookPlayable(int number) {
    return number >= 1 && number < FIRST_UNPLAYABLE_BOOK;
}

// Carries only the number, the code and the expected archive size. Title, lament and sections play
// no part in mounting.
BookMountInfo bookMountInfo(const BookEntry& book) {
    BookMountInfo info;
    info.number = book.number;
    info.code = book.code;
    info.archiveSize = book.archiveSize;
    return info;
}

// Book 6 gives "/data/books/book6/06trtd.zip".
std::string bookArchivePath(const BookEntry& book) {
    return "/data/books/book" + std::to_string(book.number) + "/" + book.code + ".zip";
}

// Exact equality: a section number past lastSection does not count as the end.
bool isLastSection(const BookEntry& book, int section) {
    return section == book.lastSection;
}

BookAvailability bookAvailability(const BookEntry& book) {
    if (!isBookPlayable(book.number)) return BookAvailability::NotPlayable;
    // The mounted archive that serves the book's first page is the one played
    // (start-up passes over a damaged download for the program's own copy);
    // an archive fetched but not mounted yet counts when it is whole.
    std::string from;
    // The first page as seen through the mount point named by the book code.
    const std::string page = book.code + "/en/xhtml/gs/" + book.code + "/sect1.htm";
    if (vfsExists(page)) {
        from = vfsRealDir(page);
    } else if (vfsExists(bookArchivePath(book)) && isBookArchiveValid(bookMountInfo(book))) {
        from = vfsRealDir(bookArchivePath(book));
    } else {
        return BookAvailability::Fetchable;
    }
    // A prefix match on the real directory: with a write directory of "/home/u/.game/", a page
    // served from "/home/u/.game/data/books/book2" is Downloaded. An empty write directory makes
    // every found book Bundled.
    const std::string user = vfsWriteDir();
    if (!user.empty() && from.compare(0, user.size(), user) == 0)
        return BookAvailability::Downloaded;
    return BookAvailability::Bundled;
}

std::string bookAvailabilityText(BookAvailability availability) {
    switch (availability) {
    case BookAvailability::Bundled:
        return "Comes with the game: ready to play";
    case BookAvailability::Downloaded:
        return "Downloaded: ready to play";
    case BookAvailability::Fetchable:
        return "Not here yet: \"Zip\" fetches it";
    case BookAvailability::NotPlayable:
        return "Not playable yet";
    }
    // Only reached for a value outside the four enumerators.
    return "";
}

// Runs of three or more consecutive numbers collapse to "a to b"; a pair stays as two items. {1,
// 2, 6} gives "1", "2", "6", joined as "1, 2 and 6". {3, 4, 5, 7} gives "3 to 5 and 7". Input is
// expected in ascending order, and a repeated number breaks a run. Empty input gives "".
std::string bookNumberList(const std::vector<int>& numbers) {
    std::vector<std::string> runs;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (j >= i + 2)
            runs.push_back(std::to_string(numbers[i]) + " to " + std::to_string(numbers[j]));
        else
            for (size_t k = i; k <= j; ++k)
                runs.push_back(std::to_string(numbers[k]));
        i = j + 1;
    }
    std::string out;
    for (size_t k = 0; k < runs.size(); ++k) {
        // Every separator is ", " except the last one, which is " and "; a single item gets
        // neither.
        if (k > 0) out += k + 1 == runs.size() ? " and " : ", ";
        out += runs[k];
    }
    return out;
}

// Calls bookAvailability, and with it the file-system probes, once per catalogue entry, in
// catalogue order.
std::vector<std::string> playableBooksLines(const Catalogues& catalogues) {
    std::vector<int> here, fetch;
    for (const BookEntry& book : catalogues.books) {
        switch (bookAvailability(book)) {
        case BookAvailability::Bundled:
        case BookAvailability::Downloaded:
            here.push_back(book.number);
            break;
        case BookAvailability::Fetchable:
            fetch.push_back(book.number);
            break;
        case BookAvailability::NotPlayable:
            break;
        }
    }
    std::vector<std::string> lines;
    // "Book" or "Books" depends on how many numbers the list holds, not on how many runs it has.
    lines.push_back(here.empty() ? std::string("No book is here to play yet")
                                 : std::string(here.size() == 1 ? "Book " : "Books ") +
                                       bookNumberList(here) + " ready to play");
    if (!fetch.empty())
        lines.push_back(std::string(fetch.size() == 1 ? "Book " : "Books ") +
                        bookNumberList(fetch) + " can be fetched from the book archive");
    return lines;
}

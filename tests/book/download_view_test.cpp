/*
 * Exercises the download code against a local TestHttpServer that serves files written to a
 * temporary folder for the whole suite. DownloadTest gives each test a fresh Application, set as
 * theApp, whose server URLs point at that server. URLs under files/ reach those files, and other
 * path prefixes make the server misbehave as the test comments name. Tests that show a progress
 * bar or feed keys open a small SDL window first, and TearDown shuts SDL down again. The checks
 * cover transfers that must leave nothing behind, watching and cancelling, cover and version
 * fetches, and the messages shown before and during play.
 */
#include "app/application.h"
#include "book/book_flows.h"
#include "book/download_view.h"
#include "book/section_script.h"
#include "book/section_text.h"
#include "fs/vfs.h"
#include "http_server.h"
#include "support/test_env.h"

#include <SDL/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Writes a zip holding `entries` (name, text) with Python's zipfile; its size.
long makeZip(const std::string& path, const std::string& name, const std::string& text) {
    // The text goes to a side file first; python3's zipfile then stores it in the archive under
    // name, uncompressed, since that is ZipFile's default. Returns -1 if the command fails.
    writeRealFile(path + ".txt", text);
    std::string cmd = "python3 -c \"import sys,zipfile; z=zipfile.ZipFile(sys.argv[1],'w'); "
                      "z.write(sys.argv[3], sys.argv[2]); z.close()\" '" +
                      path + "' '" + name + "' '" + path + ".txt'";
    if (std::system(cmd.c_str()) != 0) return -1;
    return static_cast<long>(readRealFile(path).size());
}

std::string bytes(size_t n, char seed) {
    // Repeats a 50-character cycle starting at seed, so a download can be compared byte for byte:
    // bytes(3, 'a') is abc.
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(seed + i % 50);
    return s;
}

} // namespace

class DownloadTest : public VfsTest {
  protected:
    // Runs once per suite; the folder, fixtures and server are shared by all tests and freed in
    // TearDownTestSuite.
    static void SetUpTestSuite() {
        root = new std::string(makeTempFolder("www"));
        writeRealFile(*root + "big.bin", bytes(8000, 'a'));
        writeRealFile(*root + "small.bin", bytes(200, 'b'));
        bookZipSize =
            makeZip(*root + "books/03tcos.zip", "en/xhtml/gs/03tcos/sect1.htm",
                    "<div id=\"body\">\n<p>Into the caverns.</p>\n" + std::string(400, '\n'));
        writeRealFile(*root + "covers/index.html",
                      "<html><body><ul>\n"
                      "<li><a href=\"GS05cover.jpg\">GS05cover.jpg</a></li>\n"
                      "<li><a href=\"GS05cover-thumb.jpg\">GS05cover-thumb.jpg</a></li>\n"
                      "</ul></body></html>\n");
        writeRealFile(*root + "covers/GS05cover.jpg", bytes(2000, 'c'));
        // The version files end in CR LF, and UpdateCheck expects 1.17.1 without them.
        writeRealFile(*root + "ver/newer.txt", "1.17.1\r\n");
        writeRealFile(*root + "ver/same.txt", "1.17.0\r\n");
        server = new TestHttpServer(*root);
    }
    static void TearDownTestSuite() {
        delete server;
        delete root;
    }

    void SetUp() override {
        VfsTest::SetUp();
        // A port of 0 or less means the shared server failed to start, which would make every test
        // fail for that reason alone.
        ASSERT_GT(server->port(), 0) << "the test HTTP server did not start";
        app = std::make_unique<Application>();
        // Download code reaches the Application through theApp, so it must point at this one
        // before any download runs.
        theApp = app.get();
        app->paths.userFolder = userFolder;
        app->paths.baseDir = makeTempFolder("base");
        app->paths.dirSeparator = "/";
        app->servers.loaded = true;
        app->servers.bookFolderUrl = server->url("files/books/");
        app->servers.coverFolderUrl = server->url("files/covers/");
        app->servers.fanArt1Url = server->url("files/big.bin");
        // Fan art 1 points at a file that exists and fan art 2 at a missing one, which
        // FanArtFailureMessage relies on.
        app->servers.fanArt2Url = server->url("missing/fanart2.zip");
        app->servers.versionUrl = server->url("files/ver/newer.txt");
    }
    void TearDown() override {
        // theApp is cleared before app is destroyed so it never points at a freed Application.
        theApp = nullptr;
        app.reset();
        // SDL is shut down only if openScreen started it.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
        VfsTest::TearDown();
    }
    void openScreen() {
        // The progress bar and pushed key events need video initialised and a 320x240, 32-bit
        // surface.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr);
    }
    static void pushKey(SDLKey key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // Nothing of the download may stay in the user folder, not even its temporary copy.
    bool leftNothing(const std::string& path) {
        return !vfsExists(path) && !vfsExists(path + "~new");
    }

    static std::string* root;
    static TestHttpServer* server;
    static long bookZipSize;
    std::unique_ptr<Application> app;
};

std::string* DownloadTest::root = nullptr;
TestHttpServer* DownloadTest::server = nullptr;
long DownloadTest::bookZipSize = 0;

TEST_F(DownloadTest, BookArchiveDownloadsMountsAndItsFirstSectionLoads) {
    ASSERT_GT(bookZipSize, 0);
    // The catalogue is zero-based, so index 2 is book 3, given the size of the archive made above.
    // runBookDownload saves it under data/books/book3, and checkBookStart then moves from NeedZip
    // to Start.
    app->catalogues.books[2].archiveSize = static_cast<int>(bookZipSize);
    EXPECT_EQ(checkBookStart(*app, 3), BookStart::NeedZip);
    MessageRequest failure;
    ASSERT_TRUE(runBookDownload(*app, 3, failure));
    EXPECT_EQ(readRealFile(userFile("data/books/book3/03tcos.zip")).size(),
              static_cast<size_t>(bookZipSize));
    EXPECT_EQ(checkBookStart(*app, 3), BookStart::Start);
    SectionPage page;
    page.bookCode = "03tcos";
    // The section is read from the saved archive; its body gives three words, the last being
    // caverns. with its full stop.
    ASSERT_TRUE(loadSectionText(page, "sect1", app->game.messages));
    EXPECT_EQ(page.sectionName, "sect1");
    ASSERT_EQ(page.words.size(), 3u);
    EXPECT_EQ(page.words[2].text, "caverns.");
}

TEST_F(DownloadTest, FailedTransfersLeaveNoFile) {
    // Each failing case is followed by a check that neither the target nor its ~new copy exists.
    const std::string target = "data/books/book9/x.bin";
    // An error page, however long, is not a book.
    EXPECT_FALSE(downloadFile(server->url("missing/09tsg.zip"), target));
    EXPECT_TRUE(leftNothing(target));
    // No "Content-Length:".
    EXPECT_FALSE(downloadFile(server->url("nolength/big.bin"), target));
    EXPECT_TRUE(leftNothing(target));
    // The connection closes halfway.
    EXPECT_FALSE(downloadFile(server->url("truncated/big.bin"), target));
    EXPECT_TRUE(leftNothing(target));
    // Redirects are not followed, and their page is not saved either.
    EXPECT_FALSE(downloadFile(server->url("redirect/big.bin"), target));
    EXPECT_TRUE(leftNothing(target));
    // Shorter than any archive: taken for an error page.
    EXPECT_FALSE(downloadFile(server->url("files/small.bin"), target));
    EXPECT_TRUE(leftNothing(target));
    // No server at all.
    EXPECT_FALSE(downloadFile("http://127.0.0.1:1/big.bin", target));
    EXPECT_TRUE(leftNothing(target));
    // Not a web address.
    EXPECT_FALSE(downloadFile("file:///etc/passwd", target));
    EXPECT_TRUE(leftNothing(target));
}

TEST_F(DownloadTest, LowerCaseHeadersAndSlowServersStillDeliver) {
    EXPECT_TRUE(downloadFile(server->url("lower/big.bin"), "data/a.bin"));
    EXPECT_EQ(readRealFile(userFile("data/a.bin")), bytes(8000, 'a'));
    openScreen();
    ScreenTransferWatcher watcher(app->progressBar);
    EXPECT_TRUE(downloadFile(server->url("slow/big.bin"), "data/b.bin", &watcher));
    EXPECT_EQ(readRealFile(userFile("data/b.bin")), bytes(8000, 'a'));
    // The finished bar is red at the bottom right of the screen.
    SDL_Surface* screen = SDL_GetVideoSurface();
    Uint8 r, g, b;
    // Pixels are 4 bytes, so a row holds pitch / 4 of them; this reads row 232, column 300.
    Uint32 pixel = static_cast<Uint32*>(screen->pixels)[232 * screen->pitch / 4 + 300];
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

// The transfer itself needs no window: whoever shows it only watches.
class CountingWatcher : public TransferWatcher {
  public:
    int starts = 0, reports = 0, lastDone = 0, lastTotal = 0;
    int stopAfter = -1; // reports before the watcher asks to stop; -1 never
    void started() override { ++starts; }
    void progress(int done, int total) override {
        ++reports;
        lastDone = done;
        lastTotal = total;
    }
    // With stopAfter 1, the first report already ends the transfer.
    bool keepGoing() override { return stopAfter < 0 || reports < stopAfter; }
};

TEST_F(DownloadTest, AWatcherSeesTheProgressAndCanStopTheTransfer) {
    theApp = nullptr; // nothing of the Application is reached
    CountingWatcher all;
    // A slow transfer of big.bin reports more than once, the last report being 8000 of 8000 bytes.
    EXPECT_TRUE(downloadFile(server->url("slow/big.bin"), "data/w.bin", &all));
    EXPECT_EQ(all.starts, 1);
    EXPECT_GT(all.reports, 1);
    EXPECT_EQ(all.lastDone, 8000);
    EXPECT_EQ(all.lastTotal, 8000);

    CountingWatcher stopping;
    stopping.stopAfter = 1;
    EXPECT_FALSE(downloadFile(server->url("slow/big.bin"), "data/x.bin", &stopping));
    EXPECT_TRUE(leftNothing("data/x.bin"));
    EXPECT_EQ(stopping.reports, 1);
}

TEST_F(DownloadTest, FailedRedownloadKeepsTheOldFile) {
    writeRealFile(userFile("data/keep.bin"), "old copy");
    // A failed transfer leaves the earlier file as it was, and only a complete one replaces it.
    EXPECT_FALSE(downloadFile(server->url("truncated/big.bin"), "data/keep.bin"));
    EXPECT_EQ(readRealFile(userFile("data/keep.bin")), "old copy");
    EXPECT_TRUE(downloadFile(server->url("files/big.bin"), "data/keep.bin"));
    EXPECT_EQ(readRealFile(userFile("data/keep.bin")), bytes(8000, 'a'));
}

TEST_F(DownloadTest, EscapeCancelsAndQuitIsKeptForTheMainLoop) {
    openScreen();
    pushKey(SDLK_a); // other events are dropped
    pushKey(SDLK_ESCAPE);
    MessageRequest failure;
    // Escape, read from the queue, ends the transfer; the failure message offers Try Again, which
    // sends BOOK_CMD_DOWNLOAD.
    EXPECT_FALSE(runBookDownload(*app, 3, failure));
    EXPECT_TRUE(leftNothing("data/books/book3/03tcos.zip"));
    EXPECT_EQ(failure.title, "Download Failed");
    EXPECT_EQ(failure.caption2, "Try Again");
    EXPECT_EQ(failure.id2, BOOK_CMD_DOWNLOAD);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ScreenTransferWatcher watcher(app->progressBar);
    // A quit event also stops the transfer but stays queued, so the next poll still returns it.
    EXPECT_FALSE(downloadFile(server->url("slow/big.bin"), "data/c.bin", &watcher));
    EXPECT_TRUE(leftNothing("data/c.bin"));
    SDL_Event next;
    ASSERT_EQ(SDL_PollEvent(&next), 1);
    EXPECT_EQ(next.type, SDL_QUIT);
}

TEST_F(DownloadTest, EscapeReachesAStalledServer) {
    openScreen();
    // The key comes from another thread after 300 ms while the server sends nothing; finishing
    // within 5 s shows keys are still checked during the stall.
    std::thread press([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pushKey(SDLK_ESCAPE);
    });
    auto start = std::chrono::steady_clock::now();
    ScreenTransferWatcher watcher(app->progressBar);
    EXPECT_FALSE(downloadFile(server->url("stall/big.bin"), "data/d.bin", &watcher));
    press.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(leftNothing("data/d.bin"));
}

TEST_F(DownloadTest, OnlyCatalogueBooksAreFetched) {
    // Book numbers outside the catalogue, 0 and 21 here, are refused.
    EXPECT_FALSE(downloadBook(app->catalogues, app->servers, 0));
    EXPECT_FALSE(downloadBook(app->catalogues, app->servers, 21));
    app->servers.bookFolderUrl = server->url("missing/");
    MessageRequest failure;
    EXPECT_FALSE(runBookDownload(*app, 3, failure));
    EXPECT_EQ(failure.title, "Download Failed");
    // 46 is the length of the expected sentence, so only the start of the text is compared.
    EXPECT_EQ(failure.text.substr(0, 46), "Unable to automatically download the .zip file");
}

TEST_F(DownloadTest, CoversOfTheIndexPage) {
    // Only GS05cover.jpg is fetched; the thumbnail listed beside it is not. A second call finds it
    // already present, book 15 is not in the index, and a missing index page gives IndexFailed.
    EXPECT_EQ(downloadCovers(app->servers, 5), CoverOutcome::Fetched);
    EXPECT_EQ(readRealFile(userFile("data/books/book5/covers/GS05cover.jpg")), bytes(2000, 'c'));
    EXPECT_FALSE(vfsExists("data/books/book5/covers/GS05cover-thumb.jpg"));
    // Already here: nothing new.
    EXPECT_EQ(downloadCovers(app->servers, 5), CoverOutcome::NothingNew);
    EXPECT_EQ(downloadCovers(app->servers, 15), CoverOutcome::NothingNew);
    EXPECT_EQ(coverMessage(CoverOutcome::NothingNew).title, "Nothing Available");
    EXPECT_EQ(coverMessage(CoverOutcome::Fetched).title, "New Covers Downloaded");
    app->servers.coverFolderUrl = server->url("missing/covers/");
    EXPECT_EQ(downloadCovers(app->servers, 5), CoverOutcome::IndexFailed);
    EXPECT_EQ(coverMessage(CoverOutcome::IndexFailed).title, "Download Failed");
}

TEST(CoverIndex, NamesOfOneBookOnly) {
    std::string page = "<a href=\"GS05cover.jpg\">GS05cover.jpg</a> "
                       "<a href=\"GS05coverthumb.jpg\">x</a> GS15big.jpg GS5odd.jpg";
    // A name is GS, a two-digit book number, then up to .jpg. For book 5 the name appears twice
    // but gives one entry, the thumbnail is left out, and GS5odd.jpg fits neither 5 nor 15.
    EXPECT_EQ(parseCoverIndex(page, 5), std::vector<std::string>{"GS05cover.jpg"});
    EXPECT_EQ(parseCoverIndex(page, 15), std::vector<std::string>{"GS15big.jpg"});
    EXPECT_TRUE(parseCoverIndex(page, 7).empty());
    // Markup, paths and parent folders are never taken as names.
    EXPECT_TRUE(parseCoverIndex("GS05<b>x.jpg GS05/../../evil.jpg GS05..\\evil.jpg "
                                "GS05a..&gt;.jpg GS05..x.jpg",
                                5)
                    .empty());
    // A name with no .jpg ending is never taken.
    EXPECT_TRUE(parseCoverIndex("GS05 never ends", 5).empty());
}

TEST_F(DownloadTest, UpdateCheck) {
    // A newer published version makes checkForUpdate true and is read without leaving ver.txt in
    // the user folder. The same version or a missing file make it false.
    EXPECT_TRUE(checkForUpdate(*app));
    EXPECT_EQ(app->publishedVersion, "1.17.1");
    EXPECT_FALSE(vfsExists("ver.txt"));
    EXPECT_EQ(publishedVersionLine(*app), "        Updated Version: 1.17.1");
    EXPECT_EQ(currentVersionLine(), "Current version: 1.17.0");
    app->servers.versionUrl = server->url("files/ver/same.txt");
    EXPECT_FALSE(checkForUpdate(*app));
    app->servers.versionUrl = server->url("missing/curr_ver.txt");
    EXPECT_FALSE(checkForUpdate(*app));
    EXPECT_FALSE(vfsExists("ver.txt"));
}

TEST_F(DownloadTest, FanArtFailureMessage) {
    MessageRequest failure;
    // fanart1.zip is saved and kept though fanart2.zip fails, and the failure message goes to
    // WIN_MISC.
    EXPECT_FALSE(runFanArtDownload(*app, failure));
    EXPECT_EQ(failure.title, "Download Failed");
    EXPECT_EQ(failure.targetWindow, WIN_MISC);
    EXPECT_TRUE(vfsExists("data/fanart/fanart1.zip"));
    EXPECT_FALSE(vfsExists("data/fanart/fanart2.zip"));
}

TEST(Versions, Comparisons) {
    // compareVersions(current, published) is true when published is not newer than current, and
    // also when published cannot be read.
    EXPECT_TRUE(compareVersions("1.17.0", "1.17.0"));
    EXPECT_FALSE(compareVersions("1.17.0", "1.17.1")); // higher patch: newer
    EXPECT_TRUE(compareVersions("1.17.0", "1.16.9"));  // lower minor, higher patch: not newer
    EXPECT_FALSE(compareVersions("1.17.0", "2.0.0"));  // higher major: always newer
    EXPECT_FALSE(compareVersions("1.17.0", "1.18.0"));
    EXPECT_TRUE(compareVersions("2.0.0", "1.99.99"));
    EXPECT_TRUE(compareVersions("1.17.0", "garbage"));
    EXPECT_FALSE(compareVersions("1.17.0", "1.17.0.1")); // "17.0" and "1": patch 1
}

namespace {

// The published archive of book 1 at its own size, with the first packed
// bytes of one page overwritten.
std::string archiveWithDamagedPage(const std::string& page) {
    // The archive is edited in memory, and its length never changes.
    std::string zip = readRealFile(std::string(QH_BUILD_DIR) + "/data/books/book1/01ftak.zip");
    // Reads a little-endian 16-bit value, as ZIP headers store them.
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(zip[at])) |
               static_cast<size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
    };
    bool found = false;
    // Walks the local file headers and stops at the first block that is not one, such as the
    // central directory. Each header keeps the packed size at offsets 18 and 20 (low half first),
    // the name length at 26 and the extra length at 28. Data follows the 30-byte header, the name
    // and the extra field.
    for (size_t at = 0; !found && zip.compare(at, 4, "PK\x03\x04") == 0;) {
        const size_t nameLength = u16(at + 26);
        const std::string entry = zip.substr(at + 30, nameLength);
        const size_t packed = u16(at + 18) | u16(at + 20) << 16;
        const size_t start = at + 30 + nameLength + u16(at + 28);
        // The name must end with page at a folder boundary: sect1.htm matches en/sect1.htm but not
        // subsect1.htm.
        if (entry.size() >= page.size() &&
            entry.compare(entry.size() - page.size(), page.size(), page) == 0 &&
            (entry.size() == page.size() || entry[entry.size() - page.size() - 1] == '/')) {
            // At most the first 24 packed bytes are zeroed, so the page no longer unpacks while
            // the size stays the same.
            for (size_t i = 0; i < std::min<size_t>(packed, 24); ++i)
                zip[start + i] = '\0';
            found = true;
        }
        at = start + packed;
    }
    // An empty string means no entry named page was found.
    return found ? zip : std::string();
}

} // namespace

class BookStartTest : public VfsTest {};

TEST_F(BookStartTest, WhichMessageForWhichBook) {
    auto app = std::make_unique<Application>();
    theApp = app.get();
    app->paths.userFolder = userFolder;
    app->paths.baseDir = makeTempFolder("base");
    app->paths.dirSeparator = "/";
    MessageRequest m;

    // Book 18 cannot be played; its message has no second button.
    EXPECT_EQ(checkBookStart(*app, 18), BookStart::CantPlay);
    ASSERT_TRUE(bookStartMessage(BookStart::CantPlay, m));
    EXPECT_EQ(m.title, "CAN'T PLAY BOOK");
    EXPECT_EQ(m.text, "You cannot play this book yet, but stay tuned for updates.");
    EXPECT_TRUE(m.caption2.empty());

    EXPECT_EQ(checkBookStart(*app, 4), BookStart::NeedZip);
    ASSERT_TRUE(bookStartMessage(BookStart::NeedZip, m));
    EXPECT_EQ(m.title, "Need Zip File");
    EXPECT_EQ(m.caption1, "Return");
    EXPECT_EQ(m.caption2, "Download");
    EXPECT_EQ(m.id2, BOOK_CMD_DOWNLOAD);

    // A file that is not the published archive gives InvalidZip, offering Re-download.
    writeRealFile(userFile("data/books/book4/04btim.zip"), "not the published archive");
    EXPECT_EQ(checkBookStart(*app, 4), BookStart::InvalidZip);
    ASSERT_TRUE(bookStartMessage(BookStart::InvalidZip, m));
    EXPECT_EQ(m.title, "Invalid Zip File");
    EXPECT_EQ(m.caption2, "Re-download");

    // With the book's pages unpacked in the user folder, the book starts whatever the archive
    // holds, and Start has no message.
    writeRealFile(userFile("04btim/sect1.htm"), "<p>unpacked</p>");
    EXPECT_EQ(checkBookStart(*app, 4), BookStart::Start);
    EXPECT_FALSE(bookStartMessage(BookStart::Start, m));

    // The published archive at its own size, with section 1's packed bytes
    // overwritten: the player is told the pages are damaged, not the size.
    const std::string zip = archiveWithDamagedPage("sect1.htm");
    ASSERT_FALSE(zip.empty());
    writeRealFile(userFile("data/books/book1/01ftak.zip"), zip);
    // Here the size matches but section 1 cannot be unpacked, so the message speaks of pages, not
    // size.
    EXPECT_EQ(checkBookStart(*app, 1), BookStart::DamagedPages);
    ASSERT_TRUE(bookStartMessage(BookStart::DamagedPages, m));
    EXPECT_EQ(m.title, "Invalid Zip File");
    EXPECT_EQ(m.text.find("size"), std::string::npos);
    EXPECT_NE(m.text.find("pages"), std::string::npos);
    EXPECT_EQ(m.caption2, "Re-download");
    theApp = nullptr;
}

// Any page of an archive of the right size that does not unpack is named as
// it opens, with the download offered again; the book still opens at once.
TEST_F(BookStartTest, ADamagedPageIsToldWhenItOpens) {
    auto app = std::make_unique<Application>();
    theApp = app.get();
    app->paths.userFolder = userFolder;
    app->paths.baseDir = makeTempFolder("base");
    app->paths.dirSeparator = "/";
    const std::string zip = archiveWithDamagedPage("sect74.htm");
    ASSERT_FALSE(zip.empty());
    writeRealFile(userFile("data/books/book1/01ftak.zip"), zip);
    // Only sect74 is damaged, so the book starts and sect1 loads with no message.
    ASSERT_EQ(checkBookStart(*app, 1), BookStart::Start);

    GameState g;
    const ConditionTypes conditions;
    const EffectTypes effects;
    const ScriptContext context{conditions, effects, nullptr, &g.messages};
    g.section.bookCode = "01ftak";
    g.section.sectionName = "sect1";
    ASSERT_TRUE(loadSection(g.section, context));
    EXPECT_TRUE(g.messages.pending.empty());
    EXPECT_FALSE(g.section.words.empty());

    g.section.sectionName = "sect74";
    // Loading the damaged page still succeeds but queues one message for the book selection
    // window; its second button sends REDOWNLOAD_BOOK_IN_PLAY.
    ASSERT_TRUE(loadSection(g.section, context));
    ASSERT_EQ(g.messages.pending.size(), 1u);
    const MessageRequest& m = g.messages.pending.front();
    EXPECT_EQ(m.title, "Invalid Zip File");
    EXPECT_NE(m.text.find("this page`cannot be read"), std::string::npos) << m.text;
    EXPECT_EQ(m.caption2, "Re-download");
    EXPECT_EQ(m.id2, REDOWNLOAD_BOOK_IN_PLAY);
    EXPECT_EQ(m.targetWindow, WIN_BOOK_SELECT);
    EXPECT_EQ(g.section.sectionName, "sect74"); // its choices still stand
    theApp = nullptr;
}

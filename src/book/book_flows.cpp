/*
 * Turns the book selection's start, download, cover, fan-art and update actions into outcomes and
 * messages for the window handlers. checkBookStart probes section 1 in the mounted files, then the
 * archive on disk, and remounts an archive that passes the size check before probing again;
 * bookStartMessage maps each outcome to a MessageRequest. The download runners report transfer
 * progress through a ScreenTransferWatcher on the application's progress bar. A successful book
 * download is remounted so that the new archive is read. runUpdateCheck stores the fetched version
 * in the application, where publishedVersionLine later reads it.
 */
#include "book/book_flows.h"

#include "app/application.h"
#include "book/book_catalogue.h"
#include "book/section_page_view.h"
#include "book/section_script.h"
#include "book/section_text.h"
#include "character/character.h"
#include "fs/data_file.h"
#include "fs/file_system.h"
#include "fs/vfs.h"

namespace {

// A message aimed at the book selection window. With no second caption it has one "OK" button;
// with one, the first button reads "Return". The first button never sends a command back.
MessageRequest message(const std::string& title, const std::string& text,
                       const std::string& caption2 = "", int id2 = BOOK_CMD_NONE) {
    MessageRequest m;
    m.title = title;
    m.text = text;
    m.targetWindow = WIN_BOOK_SELECT;
    m.caption1 = caption2.empty() ? "OK" : "Return";
    m.id1 = BOOK_CMD_NONE;
    m.caption2 = caption2;
    m.id2 = id2;
    return m;
}

enum class PageState { Missing, Damaged, Readable };

// Section 1 read whole: an archive of the right size can still hold pages
// that do not unpack, or unpack to bytes that are no page at all.
PageState sectionOneState(const BookEntry& book) {
    // Tries the page at the archive root, then under the language folder. The first path that
    // exists decides the result, so a damaged root copy hides a readable copy further in.
    for (const std::string& path :
         {book.code + "/sect1.htm", book.code + "/en/xhtml/gs/" + book.code + "/sect1.htm"}) {
        if (!vfsExists(path)) continue;
        DataFile file = openRead(path);
        // A file that exists but cannot be opened counts as damaged, not missing.
        const bool damaged = !file.isOpen() || pageBytesDamaged(file);
        closeFile(file);
        return damaged ? PageState::Damaged : PageState::Readable;
    }
    return PageState::Missing;
}

bool sectionOneReadable(const BookEntry& book) {
    return sectionOneState(book) == PageState::Readable;
}

// Mounts the book again after its archive changed on disk: the old archive
// is let go first, or its stale directory would keep being read.
void remountBook(Application& app, const BookEntry& book) {
    // Both the user-folder copy and the base-directory copy are unmounted, since either may be the
    // one mounted, before mountBookFiles mounts afresh.
    std::string folder = "book" + std::to_string(book.number);
    std::string zip = book.code + ".zip";
    vfsUnmount(realPath(app.paths, app.paths.userFolder, {"data", "books", folder, zip}));
    vfsUnmount(realPath(app.paths, app.paths.baseDir, {"data", "books", folder, zip}));
    mountBookFiles(app.paths, bookMountInfo(book));
}

} // namespace

// Order of checks: catalogue and playability, then readable pages, then the archive's presence,
// then its size. A book whose pages are damaged and whose archive is missing gets NeedZip.
BookStart checkBookStart(Application& app, int number) {
    const BookEntry* book = findBook(app.catalogues, number);
    if (!book || !isBookPlayable(number)) return BookStart::CantPlay;
    if (sectionOneReadable(*book)) return BookStart::Start;
    if (!vfsExists(bookArchivePath(*book))) return BookStart::NeedZip;
    if (isBookArchiveValid(bookMountInfo(*book))) {
        // The remount comes before the second probe. Without it, the probe would read whatever was
        // mounted before the valid archive arrived.
        remountBook(app, *book);
        const PageState pages = sectionOneState(*book);
        if (pages == PageState::Readable) return BookStart::Start;
        // The size is right: what is wrong is inside.
        return BookStart::DamagedPages;
    }
    return BookStart::InvalidZip;
}

// Fills `out` and returns true for every outcome except Start, which leaves `out` untouched.
bool bookStartMessage(BookStart start, MessageRequest& out) {
    switch (start) {
    case BookStart::Start:
        return false;
    case BookStart::CantPlay:
        out = message(CANT_PLAY_BOOK_TITLE, CANT_PLAY_BOOK_TEXT);
        return true;
    case BookStart::NeedZip:
        out = message("Need Zip File",
                      "The .zip file of this book could not be found.``You can download it "
                      "now from Velmar, or place it`in the appropriate folder yourself.",
                      "Download", BOOK_CMD_DOWNLOAD);
        return true;
    case BookStart::InvalidZip:
        out = message("Invalid Zip File",
                      "The .zip file of this book is damaged or incomplete`(its size is not "
                      "the expected one).``You can download it again from Velmar.",
                      "Re-download", BOOK_CMD_DOWNLOAD);
        return true;
    case BookStart::DamagedPages:
        out = message("Invalid Zip File",
                      "The .zip file of this book is damaged: its pages`cannot be "
                      "read.``You can download it again from Velmar.",
                      "Re-download", BOOK_CMD_DOWNLOAD);
        return true;
    }
    return false;
}

// A number outside the catalogue skips the download and goes straight to the failure message.
bool runBookDownload(Application& app, int number, MessageRequest& failure) {
    const BookEntry* book = findBook(app.catalogues, number);
    ScreenTransferWatcher watcher(app.progressBar);
    if (book && downloadBook(app.catalogues, downloadServers(app.servers), number, &watcher)) {
        remountBook(app, *book);
        return true;
    }
    failure = message("Download Failed",
                      "Unable to automatically download the .zip file!``You may need to manually "
                      "download the file from Velmar`and place it in the appropriate folder.``(Or "
                      "ensure you are connected to the internet and try again.)",
                      "", BOOK_CMD_NONE);
    // message() already gave "OK" for the empty second caption. Setting the second button
    // afterwards keeps "OK" as the first caption instead of "Return".
    failure.caption1 = "OK";
    failure.caption2 = "Try Again";
    failure.id2 = BOOK_CMD_DOWNLOAD;
    return false;
}

bool redownloadBookInPlay(Application& app, MessageRequest& failure) {
    // Downloads the book named by the character's onBook. The page is only reloaded and shown
    // while a game is being played.
    if (!runBookDownload(app, app.game.character.onBook, failure)) return false;
    if (app.playing && reloadSectionWords(app.game, app.catalogues)) showMainPage(app);
    return true;
}

// IndexFailed, and any other value, falls through to the final "Download Failed" message.
MessageRequest coverMessage(CoverOutcome outcome) {
    switch (outcome) {
    case CoverOutcome::Fetched:
        return message("New Covers Downloaded",
                       "At least one new book cover has been downloaded`for this book. You may "
                       "view it by using the arrows`located below the book cover image.");
    case CoverOutcome::NothingNew:
        return message("Nothing Available",
                       "There are currently no new book covers`available for this book on "
                       "Velmar.``(Or you were not connected to the internet)");
    case CoverOutcome::IndexFailed:
        break;
    }
    return message("Download Failed",
                   "Unable to download any cover art for this book!``You may need to manually "
                   "download/scan art and place it`in the appropriate folder``(Or ensure you are "
                   "connected to the internet and try again.)");
}

CoverOutcome runCoverDownload(Application& app, int number) {
    ScreenTransferWatcher watcher(app.progressBar);
    return downloadCovers(downloadServers(app.servers), number, &watcher);
}

bool runFanArtDownload(Application& app, MessageRequest& failure) {
    ScreenTransferWatcher watcher(app.progressBar);
    if (downloadFanArt(downloadServers(app.servers), app.paths, app.catalogues.books, &watcher))
        return true;
    failure = message("Download Failed",
                      "Unable to automatically download the .zip file(s)!``You may need to "
                      "manually download the file(s) from Velmar`and place it/them in the "
                      "appropriate folder.`");
    // This failure belongs to the miscellaneous window, not to the book selection.
    failure.targetWindow = WIN_MISC;
    return false;
}

std::string currentVersionLine() {
    return std::string("Current version: ") + VERSION_STRING;
}

std::string publishedVersionLine(const Application& app) {
    return "        Updated Version: " + app.publishedVersion;
}

// app.publishedVersion changes only when the fetch succeeds. A true result from compareVersions
// means our version is current.
UpdateCheck runUpdateCheck(Application& app) {
    ScreenTransferWatcher watcher(app.progressBar);
    std::string published;
    if (!fetchPublishedVersion(downloadServers(app.servers), published, &watcher))
        return UpdateCheck::Failed;
    app.publishedVersion = published;
    return compareVersions(VERSION_STRING, published) ? UpdateCheck::Current : UpdateCheck::Newer;
}

bool checkForUpdate(Application& app) {
    return runUpdateCheck(app) == UpdateCheck::Newer;
}

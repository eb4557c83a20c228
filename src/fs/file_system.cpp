/*
 * Sets up the virtual file tree. establishFolders records the real folders and makes the user
 * folder the write folder; the mount routines then add book, fan-art and picture sources. Every
 * real path is joined by realPath with the separator stored in FileSystemPaths, so
 * establishFolders has to run before any mount. removeLeftoverTemporaryFiles and
 * ensureCountersFile then tidy and seed the write folder.
 */
#include "fs/file_system.h"

#include "fs/vfs.h"

#include <cstdio>
#include <filesystem>

const char* const COUNTERS_FILE = "data/misc/ts.dat";

namespace {
const char* const USER_SUBFOLDER = "Documents/Quillhaven/";
}

// The root is prepended as is, with no separator after it, so callers pass a root that ends in
// one: root "base/" with words {"data","misc"} and separator "/" gives "base/data/misc".
std::string realPath(const FileSystemPaths& paths, const std::string& root,
                     std::initializer_list<std::string> words) {
    std::string out = root;
    bool first = true;
    for (const std::string& w : words) {
        if (!first) out += paths.dirSeparator;
        out += w;
        first = false;
    }
    return out;
}

bool establishFolders(FileSystemPaths& paths) {
    paths.baseDir = vfsBaseDir();
    paths.dirSeparator = vfsDirSeparator();
    const std::string home = vfsUserDir();
    paths.userFolder = home + USER_SUBFOLDER;
    // Only the separator's first character replaces each '/', turning "home/Documents/Quillhaven/"
    // into the platform's form.
    if (paths.dirSeparator != "/")
        for (char& c : paths.userFolder)
            if (c == '/') c = paths.dirSeparator[0];

    if (vfsSetWriteDir(paths.userFolder)) return true;
    // First run: make the folder from the home folder, then try again.
    if (vfsSetWriteDir(home)) {
        vfsMkdir("Documents/Quillhaven");
        if (vfsSetWriteDir(paths.userFolder)) return true;
    }
    vfsSetWriteDir("");
    std::printf("Unable to establish writing privileges for the file system.\nYou might be having "
                "problems later - No saving games,preferences, etc.\n");
    return false;
}

bool isBookArchiveValid(const BookMountInfo& book) {
    const std::string archive =
        "/data/books/book" + std::to_string(book.number) + "/" + book.code + ".zip";
    if (!vfsExists(archive)) return false;
    int64_t length = vfsFileLength(archive);
    // A length below zero means the size could not be determined and is accepted, so only a known,
    // different size rejects the archive.
    return length < 0 || length == book.archiveSize;
}

namespace {
// The size check of one real archive file: exists with the expected size.
bool archiveFileValid(const std::string& real, int64_t expected) {
    std::error_code error;
    // The error_code overload reports a missing file through `error` instead of throwing, so a
    // missing archive is simply invalid.
    const auto size = std::filesystem::file_size(real, error);
    return !error && static_cast<int64_t>(size) == expected;
}
} // namespace

void mountBookFiles(const FileSystemPaths& paths, const BookMountInfo& book) {
    mountBookFilesFrom(paths, realPath(paths, paths.baseDir, {"data"}), book);
}

void mountBookFilesFrom(const FileSystemPaths& paths, const std::string& dataFolder,
                        const BookMountInfo& book) {
    const std::string n = std::to_string(book.number);
    const std::string folder = "book" + n;
    // Missing folders and archives simply fail to mount: nothing to report.
    vfsMount(realPath(paths, dataFolder + paths.dirSeparator, {"books", folder, book.code}),
             book.code);
    const std::string zip = book.code + ".zip";
    const std::string program =
        realPath(paths, dataFolder + paths.dirSeparator, {"books", folder, zip});
    // If the archive the tree shows has the expected size, both real copies are mounted. Otherwise
    // only the program folder's copy is mounted, and only when its own size is right. A book with
    // neither gets no archive mount.
    if (isBookArchiveValid(book)) {
        vfsMount(program, book.code);
        vfsMount(realPath(paths, paths.userFolder, {"data", "books", folder, zip}), book.code);
    } else if (archiveFileValid(program, book.archiveSize)) {
        // The copy in the user folder, seen first, is damaged; the program
        // folder's is good: play from that rather than leave the book unplayable.
        std::printf("The archive of book %d in the user folder has the wrong size; using %s\n",
                    book.number, program.c_str());
        vfsMount(program, book.code);
    }
    // The unpacked data folder and the 7z archive are mounted whatever the size checks found.
    vfsMount(realPath(paths, dataFolder + paths.dirSeparator, {"books", folder, n + "data"}),
             book.code);
    vfsMount(realPath(paths, dataFolder + paths.dirSeparator, {"books", folder, n + "data.7z"}),
             book.code);
}

void mountPictureArchives(const FileSystemPaths& paths, int catalogueSize) {
    // The archives are numbered 1 to catalogueSize inclusive, each at its own mount point
    // "fanartN"; a size of zero or less mounts none.
    for (int i = 1; i <= catalogueSize; ++i) {
        const std::string name = "fanart" + std::to_string(i);
        vfsMount(realPath(paths, paths.baseDir, {"data", "fanart", name + ".zip"}), name);
    }
    vfsMount(realPath(paths, paths.baseDir, {"data", "misc", "itempics.zip"}), "item_pics");
    vfsMount(realPath(paths, paths.baseDir, {"data", "misc", "battlepics.zip"}), "battle_pics");
}

int removeLeftoverTemporaryFiles(const FileSystemPaths& paths) {
    // With no recorded user folder nothing is walked, so no other folder's files can be removed.
    if (paths.userFolder.empty()) return 0;
    namespace fs = std::filesystem;
    std::error_code error;
    int removed = 0;
    fs::recursive_directory_iterator it(paths.userFolder, error), end;
    // Any error from advancing, checking or removing ends the walk, and the count covers only the
    // files removed so far.
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The length test needs a name before the suffix, so a file called just "~new" is kept.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, "~new") == 0 &&
            it->is_regular_file(error) && fs::remove(it->path(), error))
            ++removed;
    }
    return removed;
}

bool ensureCountersFile() {
    // The check is on the virtual tree, so a copy found in any mounted folder counts and nothing
    // is written.
    if (vfsExists(COUNTERS_FILE)) return true;
    DataFile file = openWrite(COUNTERS_FILE);
    bool ok = file.isOpen() && writeText(0, file, "0\n0\n0\n0\n0\n");
    if (file.isOpen()) {
        // Marking the failure makes closeFile keep the old file rather than put the partial copy
        // in place; closeFile's own result still decides when the write succeeded.
        if (!ok) file.writeFailed = true;
        ok = closeFile(file) && ok;
    }
    if (!ok)
        std::printf("Unable to write to data folder. Please review folder permissions. "
                    "Aborting...\n");
    return ok;
}

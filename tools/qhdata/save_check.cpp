// qhdata save-check DATA_DIR FILE...: reads each save file as the game does
// (resume and section-1 files whole, campaign files with every snapshot, the
// timestamp file) and says whether it can be loaded. For the crash tests, and
// for players who wonder whether a save survived.
#include "app/game_state.h"
#include "data_tree.h"
#include "fs/data_file.h"
#include "fs/vfs.h"
#include "save/save_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string fileName(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The bytes of a real file; false when it cannot be opened.
bool readBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

int64_t modifiedTime(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : -1;
}

bool readSave(const std::string& path, const Catalogues& cat, ResumeData& d) {
    std::string bytes;
    if (!readBytes(path, bytes)) return false;
    DataFile file = openMemoryRead(bytes, fileName(path));
    return readResume(file, cat, d);
}

// The time ts.dat, beside the profiles folder, records for a resume or
// section-1 file; false when there is no such record.
bool recordedTime(const std::string& path, int64_t& time) {
    const std::string name = fileName(path);
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string bytes;
    const int profile = std::atoi(name.c_str() + name.find_first_of("0123456789"));
    if (profile < 1 || profile > 5 || !readBytes(folder + "/../misc/ts.dat", bytes)) return false;
    DataFile tsFile = openMemoryRead(bytes, "ts.dat");
    Timestamps ts;
    readTimestamps(tsFile, ts);
    const bool sectionOne = name.compare(0, 4, "sec1") == 0;
    time = ts.times[static_cast<size_t>(timestampSlot(profile, sectionOne))];
    return true;
}

// "OK ..." with what the file holds, or "DAMAGED".
std::string check(const std::string& path, const Catalogues& cat) {
    std::string bytes;
    if (!readBytes(path, bytes)) return "MISSING";
    const std::string name = fileName(path);
    DataFile file = openMemoryRead(bytes, name);
    if (name.find("campaign") != std::string::npos) {
        CampaignData data;
        if (!readCampaign(file, cat, data)) return "DAMAGED";
        return "OK campaign " + std::to_string(data.records.size()) + " snapshots, latest book " +
               std::to_string(data.records.back().onBook);
    }
    if (name.find("ts.dat") != std::string::npos) {
        Timestamps ts;
        readTimestamps(file, ts);
        return ts.tenSlots ? "OK timestamps" : "OK timestamps (five slots)";
    }
    ResumeData d;
    if (!readResume(file, cat, d)) return "DAMAGED";
    std::string stamp;
    int64_t recorded = 0;
    if (recordedTime(path, recorded) && modifiedTime(path) != recorded) {
        // As the game does at its next load: a finished copy whose time was
        // recorded but which was not yet renamed over the save takes its place.
        const std::string pending = path + "~new";
        ResumeData newer;
        if (modifiedTime(pending) == recorded && readSave(pending, cat, newer) &&
            newer.repairs == 0) {
            d = newer;
            stamp = " (an interrupted save, completed at the next load)";
        } else {
            stamp = " (its time differs from ts.dat)";
        }
    }
    return "OK book " + std::to_string(d.character.onBook) + " page " + d.pageName + " section " +
           std::to_string(d.character.onSection) + " draws " + std::to_string(d.draws) + stamp;
}

} // namespace

int saveCheckCommand(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: qhdata save-check DATA_DIR FILE...\n");
        return 2;
    }
    Catalogues cat = compiledCatalogues();
    int missing = 0;
    if (!mountDataTree(argv[0], argv[2], cat, missing)) return 2;
    int damaged = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string result = check(argv[i], cat);
        if (result.compare(0, 2, "OK") != 0) ++damaged;
        std::printf("%s: %s\n", argv[i], result.c_str());
    }
    vfsDeinit();
    return damaged ? 1 : 0;
}

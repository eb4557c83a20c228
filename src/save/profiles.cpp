#include "save/profiles.h"

#include "fs/record_fields.h"
#include "fs/vfs.h"
#include "save/save_files.h"

#include <algorithm>
#include <cstdio>

const char* const PROFILES_FILE = "/data/profiles/profiles.dat";

void clearProfile(Profile& profile, const std::vector<int>& awardIds) {
    profile = Profile{};
    for (int id : awardIds)
        profile.awards.push_back({id, false});
}

int firstNamedProfile(const ProfileList& list) {
    for (int i = 0; i < PROFILE_COUNT; ++i)
        if (!list.slots[i].name.empty()) return i;
    return -1;
}

namespace {

int clampSlot(int index) {
    return std::clamp(index, 0, PROFILE_COUNT - 1);
}

// The file is flat: "PROFILE:" n makes slot n the one the following keys
// fill. Keys before any slot, or of a slot number out of range, go to a
// scratch profile and are dropped.
struct SlotCursor {
    ProfileList* list = nullptr;
    Profile* slot = nullptr;
    int index = 0;
    Profile dropped;
    // Reading: the slot's name was read, and the file's closing key was met.
    bool named = false;
    bool sawLastActive = false;
};

// A slot whose "PROFILE:" line is damaged or missing: the writer writes the
// slots in order, so the name that follows belongs to the next slot.
void moveToNextSlot(DataFile& file, SlotCursor& c) {
    noteRepair(file);
    const int next = c.slot == &c.dropped && c.index == 0 && !c.named ? 0 : c.index + 1;
    c.named = false;
    if (next >= PROFILE_COUNT) {
        c.slot = &c.dropped;
        return;
    }
    c.index = next;
    c.slot = &c.list->slots[static_cast<size_t>(next)];
}

RecordEnd readName(DataFile& file, SlotCursor& c) {
    if (c.slot == &c.dropped || c.named) moveToNextSlot(file, c);
    c.slot->name = readLineValue(file, false, MAX_TOKEN_VALUE);
    c.named = true;
    return RecordEnd::Open;
}

RecordEnd readCovers(DataFile& file, SlotCursor& c) {
    // The key stands alone on its line; skip what may trail it.
    skipRestOfLine(file);
    for (std::string& cover : c.slot->covers) {
        std::string v;
        readLine(file, v);
        cover = v == "*Blank*" ? std::string() : v.substr(0, MAX_TOKEN_VALUE);
    }
    return RecordEnd::Open;
}

void writeCovers(RecordWriter& w, const SlotCursor& c) {
    w.line("COVERS:");
    for (const std::string& cover : c.slot->covers)
        w.line(orBlank(cover));
}

RecordEnd readZoom(DataFile& file, SlotCursor& c) {
    // Lowered to the limit as the format says; below zero is no step at all.
    for (int& z : c.list->zoomPages)
        z = std::max(0, std::min(readNumber(file), AC_ZOOM_LIMIT));
    return RecordEnd::Open;
}

void writeZoom(RecordWriter& w, const SlotCursor& c) {
    std::string zoom;
    for (int z : c.list->zoomPages)
        zoom += std::to_string(z) + " ";
    w.line("AC_ZOOM_PAGES: " + zoom);
}

RecordEnd readAward(DataFile& file, SlotCursor& c) {
    const int id = readNumber(file);
    const bool earned = readBool(file);
    // Awards the table no longer has are skipped.
    for (AwardEntry& a : c.slot->awards)
        if (a.id == id) a.earned = earned;
    return RecordEnd::Open;
}

void writeAwards(RecordWriter& w, const SlotCursor& c) {
    for (const AwardEntry& a : c.slot->awards)
        w.line("AWARD: " + std::to_string(a.id) + " " + (a.earned ? "1" : "0"));
}

const FieldTable<SlotCursor>& slotFields() {
    static const FieldTable<SlotCursor> T = {
        customField<SlotCursor>(
            "PROFILE:",
            [](DataFile& file, SlotCursor& c) {
                const int n = readNumber(file);
                if (n >= 0 && n < PROFILE_COUNT) {
                    c.index = n;
                    c.slot = &c.list->slots[static_cast<size_t>(n)];
                    c.named = false;
                } else {
                    moveToNextSlot(file, c);
                }
                return RecordEnd::Open;
            },
            [](RecordWriter& w, const SlotCursor& c) {
                w.line("PROFILE: " + std::to_string(c.index));
            }),
        customField<SlotCursor>(
            "NAME:", readName,
            [](RecordWriter& w, const SlotCursor& c) { w.line("NAME: " + orBlank(c.slot->name)); }),
        lineField<SlotCursor>(
            "AVATAR:", [](SlotCursor& c) -> std::string& { return c.slot->avatar; })
            .keepLength(MAX_TOKEN_VALUE),
        customField<SlotCursor>("COVERS:", readCovers, writeCovers),
        boolField<SlotCursor>(
            "ACCEPTED_LICENSE:", [](SlotCursor& c) -> bool& { return c.slot->acceptedLicense; }),
        customField<SlotCursor>("AC_ZOOM_PAGES:", readZoom, writeZoom),
        customField<SlotCursor>("AWARD:", readAward, writeAwards),
        // Written once after the five slots.
        customField<SlotCursor>(
            "LAST_ACTIVE:",
            [](DataFile& file, SlotCursor& c) {
                c.list->active = readNumber(file, 0, PROFILE_COUNT - 1);
                c.sawLastActive = true;
                return RecordEnd::Open;
            },
            nullptr),
    };
    return T;
}

// A line value: "*Blank*" stands for the empty string.
std::string lineValue(DataFile& file) {
    std::string v;
    readLine(file, v);
    return v == "*Blank*" ? std::string() : v.substr(0, MAX_TOKEN_VALUE);
}

// Files from before the keyed layout: the active index first, then per slot an
// ignored line, the name, the avatar and twenty covers.
void readOlderLayout(DataFile& file, ProfileList& list) {
    list.active = clampSlot(readInt(file));
    for (Profile& p : list.slots) {
        std::string ignored;
        readLine(file, ignored);
        p.name = lineValue(file);
        p.avatar = lineValue(file);
        for (std::string& cover : p.covers)
            cover = lineValue(file);
    }
}

} // namespace

bool readProfiles(DataFile& file, ProfileList& list) {
    if (!file.isOpen()) return false;
    std::string token;
    size_t start = file.pos;
    const bool older = readValue(file, token) && token == "LAST_ACTIVE:";
    if (older) readOlderLayout(file, list);
    file.pos = start;
    const int repairsBefore = file.repairs;

    SlotCursor cursor;
    cursor.list = &list;
    cursor.slot = &cursor.dropped;
    readRecord(file, cursor, slotFields(), nullptr);
    // The keyed pass finds nothing it knows in the older layout: no damage.
    if (older) file.repairs = repairsBefore;
    // The writer ends every file with it: a file without it was cut short.
    else if (!cursor.sawLastActive)
        noteRepair(file);
    return true;
}

void writeProfiles(DataFile& file, const ProfileList& list, FileSystemPaths& paths) {
    RecordWriter w(file, paths.indentLevel);
    SlotCursor cursor;
    cursor.list = const_cast<ProfileList*>(&list); // written, not changed
    for (int slot = 0; slot < PROFILE_COUNT; ++slot) {
        cursor.index = slot;
        cursor.slot = &cursor.list->slots[slot];
        writeFields(w, cursor, slotFields());
    }
    w.line("LAST_ACTIVE: " + std::to_string(list.active));
}

bool loadProfiles(ProfileList& list, const std::string& path) {
    DataFile file = openRead(path);
    if (!file.isOpen()) return false;
    bool ok = readProfiles(file, list);
    closeFile(file);
    list.keepFile = false;
    list.damaged = file.repairs > 0;
    list.damagedCopy.clear();
    if (list.damaged) {
        // What could be read is kept; the file itself goes aside before the
        // profiles are written again.
        list.damagedCopy = vfsKeepDamagedCopy(path);
        list.keepFile = list.damagedCopy.empty();
        std::printf("%s was damaged (%d values mended); the original is kept as %s\n", path.c_str(),
                    file.repairs, list.keepFile ? path.c_str() : list.damagedCopy.c_str());
    }
    return ok;
}

std::string damagedProfilesText(const ProfileList& list) {
    if (!list.damaged) return std::string();
    return mendedFileText("Your profiles were damaged.", list.damagedCopy);
}

std::string settleDamagedProfiles(ProfileList& list, FileSystemPaths& paths,
                                  const std::string& path) {
    const std::string text = damagedProfilesText(list);
    if (!text.empty() && !list.keepFile) saveProfiles(list, paths, path);
    return text;
}

bool saveProfiles(const ProfileList& list, FileSystemPaths& paths, const std::string& path) {
    if (list.keepFile) {
        std::printf("Not writing %s: it could not be read and is kept as it is.\n", path.c_str());
        return false;
    }
    DataFile file = openWrite(path);
    if (!file.isOpen()) return false;
    writeProfiles(file, list, paths);
    return closeFile(file);
}

/*
 * Tests writing and reading the player profile list. writeProfiles and saveProfiles produce a
 * byte-shifted key/value text with CRLF line endings: five profile blocks, then LAST_ACTIVE.
 * readProfiles and loadProfiles read that text back, and also read an older layout without keys
 * and damaged input. Each list is first cleared with clearProfile and the award ids {3, 7}, which
 * fixes the order of a profile's awards. The on-disk tests check that a damaged file loads as far
 * as it can be read, is copied once to profiles.dat.damaged and is reported to the player.
 */
#include "fs/vfs.h"
#include "save/profiles.h"
#include "support/test_env.h"

namespace {

// Slot 0 sets every kind of field and slot 2 only a name; the other slots stay cleared, so each
// test can tell written values from blanks.
ProfileList sampleList() {
    ProfileList list;
    for (Profile& p : list.slots)
        clearProfile(p, {3, 7});
    list.slots[0].name = "Greystar";
    list.slots[0].avatar = "avatar3.png";
    list.slots[0].covers[0] = "cover1b.jpg";
    list.slots[0].acceptedLicense = true;
    // awards[1] is the award with id 7, following the order given to clearProfile.
    list.slots[0].awards[1].earned = true;
    list.slots[2].name = "Mira of the Fens";
    list.active = 2;
    // There is one zoom list for the whole ProfileList, and the writer repeats it in every profile
    // block.
    list.zoomPages = {1, 2, 0, 0, 0, 0, 0, 0, 0, 4};
    return list;
}

std::string written(const ProfileList& list) {
    FileSystemPaths paths;
    DataFile f = openMemoryWrite("profiles.dat");
    writeProfiles(f, list, paths);
    // The stored bytes are shifted; unshiftBytes turns them back into the plain text that the
    // layout test compares.
    return unshiftBytes(f.data);
}

} // namespace

TEST(ProfilesWriter, WritesTheExactLayout) {
    // A profile holds 20 cover lines. Slot 0 sets the first, so 19 blanks follow it, and an empty
    // string is written as *Blank*.
    std::string covers19;
    for (int i = 0; i < 19; ++i)
        covers19 += "*Blank*\r\n";
    // Every zoom value is followed by a space, the last one included, before the CRLF.
    const std::string zoom = "AC_ZOOM_PAGES: 1 2 0 0 0 0 0 0 0 4 \r\n";
    std::string expected = "PROFILE: 0\r\nNAME: Greystar\r\nAVATAR: avatar3.png\r\nCOVERS:\r\n"
                           "cover1b.jpg\r\n" +
                           covers19 + "ACCEPTED_LICENSE: 1\r\n" + zoom +
                           "AWARD: 3 0\r\nAWARD: 7 1\r\n";
    // In slots 1 to 4 only slot 2 has a name, and each slot lists both awards as unearned.
    for (int slot = 1; slot < 5; ++slot) {
        expected += "PROFILE: " + std::to_string(slot) + "\r\n";
        expected += slot == 2 ? "NAME: Mira of the Fens\r\n" : "NAME: *Blank*\r\n";
        expected += "AVATAR: *Blank*\r\nCOVERS:\r\n*Blank*\r\n" + covers19;
        expected += "ACCEPTED_LICENSE: 0\r\n" + zoom + "AWARD: 3 0\r\nAWARD: 7 0\r\n";
    }
    // The active index is written once, after all five profile blocks.
    expected += "LAST_ACTIVE: 2\r\n";
    EXPECT_EQ(written(sampleList()), expected);
}

TEST(ProfilesReader, get) {
    ProfileList original = sampleList();
    FileSystemPaths paths;
    DataFile w = openMemoryWrite("profiles.dat");
    writeProfiles(w, original, paths);

    // The reader marks the awards that clearProfile set up, so the list it reads into needs the
    // same ids {3, 7}.
    ProfileList back;
    for (Profile& p : back.slots)
        clearProfile(p, {3, 7});
    DataFile r = openMemoryRead(w.data, "profiles.dat");
    ASSERT_TRUE(readProfiles(r, back));
    EXPECT_EQ(back.active, 2);
    EXPECT_EQ(back.slots[0].name, "Greystar");
    EXPECT_EQ(back.slots[0].avatar, "avatar3.png");
    EXPECT_EQ(back.slots[0].covers[0], "cover1b.jpg");
    // *Blank* reads back as an empty string.
    EXPECT_EQ(back.slots[0].covers[1], "");
    EXPECT_TRUE(back.slots[0].acceptedLicense);
    EXPECT_FALSE(back.slots[0].awards[0].earned);
    EXPECT_TRUE(back.slots[0].awards[1].earned);
    EXPECT_EQ(back.slots[1].name, "");
    EXPECT_EQ(back.slots[2].name, "Mira of the Fens");
    EXPECT_EQ(back.zoomPages, original.zoomPages);
    // Slot 0 is the lowest slot with a name, so its index is returned.
    EXPECT_EQ(firstNamedProfile(back), 0);
}

// Unshifted text with bare LF endings is read as well. Award 99 matches no cleared award and is
// dropped, so the list keeps two entries. Zoom values are held to AC_ZOOM_LIMIT: 9 at indexes 0
// and 9 reads as the limit, while 3 at index 3 stays 3.
TEST(ProfilesReader, UnknownAwardsAndHighZoomValues) {
    std::string text = "PROFILE: 0\nNAME: Ash\nAWARD: 99 1\nAWARD: 3 1\n"
                       "AC_ZOOM_PAGES: 9 1 2 3 4 5 6 7 8 9\nLAST_ACTIVE: 0\n";
    ProfileList list;
    for (Profile& p : list.slots)
        clearProfile(p, {3, 7});
    DataFile r = openMemoryRead(text, "profiles.txt");
    ASSERT_TRUE(readProfiles(r, list));
    ASSERT_EQ(list.slots[0].awards.size(), 2u);
    EXPECT_TRUE(list.slots[0].awards[0].earned);
    EXPECT_EQ(list.zoomPages[0], AC_ZOOM_LIMIT);
    EXPECT_EQ(list.zoomPages[3], 3);
    EXPECT_EQ(list.zoomPages[9], AC_ZOOM_LIMIT);
}

TEST(ProfilesReader, OlderLayoutWithoutKeys) {
    // The older layout begins with LAST_ACTIVE and has no keys. Each slot is a line the reader
    // does not use, then the name, the avatar and 20 covers, in that order.
    std::string text = "LAST_ACTIVE: 1\r\n";
    for (int slot = 0; slot < 5; ++slot) {
        text += "slot line\r\n";
        text += slot == 1 ? "Old Timer\r\n" : "*Blank*\r\n";
        text += slot == 1 ? "avatar2.png\r\n" : "*Blank*\r\n";
        for (int c = 0; c < 20; ++c)
            text += c == 4 ? "cover5.jpg\r\n" : "*Blank*\r\n";
    }
    ProfileList list;
    // This layout is stored shifted, like the current one.
    DataFile r = openMemoryRead(shiftBytes(text), "profiles.dat");
    ASSERT_TRUE(readProfiles(r, list));
    EXPECT_EQ(list.active, 1);
    EXPECT_EQ(list.slots[1].name, "Old Timer");
    EXPECT_EQ(list.slots[1].avatar, "avatar2.png");
    EXPECT_EQ(list.slots[1].covers[4], "cover5.jpg");
    EXPECT_EQ(list.slots[0].name, "");
}

TEST(ProfilesReader, syntax_error) {
    // Slot numbers out of range (the slots are written in order, so such a
    // slot is the one after the last), an absurd active index and a cover list
    // cut short by the end of the file.
    std::string text = "PROFILE: 12\nNAME: First\nPROFILE: -1\nNAME: Second\n"
                       "LAST_ACTIVE: 77\nPROFILE: 4\nNAME: Last\nCOVERS:\nc1\nc2";
    ProfileList list;
    DataFile r = openMemoryRead(text, "profiles.txt");
    // Reading still succeeds, and each mended value counts in r.repairs.
    ASSERT_TRUE(readProfiles(r, list));
    EXPECT_GT(r.repairs, 0);
    EXPECT_EQ(list.slots[4].name, "Last");
    EXPECT_EQ(list.slots[4].covers[0], "c1");
    EXPECT_EQ(list.slots[4].covers[1], "c2");
    EXPECT_EQ(list.slots[4].covers[2], "");
    // PROFILE: 12 came first, so it took slot 0; PROFILE: -1 came next and took slot 1.
    EXPECT_EQ(list.slots[0].name, "First");
    EXPECT_EQ(list.slots[1].name, "Second");
    for (int i = 2; i < 4; ++i)
        EXPECT_EQ(list.slots[i].name, "");
    // The index 77 is clamped to the last slot.
    EXPECT_EQ(list.active, PROFILE_COUNT - 1);

    // The active index is clamped at both ends, the last slot itself kept.
    for (const auto& [written, expected] :
         {std::pair{"-3", 0}, std::pair{"4", 4}, std::pair{"5", 4}}) {
        ProfileList l;
        DataFile f = openMemoryRead(std::string("LAST_ACTIVE: ") + written + "\n", "p.txt");
        // The index is set to 2 first, so a result of 0 or 4 can only come from the file.
        l.active = 2;
        readProfiles(f, l);
        EXPECT_EQ(l.active, expected) << written;
    }
}

// Runs each test against the VfsTest file system, where saveProfiles and loadProfiles reach real
// files under the user folder.
class ProfilesOnDisk : public VfsTest {};

TEST_F(ProfilesOnDisk, SaveThenLoadAndMissingFile) {
    ProfileList list;
    // No profiles file exists yet, so loading reports failure.
    EXPECT_FALSE(loadProfiles(list));
    FileSystemPaths paths;
    ProfileList original = sampleList();
    ASSERT_TRUE(saveProfiles(original, paths));
    ProfileList back;
    for (Profile& p : back.slots)
        clearProfile(p, {3, 7});
    ASSERT_TRUE(loadProfiles(back));
    EXPECT_EQ(back.slots[2].name, "Mira of the Fens");
    // The file on disk is shifted: its first three bytes are the shifted "PRO".
    EXPECT_EQ(readRealFile(userFile("data/profiles/profiles.dat")).substr(0, 3), shiftBytes("PRO"));
}

// One damaged word must not cost the players their names, avatars and awards,
// and the file is never written over before a copy of it is kept.
TEST_F(ProfilesOnDisk, DamagedFileKeepsWhatCanBeReadAndIsCopiedAside) {
    FileSystemPaths paths;
    ASSERT_TRUE(saveProfiles(sampleList(), paths));
    const std::string path = userFile("data/profiles/profiles.dat");
    ProfileList fresh;
    ASSERT_TRUE(loadProfiles(fresh));
    EXPECT_TRUE(fresh.damagedCopy.empty()); // a sound file is not copied
    EXPECT_FALSE(vfsExists("/data/profiles/profiles.dat.damaged"));
    EXPECT_TRUE(damagedProfilesText(fresh).empty()); // nor talked about

    std::string plain = unshiftBytes(readRealFile(path));
    // PR0FILE is not a known key. PROFILE: 9 is out of range, so it goes to the slot after the
    // last one read, which is slot 2. Both slots keep their contents.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"PROFILE: 0", "PR0FILE: 0"},
                                   {"PROFILE: 2", "PROFILE: 9"}}) {
        const size_t at = plain.find(from);
        ASSERT_NE(at, std::string::npos);
        plain.replace(at, from.size(), to);
    }
    // The file now ends just before LAST_ACTIVE.
    plain.resize(plain.find("LAST_ACTIVE:")); // and cut short
    const std::string damaged = shiftBytes(plain);
    writeRealFile(path, damaged);

    ProfileList back;
    for (Profile& p : back.slots)
        clearProfile(p, {3, 7});
    ASSERT_TRUE(loadProfiles(back));
    EXPECT_EQ(back.slots[0].name, "Greystar");
    EXPECT_EQ(back.slots[0].avatar, "avatar3.png");
    EXPECT_TRUE(back.slots[0].awards[1].earned);
    EXPECT_EQ(back.slots[2].name, "Mira of the Fens");
    // damagedCopy holds the virtual path of the copy, and the copy holds the damaged bytes
    // unchanged.
    EXPECT_EQ(back.damagedCopy, "/data/profiles/profiles.dat.damaged");
    EXPECT_EQ(readRealFile(path + ".damaged"), damaged);
    // The players hear of it, in the words the saves use.
    EXPECT_EQ(damagedProfilesText(back),
              "Your profiles were damaged.`What could be read has been`loaded; the damaged file "
              "is kept`as profiles.dat.damaged.");

    // Saving the mended list replaces profiles.dat but leaves the .damaged copy as it was. Loading
    // the new file then finds nothing to report.
    ASSERT_TRUE(saveProfiles(back, paths));
    EXPECT_EQ(readRealFile(path + ".damaged"), damaged);
    ProfileList again;
    ASSERT_TRUE(loadProfiles(again));
    EXPECT_TRUE(again.damagedCopy.empty());
    EXPECT_TRUE(damagedProfilesText(again).empty());
    EXPECT_EQ(again.slots[2].name, "Mira of the Fens");
}

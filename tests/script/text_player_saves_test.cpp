// The text player keeps its game in the profile's resume save: a game stopped
// in the middle of a fight goes on, in a new run, with the same enemy and the
// random numbers an uninterrupted game would have drawn.
#include "script/text_player.h"

#include "fs/data_file.h"
#include "fs/vfs.h"
#include "save/save_files.h"
#include "support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string DATA = std::string(QH_BUILD_DIR) + "/data";
// A page's choices keep their numbers while it is shown: these are the
// numbers of each page's first list. The last two: begin, and on to the fight.
const std::vector<std::string> TO_THE_FIGHT = {"1",    "next", "2",    "5",  "6", "pick", "9", "3",
                                               "next", "1",    "pick", "10", "2", "11",   "1"};

struct PlayerRun {
    std::unique_ptr<TextPlayer> p = std::make_unique<TextPlayer>();
    std::ostringstream out;
    std::string play(const std::vector<std::string>& commands) {
        std::istringstream in;
        std::string text;
        for (const std::string& c : commands)
            text += c + "\n";
        in.str(text);
        runTextPlayer(*p, in);
        return out.str();
    }
};

} // namespace

TEST_F(VfsTest, TextPlayerGoesOnFromItsSave) {
    auto whole = std::make_unique<PlayerRun>();
    whole->p->newCampaign = true;
    ASSERT_TRUE(startTextPlayer(*whole->p, DATA, 1, 4321, whole->out, "test"));
    std::vector<std::string> all = TO_THE_FIGHT;
    all.insert(all.end(), {"fight", "fight"});
    whole->play(all);
    const int enemyEp = whole->p->g.combat.enemies.at(0).ep;
    const int draws = whole->p->g.random.draws;
    ASSERT_GE(whole->p->g.combat.roundsFinished, 2);
    vfsDeinit();

    // The same game stopped after the first round, and a second run.
    VfsTest::SetUp();
    auto first = std::make_unique<PlayerRun>();
    first->p->newCampaign = true;
    ASSERT_TRUE(startTextPlayer(*first->p, DATA, 1, 4321, first->out, "test"));
    std::vector<std::string> part = TO_THE_FIGHT;
    part.push_back("fight");
    const std::string said = first->play(part);
    EXPECT_NE(said.find("(game saved: book 1, section 74"), std::string::npos) << said;
    const std::string page = first->p->g.section.sectionName;
    vfsDeinit();

    VfsTest::SetUp();
    auto second = std::make_unique<PlayerRun>();
    ASSERT_TRUE(startTextPlayer(*second->p, DATA, 1, 1, second->out, "test"));
    EXPECT_NE(second->out.str().find("(your saved game goes on: book 1, section 74"),
              std::string::npos)
        << second->out.str();
    EXPECT_EQ(second->p->g.section.sectionName, page);
    EXPECT_EQ(second->p->g.combat.roundsFinished, 1);
    second->play({"fight"});
    EXPECT_EQ(second->p->g.combat.enemies.at(0).ep, enemyEp);
    EXPECT_EQ(second->p->g.random.draws, draws);
}

// A resume save that cannot be read is named at once, kept as it is, and the
// game that begins without it is not saved over it; one that needed mending
// goes on, with the player told and the original kept.
TEST_F(VfsTest, TextPlayerTellsOfADamagedSaveAtOnce) {
    auto first = std::make_unique<PlayerRun>();
    first->p->newCampaign = true;
    ASSERT_TRUE(startTextPlayer(*first->p, DATA, 1, 4321, first->out, "test"));
    first->play(TO_THE_FIGHT);
    vfsDeinit();
    // The text player keeps its saves where the window does, under HOME.
    const std::string path =
        std::string(std::getenv("HOME")) + "/Documents/Quillhaven/data/profiles/resume1.dat";
    const std::string sound = readRealFile(path);
    ASSERT_FALSE(sound.empty());

    VfsTest::SetUp();
    std::string plain = unshiftBytes(sound);
    const size_t weapons = plain.find("WEAPONS: ");
    ASSERT_NE(weapons, std::string::npos);
    plain.replace(weapons, plain.find('\r', weapons) - weapons, "WEAPONS: 2147483647");
    writeRealFile(path, shiftBytes(plain));
    auto mended = std::make_unique<PlayerRun>();
    ASSERT_TRUE(startTextPlayer(*mended->p, DATA, 1, 1, mended->out, "test"));
    const std::string told = mended->out.str();
    EXPECT_NE(told.find("damaged"), std::string::npos) << told;
    EXPECT_NE(told.find("resume1.dat.damaged"), std::string::npos) << told;
    EXPECT_NE(told.find("(your saved game goes on: book 1"), std::string::npos) << told;
    EXPECT_EQ(readRealFile(path + ".damaged"), shiftBytes(plain));
    vfsDeinit();

    VfsTest::SetUp();
    writeRealFile(path, "not a save at all");
    auto broken = std::make_unique<PlayerRun>();
    ASSERT_TRUE(startTextPlayer(*broken->p, DATA, 1, 1, broken->out, "test"));
    const std::string atStart = broken->out.str();
    EXPECT_NE(atStart.find("could not be read"), std::string::npos) << atStart;
    const std::string atEnd = broken->play({"1"});
    EXPECT_NE(atEnd.find("not saved"), std::string::npos) << atEnd;
    EXPECT_EQ(readRealFile(path), "not a save at all");
}

// A damaged profile list is named once, as the saves are: the player hears it
// at the start, the original stays aside, and the next run reads a sound file.
TEST_F(VfsTest, TextPlayerTellsOfDamagedProfilesOnce) {
    const std::string folder = std::string(std::getenv("HOME")) + "/Documents/Quillhaven/";
    const std::string path = folder + "data/profiles/profiles.dat";
    std::filesystem::create_directories(folder + "data/profiles");
    const std::string damaged =
        shiftBytes("PROFILE: 0\r\nNAME: Greystar\r\nAVATAR: avatar3.png\r\nPROFILE: 9\r\n");
    writeRealFile(path, damaged);
    auto first = std::make_unique<PlayerRun>();
    ASSERT_TRUE(startTextPlayer(*first->p, DATA, 1, 1, first->out, "test"));
    const std::string told = first->out.str();
    EXPECT_NE(told.find("(Your profiles were damaged. What could be read has been loaded; the "
                        "damaged file is kept as profiles.dat.damaged.)\n"),
              std::string::npos)
        << told;
    EXPECT_EQ(readRealFile(path + ".damaged"), damaged);
    vfsDeinit();

    VfsTest::SetUp();
    auto second = std::make_unique<PlayerRun>();
    ASSERT_TRUE(startTextPlayer(*second->p, DATA, 1, 1, second->out, "test"));
    EXPECT_EQ(second->out.str().find("damaged"), std::string::npos) << second->out.str();
    EXPECT_EQ(second->p->g.campaign.profileName, "Greystar");
}

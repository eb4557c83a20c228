// The text player on the shipped data: book 1 played to its end along one
// path with one seed, and the input a player may get wrong.
#include "script/text_player.h"

#include "character/character.h"
#include "character/disciplines.h"
#include "character/inventory.h"
#include "fs/file_system.h"
#include "fs/vfs.h"
#include "save/profiles.h"
#include "script/section_change.h"
#include "script/section_runtime.h"
#include "support/test_env.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string DATA = std::string(QH_BUILD_DIR) + "/data";

struct TextPlayerTest : VfsTest {
    std::unique_ptr<TextPlayer> p = std::make_unique<TextPlayer>();
    std::ostringstream out;

    // The player keeps its saves in the program's HOME, which every test
    // shares: each test plays a new campaign, not the one the last one saved.
    bool start(int book = 1, int seed = 7) {
        p->newCampaign = true;
        return startTextPlayer(*p, DATA, book, seed, out, "test");
    }
    // Plays the commands and returns what they printed.
    std::string play(const std::vector<std::string>& commands) {
        out.str("");
        for (const std::string& c : commands)
            textPlayerCommand(*p, c);
        return out.str();
    }
    // The number the last listing gave the choice with this caption; 0 when
    // the page does not offer it.
    int choice(const std::string& listing, const std::string& caption) const {
        const size_t at = listing.rfind("] " + caption + "\n");
        if (at == std::string::npos) return 0;
        const size_t open = listing.rfind('[', at);
        return std::atoi(listing.c_str() + open + 1);
    }
    std::string press(const std::string& listing, const std::string& caption) {
        const int n = choice(listing, caption);
        EXPECT_GT(n, 0) << "no choice \"" << caption << "\" in\n" << listing;
        return play({std::to_string(n)});
    }
    // Turns straight to a section of the book and lists its choices.
    std::string turnTo(int section) {
        enterSection(p->g, p->cat, section);
        runAutoExecutes(p->g, p->cat);
        return play({"look"});
    }
    std::string openBookSix();
    int arrows() const {
        int n = 0;
        for (const Item& q : p->g.character.specialItems)
            if (q.archetype == "Quiver") n += q.uses;
        return n;
    }
    // The Bow from the Action Chart's weapons into the hero's hand.
    void wieldTheBow() {
        const std::vector<Item>& weapons = p->g.character.weapons;
        for (size_t i = 0; i < weapons.size(); ++i)
            if (weapons[i].weaponType == WEAPON_BOW && !weapons[i].equipped) {
                ASSERT_TRUE(equipToggle(p->g, LIST_WEAPONS, static_cast<int>(i)));
            }
    }
    bool carries(const std::string& name) const {
        const Character& c = p->g.character;
        for (int l = LIST_WEAPONS; l <= LIST_SPECIAL; ++l)
            for (const Item& it : *carriedList(c, l))
                if (it.name == name) return true;
        return false;
    }
};

// Opening pages: scores, five Disciplines (Weaponskill picks its weapon),
// equipment with its pick for the Belt Pouch, the Padded Jerkin and the Axe
// (wielded as it is taken). A page's choices keep their numbers, so these
// are those of its first list.
const std::vector<std::string> OPENING = {"1", "next", "2", "5",    "6",  "pick", "9",
                                          "3", "next", "1", "pick", "10", "2"};
// "Begin the adventure" on the Equipment page once all is chosen.
const char* const BEGIN = "11";

} // namespace

TEST_F(TextPlayerTest, BookOnePlayedToItsLastSection) {
    ASSERT_TRUE(start());
    std::string text = play(OPENING);
    const Character& c = p->g.character;
    EXPECT_EQ(c.csBase, 17);
    // The Jerkin's +2 raised the maximum and the current score.
    EXPECT_EQ(c.epMax, 23);
    EXPECT_EQ(c.epCur, 23);
    EXPECT_EQ(c.goldCrowns, 1);
    EXPECT_TRUE(carries("Axe") && carries("Padded Jerkin") && carries("Meal") && carries("Map"));
    EXPECT_NE(text.find("(+ Padded Jerkin)"), std::string::npos);
    // Each Discipline chosen is told as it is learnt, Weaponskill with its weapon.
    size_t told = 0;
    for (size_t at = text.find("(+ Discipline: "); at != std::string::npos;
         at = text.find("(+ Discipline: ", at + 1))
        ++told;
    EXPECT_EQ(told, 5u) << text;
    EXPECT_NE(text.find("(+ Weaponskill in "), std::string::npos) << text;
    std::string chart = play({"chart"});
    EXPECT_NE(chart.find("ENDURANCE: 23 / 23\n+2 Padded Jerkin"), std::string::npos) << chart;
    EXPECT_NE(chart.find("1) Axe (equipped)"), std::string::npos);

    // The adventure: 1, 74 and its fight, won in three rounds.
    text = play({BEGIN, "1", "fight", "fight", "fight"});
    EXPECT_NE(text.find("Round 1\n  base COMBAT SKILL 17\nGreystar COMBAT SKILL: 17\n"
                        "Kindled Zealot COMBAT SKILL: 15\nCombat Ratio: 2\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("You have won the combat in 3 round(s)"), std::string::npos);
    EXPECT_NE(text.find("--- sect1 ---"), std::string::npos);
    EXPECT_EQ(text.find("AUTOEXECUTE"),
              std::string::npos); // a button that fires itself has no word
    // Choices are numbered in reading order: 74 comes first on the page of section 1.
    EXPECT_NE(text.find("  [1] turn to 74\n  [2] turn to 143\n"), std::string::npos);
    EXPECT_EQ(c.epCur, 15);
    EXPECT_EQ(p->g.section.sectionName, "sect74");
    EXPECT_EQ(play({"fight"}), "There is no fight here.\n");

    // 118: the Dagger, the coins and the mask; 88 gives the Ember Key. A
    // choice taken or gone keeps its number away from the others.
    play({"2", "1", "2", "3", "4"});
    EXPECT_TRUE(carries("Dagger") && carries("Zealot's Mask") && carries("Ember Key"));
    EXPECT_EQ(c.goldCrowns, 4);
    // 47, 120, 40: a pick from the table decides the swim.
    text = play({"2", "2", "2", "1"});
    EXPECT_NE(text.find("(The Random Number Table: type 'pick' to pick a number)"),
              std::string::npos);
    EXPECT_EQ(play({"2"}), "The Random Number Table waits: type 'pick' first.\n");
    text = play({"pick"});
    EXPECT_NE(text.find("Random Number Table: column 2, row 5: 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("The number you picked was: 5"), std::string::npos);
    // 168, 250, 64 and its pick (a 3: the slide), 77, then 211 asks for a Meal.
    text = play({"2", "1", "2", "pick", "2", "1"}); // "pick" presses the page's Pick too
    EXPECT_EQ(p->g.section.sectionName, "sect211");
    EXPECT_NE(
        text.find(
            "== Choose from options below ==\n  1) Use your Hunting Discipline to get a Meal\n"
            "  2) Eat a Meal\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(play({"7"}), "Please choose 1 to 2.\n");
    play({"2"});
    EXPECT_EQ(c.mealsEaten, 1);
    EXPECT_FALSE(carries("Meal"));
    // 315: Skarre; 107: his coins and a Cordial, drunk at once.
    play({"1", "fight", "fight", "fight", "2", "1", "2"});
    EXPECT_EQ(c.goldCrowns, 8);
    int before = c.epCur;
    play({"use 3"});
    EXPECT_EQ(c.epCur, before + 4);
    // 277, 330 (the ferry costs three Crowns), 342, 345 and the Steward.
    play({"3", "1", "1", "1"});
    EXPECT_EQ(c.goldCrowns, 5);
    text = play({"fight", "fight", "fight", "fight", "2"});
    EXPECT_EQ(p->g.section.sectionName, "sect350");
    EXPECT_NE(text.find("modifier: Ready for him +2 (hero)"), std::string::npos);
    EXPECT_GT(c.epCur, 0);
    EXPECT_EQ(c.travelLog.back(), std::make_pair(1, 350));
    const int cs = c.csBase, ep = c.epMax, crowns = c.goldCrowns;
    const size_t weapons = c.weapons.size();

    // "The End": the book's summary, and book 2 begins with the same hero,
    // who has one more Discipline to choose; the campaign is saved on book 2.
    text = play({"1"});
    EXPECT_NE(text.find("== Congratulations! =="), std::string::npos) << text;
    EXPECT_NE(text.find("== Book 2 begins ==\n\n--- gamerulz ---"), std::string::npos) << text;
    EXPECT_EQ(text.find("== The end of the book =="), std::string::npos);
    EXPECT_EQ(c.onBook, 2);
    EXPECT_EQ(c.vaelBooksCompleted, 1);
    EXPECT_EQ(c.disciplinesToChoose, 1);
    EXPECT_EQ(c.csBase, cs);
    EXPECT_EQ(c.epMax, ep);
    EXPECT_EQ(c.goldCrowns, crowns);
    EXPECT_EQ(c.weapons.size(), weapons);
    EXPECT_TRUE(
        std::filesystem::exists(testHome() + "/Documents/Quillhaven/data/profiles/campaign1.dat"));
    text = play({"next"});
    EXPECT_NE(text.find("--- discplnz ---"), std::string::npos);
    play({"1"}); // the sixth Discipline
    EXPECT_EQ(c.disciplinesToChoose, 0);
    // The carried hero does not get a new hero's Backpack, Meal and Crowns,
    // not even with an empty Belt Pouch.
    p->g.character.goldCrowns = 0;
    text = play({"next"});
    EXPECT_EQ(choice(text, "Take your Backpack, Meal and Gold Crowns"), 0) << text;
    p->g.character.goldCrowns = crowns;
    text = press(text, "Begin the adventure");
    EXPECT_NE(text.find("--- sect1 ---"), std::string::npos) << text;
    EXPECT_EQ(c.epCur, c.epMax); // rested at Saltmarrow
}

TEST_F(TextPlayerTest, TheSameSeedPlaysTheSameGame) {
    std::vector<std::string> path = OPENING;
    for (const char* c : {BEGIN, "1", "fight", "fight", "chart"})
        path.push_back(c);
    ASSERT_TRUE(start(1, 12345));
    std::string first = play(path);
    vfsDeinit();
    VfsTest::SetUp();
    p = std::make_unique<TextPlayer>();
    p->newCampaign = true; // not the game the first run saved
    ASSERT_TRUE(start(1, 12345));
    EXPECT_EQ(play(path), first);
}

TEST_F(TextPlayerTest, DeathOffersARestart) {
    ASSERT_TRUE(start());
    play(OPENING);
    play({BEGIN, "1"}); // the fight at 74
    p->g.character.epCur = 1;
    std::string text;
    for (int i = 0; i < 20 && !p->fallen; ++i)
        text += play({"fight"});
    ASSERT_TRUE(p->fallen) << text;
    EXPECT_NE(text.find("You have been defeated"), std::string::npos);
    EXPECT_NE(
        text.find("== Greystar, you have fallen... ==\nThe blood of your fallen Vael brethren"),
        std::string::npos)
        << text;
    EXPECT_EQ(play({"1"}), "Greystar has fallen. Type 'restart', 'chart' or 'quit'.\n");
    text = play({"restart"});
    EXPECT_FALSE(p->fallen);
    EXPECT_NE(text.find("--- gamerulz ---"), std::string::npos);
    EXPECT_EQ(p->g.character.epCur, 0);
    EXPECT_TRUE(p->g.character.weapons.empty());
}

TEST_F(TextPlayerTest, BadCommandsGetAnAnswerAndChangeNothing) {
    ASSERT_TRUE(start());
    play(OPENING);
    const Character before = p->g.character;
    EXPECT_EQ(play({"xyzzy"}),
              "Unknown command. Type a choice's number, 'chart', 'help' or 'quit'.\n");
    EXPECT_EQ(play({"99"}), "There is no choice 99 here.\n");
    EXPECT_EQ(play({"0"}), "There is no choice 0 here.\n");
    EXPECT_EQ(play({"-1"}),
              "Unknown command. Type a choice's number, 'chart', 'help' or 'quit'.\n");
    EXPECT_EQ(play({"99999999999999999999"}),
              "Unknown command. Type a choice's number, 'chart', 'help' or 'quit'.\n");
    EXPECT_EQ(play({"pick"}), "Nothing asks for a random number now.\n");
    EXPECT_EQ(play({"pick 12"}), "A region is a number from 1 to 9.\n");
    EXPECT_EQ(play({"equip 42"}),
              "Give the number of an item as 'chart' lists it, as in 'equip 1'.\n");
    EXPECT_EQ(play({"equip 2"}), "Only Weapons and Special Items can be wielded or worn.\n");
    EXPECT_EQ(play({"evade"}), "You cannot evade here.\n");
    EXPECT_EQ(play({"restart"}), "You can only restart after Greystar has fallen.\n");
    EXPECT_EQ(play({std::string(100000, 'x')}),
              "Unknown command. Type a choice's number, 'chart', 'help' or 'quit'.\n");
    EXPECT_EQ(play({std::string("\x01\xff\x80 7\0", 6)}),
              "Unknown command. Type a choice's number, 'chart', 'help' or 'quit'.\n");
    EXPECT_EQ(play({"", "   "}), "");
    EXPECT_EQ(p->g.character.epCur, before.epCur);
    EXPECT_EQ(p->g.character.weapons.size(), before.weapons.size());
    EXPECT_EQ(p->g.section.sectionName, "equipmnt");

    // The end of the input ends the player, whatever was asked.
    std::istringstream none("");
    EXPECT_EQ(runTextPlayer(*p, none), 0);
    EXPECT_NE(out.str().find("(end of input)"), std::string::npos);
    std::istringstream stop("chart\nquit\n1\n");
    out.str("");
    runTextPlayer(*p, stop);
    EXPECT_TRUE(p->quit);
    EXPECT_EQ(out.str().find("(end of input)"), std::string::npos);
}

TEST_F(TextPlayerTest, MissingBooksAndDataAreReported) {
    EXPECT_FALSE(start(0));
    EXPECT_NE(out.str().find("qhdata play: there is no book 0"), std::string::npos);
    EXPECT_FALSE(start(21));
    EXPECT_NE(out.str().find("there is no book 21"), std::string::npos);
    out.str("");
    EXPECT_FALSE(start(7)); // a book of the series that is not shipped
    EXPECT_NE(out.str().find("qhdata play: book 7 ("), std::string::npos) << out.str();
    out.str("");
    auto other = std::make_unique<TextPlayer>();
    EXPECT_FALSE(startTextPlayer(*other, testHome() + "/nowhere", 1, 1, out, "test"));
    EXPECT_EQ(out.str(), "qhdata play: " + testHome() + "/nowhere is not a data folder\n");
}

TEST_F(TextPlayerTest, DamagedSectionFilesDoNotStopThePlay) {
    // A section page and a section script of our own in the user folder, which
    // is searched before the book: garbage in both.
    std::string folder = userFile("01ftak/");
    std::filesystem::create_directories(folder);
    writeRealFile(folder + "sect74.htm", std::string("<html><body><p>Half a <b>page\x01\xfe<", 30));
    writeRealFile(folder + "sect74.dat",
                  "WORD\nWORD_ID: 99999999\nBUTTONS: 1000000\nID: 1\nEFFECTS: -5\n"
                  "TYPE: 9999 Nothing\nCOMBAT\nENEMIES: 3\nNAME:");
    ASSERT_TRUE(start());
    play(OPENING);
    std::string text = play({BEGIN, "1"});
    EXPECT_EQ(p->g.section.sectionName, "sect74");
    EXPECT_NE(text.find("--- sect74 ---"), std::string::npos);
    // Whatever the page kept, commands still get answers.
    text = play({"fight", "1", "chart", "look"});
    EXPECT_NE(text.find("ACTION CHART"), std::string::npos);
}

TEST_F(TextPlayerTest, MaudSellsTwoMealsAndAFullBackpackKeepsTheCoin) {
    ASSERT_TRUE(start());
    play(OPENING);
    Character& c = p->g.character;
    c.goldCrowns = 3;
    const int meals = mealCount(c);
    std::string text = turnTo(96);
    text = press(text, "Buy a Meal for 1 Gold Crown");
    EXPECT_EQ(mealCount(c), meals + 1);
    EXPECT_EQ(c.goldCrowns, 2);
    text = press(text, "Buy a Meal for 1 Gold Crown");
    EXPECT_EQ(mealCount(c), meals + 2);
    EXPECT_EQ(c.goldCrowns, 1);
    EXPECT_EQ(choice(text, "Buy a Meal for 1 Gold Crown"), 0) << text; // two at most
    // Maud's own choices stay (Animal Kinship turns to 32, the others to 211).
    EXPECT_GT(choice(text, "turn to 211") + choice(text, "turn to 32"), 0) << text;

    // A Backpack with no room: the Meal is refused and the Crown stays.
    text = turnTo(96);
    while (canTakeById(p->g, p->cat, 11)) {
    }
    p->g.messages.pending.clear();
    text = press(play({"look"}), "Buy a Meal for 1 Gold Crown");
    EXPECT_NE(text.find("== Your Backpack is too full\n\nDiscard an item to pick this up ==\n"
                        "You do not have enough room in your Backpack.\n(You can carry a maximum "
                        "of 8 articles)"),
              std::string::npos)
        << text;
    EXPECT_EQ(c.goldCrowns, 1);
}

TEST_F(TextPlayerTest, ANewHeroOfBookTwoGetsHisPouchWhateverHeTakesFirst) {
    ASSERT_TRUE(start(2, 8));
    std::string text = play({"1", "next", "1", "2", "3", "4", "5", "next"});
    ASSERT_EQ(p->g.section.sectionName, "equipmnt");
    text = press(text, "Take two Meals");
    EXPECT_EQ(mealCount(p->g.character), 2);
    text = press(text, "Take your Backpack, Meal and Gold Crowns");
    play({"pick"});
    EXPECT_EQ(mealCount(p->g.character), 3);
    EXPECT_GE(p->g.character.goldCrowns, 10);
    EXPECT_LE(p->g.character.goldCrowns, 19);
}

// Book 6, the opening of the second series, along one path with one seed: a
// new Dravic hero with Weaponmastery (Bow, Sword, Spear), Huntmastery and
// Psi-surge, whose Fire circle completes on the opening pages; the rounds
// print each bonus of the tier, the Bow adds to a pick, an immune enemy takes
// no psychic attack, and the last section leaves a Dravic certificate.
// Book 6's opening: Weaponmastery (Bow, Sword, Spear), Huntmastery and
// Psi-surge, the equipment with the Sword, up to section 1. Returns the last
// listing.
std::string TextPlayerTest::openBookSix() {
    const Character& c = p->g.character;
    EXPECT_EQ(c.onBookSeries, TIER_DRAVIC);
    EXPECT_EQ(c.disciplinesToChoose, 3);
    std::string text = play({"1", "next"});
    const int ep = c.epMax;
    text = press(text, "Weaponmastery");
    EXPECT_EQ(c.weaponmasteryToChoose, 3);
    text = press(text, "Huntmastery");
    EXPECT_TRUE(c.loreCircles[LORE_CIRCLE_FIRE]);
    EXPECT_EQ(c.epMax, ep + 2);
    text = press(text, "Psi-surge");
    EXPECT_EQ(c.disciplinesToChoose, 0);
    std::string chart = play({"chart stats"});
    EXPECT_NE(chart.find("Fire: +1 CS, +2 EP  (completed)"), std::string::npos) << chart;
    EXPECT_NE(chart.find("Psi-Surge: +4 CS, -2 EP"), std::string::npos) << chart;
    EXPECT_NE(chart.find("Vael Master Superior"), std::string::npos) << chart;
    // The checklist on the Weapons page takes the three weapons.
    for (const char* weapon : {"BOW", "SWORD", "SPEAR"}) {
        chart = play({"chart weapons"});
        const size_t at = chart.find(std::string(" ( ) ") + weapon + "]");
        EXPECT_NE(at, std::string::npos) << chart;
        if (at == std::string::npos) return text;
        play(
            {"chart press " + std::to_string(std::atoi(chart.c_str() + chart.rfind('[', at) + 1))});
    }
    EXPECT_EQ(c.weaponmasteryToChoose, 0);
    EXPECT_TRUE(c.weaponmasteryIn[WEAPON_BOW] && c.weaponmasteryIn[WEAPON_SWORD]);
    text = play({"next"});
    text = press(text, "Take your Backpack, Meal and Gold Crowns");
    text = play({"pick"});
    for (const char* take : {"Take the Sealed Letter", "Take the Sword", "Take the Rope"})
        text = press(text, take);
    text = press(text, "Begin the adventure");
    return text;
}

TEST_F(TextPlayerTest, BookSixPlayedToItsLastSectionWithTheSecondTiersBonuses) {
    ASSERT_TRUE(start(6, 8));
    const Character& c = p->g.character;
    std::string text = openBookSix();
    std::string chart;
    ASSERT_EQ(p->g.section.sectionName, "sect1");
    // The Sword taken with empty hands is already wielded.
    ASSERT_FALSE(c.weapons.empty());
    EXPECT_TRUE(c.weapons[0].equipped);

    // The wolves of the Greyfell: every bonus of the tier in the round.
    text = press(play({"look"}), "turn to 37");
    text = press(text, "turn to 73");
    text = play({"fight"});
    EXPECT_NE(text.find("+1 Lore-circle of Fire\n  +4 Psi-surge\n  +3 Weaponmastery\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Greystar COMBAT SKILL: " + std::to_string(c.csBase + 8)),
              std::string::npos);
    while (text.find("You have won the combat") == std::string::npos && c.epCur > 0)
        text = play({"fight"});
    ASSERT_GT(c.epCur, 0);
    EXPECT_GT(c.damageFromCombat + (c.epMax - c.epCur), 0);
    // The lesser form from here on: the chart's box.
    chart = play({"chart stats"});
    ASSERT_NE(chart.find("(x) Use Psi-surge]"), std::string::npos) << chart;
    play({"chart press 1"});
    EXPECT_TRUE(c.useOnlyMindblast);

    // The shepherd's Bow, and a shot at the rider with its +3.
    text = press(play({"look"}), "turn to 88");
    text = press(text, "Take the Bow, Quiver and Arrows");
    EXPECT_TRUE(carries("Bow") && carries("Quiver"));
    text = press(text, "turn to 110");
    EXPECT_EQ(arrows(), 6);
    text = press(text, "turn to 143");
    text = play({"pick"});
    EXPECT_NE(text.find("Modifier: +3 Weaponmastery in Bow"), std::string::npos) << text;
    EXPECT_EQ(arrows(), 5) << "the shot spends its arrow";
    if (choice(text, "turn to 131") > 0) {
        text = press(text, "turn to 131");
        text = play({"fight"});
        EXPECT_NE(text.find("+2 Mindblast\n  +3 Weaponmastery\n"), std::string::npos) << text;
        while (choice(text, "turn to 156") == 0 && c.epCur > 0)
            text = play({"fight", "look"});
    }
    text = press(text, "turn to 156");
    text = press(text, "turn to 175");
    // Tamsin's key is needed below the tower (211): she hands it over.
    EXPECT_TRUE(carries("Key of the Archive"));
    EXPECT_EQ(choice(text, "Take the Key of the Archive"), 0) << text;
    text = press(text, "turn to 198");
    text = press(text, "turn to 203");
    while (choice(text, "turn to 211") == 0 && c.epCur > 0)
        text = play({"fight", "look"});
    text = press(text, "turn to 211");
    text = press(text, "turn to 222");
    text = play({"pick"});
    if (choice(text, "turn to 229") > 0)
        text = press(press(text, "turn to 229"), "turn to 233");
    else
        text = press(text, "turn to 233");
    // The Stone Warden is immune: no psychic line at all.
    text = play({"fight"});
    EXPECT_EQ(text.find("Mindblast"), std::string::npos) << text;
    EXPECT_EQ(text.find("Psi-surge"), std::string::npos) << text;
    while (choice(text, "turn to 250") == 0 && c.epCur > 0)
        text = play({"fight", "look"});
    text = press(text, "turn to 250");
    // Ashgrave's burning mind: no Psi-screen, so 2 more each round.
    text = play({"fight"});
    EXPECT_NE(text.find("modifier: Burning mind +2 (hero)"), std::string::npos) << text;
    while (choice(text, "turn to 262") == 0 && c.epCur > 0)
        text = play({"fight", "look"});
    ASSERT_GT(c.epCur, 0) << "the fixed path must survive";
    text = press(text, "turn to 262");
    EXPECT_EQ(choice(text, "turn to 277"), 0) << "a choice for Curing only";
    text = press(text, "turn to 290");
    text = press(text, "turn to 350");
    text = press(text, "The End");
    EXPECT_NE(text.find("You have completed Book 6: The Road to Dravenhold!"), std::string::npos)
        << text;
    EXPECT_EQ(c.dravicBooksCompleted, 1);
    chart = play({"chart certificate"});
    EXPECT_NE(chart.find("(picture: cert2)"), std::string::npos) << chart;
    EXPECT_NE(chart.find("Primate"), std::string::npos) << chart;
}

// The archery match at the gate: fought as a combat on points, the hero's
// ENDURANCE set aside as his Real EP (which pays for Psi-surge) and given back
// when the match is decided, won or lost, with no wound from the points.
TEST_F(TextPlayerTest, BookSixsArcheryMatchIsShotForPointsNotBlood) {
    ASSERT_TRUE(start(6, 8));
    const Character& c = p->g.character;
    std::string text = openBookSix();
    ASSERT_EQ(p->g.section.sectionName, "sect1");
    text = turnTo(166);
    EXPECT_EQ(choice(text, "turn to 26"), 0) << "only an archer may try";
    text = press(turnTo(88), "Take the Bow, Quiver and Arrows");
    text = press(turnTo(166), "turn to 26");
    ASSERT_EQ(c.onSection, 26);
    wieldTheBow();
    const int real = c.epCur, damage = c.damageFromCombat, crowns = c.goldCrowns;
    text = play({"fight"});
    // Only the match's own bonuses: no Lore-circle, no weapon in hand.
    EXPECT_NE(text.find("  +4 Psi-surge\n  +3 Weaponmastery\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Lore-circle"), std::string::npos) << text;
    EXPECT_NE(text.find("Greystar COMBAT SKILL: " + std::to_string(c.csBase + 7)),
              std::string::npos)
        << text;
    if (!p->g.combat.won && c.epCur > 0) {
        EXPECT_EQ(c.epCur, 12 - p->g.combat.heroEpLost) << "points, not ENDURANCE";
        EXPECT_EQ(c.archeryRealEp, real - 2) << "Psi-surge is paid from the Real EP";
        EXPECT_NE(play({"chart stats"}).find("Real EP: " + std::to_string(real - 2) + " (PS: -2)"),
                  std::string::npos);
    }
    for (int round = 0; round < 40 && !p->g.combat.won && p->g.combat.heroEpLost < 12; ++round)
        text = play({"fight"});
    ASSERT_TRUE(p->g.combat.won || p->g.combat.heroEpLost >= 12);
    // Decided: the hero has his own ENDURANCE back, less the Psi-surge paid.
    EXPECT_GT(c.archeryDamage, 0);
    EXPECT_EQ(c.epCur, real - c.archeryDamage);
    EXPECT_EQ(c.damageFromCombat, damage + c.archeryDamage);
    EXPECT_EQ(play({"chart stats"}).find("Real EP"), std::string::npos);
    const std::string lastRound = text;
    // The deciding round tells the points it left, not the Real EP given back.
    const int points = std::max(0, 12 - p->g.combat.heroEpLost);
    EXPECT_NE(lastRound.find("ENDURANCE, now " + std::to_string(points) + "\n"), std::string::npos)
        << lastRound;
    text = play({"look"});
    if (p->g.combat.won) {
        text = press(text, "Take the purse and turn to 175");
        EXPECT_EQ(c.goldCrowns, std::min(crowns + 12, BELT_POUCH_LIMIT));
    } else {
        // A lost match is over: no more rounds, and the way on stays open.
        const int rounds = p->g.combat.roundsFinished, ep = c.epCur;
        play({"fight"});
        EXPECT_EQ(p->g.combat.roundsFinished, rounds);
        EXPECT_EQ(c.epCur, ep);
        EXPECT_NE(lastRound.find("You have lost the contest"), std::string::npos) << lastRound;
        text = press(text, "turn to 175");
    }
    EXPECT_EQ(c.onSection, 175);
}

// Walking away in the middle of the match takes the hero's own ENDURANCE with
// him, and a shot with no arrow left is not offered.
TEST_F(TextPlayerTest, BookSixsArcheryMatchLeftHalfwayGivesTheEnduranceBack) {
    ASSERT_TRUE(start(6, 8));
    const Character& c = p->g.character;
    std::string text = openBookSix();
    text = press(turnTo(88), "Take the Bow, Quiver and Arrows");
    text = press(turnTo(166), "turn to 26");
    wieldTheBow();
    const int real = c.epCur;
    p->g.combat.enemies[0].ep = 60; // a long match, undecided after one flight
    text = play({"fight"});
    ASSERT_TRUE(p->g.combat.started);
    EXPECT_EQ(c.epCur, 60 - p->g.combat.heroEpLost);
    ASSERT_FALSE(p->g.combat.won) << text;
    EXPECT_GT(choice(play({"look"}), "turn to 175"), 0) << "the hero may walk away";
    turnTo(110);
    EXPECT_EQ(c.epCur, real - c.archeryDamage);
    EXPECT_EQ(c.archeryDamage, 2);

    for (Item& q : p->g.character.specialItems)
        if (q.archetype == "Quiver") q.uses = 0;
    EXPECT_EQ(choice(turnTo(110), "turn to 143"), 0);
    EXPECT_EQ(choice(turnTo(124), "turn to 143"), 0);

    // A match against a far better archer is lost, and stays lost.
    for (Item& q : p->g.character.specialItems)
        if (q.archetype == "Quiver") q.uses = 6;
    turnTo(26);
    p->g.combat.enemies[0].cs = 60;
    const int before = c.epCur;
    for (int round = 0; round < 40 && p->g.combat.heroEpLost < 12; ++round)
        text = play({"fight"});
    EXPECT_NE(text.find("You have lost the contest"), std::string::npos) << text;
    EXPECT_FALSE(p->g.combat.won);
    EXPECT_EQ(c.epCur, before - c.archeryDamage);
    const int rounds = p->g.combat.roundsFinished;
    play({"fight"});
    EXPECT_EQ(p->g.combat.roundsFinished, rounds);
    EXPECT_EQ(c.epCur, before - c.archeryDamage);
    EXPECT_EQ(c.onSection, 26) << "no death on the butts";
}

// The match is shot as archers shoot: with a Bow in the hand, and an Arrow
// from the Quiver for every flight. Without either no flight is shot, and the
// player hears why.
TEST_F(TextPlayerTest, BookSixsArcheryMatchTakesABowInHandAndAnArrowAFlight) {
    ASSERT_TRUE(start(6, 8));
    const Character& c = p->g.character;
    openBookSix();
    press(turnTo(88), "Take the Bow, Quiver and Arrows");
    std::string text = press(turnTo(166), "turn to 26");
    ASSERT_EQ(c.onSection, 26);
    ASSERT_EQ(arrows(), 6);
    auto bowAt = [&] {
        for (size_t i = 0; i < c.weapons.size(); ++i)
            if (c.weapons[i].weaponType == WEAPON_BOW) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(bowAt(), 0);
    // The Bow carried but another weapon in hand: no flight.
    for (size_t i = 0; i < c.weapons.size(); ++i)
        p->g.character.weapons[i].equipped = static_cast<int>(i) != bowAt();
    text = play({"fight"});
    EXPECT_FALSE(p->g.combat.started) << text;
    EXPECT_EQ(arrows(), 6);
    EXPECT_NE(text.find("Bow in your hand"), std::string::npos) << text;

    // The Bow in hand: each flight spends an Arrow.
    ASSERT_TRUE(equipToggle(p->g, LIST_WEAPONS, bowAt()));
    ASSERT_TRUE(c.weapons[static_cast<size_t>(bowAt())].equipped);
    p->g.combat.enemies[0].ep = 60; // undecided for a while
    play({"fight"});
    EXPECT_EQ(p->g.combat.roundsFinished, 1);
    EXPECT_EQ(arrows(), 5);
    play({"fight"});
    EXPECT_EQ(p->g.combat.roundsFinished, 2);
    EXPECT_EQ(arrows(), 4);

    // The Quiver empty: no more flights, and the way on stays open.
    for (Item& q : p->g.character.specialItems)
        if (q.archetype == "Quiver") q.uses = 0;
    text = play({"fight"});
    EXPECT_EQ(p->g.combat.roundsFinished, 2);
    EXPECT_NE(text.find("no Arrow"), std::string::npos) << text;
    EXPECT_GT(choice(play({"look"}), "turn to 175"), 0);
}

// What the window shows in tooltips can be read here too: a Discipline's
// lore, a Lore-circle's members; and the awards page names the player whose
// awards they are, as the window's does.
TEST_F(TextPlayerTest, TheChartsTooltipsAndThePlayersNameCanBeRead) {
    // The player's profile, as the window leaves it.
    ASSERT_TRUE(start(6, 8));
    FileSystemPaths paths;
    ASSERT_TRUE(establishFolders(paths));
    ProfileList profiles;
    profiles.slots[0].name = "Aldric";
    ASSERT_TRUE(saveProfiles(profiles, paths));
    p = std::make_unique<TextPlayer>();
    const bool started = start(6, 8);
    std::filesystem::remove(paths.userFolder +
                            "data/profiles/profiles.dat"); // the other tests' HOME
    ASSERT_TRUE(started);
    openBookSix();
    const std::string stats = play({"chart stats"});
    auto tipOf = [&](const std::string& line) {
        const size_t at = stats.find(line);
        EXPECT_NE(at, std::string::npos) << stats;
        const size_t tip = stats.find("(tip ", at);
        EXPECT_LT(tip, stats.find('\n', at)) << "no tip on " << line << "\n" << stats;
        return play({"chart tip " + std::to_string(std::atoi(stats.c_str() + tip + 5))});
    };
    const std::string fire = tipOf("Fire: +1 CS, +2 EP");
    EXPECT_NE(fire.find("Weaponmastery and Huntmastery"), std::string::npos) << fire;
    const std::string surge = tipOf("Psi-Surge: +4 CS, -2 EP");
    EXPECT_NE(surge.find("2 ENDURANCE points in each round"), std::string::npos) << surge;
    EXPECT_NE(surge.find("Improvements to this Discipline:"), std::string::npos) << surge;
    // The buttons keep their numbers: the first is still the lower score.
    EXPECT_NE(stats.find("[1 (x) Use Psi-surge]"), std::string::npos) << stats;

    const std::string awards = play({"chart awards"});
    EXPECT_NE(awards.find("PROFILE AWARDS for Aldric\n"), std::string::npos) << awards;
}

TEST(TextPlayerPage, PunctuationStaysOnItsWordWithoutABlank) {
    SectionPage page;
    for (const char* t : {"your", "Action", "Chart", ";", "if", "none", ",", "lose", "3", "."}) {
        PageWord w;
        w.text = t;
        page.words.push_back(w);
    }
    page.words.back().endParagraph = true;
    EXPECT_EQ(pageText(page), "your Action Chart; if none, lose 3.\n");
}

TEST_F(TextPlayerTest, ANoticeReachedByItsNumberIsPrinted) {
    ASSERT_TRUE(start());
    SectionButton notice;
    notice.id = 77;
    notice.text = "Read the notice";
    ASSERT_TRUE(addEffectOfType(notice.effects, p->cat.effectTypes, 66, 0, 2));
    p->g.section.buttons.push_back(notice);
    const std::string text = press(play({"look"}), "Read the notice");
    EXPECT_NE(text.find("Chance and Combat"), std::string::npos) << text; // notice2.htm
    EXPECT_EQ(text.find("This page holds a message"), std::string::npos); // not notice.htm
}

// A Hardcore campaign: the ten points are distributed by the player, and the
// rules are fixed once the adventure has begun, but for those marked "*".
TEST_F(TextPlayerTest, AHardcoreHeroDistributesTenPointsAndKeepsHisRules) {
    ASSERT_TRUE(start());
    EXPECT_NE(play({"rules hardcore"}).find("The rules are now Hardcore."), std::string::npos);
    std::string text = play({"1"});
    EXPECT_NE(text.find("Distribute 10 points"), std::string::npos) << text;
    EXPECT_NE(text.find("5) COMBAT SKILL 17, ENDURANCE 23"), std::string::npos) << text;
    EXPECT_NE(text.find("1) COMBAT SKILL 13, ENDURANCE 27"), std::string::npos) << text;
    play({"4"});
    const Character& c = p->g.character;
    EXPECT_EQ(c.csBase, 16);
    EXPECT_EQ(c.epMax, 24);
    EXPECT_EQ(c.epCur, 24);

    // Before the adventure a set of one's own may be made from the one in force.
    EXPECT_NE(play({"rules 1"}).find("Choose 'rules custom'"), std::string::npos);
    play({"rules custom", "rules 1"});
    EXPECT_EQ(p->g.rules.weaponRules, 2);
    EXPECT_FALSE(isHardcore(p->g.rules, false));
    play({"rules hardcore"});
    p->g.rulesState.heroActive = true; // the adventure has begun
    EXPECT_NE(play({"rules prodigy"}).find("cannot be changed"), std::string::npos);
    EXPECT_TRUE(isHardcore(p->g.rules, false));
    play({"rules 1", "rules 3"}); // Weapon Rules stay; Generous Armor Removal (*) changes
    EXPECT_EQ(p->g.rules.weaponRules, 1);
    EXPECT_EQ(p->g.rules.armorRemoval, 0);
    EXPECT_NE(play({"rules"}).find("Weapon Rules: Hardcore (fixed)"), std::string::npos);
}

// ---- A player at a terminal: no page without a way on, the page's markup in
// words, choices told apart and numbered for good, the words of the window. --

TEST_F(TextPlayerTest, OpeningPagesTurnBothWaysAndSayWhatTheBeginningWaits) {
    ASSERT_TRUE(start());
    std::string text = play({"next", "next"});
    ASSERT_EQ(p->g.section.sectionName, "equipmnt");
    EXPECT_EQ(choice(text, "Begin the adventure"), 0) << text;
    EXPECT_NE(text.find("(\"Begin the adventure\" waits: choose 5 more Discipline(s) on the "
                        "Disciplines page.)\n(\"Begin the adventure\" waits: set your COMBAT "
                        "SKILL and ENDURANCE on the Game Rules page.)"),
              std::string::npos)
        << text;
    // Past the last page: what is missing, and the page that gives it (the
    // scores first); then back again, and no page before the first.
    text = play({"next"});
    EXPECT_EQ(text.find("There is no next opening page"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Begin the adventure\" waits: choose 5 more"), std::string::npos);
    EXPECT_EQ(p->g.section.sectionName, "gamerulz");
    EXPECT_EQ(play({"back"}), "This is the first opening page: type 'next' for the next one.\n");
    play({"next", "next", "back"});
    EXPECT_EQ(p->g.section.sectionName, "discplnz");

    // Only numbers, 'next' and 'pick': 'next' past the last page always
    // leads to what is missing, and the opening ends on section 1.
    text = play({"next", "next"});
    EXPECT_EQ(p->g.section.sectionName, "gamerulz") << text;
    play({"1", "next", "next", "next"});
    EXPECT_EQ(p->g.section.sectionName, "discplnz");
    text = play({"1", "2", "3", "4", "5", "next", "1", "pick", "2"});
    EXPECT_EQ(text.find("\"Begin the adventure\" waits"), std::string::npos) << text;
    text = play({std::to_string(choice(text, "Begin the adventure"))});
    EXPECT_EQ(p->g.section.sectionName, "sect1");
}

TEST_F(TextPlayerTest, FootnotesAndPicturesReadAsNotes) {
    ASSERT_TRUE(start());
    play(OPENING);
    const std::string text = turnTo(88);
    EXPECT_NE(text.find("Ember Door,[1] and behind it"), std::string::npos) << text;
    EXPECT_NE(text.find("\nFootnotes:\n[1] The Ember Door was sealed"), std::string::npos) << text;
    EXPECT_NE(text.find("\n[Illustration]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("FOOTNOTE"), std::string::npos) << text;
    EXPECT_EQ(text.find("illustration:"), std::string::npos) << text;
}

TEST_F(TextPlayerTest, ChoicesThatReadTheSameAreToldApart) {
    ASSERT_TRUE(start());
    play(OPENING);
    Character& c = p->g.character;
    c.travelLog.push_back({1, 57}); // the way that opens the free crossing
    c.goldCrowns = 5;
    const std::string text = turnTo(330);
    EXPECT_NE(text.find("  [1] turn to 342 (Turn to section 342)\n"
                        "  [2] turn to 342 (Pay 3 Gold Crowns and turn to section 342)\n"
                        "  [3] turn to 59\n"),
              std::string::npos)
        << text;
}

TEST_F(TextPlayerTest, APagesNumbersStayWhilePicksTakeChoicesAway) {
    // The Disciplines page: each pick leaves its number unused, and the
    // numbers read from the first list still take what they named.
    ASSERT_TRUE(start(2, 8));
    std::string list = play({"next"});
    const int sixth = choice(list, "Sixth Sense"), tracking = choice(list, "Tracking");
    ASSERT_GT(sixth, 0);
    ASSERT_GT(tracking, 0);
    list = play({"1"});
    EXPECT_EQ(list.find("  [1] "), std::string::npos) << list;
    EXPECT_EQ(choice(list, "Sixth Sense"), sixth) << list;
    play({std::to_string(tracking)});
    const auto& order = p->g.character.disciplineOrder[0];
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(disciplineInfo(TIER_VAEL, order[1]).name, "Tracking");
    EXPECT_EQ(play({"1"}), "There is no choice 1 here.\n");
}

TEST_F(TextPlayerTest, JournalNoticeEvasionAndScoresInATerminalsWords) {
    ASSERT_TRUE(start());
    // The scores as set, before the unarmed hero's -4 counts.
    std::string text = play({"1"});
    EXPECT_NE(text.find("(base scores: COMBAT SKILL 17, ENDURANCE 21)\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("(COMBAT SKILL now: 13,"), std::string::npos) << text;

    play({"next", "2", "5", "6", "pick", "9", "3", "next", "1", "pick", "10", "2", BEGIN, "1"});
    ASSERT_EQ(p->g.section.sectionName, "sect74");
    text = play({"chart journal"});
    EXPECT_NE(text.find("1: "), std::string::npos) << text;
    EXPECT_EQ(text.find("\n1\n"), std::string::npos) << text;

    // An evasion not allowed yet says when it will be.
    text = turnTo(181);
    EXPECT_EQ(play({"evade"}), "You cannot evade yet: fight a round first.\n");
    play({"fight"});
    EXPECT_EQ(play({"evade"}),
              "You cannot evade yet: evasion is allowed after 2 round(s) of combat (1 fought so "
              "far).\n");

    // An award notice: no medal to click in a terminal.
    p->g.awardNotice.pending = true;
    p->g.awardNotice.titles = {"Ghost"};
    text = play({"fight"});
    EXPECT_NE(text.find("You have earned the following award(s):\n\nGhost\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Click"), std::string::npos) << text;
    EXPECT_NE(text.find("'chart awards'"), std::string::npos) << text;
}

// Book 13 opens the Grand Master series: a new hero's scores from 25 and 30,
// four of the twelve Disciplines, two Grand Weaponmastery weapons, and a path
// to the last section whose fights show the third tier's bonuses.
TEST_F(TextPlayerTest, BookThirteenPlayedToItsLastSection) {
    ASSERT_TRUE(start(13, 7));
    const Character& c = p->g.character;
    EXPECT_EQ(c.onBookSeries, TIER_GRAND_MASTER);
    EXPECT_EQ(c.disciplinesToChoose, 4);
    std::string text = play({"look"});
    EXPECT_EQ(choice(text, "Re-roll your scores as a new Grand Master"), 0)
        << "a new hero has nothing to re-roll";
    press(text, "Set your COMBAT SKILL and ENDURANCE");
    EXPECT_GE(c.csBase, 25);
    EXPECT_LE(c.csBase, 34);
    EXPECT_GE(c.epMax, 30);
    EXPECT_LE(c.epMax, 39);
    EXPECT_FALSE(c.gmRerollStats);
    const int cs = c.csBase;

    text = play({"next"});
    text = press(text, "Grand Weaponmastery");
    EXPECT_EQ(c.grandWeaponmasteryToChoose, 2);
    text = press(text, "Axe");
    text = press(text, "Sword");
    EXPECT_EQ(c.grandWeaponmasteryToChoose, 0);
    EXPECT_EQ(choice(text, "Mace"), 0) << "two weapons and no more";
    text = press(text, "Vael-Surge");
    text = press(text, "Magi-Magic");
    text = press(text, "Vael-Alchemy");
    EXPECT_EQ(c.disciplinesToChoose, 0);
    EXPECT_EQ(choice(text, "Deliverance"), 0) << "four Disciplines and no more";
    EXPECT_TRUE(c.grandWeaponmasteryIn[WEAPON_AXE] && c.grandWeaponmasteryIn[WEAPON_SWORD]);
    EXPECT_TRUE(hasDiscipline(c, TIER_GRAND_MASTER, 10) && hasDiscipline(c, TIER_GRAND_MASTER, 11));

    text = play({"next"});
    press(text, "Take your Backpack, Meal and Gold Crowns");
    text = play({"pick"});
    text = press(text, "Take the Axe");
    text = press(text, "Take two Meals");
    EXPECT_EQ(choice(text, "Take the Rope"), 0) << "two things from the armoury";
    std::string chart = play({"chart"}); // the Axe, taken with empty hands, is wielded
    EXPECT_NE(chart.find("1) Axe (equipped)"), std::string::npos) << chart;
    text = press(text, "Begin the adventure");
    EXPECT_NE(text.find("--- sect1 ---"), std::string::npos) << text;

    // 1, 57: Magi-Magic reads the Stormglass; 140 gives the Feather.
    text = press(play({"look"}), "turn to 57");
    text = press(text, "turn to 140");
    text = press(text, "Take the Feather of the Storm Eagle");
    EXPECT_TRUE(carries("Feather of the Storm Eagle"));
    // 131 asks for a Meal.
    text = press(text, "turn to 131");
    EXPECT_NE(text.find("2) Eat a Meal"), std::string::npos) << text;
    const int meals = c.mealsEaten;
    play({"2"});
    EXPECT_EQ(c.mealsEaten, meals + 1);

    // 152: a drowned oarsman, fought with Vael-surge and the mastered Axe.
    text = press(play({"look"}), "turn to 152");
    const int before = c.epCur;
    std::string rounds;
    for (int i = 0; i < 12 && !p->g.combat.won; ++i)
        rounds += play({"fight"});
    EXPECT_TRUE(p->g.combat.won) << rounds;
    EXPECT_NE(rounds.find("  base COMBAT SKILL " + std::to_string(cs) + "\n"), std::string::npos)
        << rounds;
    EXPECT_NE(rounds.find("+8 Vael-surge"), std::string::npos) << rounds;
    EXPECT_NE(rounds.find("+5 Grand Weaponmastery"), std::string::npos) << rounds;
    EXPECT_NE(rounds.find("Greystar COMBAT SKILL: " + std::to_string(cs + 13) + "\n"),
              std::string::npos)
        << rounds;
    EXPECT_LT(c.epCur, before) << "Vael-surge costs ENDURANCE every round";

    // 201, 229: the Tidewarden; 281: the Storm-Wife's camp and a brewed potion.
    text = press(play({"look"}), "turn to 201");
    text = press(text, "turn to 229");
    for (int i = 0; i < 12 && !p->g.combat.won; ++i)
        play({"fight"});
    ASSERT_TRUE(p->g.combat.won);
    text = press(play({"look"}), "turn to 281");
    text = press(text, "Take the 12 Gold Crowns");
    text = press(text, "Make a Potion of Strength");
    EXPECT_TRUE(carries("Potion of Strength"));
    // 244: the Feather weakens Veyra Caul (267).
    text = press(text, "turn to 244");
    EXPECT_EQ(choice(text, "turn to 260"), 2) << text;
    text = press(text, "turn to 267");
    EXPECT_FALSE(carries("Feather of the Storm Eagle")) << "it is laid on the beacon-stone";
    for (int i = 0; i < 12 && !p->g.combat.won; ++i)
        play({"fight"});
    ASSERT_TRUE(p->g.combat.won);
    text = press(play({"look"}), "turn to 298");
    EXPECT_EQ(choice(text, "turn to 312"), 0) << "Deliverance is not known";
    text = press(text, "turn to 319");
    text = press(text, "Turn to 346");
    text = press(text, "Turn to 350");
    EXPECT_EQ(p->g.section.sectionName, "sect350");
    ASSERT_GT(c.epCur, 0);
    EXPECT_EQ(c.travelLog.back(), std::make_pair(13, 350));

    // The last page's certificate button prints the certificate, as the
    // chart's does.
    const std::string certificate = press(text, "See your rank certificate");
    EXPECT_NE(certificate.find("has attained the rank of"), std::string::npos) << certificate;
    EXPECT_NE(certificate.find("in the order of the Grand Masters"), std::string::npos);

    // The end: a Grand Master book completed raises the advancement bonus,
    // and with it the ENDURANCE maximum.
    const int epMax = c.epMax;
    text = press(text, "The End");
    EXPECT_EQ(c.grandMasterBooksCompleted, 1) << text;
    EXPECT_EQ(c.epMax, epMax + 2);
    EXPECT_EQ(c.epCur, c.epMax);
    chart = play({"chart"});
    EXPECT_NE(chart.find("+1 GM Advancement"), std::string::npos) << chart;
    EXPECT_NE(chart.find("+2 Grandmaster Advancement"), std::string::npos) << chart;
}

// A storm-wight has no mind: the round is fought without Vael-surge.
TEST_F(TextPlayerTest, BookThirteensStormWightIsImmuneToVaelSurge) {
    ASSERT_TRUE(start(13, 3));
    Character& c = p->g.character;
    learnDiscipline(c, TIER_GRAND_MASTER, DISC_MINDBLAST);
    c.csBase = c.csInitial = 30;
    c.epMax = c.epCur = c.epInitial = 35;
    p->g.rulesState.heroActive = true;
    c.completedOpeningSection = true;
    turnTo(22);
    const std::string round = play({"fight"});
    EXPECT_NE(round.find("Greystar COMBAT SKILL: 30\n"), std::string::npos) << round;
    EXPECT_EQ(round.find("Vael-surge"), std::string::npos) << round;
}

// A hero who brings his scores into book 13 keeps them, or re-rolls them once
// on the Grand Master bases and forfeits the second series' Disciplines, as the
// campaign's stats-transfer rule says.
TEST_F(TextPlayerTest, BookThirteenOffersABroughtHeroOneReRoll) {
    auto bring = [&](int transfer) {
        p = std::make_unique<TextPlayer>();
        EXPECT_TRUE(start(13, 11));
        Character& c = p->g.character;
        for (int id : {0, 5, 7})
            learnDiscipline(c, TIER_DRAVIC, id);
        c.dravicBooksCompleted = 7;
        c.csBase = c.csInitial = 21;
        c.epMax = c.epCur = c.epInitial = 27;
        p->g.rules.gmStatsTransfer = transfer;
        runFrameRules(p->g, p->cat); // as the frame after the hero arrives
        return play({"look"});
    };
    std::string text = bring(1);
    const Character* c = &p->g.character;
    EXPECT_EQ(choice(text, "Set your COMBAT SKILL and ENDURANCE"), 0) << "he has his scores";
    text = press(text, "Re-roll your scores as a new Grand Master");
    EXPECT_TRUE(c->gmRerollStats);
    EXPECT_GE(c->csBase, 25);
    EXPECT_GE(c->epMax, 30);
    EXPECT_EQ(choice(text, "Re-roll your scores as a new Grand Master"), 0) << "once only";
    EXPECT_EQ(knownCount(*c, TIER_DRAVIC), 0) << "the re-roll forfeits the older Disciplines";

    text = bring(0); // keep: no choice
    c = &p->g.character;
    EXPECT_EQ(choice(text, "Re-roll your scores as a new Grand Master"), 0);
    EXPECT_EQ(c->csBase, 21);
    EXPECT_EQ(knownCount(*c, TIER_DRAVIC), 10) << "the whole series completed keeps all ten";

    text = bring(2); // the maximum scores, at once
    c = &p->g.character;
    EXPECT_EQ(choice(text, "Re-roll your scores as a new Grand Master"), 0);
    EXPECT_EQ(c->csBase, 34);
    EXPECT_EQ(c->epMax, 39);
    EXPECT_TRUE(c->gmRerollStats);
}

// The re-roll takes the third series' scores by the campaign's starting
// method: a roll on 25/30, ten points shared over them, 32/33 or 34/39.
TEST_F(TextPlayerTest, BookThirteensReRollFollowsTheStartingMethod) {
    for (int method : {0, 1, 2, 3}) {
        p = std::make_unique<TextPlayer>();
        ASSERT_TRUE(start(13, 11));
        Character& c = p->g.character;
        learnDiscipline(c, TIER_DRAVIC, 5);
        c.dravicBooksCompleted = 7;
        c.csBase = c.csInitial = 21;
        c.epMax = c.epCur = c.epInitial = 27;
        p->g.rules.gmStatsTransfer = 1;
        p->g.rules.initialStats = method;
        runFrameRules(p->g, p->cat);
        std::string text = press(play({"look"}), "Re-roll your scores as a new Grand Master");
        if (method == 1) {
            EXPECT_NE(text.find("1) COMBAT SKILL 28, ENDURANCE 37"), std::string::npos) << text;
            EXPECT_NE(text.find("5) COMBAT SKILL 32, ENDURANCE 33"), std::string::npos) << text;
            play({"5"});
        }
        EXPECT_TRUE(c.gmRerollStats) << method;
        if (method == 0) {
            EXPECT_GE(c.csBase, 25);
            EXPECT_LE(c.csBase, 34);
            EXPECT_GE(c.epMax, 30);
            EXPECT_LE(c.epMax, 39);
        } else {
            EXPECT_EQ(c.csBase, method == 3 ? 34 : 32) << method;
            EXPECT_EQ(c.epMax, method == 3 ? 39 : 33) << method;
        }
    }
}

// Under the rule that counts the first four Grand Master Disciplines in the
// advancement, each one learnt raises the ENDURANCE maximum by 2.
TEST_F(TextPlayerTest, BookThirteensDisciplinesRaiseTheMaximumUnderTheExtraBonus) {
    ASSERT_TRUE(start(13, 5));
    p->g.rules.gmExtraDiscBonus = 1;
    Character& c = p->g.character;
    // Two Disciplines known before the scores are set count in them.
    learnDiscipline(c, TIER_GRAND_MASTER, DISC_MINDBLAST);
    learnDiscipline(c, TIER_GRAND_MASTER, 2);
    c.disciplinesToChoose = 2;
    press(play({"look"}), "Set your COMBAT SKILL and ENDURANCE");
    const int base = c.epInitial;
    EXPECT_EQ(c.epMax, base + 4);
    EXPECT_EQ(c.epCur, base + 4);
    // One learnt on the Disciplines page raises both by 2 more.
    press(play({"next"}), "Deliverance");
    EXPECT_EQ(c.epMax, base + 6);
    EXPECT_EQ(c.epCur, base + 6);
    EXPECT_NE(play({"chart"}).find("+6 Grandmaster Advancement"), std::string::npos);
}

// A button of an opening page stands between whole sentences: one set into
// the middle of a sentence breaks the prose around it.
TEST_F(TextPlayerTest, OpeningPageButtonsStandBetweenSentences) {
    for (int book : {6, 13}) {
        SCOPED_TRACE("book " + std::to_string(book));
        ASSERT_TRUE(start(book));
        std::string page = play({"next", "next"});
        ASSERT_NE(page.rfind("--- equipmnt ---"), std::string::npos) << page;
        page = page.substr(page.rfind("--- equipmnt ---"));
        size_t listAt = page.find("\n  [1] ");
        ASSERT_NE(listAt, std::string::npos) << page;
        const std::string body = page.substr(0, listAt);
        std::istringstream list(page.substr(listAt));
        int checked = 0;
        for (std::string line; std::getline(list, line);) {
            size_t close = line.find("] ");
            if (line.rfind("  [", 0) != 0 || close == std::string::npos) continue;
            const std::string caption = line.substr(close + 2);
            const size_t at = body.find("\n" + caption + "\n");
            ASSERT_NE(at, std::string::npos) << caption;
            const size_t end = body.find_last_not_of('\n', at);
            ASSERT_NE(end, std::string::npos);
            const size_t from = body.rfind('\n', end) + 1;
            const std::string before = body.substr(from, end + 1 - from);
            // Buttons in a row follow one another.
            if (before.rfind("Take ", 0) != 0) {
                EXPECT_NE(std::string(".:)\"").find(body[end]), std::string::npos)
                    << "\"" << caption << "\" breaks the sentence before it: " << before;
            }
            ++checked;
        }
        EXPECT_GE(checked, 8);
    }
}

// The Prior gives the hero his letter (the first section has it in his tunic,
// and the Archivist reads it): the adventure does not begin without it.
TEST_F(TextPlayerTest, BookSixBeginsOnlyWithThePriorsLetter) {
    ASSERT_TRUE(start(6));
    std::string text = play({"1", "next"});
    for (const char* discipline : {"Curing", "Huntmastery", "Psi-surge"})
        text = press(text, discipline);
    text = play({"next"});
    text = press(text, "Take your Backpack, Meal and Gold Crowns");
    text = play({"pick"});
    for (const char* take : {"Take the Sword", "Take the Rope"})
        text = press(text, take);
    EXPECT_EQ(choice(text, "Begin the adventure"), 0) << text;
    text = press(text, "Take the Sealed Letter");
    EXPECT_TRUE(carries("Sealed Letter"));
    text = press(text, "Begin the adventure");
    EXPECT_EQ(p->g.section.sectionName, "sect1");
}

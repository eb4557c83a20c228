/*
 * Tests the action chart model. The fixture builds a hero in the middle of a book inside a
 * GameState. page(p) sets ChartState.page and calls buildChartPage, which returns lines that carry
 * text, image, tooltip, a click action and buttons. A press sends a button's action to
 * performChartAction, which changes GameState or ChartState, so tests rebuild the page before
 * reading it again. Line and button pointers point into a ChartPage, so that page must outlive
 * them. The free tests call helpers such as certificateImage, chartZoomStep, combatSkillTooltip
 * and awardTooltip directly.
 */
#include "actionchart/chart_model.h"

#include "app/game_state.h"
#include "character/inventory.h"
#include "character/scores.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A hero in the middle of book 1: a sword with a bonus against undead, a
// dagger, a potion and a meal in the Backpack, a Special Item, coins, a note.
struct ChartFixture : ::testing::Test {
    GameState g;
    // A copy per test, so the journal entries written in SetUp never leak between tests.
    Catalogues cat = compiledCatalogues();
    // Carries page, journalBook and viewedTier from one build or action to the next, so a press
    // can change what the following page() shows.
    ChartState state;
    // Left default here. The awards test fills its own context with a profile name and award list.
    ChartContext ctx;

    void SetUp() override {
        Character& c = g.character;
        c.onBook = 1;
        c.onSection = 120;
        c.completedOpeningSection = true;
        c.csBase = 15;
        c.epMax = 25;
        c.epCur = 18;
        learnDiscipline(c, TIER_VAEL, DISC_WEAPONSKILL);
        learnDiscipline(c, TIER_VAEL, DISC_MINDBLAST);
        // Weaponskill in Sword is what later yields the "+2 CS" weaponskill lines on the weapons
        // and stats pages.
        c.weaponskillIn[WEAPON_SWORD] = true;
        Item sword;
        sword.id = 11;
        sword.name = "Ashen Sword";
        sword.type = ITEM_WEAPON;
        sword.weaponType = WEAPON_SWORD;
        sword.equipable = true;
        sword.description = "A blade forged in the Keep.";
        // Sets every bonus entry of the sword to +2 CS against Undead, which the weapons tooltip
        // test reads back as "+2 CS versus Undead".
        for (ItemBonus& b : sword.bonuses) {
            b.csBonuses = {2};
            b.bonusAgainsts = {"Undead"};
        }
        Item dagger;
        dagger.id = 0;
        dagger.name = "Dagger";
        dagger.type = ITEM_WEAPON;
        dagger.equipable = true;
        c.weapons = {sword, dagger};
        Item potion;
        potion.id = 50;
        potion.name = "Potion of Laumspur";
        potion.potion = true;
        potion.usable = true;
        potion.epRestore = 4;
        Item meal;
        meal.id = 51;
        meal.name = "Meal";
        meal.meal = true;
        c.backpackItems = {potion, meal};
        Item map;
        map.id = 52;
        map.name = "Map of the Marches";
        map.type = ITEM_SPECIAL;
        c.specialItems = {map};
        c.goldCrowns = 12;
        c.notes = {"Remember the masked gatekeeper."};
        // The travel log visits sections 1, 85 and 120 of book 1, and the journal page lists lines
        // only for these.
        c.travelLog = {{1, 1}, {1, 85}, {1, 120}};
        // One empty entry list per catalogued book keeps journal.books the same size as books.
        cat.journal.books.assign(cat.books.size(), {});
        // Entries are indexed by section minus one: index 0 shows as "1:" and index 84 as "85:".
        // Size 120 lets index 119 hold section 120.
        cat.journal.books[0].resize(120);
        cat.journal.books[0][0] = "Woke at midnight.";
        cat.journal.books[0][84] = "Crossed the ford.";
    }

    // Returns by value. A pointer found in page(...) stays valid only until the end of that full
    // expression, so longer-lived lookups keep the page in a variable.
    ChartPage page(int p) {
        state.page = p;
        return buildChartPage(state, g, cat, ctx);
    }
    // First line in page order whose text contains the fragment, or nullptr.
    static const ChartLine* find(const ChartPage& page, const std::string& text) {
        for (const ChartLine& l : page.lines)
            if (l.text.find(text) != std::string::npos) return &l;
        return nullptr;
    }
    // Whole-text match, for short texts like "Meal" or "3" that a substring search would find
    // inside other lines.
    static const ChartLine* exact(const ChartPage& page, const std::string& text) {
        for (const ChartLine& l : page.lines)
            if (l.text == text) return &l;
        return nullptr;
    }
    // Accepts a null line and returns nullptr, so button(find(...), ...) chains never dereference
    // a missed line.
    static const ChartButton* button(const ChartLine* l, const std::string& caption) {
        if (!l) return nullptr;
        for (const ChartButton& b : l->buttons)
            if (b.caption == caption) return &b;
        return nullptr;
    }
    // A failed ASSERT_NE returns only from press, so the calling test goes on with its next check.
    void press(const ChartButton* b) {
        ASSERT_NE(b, nullptr);
        performChartAction(b->action, state, g, cat);
    }
};

TEST_F(ChartFixture, journal_book_line_and_travel_log) {
    ChartPage p = page(CHART_JOURNAL);
    const ChartLine* book = find(p, "Book 1: ");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->image, "book");
    // The log is open on the current book: its line closes it with -1.
    EXPECT_EQ(book->click.kind, ChartActionKind::JournalBook);
    EXPECT_EQ(book->click.value, -1);
    EXPECT_NE(find(p, "-Beginning a new campaign..."), nullptr);
    EXPECT_NE(find(p, "1: Woke at midnight."), nullptr);
    EXPECT_NE(find(p, "85: Crossed the ford."), nullptr);
    // The Export button sits on the book line itself, beside the click action that toggles the
    // log.
    ASSERT_NE(button(book, "Export"), nullptr);
    EXPECT_EQ(button(book, "Export")->tooltip, "Save this book's travel log to a .txt file");

    // Pressing it goes through effect 50 and closes the log; pressing again opens it.
    performChartAction(book->click, state, g, cat);
    EXPECT_EQ(state.journalBook, -1);
    // Rebuilt after the press: the closed log drops the section entries, and the book line now
    // offers 1 to reopen book 1.
    p = page(CHART_JOURNAL);
    EXPECT_EQ(find(p, "85: Crossed the ford."), nullptr);
    EXPECT_EQ(find(p, "Book 1: ")->click.value, 1);
    performChartAction(find(p, "Book 1: ")->click, state, g, cat);
    EXPECT_EQ(state.journalBook, 1);
}

TEST_F(ChartFixture, certificate_by_tier) {
    // Certificates change by book number: books 1 to 5 give cert1, 6 to 12 give cert2, 13 gives
    // cert3.
    EXPECT_EQ(certificateImage(1), "cert1");
    EXPECT_EQ(certificateImage(5), "cert1");
    EXPECT_EQ(certificateImage(6), "cert2");
    EXPECT_EQ(certificateImage(12), "cert2");
    EXPECT_EQ(certificateImage(13), "cert3");
    // Book 6 in the DRAVIC tier both picks cert2 and titles the page with "DRAVIC RANK".
    g.character.onBook = 6;
    g.character.onBookSeries = TIER_DRAVIC;
    ChartPage p = page(CHART_CERTIFICATE);
    auto it = std::find_if(p.lines.begin(), p.lines.end(),
                           [](const ChartLine& l) { return l.style == ChartLineStyle::Picture; });
    ASSERT_NE(it, p.lines.end());
    EXPECT_EQ(it->image, "cert2");
    EXPECT_EQ(it->tooltip, "Click to view larger certificate");
    EXPECT_NE(find(p, "DRAVIC RANK"), nullptr);
}

TEST_F(ChartFixture, tabs_and_zoom) {
    ChartAction show{ChartActionKind::ShowPage, 0, 0, CHART_NOTES};
    performChartAction(show, state, g, cat);
    EXPECT_EQ(state.page, CHART_NOTES);
    EXPECT_TRUE(g.rulesState.screens.empty()); // the chart took its own request
    // Notes is a sub-page filed under the Journal main tab. In the Lost Items group, the second
    // tab is "Lost Items".
    EXPECT_EQ(mainTabOf(CHART_NOTES), CHART_JOURNAL);
    EXPECT_EQ(groupTabs(CHART_LOST)[1].caption, "Lost Items");
    EXPECT_EQ(chartTabs().size(), 7u);

    // Zero-initialised, so every zoomable page starts at the bottom step. chartZoomStep reports
    // whether the value moved, with 4 as the cap.
    std::array<int, CHART_ZOOM_COUNT> zoom{};
    EXPECT_FALSE(chartZoomStep(zoom, CHART_STATS, -1, 4)); // already at the bottom
    EXPECT_TRUE(chartZoomStep(zoom, CHART_AWARDS, 1, 4));
    // Slot 9 is the awards page's zoom value.
    EXPECT_EQ(zoom[9], 1);
    // Six more steps up from 1 stop at the cap of 4 rather than reaching 7.
    for (int i = 0; i < 6; ++i) chartZoomStep(zoom, CHART_AWARDS, 1, 4);
    EXPECT_EQ(zoom[9], 4);
    // The certificate page has no zoom slot, so a step there changes nothing and returns false.
    EXPECT_FALSE(chartZoomStep(zoom, CHART_CERTIFICATE, 1, 4));
    // Every zoomable page has its own value.
    std::vector<int> seen;
    for (int p = 1; p <= CHART_PAGE_COUNT; ++p)
        if (chartZoomIndex(p) >= 0) seen.push_back(chartZoomIndex(p));
    std::sort(seen.begin(), seen.end());
    // The number of distinct slot indexes equals CHART_ZOOM_COUNT, so no two pages share a slot.
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), CHART_ZOOM_COUNT);
}

TEST_F(ChartFixture, weapon_buttons_act_through_the_rules) {
    ChartPage p = page(CHART_WEAPONS);
    const ChartLine* sword = find(p, "Ashen Sword");
    ASSERT_NE(sword, nullptr);
    // Tooltip parts are joined with backticks. The bonus text follows the description.
    EXPECT_NE(sword->tooltip.find("``This weapon gives the following bonus:`  +2 CS versus Undead"),
              std::string::npos)
        << sword->tooltip;
    // Equip goes through the rules, not the chart, and marks the first weapon equipped.
    press(button(sword, "Equip"));
    EXPECT_TRUE(g.character.weapons[0].equipped);
    p = page(CHART_WEAPONS);
    EXPECT_NE(button(find(p, "Ashen Sword"), "Unequip"), nullptr);
    // Equipping the Weaponskill weapon brings up the +2 CS line. The no-weapon penalty line is
    // listed as well.
    EXPECT_NE(find(p, "If holding Weapon and appropriate Weaponskill in combat: +2 CS"), nullptr);
    EXPECT_NE(find(p, "If combat entered carrying no weapon: -4 CS"), nullptr);
    // Down moves the sword below the dagger.
    press(button(find(p, "Ashen Sword"), "Down"));
    EXPECT_EQ(g.character.weapons[0].name, "Dagger");
    p = page(CHART_WEAPONS);
    // After the reorder the dagger is first. Dropping it leaves one weapon and counts one discard.
    press(button(find(p, "Dagger"), "Drop"));
    ASSERT_EQ(g.character.weapons.size(), 1u);
    EXPECT_EQ(g.character.weaponDiscards, 1);
    // Storage is shut in the middle of a book: no Deposit.
    EXPECT_EQ(button(find(page(CHART_WEAPONS), "Ashen Sword"), "Deposit"), nullptr);
}

TEST_F(ChartFixture, backpack_page) {
    ChartPage p = page(CHART_BACKPACK);
    EXPECT_NE(find(p, "Gold Crowns: 12"), nullptr);
    EXPECT_NE(find(p, "(50 maximum)"), nullptr);
    EXPECT_NE(find(p, "(maximum 8 articles)"), nullptr);
    // Dropping coins does not remove them at once: it queues a prompt asking how many.
    press(button(find(p, "Gold Crowns: 12"), "Drop"));
    ASSERT_FALSE(g.rulesState.prompts.empty()); // how many to discard?
    EXPECT_EQ(g.rulesState.prompts.back().kind, PromptKind::CoinAmount);
    press(button(find(p, "Potion of Laumspur"), "Use"));
    // 18 EP plus the potion's 4 gives 22, still under the maximum of 25.
    EXPECT_EQ(g.character.epCur, 22);
    p = page(CHART_BACKPACK);
    EXPECT_NE(button(exact(p, "Meal"), "Eat"), nullptr);
    // Without a Belt Pouch the page shows a notice in its place.
    g.character.haveBeltPouch = false;
    EXPECT_NE(find(page(CHART_BACKPACK), "You do not have a Belt Pouch"), nullptr);
}

TEST_F(ChartFixture, cure_spends_the_dose_on_the_infection_only) {
    Item cure;
    cure.id = 92;
    cure.name = "Oede Herb";
    cure.potion = true;
    cure.usable = true;
    cure.epRestore = 10;
    cure.uses = 2;
    g.character.backpackItems = {cure};
    // Without the infection it is an ordinary restorative.
    EXPECT_EQ(button(find(page(CHART_BACKPACK), "Oede Herb"), "Cure"), nullptr);
    ASSERT_NE(button(find(page(CHART_BACKPACK), "Oede Herb"), "Use"), nullptr);

    // Only the second infection is the one this herb cures, as the Cure tooltip names it.
    g.character.disease = {DISEASE_BLOOD_POISONING, DISEASE_BACILLUS};
    ChartPage p = page(CHART_BACKPACK);
    // While that infection is present, Cure replaces Use on the herb's line.
    EXPECT_EQ(button(find(p, "Oede Herb"), "Use"), nullptr);
    const ChartButton* b = button(find(p, "Oede Herb"), "Cure");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tooltip, "Use this item to cure your Korovax Baccilus infection.`(It will not "
                          "perform its usual restorative effect.)");
    // Mid-fight it waits, like any potion.
    g.combat.started = true;
    // With combat started and not yet won, the press changes nothing and leaves one pending
    // message instead.
    press(b);
    EXPECT_EQ(g.character.disease.size(), 2u);
    ASSERT_EQ(g.messages.pending.size(), 1u);
    EXPECT_EQ(g.messages.pending[0].title, "Cannot use this Item right now");
    // A won combat no longer blocks the item, so the same button now cures.
    g.combat.won = true;
    press(b);
    EXPECT_EQ(g.character.disease, std::vector<int>{DISEASE_BLOOD_POISONING});
    // 18 stays 18 although the herb restores 10: curing skips the restorative effect.
    EXPECT_EQ(g.character.epCur, 18); // no restorative effect
    ASSERT_EQ(g.character.backpackItems.size(), 1u);
    // The herb stays in the Backpack with its two uses down to one.
    EXPECT_EQ(g.character.backpackItems[0].uses, 1); // one dose spent
    // Cured: the next press is an ordinary Use again.
    EXPECT_NE(button(find(page(CHART_BACKPACK), "Oede Herb"), "Use"), nullptr);
}

TEST_F(ChartFixture, stats_tooltips) {
    const std::string tip = combatSkillTooltip(g);
    // rfind from position 0 succeeds only at the start, so the tooltip must open with the base CS
    // line.
    EXPECT_EQ(tip.rfind("Base CS: 15`", 0), 0u) << tip;
    EXPECT_NE(tip.find("+2 Mindblast`"), std::string::npos) << tip;
    // The last 23 characters are exactly "(including all bonuses)".
    EXPECT_EQ(tip.substr(tip.size() - 23), "(including all bonuses)");
    ChartPage p = page(CHART_STATS);
    const ChartLine* cs = find(p, "COMBAT SKILL: ");
    ASSERT_NE(cs, nullptr);
    // The stats line carries the same string combatSkillTooltip builds.
    EXPECT_EQ(cs->tooltip, tip);
    EXPECT_NE(find(p, "VAEL RANK"), nullptr);
    EXPECT_NE(find(p, "Weaponskill: +2 CS with this weapon in Sword"), nullptr);
    EXPECT_NE(find(p, "Damage: "), nullptr);
}

TEST_F(ChartFixture, notes_page) {
    g.character.disease = {DISEASE_BLOOD_POISONING};
    ChartPage p = page(CHART_NOTES);
    ASSERT_GE(p.lines.size(), 4u);
    EXPECT_EQ(p.lines[1].text, "- Blood Poisoning: -2 EP/section"); // markers come first
    EXPECT_FALSE(p.lines[1].tooltip.empty());
    const ChartLine* note = find(p, "Remember the masked gatekeeper.");
    ASSERT_NE(button(note, "Delete"), nullptr);
    EXPECT_EQ(button(note, "Delete")->tooltip, "Delete this note (cannot be undone!)");
    // Add opens a Note prompt rather than adding text itself.
    press(button(find(p, "(Add a new note)"), "Add"));
    ASSERT_FALSE(g.rulesState.prompts.empty());
    EXPECT_EQ(g.rulesState.prompts.back().kind, PromptKind::Note);
    // The note's line comes from the page built before Add, and that page is still in scope.
    press(button(note, "Delete"));
    EXPECT_TRUE(g.character.notes.empty());
}

TEST_F(ChartFixture, battles_page) {
    BattleLogEntry fight;
    fight.book = 1;
    fight.title = "The gate guard";
    fight.section = 85;
    fight.rounds.push_back({"Kindled Guard", 14, 20, 17, 18, -1, 0, 11});
    fight.rounds.push_back({"Kindled Guard", 14, 16, 17, 15, 6, 0, 11});
    g.character.battleLog.push_back(fight);
    ChartPage p = page(CHART_BATTLES);
    EXPECT_NE(find(p, "Initial Stats for Greystar vs. Kindled Guard"), nullptr);
    const ChartLine* round = find(p, "Round 1:");
    ASSERT_NE(round, nullptr);
    // The round line carries the combat ratio and random number as labelled fields of its text.
    EXPECT_NE(round->text.find("CR: 3"), std::string::npos) << round->text;
    EXPECT_NE(round->text.find("RN: 6"), std::string::npos);
}

TEST(ChartAwardsTest, tooltip_and_groups) {
    ChartAward a;
    a.id = 1;
    a.title = "Not a Scratch";
    a.difficulty = 2;
    a.category = 1;
    a.rulesNote = 2;
    EXPECT_EQ(awardTooltip(a), "Not a Scratch`Difficulty: Moderate`(Minimum Combat Count)`(Must play "
                               "with HARDCORE gameplay rules only)``(Click medal for details)");
    a.rulesNote = 0;
    a.difficulty = 9; // out of range: clamped, never past the list
    EXPECT_EQ(awardTooltip(a),
              "Not a Scratch`Difficulty: Expert`(Minimum Combat Count)``(Click medal for details)");
    GameState g;
    Catalogues cat = compiledCatalogues();
    ChartState s;
    s.page = CHART_AWARDS;
    ChartContext ctx;
    ctx.profileName = "Greystar";
    ChartAward series;
    series.id = 5;
    series.title = "Series";
    series.series = TIER_DRAVIC;
    series.earned = true;
    // A book number files this award under "Book 1 Awards". The series award goes under its tier's
    // heading.
    a.book = 1;
    ctx.awards = {series, a};
    ChartPage p = buildChartPage(s, g, cat, ctx);
    ASSERT_GE(p.lines.size(), 5u);
    // Book groups come before series groups, although ctx.awards lists the series award first.
    EXPECT_EQ(p.lines[0].text, "PROFILE AWARDS for Greystar");
    EXPECT_EQ(p.lines[1].text, "Book 1 Awards:");
    // The unearned book award shows the unearned medal. The earned series award shows the generic
    // medal.
    EXPECT_EQ(p.lines[2].image, "unearned_medal");
    EXPECT_EQ(p.lines[3].text, "DRAVIC Series Awards:");
    EXPECT_EQ(p.lines[4].image, "medal_generic");
}

} // namespace

TEST_F(ChartFixture, quiver_yes_or_no_and_notes_in_the_first_tier) {
    // The first tier has its NOTES block too.
    EXPECT_NE(exact(page(CHART_STATS), "NOTES"), nullptr);
    EXPECT_NE(find(page(CHART_STATS), "Currently viewing Vael Rank and Disciplines"), nullptr);
    // "YES   /   NO", its box ticked when a quiver is carried.
    const ChartPage before = page(CHART_WEAPONS); // the lines point into it
    const ChartLine* line = exact(before, "YES   /   NO");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->buttons.size(), 1u);
    // The quiver line holds a single check box, unticked while no quiver is carried.
    EXPECT_TRUE(line->buttons[0].checkBox);
    EXPECT_FALSE(line->buttons[0].checked);
    Item quiver;
    quiver.id = 60;
    quiver.name = "Quiver";
    quiver.archetype = "Quiver";
    quiver.type = ITEM_SPECIAL;
    quiver.uses = 3;
    // Recognised by archetype "Quiver". Its 3 uses appear as a line of their own.
    g.character.specialItems.push_back(quiver);
    ChartPage p = page(CHART_WEAPONS);
    line = exact(p, "YES   /   NO");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->buttons.size(), 1u);
    EXPECT_TRUE(line->buttons[0].checked);
    EXPECT_NE(exact(p, "3"), nullptr);
}

// Deliverance's tooltip tells of the Prodigy preset's extra point only while
// that preset is in force, and only for the third series' Discipline.
TEST_F(ChartFixture, prodigy_note_on_deliverance) {
    const std::string note = "(Prodigy rules grant +1 EP per section w/o combat from Deliverance)";
    Character& c = g.character;
    c.onBook = 13;
    c.onBookSeries = TIER_GRAND_MASTER;
    // Healing learned in both tiers appears as "Deliverance" in the Grand Master list and as
    // "Curing" in the DRAVIC list.
    learnDiscipline(c, TIER_GRAND_MASTER, DISC_HEALING);
    learnDiscipline(c, TIER_DRAVIC, DISC_HEALING);
    auto tipOf = [&](const std::string& name) {
        const ChartPage stats = page(CHART_STATS); // kept while its line is read
        const ChartLine* l = find(stats, name);
        return l ? l->tooltip : std::string("(no line " + name + ")");
    };
    // Under the Prodigy preset, the Grand Master tier's Deliverance tooltip carries the
    // extra-point note.
    applyProdigy(g.rules);
    EXPECT_NE(tipOf("Deliverance").find(note), std::string::npos) << tipOf("Deliverance");
    // Viewing the DRAVIC tier shows Curing, which never gets the note.
    state.viewedTier = TIER_DRAVIC;
    EXPECT_EQ(tipOf("Curing").find(note), std::string::npos);
    state.viewedTier = TIER_GRAND_MASTER;
    g.rules.healWithMeal = 0; // one option away from the preset: a set of one's own
    EXPECT_EQ(tipOf("Deliverance").find(note), std::string::npos);
    // By-the-book rules are a different preset, so the note stays absent.
    applyByTheBook(g.rules);
    EXPECT_EQ(tipOf("Deliverance").find(note), std::string::npos);
}

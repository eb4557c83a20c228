// Every button of the Action Chart does what its tooltip says. Three rich
// heroes (one per tier) have their eleven pages built; each button and
// clickable line is pressed on a fresh copy of its hero, and the change is
// checked against the verb of its tooltip. The window and the text player
// press the same ChartButton actions, so this covers both.
#include "actionchart/chart_model.h"

#include "app/game_state.h"
#include "awards/award.h"
#include "character/inventory.h"
#include "character/item_catalogue.h"
#include "character/scores.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// Uses rfind from position 0, so only a match at the very start counts; an empty prefix always
// matches.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Counts only what the hero carries (weapons, backpack and special items). Storage and lost items
// are left out, so a withdraw or reclaim shows up as this count rising by one.
int carriedCount(const Character& c) {
    return static_cast<int>(c.weapons.size() + c.backpackItems.size() + c.specialItems.size());
}

// Walks every chart page of a few prepared heroes and presses each button. `seen` records which
// action kinds were met, and `checked` counts the presses; the first test checks both after all
// the walks.
class ChartButtonWalk : public VfsTest {
protected:
    Catalogues cat = compiledCatalogues();
    std::set<ChartActionKind> seen;
    int checked = 0;

    // The base fixture is set up before the built data is mounted into it. The catalogue must load
    // with more than 200 entries, because item() indexes it by id without checking.
    void SetUp() override {
        VfsTest::SetUp();
        mountBuiltData();
        ASSERT_TRUE(loadCatalogue(cat.items));
        ASSERT_GT(cat.items.size(), 200u);
        defineAwards(cat.awards);
    }

    // Copies a catalogue entry chosen by index. A negative `uses` keeps the catalogue's count and
    // any other value replaces it. `equipped` is always set, so it defaults to not equipped
    // whatever the catalogue says.
    Item item(int id, int uses = -1, bool equipped = false) {
        Item it = cat.items[static_cast<size_t>(id)];
        if (uses >= 0) it.uses = uses;
        it.equipped = equipped;
        return it;
    }

    // Carried items, coins, storage, lost items, notes, a travel log and a fight.
    void fill(Character& c) {
        // Two weapons with the first equipped. Taking a weapon out of storage or the lost pool may
        // therefore be refused, which expectTakenOrRefused allows for.
        c.weapons = {item(7, -1, true), item(0)};
        c.backpackItems = {item(16), item(11), item(ITEM_ID_BACILLUS_CURE_A), item(17)};
        // Explicit use counts give the single-discard and deposit-all buttons something to count.
        // One entry starts at zero uses and another is equipped.
        c.specialItems = {item(22, 6), item(ITEM_ID_FIRESEED, 3), item(23), item(24, -1, true), item(21, 0)};
        c.goldCrowns = 10;
        c.lune = 8;
        c.kika = 12;
        // Each of the three currencies has a non-zero amount carried, stored and lost, so every
        // coin line has something to move.
        c.storageItems = {item(1), item(15)};
        c.storageCrowns = 3;
        c.storageLune = 2;
        c.storageKika = 1;
        c.lostItems = {item(2), item(26)};
        c.lostCrowns = 4;
        c.lostLune = 5;
        c.lostKika = 6;
        c.notes = {"The Steward lies.", "Find the Ember Door."};
        // The infection pairs with the cure item in the backpack, so the Cure branch can see it go
        // from infected to clear.
        c.disease = {DISEASE_BACILLUS};
        // Both travel-log entries and the fight below are filed under the current book, so the
        // journal and battles pages each have a book line to open or close.
        c.travelLog = {{c.onBook, 1}, {c.onBook, 20}};
        BattleLogEntry fight;
        fight.book = c.onBook;
        fight.title = "A zealot";
        fight.section = 20;
        fight.rounds.push_back({"Kindled Zealot", 14, 20, 15, 18, -1, 0, 0});
        fight.rounds.push_back({"Kindled Zealot", 14, 17, 15, 14, 5, 0, 0});
        c.battleLog.push_back(fight);
    }

    // Vael, at the start of book 5: storage open, lost items to reclaim, the
    // scores still to be lowered, the ninth rank title.
    GameState vael() {
        // Each hero builder returns a fresh GameState by value. Later tiers start from the earlier
        // builder and change only what differs.
        GameState g;
        Character& c = g.character;
        c.onBook = 5;
        c.onSection = 1;
        c.onBookSeries = TIER_VAEL;
        c.completedOpeningSection = false;
        c.reclaiming = true;
        // Four books already done: per the test below, score lowering is offered only in the first
        // book, so firstBook resets this to 0.
        c.vaelBooksCompleted = 4;
        c.csBase = c.csInitial = 15;
        c.epMax = c.epInitial = 25;
        // ENDURANCE sits below its maximum, so emergency healing has room: 18 + 20 = 38 is capped
        // at 25.
        c.epCur = 18;
        for (int d : {DISC_WEAPONSKILL, DISC_MINDBLAST, DISC_HEALING}) learnDiscipline(c, TIER_VAEL, d);
        c.weaponskillIn[WEAPON_SWORD] = true;
        // fill runs after the disciplines are learned, so item labels and buttons are built for a
        // hero who already has them.
        fill(c);
        return g;
    }

    // Dravic, mid-book 12: two weapons to choose for Weaponmastery, Psi-surge,
    // Curing at the ninth rank with ENDURANCE low.
    GameState dravic() {
        // Starts from vael(), so this hero carries the same items, coins and notes.
        GameState g = vael();
        Character& c = g.character;
        c.onBook = 12;
        c.onSection = 120;
        c.onBookSeries = TIER_DRAVIC;
        c.completedOpeningSection = true;
        c.reclaiming = false;
        c.vaelBooksCompleted = 5;
        c.dravicBooksCompleted = 6;
        for (int d : {DISC_WEAPONSKILL, DISC_MINDBLAST, DISC_HEALING}) learnDiscipline(c, TIER_DRAVIC, d);
        c.weaponmasteryIn[WEAPON_SWORD] = true;
        // Two Weaponmastery picks are left, so the unchosen weapon boxes carry a ChooseWeapon
        // action.
        c.weaponmasteryToChoose = 2;
        // With ENDURANCE at 5, emergency healing gives min(25, 5 + 20) = 25.
        c.epCur = 5;
        // The infection is cleared for this tier; the cure item from fill stays in the backpack.
        c.disease.clear();
        c.travelLog = {{5, 1}, {12, 1}, {12, 20}};
        return g;
    }

    // Grand Master, book 14: Vael-Surge, Vael-blast and Vael-ray, Deliverance,
    // the earlier tiers to look back at.
    GameState grandMaster() {
        GameState g = dravic();
        Character& c = g.character;
        c.onBook = 14;
        c.onBookSeries = TIER_GRAND_MASTER;
        c.dravicBooksCompleted = 7;
        c.grandMasterBooksCompleted = 1;
        for (int d : {DISC_WEAPONSKILL, DISC_MINDBLAST, DISC_HEALING})
            learnDiscipline(c, TIER_GRAND_MASTER, d);
        c.grandWeaponmasteryIn[WEAPON_SWORD] = true;
        // One Grand Weaponmastery pick is left, so the grand weapon boxes are also choosable.
        c.grandWeaponmasteryToChoose = 1;
        // Healing here is capped: 7 + 20 = 27, held to 25.
        c.epCur = 7;
        // Vael-blast off and Vael-ray on, so each toggle is tested from a different starting
        // state.
        c.usingVaelBlast = false;
        c.usingVaelRay = true;
        return g;
    }

    // The currency a coin button's tooltip or line names.
    static int currencyIn(const std::string& text) {
        // Looks for a full currency name anywhere in the text first, then falls back to the line
        // prefixes. The indices 0 to 2 match the prompt's currency field. A result of -1 makes the
        // coin check fail.
        for (int cur = 0; cur < 3; ++cur)
            if (text.find(currencyName(cur)) != std::string::npos) return cur;
        if (startsWith(text, "Gold Crown(s)")) return 0;
        if (startsWith(text, "Lune")) return 1;
        if (startsWith(text, "Kika")) return 2;
        return -1;
    }

    // Returns null when no prompt was queued, so callers ASSERT on it before reading any field.
    static const RulesPrompt* lastPrompt(const GameState& g) {
        return g.rulesState.prompts.empty() ? nullptr : &g.rulesState.prompts.back();
    }

    // A coin button should queue an amount prompt for the right move and currency, not move money
    // itself.
    void expectCoinPrompt(const GameState& after, CoinMove move, int currency, const std::string& what) {
        const RulesPrompt* p = lastPrompt(after);
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(p->kind, PromptKind::CoinAmount) << what;
        EXPECT_EQ(p->move, move) << what;
        EXPECT_EQ(p->currency, currency) << what;
    }

    void expectPrompt(const GameState& after, PromptKind kind, const std::string& what) {
        const RulesPrompt* p = lastPrompt(after);
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(p->kind, kind) << what;
    }

    // An item out of a pool: carried now, or refused with the rules' message
    // (a third weapon) and left where it was.
    static void expectTakenOrRefused(const GameState& g, size_t poolAfter, size_t poolBefore,
                                     const Character& a, const Character& b) {
        // A pending message is taken as the rules refusing the item (for example, a third weapon).
        // Then neither the pool nor the carried count may change.
        if (!g.messages.pending.empty()) {
            EXPECT_EQ(poolAfter, poolBefore);
            EXPECT_EQ(carriedCount(a), carriedCount(b));
            return;
        }
        // Otherwise exactly one item left the pool and one more is carried.
        EXPECT_EQ(poolAfter + 1, poolBefore);
        EXPECT_EQ(carriedCount(a), carriedCount(b) + 1);
    }

    // Presses one button of `line` on a copy of `hero` and checks the change
    // against the tooltip's verb.
    void pressAndCheck(const GameState& hero, int page, const ChartLine& line, const std::string& caption,
                       const std::string& tip, const ChartAction& action) {
        // The trace names page, line, caption and tooltip, so a failure points at the exact
        // button.
        const std::string what = "page " + std::to_string(page) + ", line \"" + line.text +
                                 "\", button \"" + caption + "\": " + tip;
        SCOPED_TRACE(what);
        // Each press works on a copy, so every button sees the untouched hero and no press affects
        // another.
        GameState g = hero;
        ChartState st;
        st.page = page;
        seen.insert(action.kind);
        ++checked;
        const Character& b = hero.character;
        // The target item is resolved from the unchanged hero before the action runs, because the
        // action may remove or move it. It stays null when the list kind names no carried list or
        // the index is out of range.
        const Item* target = nullptr;
        if (const std::vector<Item>* list = carriedList(b, action.list))
            if (action.index >= 0 && action.index < static_cast<int>(list->size()))
                target = &(*list)[static_cast<size_t>(action.index)];
        performChartAction(action, st, g, cat);
        const Character& a = g.character;
        // Either pointer may be null for actions that touch no carried list; only the item
        // branches read them.
        const std::vector<Item>* before = carriedList(b, action.list);
        const std::vector<Item>* after = carriedList(a, action.list);
        // Checks that the button belongs to the item its line shows: the line text must equal that
        // item's label.
        auto itemButton = [&] {
            // The button acts on the item its line shows.
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(line.text, chartItemLabel(*target, hero));
        };

        // The branches are tried in order and the first matching tooltip wins. The specific
        // prefixes come before the broad " in this weapon" substring test.
        if (startsWith(tip, "Discard this item")) {
            itemButton();
            EXPECT_EQ(after->size() + 1, before->size());
        } else if (startsWith(tip, "Click to discard a single arrow") ||
                   startsWith(tip, "Click to discard a single Fireseed")) {
            itemButton();
            ASSERT_EQ(after->size(), before->size());
            // A single discard keeps the entry and lowers its uses by one.
            EXPECT_EQ((*after)[static_cast<size_t>(action.index)].uses, target->uses - 1);
        } else if (startsWith(tip, "Place this item directly into storage") ||
                   startsWith(tip, "Click to Deposit this Quiver") ||
                   startsWith(tip, "Click to Deposit all Fireseeds")) {
            itemButton();
            EXPECT_EQ(after->size() + 1, before->size());
            // Deposit appends to the back of storage with the same id and uses, so a quiver or
            // Fireseed moves with its full count.
            ASSERT_EQ(a.storageItems.size(), b.storageItems.size() + 1);
            EXPECT_EQ(a.storageItems.back().id, target->id);
            EXPECT_EQ(a.storageItems.back().uses, target->uses); // every arrow, every seed
        } else if (tip == "Withdraw this item directly from storage.") {
            ASSERT_GE(action.index, 0);
            ASSERT_LT(action.index, static_cast<int>(b.storageItems.size()));
            // Storage and lost lines are labelled from the pool entry itself, because no carried
            // target exists yet.
            EXPECT_EQ(line.text, chartItemLabel(b.storageItems[static_cast<size_t>(action.index)], hero));
            expectTakenOrRefused(g, a.storageItems.size(), b.storageItems.size(), a, b);
        } else if (tip == "Withdraw this item directly from the lost item pool.") {
            ASSERT_GE(action.index, 0);
            ASSERT_LT(action.index, static_cast<int>(b.lostItems.size()));
            EXPECT_EQ(line.text, chartItemLabel(b.lostItems[static_cast<size_t>(action.index)], hero));
            expectTakenOrRefused(g, a.lostItems.size(), b.lostItems.size(), a, b);
        } else if (tip == "Wield or wear this item" || tip == "Put this item away") {
            itemButton();
            // The item must have been in the opposite state before the press, and in the tooltip's
            // state after it.
            EXPECT_FALSE(target->equipped == (tip == "Wield or wear this item"));
            EXPECT_EQ((*after)[static_cast<size_t>(action.index)].equipped, tip == "Wield or wear this item");
        } else if (tip == "Use this item") {
            itemButton();
            // A use counts as done if ENDURANCE changed, the list size changed, or a window
            // argument was set, since some items only open a window.
            const bool used = a.epCur != b.epCur || after->size() != before->size() ||
                              !g.pendingWindowArgs[1].empty();
            EXPECT_TRUE(used) << "nothing happened";
        } else if (tip == "Eat this Meal") {
            itemButton();
            // Eating removes exactly one meal, as counted by mealCount.
            EXPECT_EQ(mealCount(a) + 1, mealCount(b));
        } else if (startsWith(tip, "Use this item to cure your Korovax Baccilus infection.")) {
            itemButton();
            auto infected = [](const Character& c) {
                return std::count(c.disease.begin(), c.disease.end(), DISEASE_BACILLUS) > 0;
            };
            EXPECT_FALSE(infected(a));
            EXPECT_TRUE(infected(b));
            // Curing must leave ENDURANCE unchanged; it only removes the disease.
            EXPECT_EQ(a.epCur, b.epCur);
        } else if (tip == "Move this item up in the list" || tip == "Move this item down in the list") {
            itemButton();
            // Up moves to index - 1 and down to index + 1. For example, the Down button on index 0
            // must put the same item id at index 1.
            const int to = action.index + (tip == "Move this item up in the list" ? -1 : 1);
            ASSERT_GE(to, 0);
            ASSERT_LT(to, static_cast<int>(after->size()));
            EXPECT_EQ((*after)[static_cast<size_t>(to)].id, target->id);
        } else if (startsWith(tip, "Drop some ") && tip.find("(Cannot be reclaimed!)") != std::string::npos) {
            expectCoinPrompt(g, CoinMove::Discard, currencyIn(tip), what);
        } else if (startsWith(tip, "Directly deposit some ")) {
            expectCoinPrompt(g, CoinMove::Deposit, currencyIn(tip), what);
        } else if (tip == "Take some or all of this currency") {
            // The tooltip does not name a currency, so it is read from the line text. On the lost
            // page the move is Reclaim, elsewhere Withdraw.
            expectCoinPrompt(g, page == CHART_LOST ? CoinMove::Reclaim : CoinMove::Withdraw,
                             currencyIn(line.text), what);
        } else if (tip == "Place money of this currency into storage") {
            expectCoinPrompt(g, CoinMove::Deposit, currencyIn(line.text), what);
        } else if (tip == "Withdraw item(s) from storage") {
            expectPrompt(g, PromptKind::Withdraw, what);
        } else if (tip == "Place item(s) into storage") {
            expectPrompt(g, PromptKind::Deposit, what);
        } else if (tip == "Take item(s) from the list below") {
            expectPrompt(g, PromptKind::Reclaim, what);
        } else if (startsWith(tip, "Choose a lower COMBAT SKILL score") ||
                   startsWith(tip, "Choose a lower ENDURANCE POINTS score")) {
            expectPrompt(g, PromptKind::LowerScore, what);
            // The prompt's currency field is reused for the score choice: 0 for COMBAT SKILL, 1
            // for ENDURANCE.
            EXPECT_EQ(lastPrompt(g)->currency, startsWith(tip, "Choose a lower COMBAT") ? 0 : 1);
        } else if (startsWith(tip, "You may use this button to restore 20 EP")) {
            // A None action is the greyed button, which must leave ENDURANCE alone. Otherwise EP
            // rises by 20, capped at epMax.
            if (action.kind == ChartActionKind::None)
                EXPECT_EQ(a.epCur, b.epCur);
            else
                EXPECT_EQ(a.epCur, std::min(b.epMax, b.epCur + 20));
        } else if (startsWith(tip, "Check this box to use Psi-surge") ||
                   startsWith(tip, "Check this box to use Vael-Surge")) {
            // Psi-surge and Vael-Surge share one flag, useOnlyMindblast, which each press flips.
            EXPECT_NE(a.useOnlyMindblast, b.useOnlyMindblast);
        } else if (startsWith(tip, "Check this box to use Vael-blast")) {
            EXPECT_NE(a.usingVaelBlast, b.usingVaelBlast);
        } else if (startsWith(tip, "Check this box to use Vael-ray")) {
            EXPECT_NE(a.usingVaelRay, b.usingVaelRay);
        } else if (startsWith(tip, "Check this box to select ")) {
            // The grand list or the plain list is chosen from the tooltip text. The weapon index
            // must be in range, the tooltip must name that weapon, and the box must go from unset
            // to set.
            const bool grand = tip.find("Grand Weaponmastery") != std::string::npos;
            const auto& was = grand ? b.grandWeaponmasteryIn : b.weaponmasteryIn;
            const auto& now = grand ? a.grandWeaponmasteryIn : a.weaponmasteryIn;
            ASSERT_GE(action.value, 0);
            ASSERT_LT(action.value, WEAPON_TYPE_COUNT);
            EXPECT_EQ(tip, "Check this box to select " + weaponName(action.value) + " for " +
                               (grand ? "Grand Weaponmastery" : "Weaponmastery"));
            EXPECT_FALSE(was[static_cast<size_t>(action.value)]);
            EXPECT_TRUE(now[static_cast<size_t>(action.value)]);
        } else if (tip == "YES: you carry a Quiver" || tip == "NO: you carry no Quiver") {
            // The quiver's box only tells.
            EXPECT_EQ(action.kind, ChartActionKind::None);
            EXPECT_EQ(a.specialItems.size(), b.specialItems.size());
        } else if (tip.find(" in this weapon") != std::string::npos) {
            // A box that cannot change.
            EXPECT_EQ(action.kind, ChartActionKind::None);
            EXPECT_EQ(a.weaponmasteryIn, b.weaponmasteryIn);
            EXPECT_EQ(a.grandWeaponmasteryIn, b.grandWeaponmasteryIn);
        } else if (startsWith(tip, "Pressing this button will let you select between")) {
            // The rank-title button flips the warmarn flag.
            EXPECT_NE(a.warmarn, b.warmarn);
        } else if (startsWith(tip, "View your ")) {
            static const char* const NAMES[TIER_COUNT] = {"Vael", "Dravic", "Grand Master"};
            ASSERT_GE(st.viewedTier, 0);
            EXPECT_EQ(tip.rfind(std::string("View your ") + NAMES[st.viewedTier] + " Rank", 0), 0u);
        } else if (tip == "Save this book's travel log to a .txt file") {
            ASSERT_FALSE(g.messages.pending.empty());
            EXPECT_EQ(g.messages.pending.back().title, "Travel Log Exported");
        } else if (tip == "Delete this note (cannot be undone!)") {
            ASSERT_EQ(a.notes.size() + 1, b.notes.size());
            EXPECT_EQ(std::count(a.notes.begin(), a.notes.end(), line.text), 0);
        } else if (tip == "Click here to enter a new note") {
            expectPrompt(g, PromptKind::Note, what);
        } else if (tip == "Click to close this book" || tip == "Click to open this book") {
            // Each page keeps its own open book. substr(5) skips "Book ", and atoi reads up to the
            // colon, so "Book 12: ..." gives 12. Closing sets the open book to -1.
            const int shown = page == CHART_BATTLES ? st.battlesBook : st.journalBook;
            const int book = std::atoi(line.text.substr(5).c_str());
            EXPECT_EQ(shown, tip == "Click to close this book" ? -1 : book);
        } else if (tip == "Click to view larger certificate") {
            EXPECT_EQ(g.pendingWindowArgs[2], "rank");
        } else if (tip.size() > 25 && tip.substr(tip.size() - 25) == "(Click medal for details)") {
            ASSERT_FALSE(g.rulesState.screens.empty());
            EXPECT_EQ(g.rulesState.screens.back().kind, ScreenKind::Window);
            EXPECT_EQ(g.rulesState.screens.back().value, 45);
            // The opened window screen carries the pressed award's id, taken from action.value.
            EXPECT_EQ(g.rulesState.screens.back().second, action.value);
            EXPECT_EQ(tip.rfind(line.text + "`", 0), 0u); // the medal of the award it names
        } else {
            // A tooltip with no branch fails, so any new button needs a check here.
            ADD_FAILURE() << "no check for this tooltip";
        }
    }

    // Builds a context with a profile name and the award list for the hero's rules. It then builds
    // pages 1 to CHART_PAGE_COUNT inclusive, or only onlyPage when it is non-zero. Every button is
    // pressed, plus every line whose click action is not None.
    void walk(const GameState& hero, int onlyPage = 0) {
        ChartContext ctx;
        ctx.profileName = "Aldric";
        ctx.awards = chartAwards(cat.awards, nullptr, hero.rules);
        for (int page = 1; page <= CHART_PAGE_COUNT; ++page) {
            if (onlyPage != 0 && page != onlyPage) continue;
            ChartState st;
            st.page = page;
            const ChartPage p = buildChartPage(st, hero, cat, ctx);
            for (const ChartLine& line : p.lines) {
                for (const ChartButton& b : line.buttons)
                    pressAndCheck(hero, page, line, b.caption, b.tooltip, b.action);
                if (line.click.kind != ChartActionKind::None)
                    pressAndCheck(hero, page, line, "(the line)", line.tooltip, line.click);
            }
        }
    }
};

TEST_F(ChartButtonWalk, every_button_does_what_its_tooltip_says) {
    walk(vael());
    // Scores may be lowered only in the book where they were chosen: the Stats
    // page of a hero in his first book.
    GameState firstBook = vael();
    // Zero books done, so only this Stats walk meets the LowerScore buttons.
    firstBook.character.vaelBooksCompleted = 0;
    walk(firstBook, 1);
    walk(dravic());
    walk(grandMaster());
    // More than 80 presses across all the walks guards against pages quietly losing their buttons.
    EXPECT_GT(checked, 80);
    // Every kind of chart button was met (the tabs are pressed below).
    for (ChartActionKind k :
         {ChartActionKind::JournalBook, ChartActionKind::ExportLog, ChartActionKind::AddNote,
          ChartActionKind::DeleteNote, ChartActionKind::Drop, ChartActionKind::Deposit,
          ChartActionKind::Withdraw, ChartActionKind::Reclaim, ChartActionKind::Equip, ChartActionKind::Use,
          ChartActionKind::Cure, ChartActionKind::MoveUp, ChartActionKind::MoveDown, ChartActionKind::CoinDrop,
          ChartActionKind::CoinDeposit, ChartActionKind::CoinWithdraw, ChartActionKind::CoinReclaim,
          ChartActionKind::AskWithdraw, ChartActionKind::AskDeposit, ChartActionKind::AskReclaim,
          ChartActionKind::LowerScore, ChartActionKind::EmergencyHeal, ChartActionKind::ToggleRankTitle,
          ChartActionKind::ToggleSurge, ChartActionKind::VaelBlast, ChartActionKind::VaelRay,
          ChartActionKind::ChooseWeapon, ChartActionKind::ViewTier, ChartActionKind::Certificate,
          ChartActionKind::AwardDetails})
        EXPECT_TRUE(seen.count(k)) << "no button of kind " << static_cast<int>(k);

    // The tabs show the page they name.
    for (const ChartTab& tab : chartTabs()) {
        // Each tab is pressed on a fresh hero with the tab's page as the action's last value; the
        // chart state must then show that page.
        GameState g = vael();
        ChartState st;
        performChartAction({ChartActionKind::ShowPage, 0, 0, tab.page}, st, g, cat);
        EXPECT_EQ(st.page, tab.page) << tab.caption;
        EXPECT_EQ(tab.tooltip.rfind("View ", 0), 0u) << tab.caption;
    }
}

TEST_F(ChartButtonWalk, buttons_that_would_do_nothing_are_not_offered) {
    // Rope has no use of its own, even marked usable: no Use button. Emergency healing at full
    // ENDURANCE cannot be pressed. Storage shut: no Withdraw, no Deposit.
    GameState g = dravic();
    // Full ENDURANCE, so the +20 EP button must be present but carry a None action.
    g.character.epCur = g.character.epMax;
    // The fourth backpack entry from fill is the one the search below expects to read "Rope". It
    // is marked usable, yet it must get no Use button.
    g.character.backpackItems[3].usable = true; // marked usable, yet the rules have no use for it
    ChartState st;
    ChartContext ctx;
    st.page = CHART_BACKPACK;
    ChartPage p = buildChartPage(st, g, cat, ctx);
    auto line = std::find_if(p.lines.begin(), p.lines.end(), [](const ChartLine& l) { return l.text == "Rope"; });
    ASSERT_NE(line, p.lines.end());
    for (const ChartButton& b : line->buttons) EXPECT_NE(b.caption, "Use");
    st.page = CHART_STATS;
    p = buildChartPage(st, g, cat, ctx);
    bool heal = false;
    for (const ChartLine& l : p.lines)
        for (const ChartButton& b : l.buttons)
            if (b.caption == "+20 EP") {
                heal = true;
                EXPECT_EQ(b.action.kind, ChartActionKind::None);
            }
    EXPECT_TRUE(heal);
    // This mid-book Dravic hero gets no storage buttons at all; any button on that page fails the
    // test.
    st.page = CHART_STORAGE;
    for (const ChartLine& l : buildChartPage(st, g, cat, ctx).lines)
        for (const ChartButton& b : l.buttons) ADD_FAILURE() << "storage is shut, yet " << b.caption;
    // Book 1 never allows storage, even before its adventure begins.
    g.character.onBook = 1;
    g.character.completedOpeningSection = false;
    bool said = false;
    for (const ChartLine& l : buildChartPage(st, g, cat, ctx).lines) {
        for (const ChartButton& b : l.buttons) ADD_FAILURE() << "book 1 has no storage, yet " << b.caption;
        said = said || l.text == "(There is no storage to reach in this book)";
    }
    EXPECT_TRUE(said);
}

} // namespace

// A weapon with the gem is named once: " w/ Dessi Stone", then "(equipped)".
TEST(ChartItemLabel, DessiStoneNamedOnce) {
    // The gem suffix comes right after the name and before the equipped marker, and the name
    // appears only once.
    GameState g;
    Item sword;
    sword.name = "Sword";
    sword.type = ITEM_WEAPON;
    sword.dessiStone = true;
    sword.equipped = true;
    EXPECT_EQ(chartItemLabel(sword, g), "Sword w/ Dessi Stone (equipped)");
}

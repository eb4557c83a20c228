// Tabs, zoom steps, and the one place chart buttons reach the rules.
#include "actionchart/chart_model.h"

#include "app/game_state.h"
#include "character/inventory.h"
#include "character/scores.h"
#include "script/section_runtime.h"

#include <algorithm>

const char* const ZOOM_OUT_TIP =
    "Zoom out to view more of this page at once`(You can set separate zoom levels for each page)";
const char* const ZOOM_IN_TIP =
    "Zoom in to view more detail on this page`(You can set separate zoom levels for each page)";

// Pages in the contiguous range CHART_STATS to CHART_LOST get slot page - 1 and Awards gets slot
// 9; any other page has no zoom slot and gets -1. This depends on the order of the page ids.
int chartZoomIndex(int page) {
    if (page >= CHART_STATS && page <= CHART_LOST) return page - 1;
    if (page == CHART_AWARDS) return 9;
    return -1;
}

// The new level is clamped to [0, limit], and a negative limit counts as 0. For example, with z 3,
// step +1 and limit 3, next stays 3 and the call returns false. A false result means either the
// page has no slot or nothing changed.
bool chartZoomStep(std::array<int, CHART_ZOOM_COUNT>& zoom, int page, int step, int limit) {
    const int i = chartZoomIndex(page);
    if (i < 0) return false;
    int& z = zoom[static_cast<size_t>(i)];
    const int next = std::clamp(z + step, 0, std::max(0, limit));
    if (next == z) return false;
    z = next;
    return true;
}

// Built once on first call; the returned reference stays valid for the whole program.
const std::vector<ChartTab>& chartTabs() {
    static const std::vector<ChartTab> tabs = {
        {"Stats", "View Stats, such as Combat Skill,`Endurance Points and Disciplines", CHART_STATS},
        {"Weapons", "View Weapons and which Armor and Weapons are equipped", CHART_WEAPONS},
        {"Backpack", "View Backpack Items and Belt Pouch contents", CHART_BACKPACK},
        {"Special Items", "View Special Items (such as Maps, Armor, etc.)", CHART_SPECIAL},
        {"Journal",
         "View the Journal or Battle History,`or enter your own notes and observations",
         CHART_JOURNAL},
        {"Storage", "View the items you have stored, or lost items`that may be recovered later",
         CHART_STORAGE},
        {"Awards", "View all of the Awards you have earned", CHART_AWARDS},
    };
    return tabs;
}

// Only the Journal and Storage groups have sub-tabs, and membership is decided by contiguous
// page-id ranges; every other page gets an empty row.
std::vector<ChartTab> groupTabs(int page) {
    if (page >= CHART_JOURNAL && page <= CHART_NOTES)
        return {{"Journal", "", CHART_JOURNAL},
                {"Battles", "", CHART_BATTLES},
                {"Notes", "", CHART_NOTES}};
    if (page >= CHART_STORAGE && page <= CHART_CERTIFICATE)
        return {{"Storage", "", CHART_STORAGE},
                {"Lost Items", "", CHART_LOST},
                {"Certificate", "", CHART_CERTIFICATE}};
    return {};
}

// Any page inside a group maps to the group's first page, and every other page maps to itself.
int mainTabOf(int page) {
    if (page >= CHART_JOURNAL && page <= CHART_NOTES) return CHART_JOURNAL;
    if (page >= CHART_STORAGE && page <= CHART_CERTIFICATE) return CHART_STORAGE;
    return page;
}

namespace {

// Presses a button that carries one effect, as a section button would.
void pressEffect(GameState& g, const Catalogues& cat, int type, int idToAffect, int value,
                 int value2 = 0) {
    // Wraps one effect in a section button and sends it through pressButton, so the chart action
    // is handled exactly as a section button pressing the same effect would be.
    SectionButton b;
    Effect e;
    e.type.typeId = type;
    e.idToAffect = idToAffect;
    e.value = value;
    e.value2 = value2;
    b.effects.push_back(e);
    pressButton(b, g, cat);
}

// Returns null for a list that carriedList does not resolve or an index outside it.
const Item* itemAt(const GameState& g, int list, int index) {
    const std::vector<Item>* items = carriedList(g.character, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
    return &(*items)[static_cast<size_t>(index)];
}

} // namespace

// Each action either presses a single effect, calls an inventory routine directly, or changes only
// chart state. The effect type ids are passed as they stand.
void performChartAction(const ChartAction& a, ChartState& state, GameState& g,
                        const Catalogues& cat) {
    switch (a.kind) {
    case ChartActionKind::None:
        break;
    case ChartActionKind::ShowPage: // the tabs
        pressEffect(g, cat, 47, 0, a.value);
        break;
    case ChartActionKind::JournalBook: // the book line of the Journal or Battles page
        pressEffect(g, cat, 50, 0, a.value, a.list);
        break;
    case ChartActionKind::ExportLog:
        pressEffect(g, cat, 65, 0, a.value);
        break;
    case ChartActionKind::AddNote:
        pressEffect(g, cat, 53, 0, 0, 1);
        break;
    case ChartActionKind::DeleteNote:
        pressEffect(g, cat, 53, 0, a.index, -1);
        break;
    case ChartActionKind::Drop:
        discardItem(g, a.list, a.index);
        break;
    case ChartActionKind::Deposit:
        depositItem(g, a.list, a.index);
        break;
    case ChartActionKind::Withdraw:
        withdrawItem(g, a.index);
        break;
    case ChartActionKind::Reclaim:
        reclaimItem(g, a.index);
        break;
    case ChartActionKind::Equip:
        pressEffect(g, cat, 48, 0, a.list, a.index);
        break;
    case ChartActionKind::Use: // Use and Eat go through the item rules
        // Use is the only direct call here that checks the item first, so a stale index does
        // nothing.
        if (itemAt(g, a.list, a.index)) useItem(g, a.list, a.index);
        break;
    case ChartActionKind::Cure:
        cureWithItem(g, a.list, a.index);
        break;
    case ChartActionKind::MoveUp:
        pressEffect(g, cat, 72, a.list, a.index, 1);
        break;
    case ChartActionKind::MoveDown:
        pressEffect(g, cat, 72, a.list, a.index, 0);
        break;
    case ChartActionKind::CoinDrop:
        // "Cannot be reclaimed": a discard even where storage is open, which
        // the section effect would turn into a deposit.
        askCoinAmount(g, CoinMove::Discard, a.value);
        break;
    case ChartActionKind::CoinDeposit:
        pressEffect(g, cat, 38, 0, a.value);
        break;
    case ChartActionKind::CoinWithdraw:
        pressEffect(g, cat, 40, 0, a.value);
        break;
    case ChartActionKind::CoinReclaim:
        pressEffect(g, cat, 41, 0, a.value);
        break;
    case ChartActionKind::AskWithdraw:
        askWithdraw(g);
        break;
    case ChartActionKind::AskDeposit:
        askDeposit(g);
        break;
    case ChartActionKind::AskReclaim:
        askReclaim(g);
        break;
    case ChartActionKind::LowerScore:
        askLowerBaseScore(g, a.value);
        break;
    case ChartActionKind::EmergencyHeal:
        useEmergencyHealing(g.character);
        break;
    case ChartActionKind::ToggleRankTitle:
        pressEffect(g, cat, 59, 0, 0);
        break;
    case ChartActionKind::ToggleSurge: // Action Chart flag 2: useOnlyMindblast
        pressEffect(g, cat, 46, 0, 2);
        break;
    case ChartActionKind::VaelBlast:
        // The current flag goes in as value2, and value picks Blast (0) or Ray (1).
        pressEffect(g, cat, 74, 0, 0, g.character.usingVaelBlast ? 1 : 0);
        break;
    case ChartActionKind::VaelRay:
        pressEffect(g, cat, 74, 0, 1, g.character.usingVaelRay ? 1 : 0);
        break;
    case ChartActionKind::ChooseWeapon:
        pressEffect(g, cat, 29, 0, a.value, a.list);
        break;
    case ChartActionKind::ViewTier:
        // Changes only chart state, clamping the tier to between 0 and the character's current
        // book series.
        state.viewedTier = std::clamp(a.value, 0, static_cast<int>(g.character.onBookSeries));
        break;
    case ChartActionKind::Certificate:
        pressEffect(g, cat, 52, 0, 0);
        break;
    case ChartActionKind::AwardDetails:
        // The Window request stays in the screens list, because takeChartRequests skips any
        // request that is not a chart kind.
        g.rulesState.screens.push_back({ScreenKind::Window, 45, a.value, 0, ""});
        break;
    }
    // Runs after every action, so page and journal-book requests raised by the pressed effect take
    // effect at once.
    takeChartRequests(state, g);
}

// Removes and applies every ActionChartPage and JournalBook request and leaves all others in their
// order. A page value outside 1..CHART_PAGE_COUNT is still removed but ignored. A JournalBook
// request with second 1 sets the battles book, and any other value sets the journal book. Returns
// true if anything was removed.
bool takeChartRequests(ChartState& state, GameState& g) {
    std::vector<ScreenRequest>& list = g.rulesState.screens;
    bool any = false;
    // erase returns the next iterator, so only requests that are kept advance by hand.
    for (auto it = list.begin(); it != list.end();) {
        if (it->kind == ScreenKind::ActionChartPage) {
            if (it->value >= 1 && it->value <= CHART_PAGE_COUNT) state.page = it->value;
        } else if (it->kind == ScreenKind::JournalBook) {
            (it->second == 1 ? state.battlesBook : state.journalBook) = it->value;
        } else {
            ++it;
            continue;
        }
        it = list.erase(it);
        any = true;
    }
    return any;
}

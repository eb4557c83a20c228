/*
 * Carries a combat round from the button that asks for it to its report on the page.
 * requestCombatRound checks that the round can be fought, spends an Arrow for an attack in the
 * archery contest, and records the request in RulesState. takeCombatRound consumes that request
 * once. playCombatRound fights the round with the section's conditions and the book's random
 * table, and afterCombatRound writes the report into the button's tooltip and checks for death. A
 * waiting request blocks another, so only one is held at a time.
 */
#include "script/section_combat.h"

#include "app/game_state.h"
#include "book/random_table.h"
#include "character/inventory.h"
#include "combat/archery_contest.h"
#include "script/section_change.h"
#include "script/section_runtime.h"

namespace {

// The current enemy index must lie inside the enemies list; a negative index or one past the end
// means no one is left to fight.
bool enemyLeft(const CombatRecord& c) {
    return c.currentEnemy >= 0 && c.currentEnemy < static_cast<int>(c.enemies.size());
}

// The archery match is shot as archers shoot: a Bow in the hand, and an
// Arrow from the Quiver for every flight. The player hears what is missing.
bool arrowForFlight(GameState& g) {
    Character& c = g.character;
    if (!inArcheryContest(c) || archeryContestLost(g.combat, c)) return true;
    if (!holdsBow(c)) {
        raiseMessage(g, "Cannot Shoot",
                     "You need a Bow in your hand to shoot.`Equip your Bow on the Action Chart.");
        return false;
    }
    if (!spendArrow(c, false)) {
        raiseMessage(g, "Cannot Shoot", "You have no Arrow left in your Quiver.");
        return false;
    }
    return true;
}

} // namespace

bool combatRoundPossible(const GameState& g) {
    const CombatRecord& c = g.combat;
    return enemyLeft(c) && !c.won && c.phase == 0 && g.character.epCur > 0 &&
           !g.rulesState.roundWanted;
}

bool combatUnderWay(const GameState& g) {
    const CombatRecord& c = g.combat;
    return c.started && !c.won && !c.finished && enemyLeft(c) && g.character.epCur > 0;
}

bool requestCombatRound(GameState& g, int buttonId, bool evade) {
    if (!combatRoundPossible(g)) return false;
    // An evasion shoots nothing, so it needs neither a Bow nor an Arrow.
    if (!evade && !arrowForFlight(g)) return false;
    RulesState& s = g.rulesState;
    s.roundWanted = true;
    s.roundEvade = evade;
    s.roundButtonId = buttonId;
    return true;
}

bool takeCombatRound(GameState& g, bool& evade) {
    RulesState& s = g.rulesState;
    if (!s.roundWanted) return false;
    s.roundWanted = false;
    evade = s.roundEvade;
    return true;
}

CombatEnv sectionCombatEnv(GameState& g, const Catalogues& cat) {
    // The lambda holds g and cat by reference, so conditions read the live state whenever the
    // round asks; the env must not outlive them.
    return combatEnv(g, [&g, &cat](const std::vector<Condition>& list) {
        return evaluateConditions(list, g, cat);
    });
}

void afterCombatRound(GameState& g, const Catalogues& cat, const RoundOutcome& outcome) {
    RulesState& s = g.rulesState;
    s.sectionHadCombat = true;
    SectionButton* button = pageButton(g, s.roundButtonId);
    if (button && !outcome.messages.empty()) {
        // The button's own help stays; the last round's report replaces the one before.
        std::string& tip = button->tooltip;
        // Everything from the first "``" on is the previous report. With messages {"Hit","Miss"},
        // a tip "Attack" becomes "Attack``Hit`Miss", and the next round cuts it back to "Attack"
        // first.
        size_t cut = tip.find("``");
        if (cut != std::string::npos) tip.erase(cut);
        tip += "`";
        for (const std::string& m : outcome.messages)
            tip += "`" + m;
        ++s.pageRevision;
    }
    // The evade effect of that button turns the page once the combat has
    // ended by evasion.
    if (outcome.pressAgain && button) pressButton(*button, g, cat);
    checkDeath(g);
}

RoundOutcome playCombatRound(GameState& g, const Catalogues& cat, bool evade,
                             std::vector<std::string>* lines) {
    if (!enemyLeft(g.combat) || g.combat.won || g.character.epCur <= 0) return RoundOutcome();
    // The table follows the book being played and is reloaded only when that book has changed.
    if (g.randomTable.book != g.character.onBook) loadTable(g.randomTable, g.character.onBook);
    CombatEnv env = sectionCombatEnv(g, cat);
    RoundOutcome out = fightRound(g.combat, env, cat.combatTable, g.randomTable, evade, lines);
    afterCombatRound(g, cat, out);
    return out;
}

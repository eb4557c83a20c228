/*
 * Plays combat rounds on a CombatRecord and the hero's Character. A round follows a fixed order:
 * beginRound settles the hero's COMBAT SKILL from the rules, a first modifierWalk applies or takes
 * back the COMBAT SKILL modifiers, then come the ratio, Random Number and table losses, any second
 * pick, Staff Blast or Vael-blast pick, a second walk over the loss modifiers, and finishRound,
 * which deducts ENDURANCE, switches enemies, logs and reports. fightRound drives that order itself
 * and can write one line of text per step. Each modifier's applied and undone flags, the record's
 * skills and phase, and the hero's battle log carry state from round to round.
 */
#include "combat/combat_engine.h"
#include "combat/archery_contest.h"

#include "app/game_state.h"
#include "book/random_source.h"
#include "book/random_table.h"
#include "book/section_button.h"
#include "character/character.h"
#include "character/rule_options.h"
#include "character/scores.h"
#include "combat/rule_modifiers.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

bool hasEnemy(const CombatRecord& c) {
    return c.currentEnemy >= 0 && c.currentEnemy < static_cast<int>(c.enemies.size());
}

EnemyRecord* currentEnemy(CombatRecord& c) {
    return hasEnemy(c) ? &c.enemies[static_cast<size_t>(c.currentEnemy)] : nullptr;
}

// Clamped to half the int range, so the sum or difference of two clamped values, as in
// computeRatio, still fits in an int.
int clampInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

SectionButton* findButton(CombatEnv& env, int id) {
    if (!env.buttons) return nullptr;
    for (SectionButton& b : *env.buttons)
        if (b.id == id) return &b;
    return nullptr;
}

// No conditions, or no evaluator in the environment, counts as holding.
bool holds(CombatEnv& env, const std::vector<Condition>& conditions) {
    if (conditions.empty() || !env.conditionsHold) return true;
    return env.conditionsHold(conditions);
}

// The first equipped weapon wins over weapon-like Special Items; -2 is what the battle log records
// when nothing is in hand.
int weaponInUse(const Character& hero) {
    for (const Item& i : hero.weapons)
        if (i.equipped) return i.id;
    for (const Item& i : hero.specialItems)
        if (i.equipped && i.subType == SUB_WEAPON_LIKE) return i.id;
    return -2;
}

bool hasBowMastery(const Character& hero) {
    return hasDiscipline(hero, TIER_DRAVIC, DISC_WEAPONSKILL) && hero.weaponmasteryIn[WEAPON_BOW];
}

} // namespace

CombatEnv combatEnv(GameState& g,
                    std::function<bool(const std::vector<Condition>&)> conditionsHold) {
    return CombatEnv{g.character, g.rules, g.random, &g.section.buttons, std::move(conditionsHold)};
}

// "x" works in tenths: 15 on a skill of 12 gives 15*12/10 = 18. "/+" rounds the quotient up and
// "/-" rounds it down: 7 "/+" 2 is 4, 7 "/-" 2 is 3, -7 "/-" 2 is -4. An unknown equation leaves
// the skill as it is.
int applyToSkill(const std::string& eq, int v, int cs) {
    long long c = cs;
    if (eq == "+") return clampInt(c + v);
    if (eq == "-") return clampInt(c - v);
    if (eq == "x") return clampInt(static_cast<long long>(v) * c / 10);
    // A divisor of 0 would be a damaged script: the value is left alone.
    if (v == 0) return cs;
    if (eq == "/+") {
        long long q = c / v;
        if (c % v != 0 && ((c < 0) == (v < 0))) ++q;
        return clampInt(q);
    }
    if (eq == "/-") {
        long long q = c / v;
        if (c % v != 0 && ((c < 0) != (v < 0))) --q;
        return clampInt(q);
    }
    return cs;
}

// Works the inverse operation on the current skill, so 18 after "x" 15 goes back to 18*10/15 = 12;
// a divisor of 0 leaves it alone.
int takeBackFromSkill(const std::string& eq, int v, int cs) {
    long long c = cs;
    if (eq == "+") return clampInt(c - v);
    if (eq == "-") return clampInt(c + v);
    if (eq == "x") return v == 0 ? cs : clampInt(c * 10 / v);
    if (eq == "/+" || eq == "/-") return v == 0 ? cs : clampInt(c * v);
    return cs;
}

// Losses have no rounding choice: both division forms truncate, so 5 "/+" 2 is 2, and "x" 15 on 4
// gives 6. The result never goes below 0.
int applyToLoss(const std::string& eq, int v, int loss) {
    long long l = loss;
    long long out = l;
    if (eq == "+")
        out = l + v;
    else if (eq == "-")
        out = l - v;
    else if (eq == "x")
        out = static_cast<long long>(v) * l / 10;
    else if ((eq == "/+" || eq == "/-") && v != 0)
        out = l / v;
    return std::max(0, clampInt(out));
}

// Multipliers are stored in tenths: 20 is shown as "x2" and 15 as "x1.5". Other equations show
// their first character, so "/+" with 3 reads "/3".
std::string operationText(const std::string& eq, int value) {
    if (eq.empty()) return std::to_string(value);
    if (eq[0] == 'x') {
        char buf[32];
        if (value % 10 == 0)
            std::snprintf(buf, sizeof buf, "x%d", value / 10);
        else
            std::snprintf(buf, sizeof buf, "x%.1f", value / 10.0);
        return buf;
    }
    return std::string(1, eq[0]) + std::to_string(value);
}

// Without a valid current enemy the immunities stay false, the descriptor empty and the enemy
// number 0.
FightContext fightContext(const CombatRecord& combat) {
    FightContext f;
    f.specialType = combat.specialType;
    f.unarmed = combat.unarmed != 0;
    if (hasEnemy(combat)) {
        const EnemyRecord& e = combat.enemies[static_cast<size_t>(combat.currentEnemy)];
        f.immuneMindblast = e.immuneToMindblast;
        f.immunePsiSurge = e.immuneToPsiSurge;
        f.immuneVaelSurge = e.immuneToVaelSurge;
        f.enemyDescriptor = e.descriptor;
        f.enemyNumber = combat.currentEnemy + 1;
    }
    return f;
}

// Returns false, touching nothing, once the hero is down, the combat is won, no enemy is left or
// the contest is lost.
bool beginRound(CombatRecord& combat, CombatEnv& env, bool evade) {
    Character& hero = env.hero;
    if (hero.epCur <= 0 || combat.won || !hasEnemy(combat)) return false;
    if (archeryContestLost(combat, hero)) return false;
    // Before the COMBAT SKILL: Psi-surge in the contest looks at the Real EP.
    if (inArcheryContest(hero) && !combat.started && combat.roundsFinished == 0)
        openArcheryContest(combat, hero);
    // This SPECIAL kind lets the hero fight armed only when he holds the Discipline it names.
    if (combat.specialType == SPECIAL_UNARMED_UNLESS &&
        hasDiscipline(hero, hero.onBookSeries, SPECIAL_11_DISCIPLINE))
        combat.unarmed = 0;
    // The rules' part of the hero's COMBAT SKILL follows the equipment, the
    // ENDURANCE a psychic attack needs and the enemy at hand from round to
    // round; the items' bonuses are modifiers of the combat, rebuilt here.
    FightContext fight = fightContext(combat);
    fight.itemsAsModifiers = true;
    const int rulesPart = effectiveCombatSkill(hero, env.rules, &fight);
    if (combat.roundsFinished == 0 || combat.heroCombatSkill == 0) {
        // A fresh combat, or one resumed from a save: every modifier acts anew.
        combat.heroCombatSkill = rulesPart;
    } else {
        // The stored skill already carries the applied modifiers, so only the change in the rules'
        // part is added: a skill of 23 over a rules part of 20, with a new rules part of 22,
        // becomes 25.
        combat.heroCombatSkill += rulesPart - combat.heroSkillBase;
    }
    combat.heroSkillBase = rulesPart;
    rebuildRuleModifiers(combat, hero, env.rules);
    // The opening log entry goes in once, before the first round's own row, and shows the Action
    // Chart skill.
    if (combat.roundsFinished == 0) {
        combat.started = true;
        logCombatRound(combat, hero, env.rules, true, false, -1);
    }
    // Taken from the enemy record only while unset, so modifiers already applied to the enemy's
    // skill are kept.
    if (combat.enemyCombatSkill == 0) combat.enemyCombatSkill = currentEnemy(combat)->cs;
    combat.evading = evade;
    combat.finished = false;
    combat.phase = 1;
    combat.step = 0;
    combat.elapsedMs = 0;
    return true;
}

// Lists the modifiers to apply or take back this round. The first walk (damage false) covers
// modifiers with affectWhat 1; the second takes all the others. A modifier is applied when active
// and not yet applied, and taken back when it was applied and now fails its conditions, is stale
// or has run its length.
std::vector<ModifierAction> modifierWalk(CombatRecord& combat, CombatEnv& env, bool damage) {
    std::vector<ModifierAction> actions;
    const int round = combat.roundsFinished + 1;
    int claimedExcl = 0, claimedBy = -1;
    int claimedWeapon = -1;
    for (size_t i = 0; i < combat.modifiers.size(); ++i) {
        CombatModifier& m = combat.modifiers[i];
        if ((m.affectWhat == 1) == damage) continue;
        m.active = true;
        m.undo = false;
        if (m.stale || !holds(env, m.conditions)) {
            m.active = false;
            if (m.applied) m.undo = true;
        }
        // Not begun yet: inactive but, unlike the cases around it, not taken back.
        if (round < m.beginOnRound) m.active = false;
        // A modifier acts in rounds beginOnRound to beginOnRound + lengthOfEffect - 1; with begin
        // 2 and length 1 it acts in round 2 only and is taken back in round 3. A length of 0 puts
        // no end to it.
        if (m.lengthOfEffect > 0 && static_cast<long long>(round) >=
                                        static_cast<long long>(m.beginOnRound) + m.lengthOfEffect) {
            m.active = false;
            if (m.applied) m.undo = true;
        }
        // Of several modifiers for one exclusive weapon only the first acts.
        if (m.exclWeaponId != 0) {
            if (m.active) {
                // A later modifier for the weapon named by the most recent claim is skipped
                // outright: it is neither applied nor taken back.
                if (m.exclWeaponId == claimedExcl && claimedBy != static_cast<int>(i)) continue;
                claimedExcl = m.exclWeaponId;
                claimedBy = static_cast<int>(i);
            } else if (m.applied && !m.undo) {
                claimedExcl = m.exclWeaponId;
                claimedBy = static_cast<int>(i);
            }
        }
        // With SPECIAL_ONE_WEAPON the first active modifier drawn from an equipped weapon picks
        // the weapon; modifiers from other weapons are skipped, or taken back if already applied.
        if (combat.specialType == SPECIAL_ONE_WEAPON && m.fromEqWeap >= 0 && m.active) {
            if (claimedWeapon < 0) {
                claimedWeapon = m.fromEqWeap;
            } else if (m.fromEqWeap != claimedWeapon) {
                if (!m.applied) continue;
                m.undo = true;
            }
        }
        if (m.undo) m.active = false;
        if (!m.active && !m.undo) continue;
        if (m.active && m.applied) continue;
        if (m.undo && m.undone) continue;
        actions.push_back({static_cast<int>(i), m.undo});
    }
    return actions;
}

// An index out of range is ignored. Applying and taking back each switch both flags, so one
// modifier is never applied twice or taken back twice.
void performSkillModifier(CombatRecord& combat, const ModifierAction& action) {
    if (action.index < 0 || action.index >= static_cast<int>(combat.modifiers.size())) return;
    CombatModifier& m = combat.modifiers[static_cast<size_t>(action.index)];
    int& cs = m.affectEnemy ? combat.enemyCombatSkill : combat.heroCombatSkill;
    if (action.takeBack) {
        cs = takeBackFromSkill(m.equation, m.value, cs);
        m.undone = true;
        m.applied = false;
    } else {
        cs = applyToSkill(m.equation, m.value, cs);
        m.applied = true;
        m.undone = false;
    }
}

// Hero minus enemy: 25 against 18 gives 7.
int computeRatio(CombatRecord& combat) {
    combat.combatRatio =
        clampInt(static_cast<long long>(combat.heroCombatSkill) - combat.enemyCombatSkill);
    return combat.combatRatio;
}

// Any number becomes 0-9 first: 13 gives 3 and -3 gives 7. The bow bonus adds 3 to 1-9 and turns
// results above 9 into 0, so 7 becomes 0 and 0 stays 0. Returns whether the bonus rule applies,
// even when 0 was left unchanged.
bool setRoundNumber(CombatRecord& combat, CombatEnv& env, int number) {
    int n = ((number % 10) + 10) % 10;
    bool bonus = env.rules.wmBowRnBoost && inArcheryContest(env.hero) && hasBowMastery(env.hero);
    if (bonus && n != 0) {
        n += 3;
        if (n > 9) n = 0;
    }
    combat.randomNumber = n;
    return bonus;
}

// Two draws pick the cell: the column first, then the row.
int drawTableNumber(const RandomNumberTable& table, RandomSource& random) {
    int col = randomBelow(random, RNT_SIZE);
    int row = randomBelow(random, RNT_SIZE);
    return table.grid[col][row];
}

void tableLosses(CombatRecord& combat, CombatEnv& env, const CombatTable& table) {
    // The extended table is used when the rule option asks for it.
    CrtCell cell = lookupCell(combat.combatRatio, combat.randomNumber, env.rules.extendedCrt != 0);
    combat.heroLoss = table.heroLoss[cell.column][cell.row];
    combat.enemyLoss = table.enemyLoss[cell.column][cell.row];
    // An evading hero deals no damage.
    if (combat.evading) combat.enemyLoss = 0;
    // The archery contest's bow bonus: three more to the opponent each round.
    if (!combat.evading && env.rules.wmBowDamageBoost && inArcheryContest(env.hero) &&
        hasBowMastery(env.hero) && combat.enemyLoss < KILL_VALUE)
        combat.enemyLoss += 3;
    // A cracked Jakan anywhere among the weapons, equipped or not, backfires on a 0: the hero is
    // killed and the enemy untouched.
    if (combat.specialType == SPECIAL_JAKAN_BACKFIRE && combat.randomNumber == 0 &&
        std::any_of(env.hero.weapons.begin(), env.hero.weapons.end(),
                    [](const Item& i) { return i.id == ITEM_ID_CRACKED_JAKAN; })) {
        combat.heroLoss = KILL_VALUE;
        combat.enemyLoss = 0;
    }
    // In the first round only, buttons 10 and 20 keep that round's hero and enemy losses;
    // permanentLoss compares them in the rounds after.
    if (combat.specialType == SPECIAL_PERMANENT_LOSS && combat.roundsFinished == 0) {
        if (SectionButton* b = findButton(env, 10)) b->value = combat.heroLoss;
        if (SectionButton* b = findButton(env, 20)) b->value = combat.enemyLoss;
    }
}

// Only a round that would hurt the hero needs the second pick.
bool needsSecondPick(const CombatRecord& combat) {
    return combat.specialType == SPECIAL_KILL_ON_NINE && combat.heroLoss != 0;
}

// A 9 kills the hero; any other number cancels his loss.
void applySecondPick(CombatRecord& combat, int number) {
    combat.heroLoss = number == 9 ? KILL_VALUE : 0;
}

// From the second round on, losses are permanent when the first round's enemy loss was below the
// hero's: losses of 6 to the hero and 4 to the enemy make them so.
bool permanentLoss(const CombatRecord& combat, CombatEnv& env) {
    if (combat.specialType != SPECIAL_PERMANENT_LOSS || combat.roundsFinished == 0) return false;
    SectionButton* ten = findButton(env, 10);
    SectionButton* twenty = findButton(env, 20);
    return ten && twenty && twenty->value < ten->value;
}

// Take-backs have nothing to undo, since losses last one round.
void performDamageModifier(CombatRecord& combat, CombatEnv& env, const ModifierAction& action) {
    if (action.takeBack || action.index < 0 ||
        action.index >= static_cast<int>(combat.modifiers.size()))
        return;
    CombatModifier& m = combat.modifiers[static_cast<size_t>(action.index)];
    Character& hero = env.hero;
    // In the contest a "REAL EP" modifier moves part of the round's cost off the points and onto
    // the real ENDURANCE: a loss of 3 with value 2 costs 1 point and 2 Real EP, counted as damage.
    if (m.name == "REAL EP" && inArcheryContest(hero)) {
        combat.heroLoss = std::max(0, combat.heroLoss - m.value);
        hero.archeryRealEp -= m.value;
        hero.damageFromCombat += m.value;
        hero.archeryDamage += m.value;
    } else {
        int& loss = m.affectEnemy ? combat.enemyLoss : combat.heroLoss;
        loss = applyToLoss(m.equation, m.value, loss);
    }
    // Type 2 also lowers the maximum by the value and drops that much from the damage to heal.
    if (m.affectWhat == 2) {
        hero.epMax = std::max(0, hero.epMax - m.value);
        hero.damageFromCombat = std::max(0, hero.damageFromCombat - m.value);
        hero.epCur = std::min(hero.epCur, hero.epMax);
    }
    // A loss lasts one round, so the next round's walk acts on it afresh.
    m.applied = false;
    m.undone = false;
}

// Applies the round's losses to both sides, pays the psychic attack, moves to the next enemy or
// declares the result, and logs the round.
RoundOutcome finishRound(CombatRecord& combat, CombatEnv& env) {
    RoundOutcome out;
    Character& hero = env.hero;
    EnemyRecord* enemy = currentEnemy(combat);
    if (!enemy) return out;
    // Both tests come before this round's losses are counted, so the round that loses the contest
    // is still treated as a contest round.
    const bool permanent = permanentLoss(combat, env);
    const bool contest = archeryContestRunning(combat, hero);
    // A loss cannot exceed what is left: 12 against 5 ENDURANCE takes 5, which is also how a kill
    // result takes everything.
    combat.heroLoss = std::clamp(combat.heroLoss, 0, std::max(0, hero.epCur));
    combat.enemyLoss = std::clamp(combat.enemyLoss, 0, std::max(0, enemy->ep));
    hero.epCur -= combat.heroLoss;
    combat.heroEpLost += combat.heroLoss;
    if (permanent) {
        // A permanent loss lowers the maximum and is no damage to heal.
        hero.epMax = std::max(0, hero.epMax - combat.heroLoss);
        hero.epCur = std::min(hero.epCur, hero.epMax);
    } else if (!contest) { // contest points lost are no wound
        // Damage to heal never exceeds the maximum.
        hero.damageFromCombat =
            std::min(hero.damageFromCombat + combat.heroLoss, std::max(hero.epMax, 0));
    }
    enemy->ep -= combat.enemyLoss;
    combat.enemyEpLost += combat.enemyLoss;
    // The enemy's ENDURANCE button follows only when the enemy names one (id not 0).
    if (SectionButton* b = findButton(env, enemy->epButtonId); b && enemy->epButtonId != 0)
        b->value = enemy->ep;
    out.heroLoss = combat.heroLoss;
    out.enemyLoss = combat.enemyLoss;

    // The psychic attack's price, never the last point of ENDURANCE: lost in
    // the fight, so it counts with the wounds.
    FightContext fight = fightContext(combat);
    CombatSkillResult cs = combatSkill(hero, env.rules, &fight);
    if (cs.psychicEpCost > 0) {
        int& pool = cs.psychicFromRealEp ? hero.archeryRealEp : hero.epCur;
        // At 2 ENDURANCE a cost of 2 takes only 1.
        int cost = std::min(cs.psychicEpCost, std::max(0, pool - 1));
        pool -= cost;
        hero.damageFromCombat += cost;
        if (cs.psychicFromRealEp) hero.archeryDamage += cost;
    }

    int loggedNumber = combat.randomNumber;
    // A felled enemy who is not the last lets the next one step in with his own COMBAT SKILL. When
    // the last one falls the combat is won only if the hero is still standing.
    if (enemy->ep < 1) {
        bool last = combat.currentEnemy + 1 >= static_cast<int>(combat.enemies.size());
        if (!last) {
            // The round that felled him is his last entry, number and all;
            // the entry after it marks the switch to the next enemy.
            logCombatRound(combat, hero, env.rules, false, false, combat.randomNumber);
            ++combat.currentEnemy;
            combat.enemyCombatSkill = currentEnemy(combat)->cs;
            out.enemyChanged = true;
            loggedNumber = -1;
        } else if (hero.epCur > 0) {
            combat.won = true;
            out.won = true;
        }
    }
    ++combat.roundsFinished;
    logCombatRound(combat, hero, env.rules, false, out.enemyChanged, loggedNumber);
    out.messages.push_back(combatRoundsText(combat));
    // Losing the contest is not a defeat: no defeated flag is set.
    if (contest && hero.epCur < 1) {
        out.messages.push_back("You have lost the contest");
    } else if (hero.epCur < 1) {
        out.defeated = true;
        out.messages.push_back("You have been defeated");
    }
    out.heroEp = hero.epCur; // before a decided match gives the Real EP back
    // The contest ends when decided either way; walking away is handled by the caller through
    // closeArcheryContest.
    if (contest && (out.won || hero.epCur < 1)) closeArcheryContest(hero);
    if (combat.evading) {
        combat.finished = true;
        // Evading ends the combat. Under SPECIAL_EVADE_UNHURT the flag is set only if the hero has
        // lost no ENDURANCE in the whole combat.
        out.pressAgain = combat.specialType != SPECIAL_EVADE_UNHURT || combat.heroEpLost == 0;
    }
    if (out.won) combat.finished = true;
    out.adganaCheck = out.won && combat.usedAdgana;
    // A won combat with Adgana used waits in PHASE_ADGANA for its check; otherwise the phase goes
    // back to 0.
    combat.phase = out.adganaCheck ? PHASE_ADGANA : 0;
    return out;
}

// The number must be at most 1 the first time Adgana is checked, at most 3 once it has been
// checked before; the flag is set either way. Addiction adds disease 2, or 7 when 2 is already
// held, and costs 4 from maximum and current ENDURANCE: 20/3 becomes 16/1, as a positive maximum
// keeps at least 1 point, while a maximum below 1 leaves both at 0.
bool adganaCheck(Character& hero, int number) {
    bool before = hero.usedAdgana;
    hero.usedAdgana = true;
    if (number > (before ? 3 : 1)) return false;
    bool hasTwo = std::find(hero.disease.begin(), hero.disease.end(), 2) != hero.disease.end();
    hero.disease.push_back(hasTwo ? 7 : 2);
    hero.epMax -= 4;
    hero.epCur -= 4;
    if (hero.epMax < 1) {
        hero.epMax = hero.epCur = 0;
    } else {
        hero.epCur = std::max(1, hero.epCur);
    }
    return true;
}

bool finishAdganaCheck(CombatRecord& combat, Character& hero, int number, RoundOutcome& out) {
    const bool struck = adganaCheck(hero, number);
    out.messages.push_back("Adgana Addiction Check: " + std::to_string(number) +
                           (struck ? " - addicted" : ""));
    combat.phase = 0;
    combat.usedAdgana = false; // the check is made: nothing is owed any more
    return struck;
}

bool adganaCheckOwed(const CombatRecord& combat) {
    return combat.won && combat.usedAdgana;
}

// Staff kinds go through the Staff Blast phase first; other combats go straight to Vael-blast or
// the aftermath.
int phaseAfterTable(const CombatRecord& combat, const Character& hero) {
    if (combat.specialType == SPECIAL_STAFF_EVERY_OTHER ||
        combat.specialType == SPECIAL_STAFF_FROM_FOURTH)
        return PHASE_STAFF_BLAST;
    return phaseAfterStaffBlast(hero);
}

int phaseAfterStaffBlast(const Character& hero) {
    return hero.usingVaelBlast ? PHASE_PSYCHIC_BLAST : PHASE_AFTERMATH;
}

// Called before roundsFinished counts the current round, so every-other picks in rounds 2, 4, 6
// and from-fourth in round 4 onwards.
bool staffBlastPicks(const CombatRecord& combat) {
    if (combat.specialType == SPECIAL_STAFF_EVERY_OTHER) return combat.roundsFinished % 2 != 0;
    if (combat.specialType == SPECIAL_STAFF_FROM_FOURTH) return combat.roundsFinished >= 3;
    return false;
}

void applyStaffBlast(CombatRecord& combat, CombatEnv& env, int number) {
    auto it = std::find_if(combat.modifiers.begin(), combat.modifiers.end(),
                           [](const CombatModifier& m) { return m.name == "Staff Blast"; });
    SectionButton* button = findButton(env, STAFF_BLAST_BUTTON);
    bool typeEight = combat.specialType == SPECIAL_STAFF_EVERY_OTHER;
    // Without a pick the button shows 0 and the modifier gets a one-round span starting at round 2
    // (or 4), so the walks leave it inactive from round 3 (or 5) until a later pick sets it again.
    if (number < 0) {
        if (button) button->value = 0;
        if (it != combat.modifiers.end()) {
            it->lengthOfEffect = 1;
            it->beginOnRound = typeEight ? 2 : 4;
        }
        return;
    }
    if (button) button->value = number;
    // A pick makes the number the modifier's value with no end to its effect.
    if (it != combat.modifiers.end()) {
        it->value = number;
        it->beginOnRound = typeEight ? 1 : 4;
        it->lengthOfEffect = 0;
    }
}

// Picks of 0 or below count 1, above 9 count 9: a 0 and a 5 give 1 + 5 = 6.
int psychicBlastCount(int pick) {
    return pick <= 0 ? 1 : std::min(pick, 9);
}

void applyPsychicBlast(CombatRecord& combat, int first, int second) {
    auto it = std::find_if(combat.modifiers.begin(), combat.modifiers.end(),
                           [](const CombatModifier& m) { return m.name == "Vael-blast"; });
    // Without a "Vael-blast" modifier the picks change nothing.
    if (it == combat.modifiers.end()) return;
    it->value = psychicBlastCount(first) + psychicBlastCount(second);
    it->lengthOfEffect = 0;
}

void logCombatRound(CombatRecord& combat, Character& hero, const RuleOptions& rules,
                    bool firstRound, bool enemyChanged, int randomNumber) {
    (void)enemyChanged; // the entry itself carries the switch by its -1 number
    // A new entry opens for the first round, or when the log is still empty, so rows never go into
    // a missing entry.
    if (firstRound || hero.battleLog.empty()) {
        BattleLogEntry entry;
        entry.book = hero.onBook;
        entry.title = combat.title;
        entry.section = hero.onSection;
        hero.battleLog.push_back(entry);
    }
    BattleLogRound r;
    if (const EnemyRecord* e = currentEnemy(combat)) {
        r.enemyName = e->name;
        // Until the combat holds its own enemy skill, the enemy record's is logged.
        r.enemyCs = combat.enemyCombatSkill != 0 ? combat.enemyCombatSkill : e->cs;
        r.enemyEp = e->ep;
    }
    // The opening row shows the Action Chart skill (no fight context) and -1 in place of a Random
    // Number.
    r.heroCs = firstRound ? effectiveCombatSkill(hero, rules, nullptr) : combat.heroCombatSkill;
    r.heroEp = hero.epCur;
    r.randomNumber = firstRound ? -1 : randomNumber;
    r.extra = 0;
    r.weaponId = weaponInUse(hero);
    hero.battleLog.back().rounds.push_back(r);
}

std::string skillLine(const std::string& who, int cs) {
    return who + " COMBAT SKILL: " + std::to_string(cs);
}

std::string modifierLine(const CombatModifier& m, bool takeBack) {
    return std::string(takeBack ? "  taken back: " : "  modifier: ") + m.name + " " +
           operationText(m.equation, m.value) + (m.affectEnemy ? " (enemy)" : " (hero)");
}

std::string lossLine(const std::string& who, int loss, int ep) {
    // A loss of 100 or more is written as "K".
    std::string shown = loss >= 100 ? std::string("K") : std::to_string(loss);
    return who + " loses " + shown + " ENDURANCE, now " + std::to_string(ep);
}

// Plays a whole round in the engine's order and returns finishRound's outcome, or an empty one
// when beginRound refuses. When `lines` is given it receives the text of each step.
RoundOutcome fightRound(CombatRecord& combat, CombatEnv& env, const CombatTable& table,
                        const RandomNumberTable& grid, bool evade,
                        std::vector<std::string>* lines) {
    RoundOutcome none;
    auto say = [&](const std::string& s) {
        if (lines) lines->push_back(s);
    };
    if (!beginRound(combat, env, evade)) return none;
    // Copied before finishRound, so the round's lines keep the name of the enemy it began with
    // even if he falls and the next one steps in.
    const EnemyRecord enemyAtStart = *currentEnemy(combat);
    say("Round " + std::to_string(combat.roundsFinished + 1) + (evade ? " (evading)" : ""));
    if (combat.roundsFinished == 0) {
        FightContext fight = fightContext(combat);
        fight.itemsAsModifiers = true;
        std::vector<ScoreLine> bonusLines = combatSkill(env.hero, env.rules, &fight).lines;
        say("  base COMBAT SKILL " + std::to_string(env.hero.csBase));
        for (const ScoreLine& l : bonusLines) {
            std::string t = scoreLineText(l);
            // scoreLineText ends each line with a backtick separator, which is cut off here.
            say("  " + t.substr(0, t.size() - 1));
        }
    }
    for (const ModifierAction& a : modifierWalk(combat, env, false)) {
        say(modifierLine(combat.modifiers[static_cast<size_t>(a.index)], a.takeBack));
        performSkillModifier(combat, a);
    }
    say(skillLine("Greystar", combat.heroCombatSkill));
    say(skillLine(enemyAtStart.name, combat.enemyCombatSkill));
    say("Combat Ratio: " + std::to_string(computeRatio(combat)));
    int drawn = drawTableNumber(grid, env.random);
    bool bonus = setRoundNumber(combat, env, drawn);
    say("Random Number: " + std::to_string(combat.randomNumber) + (bonus ? " (+3)" : ""));
    tableLosses(combat, env, table);
    if (needsSecondPick(combat)) {
        const int second = drawTableNumber(grid, env.random);
        applySecondPick(combat, second);
        say("Second Random Number: " + std::to_string(second));
    }
    int phase = phaseAfterTable(combat, env.hero);
    if (phase == PHASE_STAFF_BLAST) {
        if (staffBlastPicks(combat)) {
            const int n = drawTableNumber(grid, env.random);
            applyStaffBlast(combat, env, n);
            say("Staff Blast: " + std::to_string(n));
        } else {
            applyStaffBlast(combat, env, -1);
        }
        phase = phaseAfterStaffBlast(env.hero);
    }
    if (phase == PHASE_PSYCHIC_BLAST) {
        const int first = drawTableNumber(grid, env.random);
        const int second = drawTableNumber(grid, env.random);
        applyPsychicBlast(combat, first, second);
        say("Vael-blast: " + std::to_string(psychicBlastCount(first)) + " + " +
            std::to_string(psychicBlastCount(second)));
    }
    // The loss modifiers act after the table and the blasts, so they see this round's losses.
    for (const ModifierAction& a : modifierWalk(combat, env, true)) {
        say(modifierLine(combat.modifiers[static_cast<size_t>(a.index)], a.takeBack));
        performDamageModifier(combat, env, a);
    }
    RoundOutcome out = finishRound(combat, env);
    say(lossLine(enemyAtStart.name, out.enemyLoss,
                 combat
                     .enemies[static_cast<size_t>(out.enemyChanged ? combat.currentEnemy - 1
                                                                   : combat.currentEnemy)]
                     .ep));
    say(lossLine("Greystar", out.heroLoss, out.heroEp));
    for (const std::string& m : out.messages)
        say(m);
    if (out.adganaCheck) {
        // The check is drawn and settled at once, adding its message to the outcome.
        finishAdganaCheck(combat, env.hero, drawTableNumber(grid, env.random), out);
        say(out.messages.back());
    }
    return out;
}

std::string combatRoundsText(const CombatRecord& combat) {
    const std::string rounds = std::to_string(combat.roundsFinished);
    return combat.won ? "You have won the combat in " + rounds + " round(s)"
                      : "You have fought " + rounds + " round(s) of combat";
}

// Before the first round only the ENDURANCE scores are shown; after it, a backtick separates the
// outcome, which reads contest lost, defeat, or the rounds count.
std::string combatStandingText(const CombatRecord& combat, const Character& hero) {
    const EnemyRecord* enemy =
        combat.currentEnemy >= 0 && combat.currentEnemy < static_cast<int>(combat.enemies.size())
            ? &combat.enemies[static_cast<size_t>(combat.currentEnemy)]
            : nullptr;
    std::string text = "Greystar ENDURANCE: " + std::to_string(std::max(0, hero.epCur));
    if (enemy)
        text += "     " + enemy->name + " ENDURANCE: " + std::to_string(std::max(0, enemy->ep));
    if (!combat.started || combat.roundsFinished == 0) return text;
    const std::string outcome = archeryContestLost(combat, hero) ? "You have lost the contest"
                                : hero.epCur < 1                 ? "You have been defeated"
                                                                 : combatRoundsText(combat);
    text += "`" + outcome;
    return text;
}

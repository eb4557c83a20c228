/*
 * Builds the combat modifiers the rules derive from the hero's gear and rule options, and
 * reconciles them with the combat's modifier list. wantedRuleModifiers produces the current set in
 * a fixed order: item COMBAT SKILL bonuses, then at most one damage multiplier, then at most one
 * two-handed entry. rebuildRuleModifiers matches it against the list's rule-built entries by their
 * defining fields. Entries still wanted keep their flags, entries no longer wanted are marked
 * stale or removed, and new entries are appended. Potion modifiers are not rule-built, so
 * rebuilding never touches them.
 */
#include "combat/rule_modifiers.h"

#include "character/character.h"
#include "character/inventory.h"
#include "character/item_catalogue.h"
#include "character/rule_options.h"
#include "character/scores.h"
#include "combat/combat_engine.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Multipliers are held in tenths, so 20 doubles the damage and 10 leaves it unchanged.
constexpr int DOUBLE_DAMAGE = 20; // tenths
constexpr int NORMAL_DAMAGE = 10;

// Compares only the defining fields and leaves out run-time flags such as stale and applied, so an
// entry already acted on still matches its freshly built twin.
bool sameModifier(const CombatModifier& a, const CombatModifier& b) {
    return a.name == b.name && a.value == b.value && a.equation == b.equation &&
           a.affectWhat == b.affectWhat && a.affectEnemy == b.affectEnemy &&
           a.beginOnRound == b.beginOnRound && a.lengthOfEffect == b.lengthOfEffect &&
           a.exclWeaponId == b.exclWeaponId && a.fromEqWeap == b.fromEqWeap;
}

// The size goes in value and the sign in equation. For example, -2 becomes value 2 with "-".
CombatModifier skillBonus(const Item& item, int amount, bool weapon) {
    CombatModifier m;
    m.name = item.name;
    m.value = std::abs(amount);
    m.equation = amount < 0 ? "-" : "+";
    m.affectWhat = 1;
    m.exclWeaponId = item.id;
    // Worn items carry -1 here, and only wielded weapons carry their own id.
    m.fromEqWeap = weapon ? item.id : -1;
    m.ruleBuilt = true;
    return m;
}

// tenths is stored unchanged as the value under "x", so 15 stands for x1.5.
CombatModifier damageMultiplier(const Item& weapon, const std::string& name, int tenths) {
    CombatModifier m;
    m.name = name;
    m.value = tenths;
    m.equation = "x";
    m.affectWhat = 0;
    m.affectEnemy = true;
    m.exclWeaponId = weapon.id;
    m.fromEqWeap = weapon.id;
    m.ruleBuilt = true;
    return m;
}

} // namespace

bool isRuleModifier(const CombatModifier& m) {
    return m.ruleBuilt;
}

std::vector<CombatModifier> wantedRuleModifiers(const CombatRecord& combat, const Character& hero,
                                                const RuleOptions& rules) {
    std::vector<CombatModifier> out;
    // With no enemy there is no fight context to judge the items against, so no rule modifiers are
    // wanted.
    if (combat.enemies.empty()) return out;
    const FightContext fight = fightContext(combat);
    const std::vector<const Item*> wielded = wieldedWeapons(hero);
    // A fixed COMBAT SKILL and the archery contest's own bonuses leave no room
    // for the items' COMBAT SKILL bonuses.
    const bool skillBonuses = combat.specialType != SPECIAL_FIXED_CS_15 && !inArcheryContest(hero);
    // Bonuses from wielded weapons come before those from worn items, which keeps the list order
    // stable between rebuilds.
    if (skillBonuses) {
        for (const Item* w : wielded)
            if (int cs = itemCsBonus(*w, rules, &fight); cs != 0)
                out.push_back(skillBonus(*w, cs, true));
        for (const Item* worn : wornCsItems(hero))
            if (int cs = itemCsBonus(*worn, rules, &fight); cs != 0)
                out.push_back(skillBonus(*worn, cs, false));
    }
    // One weapon strikes: the first in hand that multiplies against this enemy.
    for (const Item* w : wielded) {
        int tenths = itemDamageMultiplier(*w, rules, &fight);
        std::string name = w->name;
        // The Dessi Stone applies only when the weapon's own multiplier is normal, so a weapon
        // that already multiplies keeps its own value.
        if (tenths == NORMAL_DAMAGE && w->dessiStone && enemyIsKind(&fight, "Undead")) {
            tenths = DOUBLE_DAMAGE;
            name += " w/ Dessi Stone";
        }
        if (tenths != NORMAL_DAMAGE) {
            out.push_back(damageMultiplier(*w, name, tenths));
            // The loop stops at the first weapon that multiplies, so at most one multiplier is
            // built.
            break;
        }
    }
    // Hardcore weapon rules: a two-handed weapon keeps the enemy off in the
    // first round.
    if (rules.weaponRules == 1) {
        for (const Item* w : wielded) {
            if (handsNeeded(hero, *w) != 2) continue;
            // A multiplier of 0 that starts on round 1 and lasts one round. Only the first
            // two-handed weapon found gets it.
            CombatModifier m;
            m.name = w->name + " (two-handed)";
            m.value = 0;
            m.equation = "x";
            m.affectWhat = 0;
            m.beginOnRound = 1;
            m.lengthOfEffect = 1;
            m.fromEqWeap = w->id;
            m.ruleBuilt = true;
            out.push_back(m);
            break;
        }
    }
    return out;
}

void rebuildRuleModifiers(CombatRecord& combat, const Character& hero, const RuleOptions& rules) {
    std::vector<CombatModifier> wanted = wantedRuleModifiers(combat, hero, rules);
    // present stops one wanted entry from matching two existing ones. For example, two identical
    // wanted entries against one existing entry keep that entry and append one copy.
    std::vector<bool> present(wanted.size(), false);
    for (CombatModifier& m : combat.modifiers) {
        if (!isRuleModifier(m)) continue;
        m.stale = true;
        for (size_t k = 0; k < wanted.size(); ++k) {
            // Each rule-built entry starts as stale and is cleared only when it matches a wanted
            // entry not yet claimed.
            if (!present[k] && sameModifier(m, wanted[k])) {
                present[k] = true;
                m.stale = false;
                break;
            }
        }
    }
    // A stale modifier whose effect is not in the values has nothing to take back.
    combat.modifiers.erase(
        std::remove_if(combat.modifiers.begin(), combat.modifiers.end(),
                       [](const CombatModifier& m) { return m.stale && !m.applied; }),
        combat.modifiers.end());
    // Wanted entries that nothing matched are appended at the end, after any stale entries still
    // awaiting their take-back.
    for (size_t k = 0; k < wanted.size(); ++k)
        if (!present[k]) combat.modifiers.push_back(wanted[k]);
}

// A zero boost or a combat already won adds nothing, and it does not set the Adgana flag either.
void addPotionModifier(CombatRecord& combat, const std::string& name, int csBoost, bool adgana) {
    if (csBoost == 0 || combat.won) return;
    CombatModifier m;
    m.name = name;
    m.value = std::abs(csBoost);
    m.equation = csBoost < 0 ? "-" : "+";
    m.affectWhat = 1;
    // ruleBuilt is left unset, so rebuildRuleModifiers never marks this modifier stale and it
    // stays for the whole fight.
    combat.modifiers.push_back(m);
    if (adgana) combat.usedAdgana = true;
}

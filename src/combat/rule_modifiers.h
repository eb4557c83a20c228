// The modifiers the rules add to a combat, beside those its section script
// names: the COMBAT SKILL bonus of each wielded weapon and worn item against
// the enemy at hand, the damage multiplier of the weapon in use (its own or a
// Dessi Stone's against the Undead), and the hardcore two-handed rule. They
// are built when the combat starts and rebuilt at every round start, so that
// equipment changed between rounds and a new enemy count from the next round;
// a rule modifier that no longer fits is taken back by the round's walk.
#pragma once

#include "combat/combat_record.h"

struct Character;
struct RuleOptions;

// Built by the rules: it names the item that brought it.
bool isRuleModifier(const CombatModifier& m);

// The modifiers the rules want now, in list order.
std::vector<CombatModifier> wantedRuleModifiers(const CombatRecord& combat, const Character& hero,
                                                const RuleOptions& rules);

// Brings the combat's rule modifiers in line with the wanted ones: those still
// wanted are kept (with their run-time flags), new ones are appended, and the
// others are marked stale (taken back by the next walk when applied) or
// dropped when nothing of them is in the values.
void rebuildRuleModifiers(CombatRecord& combat, const Character& hero, const RuleOptions& rules);

// A COMBAT SKILL potion taken for the combat: its boost lasts the fight.
// Adgana also marks the combat for the addiction check after a victory.
void addPotionModifier(CombatRecord& combat, const std::string& name, int csBoost, bool adgana);

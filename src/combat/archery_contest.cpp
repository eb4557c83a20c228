/*
 * Runs the book-6 archery contest on a combat record and the hero. The points each side has are
 * the rival's ENDURANCE at the start, worked out again from his remaining and lost ENDURANCE.
 * Opening the contest puts the hero's real ENDURANCE in archeryRealEp and deals him the points;
 * closing it puts that value back.
 */
#include "combat/archery_contest.h"

#include "character/character.h"
#include "character/item_catalogue.h"
#include "character/scores.h"
#include "combat/combat_record.h"

int archeryContestPoints(const CombatRecord& combat) {
    if (combat.enemies.empty()) return 0;
    // One rival: what he has left plus what he has lost is what he began with.
    return combat.enemies.front().ep + combat.enemyEpLost;
}

bool archeryContestRunning(const CombatRecord& combat, const Character& hero) {
    return inArcheryContest(hero) && combat.started && !combat.won &&
           combat.heroEpLost < archeryContestPoints(combat);
}

// The points test keeps a combat with no rival ENDURANCE (0 points) from counting as lost before a
// shot.
bool archeryContestLost(const CombatRecord& combat, const Character& hero) {
    return inArcheryContest(hero) && combat.started && !combat.won &&
           combat.heroEpLost >= archeryContestPoints(combat) && archeryContestPoints(combat) > 0;
}

void openArcheryContest(const CombatRecord& combat, Character& hero) {
    // Saved before epCur is overwritten: closeArcheryContest returns this value, lowered by any
    // Psi-surge paid from it meanwhile.
    hero.archeryRealEp = hero.epCur;
    hero.archeryDamage = 0;
    hero.epCur = archeryContestPoints(combat);
}

void closeArcheryContest(Character& hero) {
    hero.epCur = hero.archeryRealEp;
}

// A wielded Bow counts whether it is among the weapons or among the weapon-like Special Items.
bool holdsBow(const Character& hero) {
    for (const Item& w : hero.weapons)
        if (w.equipped && w.weaponType == WEAPON_BOW) return true;
    for (const Item& w : hero.specialItems)
        if (w.equipped && w.subType == SUB_WEAPON_LIKE && w.weaponType == WEAPON_BOW) return true;
    return false;
}
